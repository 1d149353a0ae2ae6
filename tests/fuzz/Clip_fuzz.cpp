// ".1" clipboard files.
#include "FuzzHarness.h"

// Returns 0 even when the bytes fail to load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return karvo::fuzz::RunClip(data, size);
}
