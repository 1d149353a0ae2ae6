#pragma once
// Drawing files of every kind for the thumbnail tests, from the fixture builders: lines and circles
// on layer 0 of group 0, a QDX drawing with an image, a version-700 drawing with a bound image.

#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace karvo::test {

using FixtureLines = std::vector<std::array<double, 4>>;

// The body of a drawing of these lines (x1, y1, x2, y2), then a circle when r > 0; `hiddenLayer`
// puts the lines on layer 1 (the header's layer states stay as the fixture writes them).
inline JwwBodyBuilder ThumbnailBody(const FixtureLines& lines, int32_t version = 600, double circleR = 0,
                                    uint16_t layer = 0) {
    JwwBodyBuilder body(version);
    body.Count(static_cast<uint32_t>(lines.size() + (circleR > 0 ? 1 : 0)));
    FixtureBase base;
    base.Layer = layer;
    for (const auto& l : lines)
        body.Line(base, l[0], l[1], l[2], l[3]);
    if (circleR > 0) body.Arc(base, 0, 0, circleR, 0, 2 * M_PI, 0, 1, 1);
    body.Count(0);
    return body;
}

inline std::string JwwBytes(const FixtureLines& lines, double circleR = 0) {
    return FixtureHeaderBytes(FixtureHeader{}) + ThumbnailBody(lines, 600, circleR).Data();
}

// Version 700 with one bound image after the definitions.
inline std::string JwwWithBoundImageBytes(const FixtureLines& lines) {
    FixtureHeader h;
    h.Version = 700;
    JwwBodyBuilder body = ThumbnailBody(lines, 700);
    body.ImageCount(1).Image("bound.bmp.gz", std::string(64, 'g'));
    return FixtureHeaderBytes(h) + body.Data();
}

// A QDX drawing, unlocked, with one image after the body.
inline std::string QdxBytes(const FixtureLines& lines, const std::string& imageName,
                            const std::string& image) {
    FixtureHeader h;
    h.Magic = "QdxDATA.";
    JwwBodyBuilder body = ThumbnailBody(lines);
    body.ImageCount(1).Image(imageName, image);
    ByteWriter lock;
    lock.I32(0).CString("");
    return FixtureHeaderBytes(h) + lock.Data() + body.Data();
}

inline std::string JwsBytes(const FixtureLines& lines) {
    return FixtureJwsHeaderBytes(JwsHeaderOf(600)) + ThumbnailBody(lines).Data();
}

inline std::string ClipBytes(const FixtureLines& lines) {
    return ClipFileBytes(ClipHeadOf(), ThumbnailBody(lines).Data());
}

} // namespace karvo::test
