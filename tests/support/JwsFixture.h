#pragma once
// JWS symbol files for the tests: a fixture header before a JwwBodyBuilder body, and the drawings of
// tests/data framed as symbols (a JWS header before the body of a JWW drawing).

#include "jww/jwwunit.h"
#include "support/JwwFixture.h"

#include <string>

namespace karvo::test {

inline FixtureJwsHeader JwsHeaderOf(int32_t version, double baseX = 0, double baseY = 0) {
    FixtureJwsHeader h;
    h.Version = version;
    h.Head.BaseX = baseX;
    h.Head.BaseY = baseY;
    return h;
}

// A JWS file: the header, then the body of a JWW drawing from where its header ends (a JWW
// drawing of version 600 has nothing after its definition list).
inline std::string JwsFramedDrawing(const std::string& jwwPath, const FixtureJwsHeader& header) {
    const std::string drawing = ReadTestFile(jwwPath);
    JwwArchiveReader in(drawing);
    TJwwData jww;
    jww.ReadHeader(in);
    return FixtureJwsHeaderBytes(header) + drawing.substr(in.Position());
}

} // namespace karvo::test
