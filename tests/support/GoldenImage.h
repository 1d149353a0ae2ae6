#pragma once
// Golden pictures: a rendered image is compared with a PNG in tests/data/golden/. Run the test with
// KARVO_UPDATE_GOLDEN=1 to write the PNGs afresh (and look at each one before keeping it).

#include <QImage>

#include <string>

namespace karvo::test {

// Path of the golden PNG of that name (without extension).
std::string GoldenPath(const std::string& name);

// Empty when the image matches the golden one: same size, and at most `maxDifferentPixels` pixels
// (antialiased edges of glyphs) differ by more than `channelTolerance` in some colour channel.
// Otherwise the reason, and the image is written beside the build as <name>.actual.png for a look.
// With KARVO_UPDATE_GOLDEN=1 the golden PNG is written instead and the result is empty.
std::string CompareWithGolden(const QImage& image, const std::string& name, int channelTolerance = 48,
                              int maxDifferentPixels = 40);

} // namespace karvo::test
