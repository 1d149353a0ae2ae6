#pragma once
// ".1" clipboard files for the tests: the base-point head before a JwwBodyBuilder body, and the
// drawings of tests/data framed as clipboard files (the head before the body of a JWW drawing).

#include "jww/jwwunit.h"
#include "support/JwwFixture.h"

#include <string>

namespace karvo::test {

inline FixtureBasePointHead ClipHeadOf(double baseX = 0, double baseY = 0, double scale = 1.0) {
    FixtureBasePointHead h;
    h.BaseX = baseX;
    h.BaseY = baseY;
    h.GroupScales = FixtureBasePointHead::FilledScales(scale);
    return h;
}

inline std::string ClipFileBytes(const FixtureBasePointHead& head, const std::string& body) {
    return FixtureBasePointHeadBytes(head) + body;
}

// A ".1" file: the head, then the body of a JWW drawing from where its header ends (a JWW drawing
// below version 700 has nothing after its definition list).
inline std::string ClipFramedDrawing(const std::string& jwwPath, const FixtureBasePointHead& head) {
    const std::string drawing = ReadTestFile(jwwPath);
    JwwArchiveReader in(drawing);
    TJwwData jww;
    jww.ReadHeader(in);
    return ClipFileBytes(head, drawing.substr(in.Position()));
}

} // namespace karvo::test
