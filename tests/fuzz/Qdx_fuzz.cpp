// QDX drawings.
#include "FuzzHarness.h"

// Runs each input through the shared JWW runner, framed as QDX.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return karvo::fuzz::RunJww(data, size, karvo::fuzz::JwwFrame::Qdx);
}
