// The text files: karvo.ini, ".col", ".ltp" and ".flist"; the first byte picks the reader.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return karvo::fuzz::RunTextFile(data, size);
}
