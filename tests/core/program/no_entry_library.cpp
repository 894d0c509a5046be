// Loads like an ephemeris library but exports no position entry.
extern "C" int SelnaraNoEntry() {
  return 0;
}
