// A library that loads but does not export the position entry.
extern "C" __attribute__((visibility("default"))) int NotAPositionEntry(int x) { return x + 1; }
