// BMP files at every depth the image export writes, read back by Qt's own reader.
#include "platform/BmpFile.h"

#include "support/CaseName.h"
#include "support/GuiApp.h"
#include "support/LittleEndian.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstring>
#include <set>

using namespace karvo;

namespace {

// Four colours in quarters, with one odd pixel at the top left (the rows are stored bottom up).
QImage FewColours(int width = 13, int height = 7) {
    // With 13 by 7 the quarters meet at x = 6 and y = 3. The black corner makes five colours,
    // which still fit a palette of 16, and it would land elsewhere if the rows or columns were
    // reversed.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           (x < width / 2) ? (y < height / 2 ? 0xFF0000 : 0x00FF00)
                                           : (y < height / 2 ? 0x0000FF : 0xFFFFFF));
    image.setPixel(0, 0, 0x000000);
    return image;
}

// One row of the depth table. Compression 0 means plain pixels; 3 means that colour masks follow
// the header, as the 16-bit case needs for 5-6-5.
struct DepthCase {
    int Bits;
    uint32_t Compression;
    bool ExactColours; // 5-6-5 cannot hold every colour
};

class BmpDepth : public ::testing::TestWithParam<DepthCase> {
protected:
    void SetUp() override { test::EnsureGuiApp(); }
};

} // namespace

TEST_P(BmpDepth, HeaderAndPixelsReadBack) {
    const DepthCase c = GetParam();
    const QImage source = FewColours();
    const std::string bmp = EncodeBmp(source, c.Bits);
    // 54 bytes are the file header of 14 and the information header of 40. The check stops the
    // test before the reads below could run past the end.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(test::LeU32(bmp, 2), bmp.size());
    EXPECT_EQ(test::LeU32(bmp, 14), 40u) << "the information header of Windows 3";
    EXPECT_EQ(test::LeU32(bmp, 18), 13u);
    EXPECT_EQ(test::LeU32(bmp, 22), 7u) << "positive height: bottom up";
    EXPECT_EQ(test::LeU16(bmp, 28), c.Bits) << "biBitCount";
    EXPECT_EQ(test::LeU32(bmp, 30), c.Compression);
    // A width of 13 needs padding at most depths: at 24 bits a row has 39 bytes and takes 40, at 4
    // bits it has 52 bits and takes 8 bytes. Only 32 bits fills its 52 bytes exactly.
    const uint32_t rowBytes = ((13u * static_cast<uint32_t>(c.Bits) + 31) / 32) * 4;
    // The field at byte 10 says where the pixels begin. Subtracting it leaves out the palette or
    // the masks, so one formula serves the five depths.
    EXPECT_EQ(bmp.size() - test::LeU32(bmp, 10), rowBytes * 7) << "rows padded to four bytes";

    const QImage back =
        QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(back.size(), source.size());
    if (c.ExactColours) {
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), source);
    } else {
        // 5-6-5: the two colours with full channels come back within the lost low bits.
        const QRgb red = back.pixel(1, 1);
        // Full red is 31 in five bits. A reader may expand that to 0xF8 or to 0xFF, so only the
        // lower bound is fixed. Pixel (1, 1) is used because (0, 0) is the black one.
        EXPECT_GE(qRed(red), 0xF8);
        EXPECT_EQ(qGreen(red), 0);
        EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpDepth,
                         ::testing::Values(DepthCase{4, 0, true}, DepthCase{8, 0, true},
                                           DepthCase{16, 3, false}, DepthCase{24, 0, true},
                                           DepthCase{32, 0, true}),
                         [](const auto& info) {
                             return test::CaseName("bits_" + std::to_string(info.param.Bits));
                         });

TEST(BmpFile, SixteenBitsCarryTheFiveSixFiveMasks) {
    test::EnsureGuiApp();
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(0xFF0000);
    const std::string bmp = EncodeBmp(red, 16);
    EXPECT_EQ(test::LeU32(bmp, 54), 0xF800u);
    EXPECT_EQ(test::LeU32(bmp, 58), 0x07E0u);
    EXPECT_EQ(test::LeU32(bmp, 62), 0x001Fu);
    // Three masks of 4 bytes follow the 54 header bytes, so the pixels begin at 66. The single red
    // pixel there equals the red mask.
    EXPECT_EQ(test::LeU32(bmp, 10), 66u);
    EXPECT_EQ(test::LeU16(bmp, 66), 0xF800u);
}

TEST(BmpFile, APaletteOfManyColoursIsReducedToItsDepth) {
    test::EnsureGuiApp();
    QImage ramp(64, 64, QImage::Format_RGB32);
    // Red and green follow x and y in steps of 4, so the 4096 pixels have 4096 different colours,
    // far more than a palette of 16 or 256 can hold.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ramp.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    for (int bits : {4, 8}) {
        const std::string bmp = EncodeBmp(ramp, bits);
        // The field at byte 46 is the number of palette entries in use. An entry takes 4 bytes, so
        // a full palette puts the pixels at 118 for 4 bits and at 1078 for 8 bits.
        const uint32_t colours = test::LeU32(bmp, 46);
        EXPECT_GT(colours, 1u);
        EXPECT_LE(colours, 1u << bits);
        EXPECT_EQ(test::LeU32(bmp, 10), 54 + 4 * colours);
        const QImage back =
            QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
        ASSERT_FALSE(back.isNull()) << bits;
        std::set<QRgb> seen;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                seen.insert(back.pixel(x, y));
        // The pixels are read through the palette, so more colours than entries would mean that
        // the header's count is wrong.
        EXPECT_LE(seen.size(), colours) << bits;
    }
}

TEST(BmpFile, NoFileForANullPictureOrAnUnknownDepth) {
    test::EnsureGuiApp();
    // An empty result is the only sign of failure, so callers must test for it before they write a
    // file.
    EXPECT_TRUE(EncodeBmp(QImage(), 24).empty());
    EXPECT_TRUE(EncodeBmp(FewColours(), 1).empty());
    EXPECT_TRUE(EncodeBmp(FewColours(), 0).empty());
    EXPECT_TRUE(MakeDib24(QImage()).Header.empty());
}
