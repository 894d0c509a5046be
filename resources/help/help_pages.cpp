// The help pages live in the resource file of this library only.
namespace res {
int HelpPagesLinked() {
  return 1;
}
}  // namespace res
