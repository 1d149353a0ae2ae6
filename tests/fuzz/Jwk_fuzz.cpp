// JWK symbols of the DOS version.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return karvo::fuzz::RunLegacy<karvo::TJwkData>(data, size, ".jwk");
}
