/*
 * Saves a drawn picture through the converter in several formats and examines the results with
 * Magick++, with libtiff or directly in the header bytes. The converter keeps state between calls:
 * ConverterStart comes first, ConverterSetSource then fixes the picture, the colour code and the
 * monochrome options, and the saves that follow use them until the next source is set. The fixture
 * starts and closes the converter around each test and keeps its files in a scratch folder.
 * Besides good saves, the tests check that a failing one leaves an existing target untouched. The
 * last test covers ConvertBoundImageToBmp, which takes its source as an argument.
 */
#include "foundation/ImgConvert.h"

#include "support/ImageFixture.h"
#include "support/MetafileFixture.h"
#include "support/ScratchFolder.h"

#include <Magick++.h>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <tiffio.h>

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace karvo {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// White has the same value in RGB and BGR order, so the tests do not depend on the order of the
// bytes.
constexpr uint32_t kWhite = 0xFFFFFF;

// The view as the program draws it: a colour gradient of far more than 256 colours, a white
// background band on top, and two grey patches (100 and 200) for the monochrome threshold.
QImage ViewPicture() {
    // This format has no alpha channel, so transparency found in a saved file was put there by the
    // save.
    QImage image(160, 120, QImage::Format_RGB32);
    // Red and green rise by more than one per pixel, so no two pixels of the gradient share both:
    // 160 x 120 gives 19200 different colours before the patches are painted.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / 159, y * 255 / 119, (x * 7 + y * 13) % 256));
    QPainter p(&image);
    // Later tests probe fixed points: (5, 5) and (80, 10) lie in this band, (20, 50) in the grey
    // 100 patch and (50, 50) in the grey 200 patch. Moving a rectangle means moving the probes.
    p.fillRect(0, 0, 160, 20, Qt::white);
    p.fillRect(10, 40, 20, 20, QColor(100, 100, 100));
    p.fillRect(40, 40, 20, 20, QColor(200, 200, 200));
    return image;
}

class ImgConvertTest : public testing::Test {
protected:
    void SetUp() override {
        ConverterStart();
        // A fatal failure in SetUp keeps the test body from running, so no test works without a
        // converter.
        ASSERT_TRUE(ConverterAvailable());
        source_ = dir_ / "tmp.bmp";
        ASSERT_TRUE(ViewPicture().save(QString::fromStdString(source_), "BMP"));
    }
    void TearDown() override { ConverterExit(); }

    static Magick::Image ReadBack(const std::string& path) {
        Magick::Image image;
        // Keeps mere warnings from being thrown as exceptions; real read errors still throw and
        // fail the test.
        image.quiet(true);
        image.read(path);
        return image;
    }
    // GraphicsMagick counts this quantum as opacity turned round: 0 is opaque and MaxRGB fully
    // transparent. A partly transparent pixel therefore does not count, nor does a picture without
    // a matte channel.
    static bool IsTransparent(const Magick::Image& image, int x, int y) {
        return image.matte() && image.pixelColor(x, y).alphaQuantum() == MaxRGB;
    }

    ScratchFolder dir_;
    std::string source_;
};

struct SaveCase {
    // Used as the test's name, so only letters, digits and underscores are allowed. It is also the
    // file's ending: out.gif_mono tells nothing about the format, which shows that the save
    // function itself chooses it.
    const char* name;
    TConverterTarget target;
    int colorSetting;
    const char* magick;
    size_t maxColors; // 0: more than 256 expected
};

// ImgConvertTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ImgConvertSave : public ImgConvertTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(ImgConvertSave, WritesTheFormatWithTheColoursAsked) {
    const SaveCase& c = GetParam();
    const std::string target = dir_ / (std::string("out.") + c.name);
    // The setting is turned into a code for the target first. Setting 3 becomes code 3 for a GIF
    // but 4 for a PNG, which is why png_64k expects the same as png_24.
    ConverterSetSource(source_, ConverterColorCode(c.target, c.colorSetting), true, 128);
    bool ok = false;
    switch (c.target) {
    case TConverterTarget::Gif:
        ok = ConverterSaveGif(target, false, false, kWhite);
        break;
    case TConverterTarget::Png:
        ok = ConverterSavePng(target, false, false, kWhite);
        break;
    case TConverterTarget::Jpeg:
        ok = ConverterSaveJpeg(target, 0, 90);
        break;
    case TConverterTarget::Pcx:
        ok = ConverterSavePcx(target);
        break;
    // TIFF and FPX have tests of their own; a row naming one of them ends here instead of going on
    // to read a file that was never written.
    default:
        FAIL();
    }
    ASSERT_TRUE(ok);
    Magick::Image back = ReadBack(target);
    EXPECT_EQ(back.magick(), c.magick);
    EXPECT_EQ(back.columns(), 160U);
    EXPECT_EQ(back.rows(), 120U);
    // The number is an upper bound, as a picture may use fewer colours than it is allowed. Zero
    // turns the check round.
    if (c.maxColors != 0) {
        EXPECT_LE(back.totalColors(), c.maxColors);
    } else {
        EXPECT_GT(back.totalColors(), 256U);
    }
}

// A GIF palette ends at 256 colours, so the 64k and 24-bit rows expect no more than that. JPEG has
// no bilevel form; its monochrome picture has one grey component of 8 bits and may hold 256
// shades.
INSTANTIATE_TEST_SUITE_P(Table, ImgConvertSave,
                         testing::Values(SaveCase{"gif_mono", TConverterTarget::Gif, 0, "GIF", 2},
                                         SaveCase{"gif_16", TConverterTarget::Gif, 1, "GIF", 16},
                                         SaveCase{"gif_256", TConverterTarget::Gif, 2, "GIF", 256},
                                         SaveCase{"gif_64k", TConverterTarget::Gif, 3, "GIF", 256},
                                         SaveCase{"gif_24", TConverterTarget::Gif, 4, "GIF", 256},
                                         SaveCase{"png_mono", TConverterTarget::Png, 0, "PNG", 2},
                                         SaveCase{"png_16", TConverterTarget::Png, 1, "PNG", 16},
                                         SaveCase{"png_256", TConverterTarget::Png, 2, "PNG", 256},
                                         SaveCase{"png_64k", TConverterTarget::Png, 3, "PNG", 0},
                                         SaveCase{"png_24", TConverterTarget::Png, 4, "PNG", 0},
                                         SaveCase{"jpg_mono", TConverterTarget::Jpeg, 0, "JPEG", 256},
                                         SaveCase{"jpg_24", TConverterTarget::Jpeg, 4, "JPEG", 0},
                                         SaveCase{"pcx_mono", TConverterTarget::Pcx, 0, "PCX", 2},
                                         SaveCase{"pcx_16", TConverterTarget::Pcx, 1, "PCX", 16},
                                         SaveCase{"pcx_256", TConverterTarget::Pcx, 2, "PCX", 256},
                                         SaveCase{"pcx_24", TConverterTarget::Pcx, 4, "PCX", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bit depth and colour type of a PNG (IHDR), planes and bits of a PCX, as the files store them.
TEST_F(ImgConvertTest, PngAndPcxStoreTheDepthOfTheColoursAsked) {
    struct Case {
        TConverterTarget target;
        int colorSetting;
        int a; // PNG bit depth, PCX bits per pixel
        int b; // PNG colour type, PCX planes
    };
    // PNG colour type 0 is grey, 3 a palette and 2 RGB. For a PCX the bits count per plane, so 8
    // bits in 3 planes make 24 bits per pixel.
    const Case cases[] = {{TConverterTarget::Png, 0, 1, 0}, {TConverterTarget::Png, 1, 4, 3},
                          {TConverterTarget::Png, 2, 8, 3}, {TConverterTarget::Png, 4, 8, 2},
                          {TConverterTarget::Pcx, 0, 1, 1}, {TConverterTarget::Pcx, 2, 8, 1},
                          {TConverterTarget::Pcx, 3, 8, 3}, {TConverterTarget::Pcx, 4, 8, 3}};
    for (const Case& c : cases) {
        const bool png = c.target == TConverterTarget::Png;
        const std::string target = dir_ / (png ? "depth.png" : "depth.pcx");
        ConverterSetSource(source_, ConverterColorCode(c.target, c.colorSetting), false, 128);
        ASSERT_TRUE(png ? ConverterSavePng(target, false, false, kWhite) : ConverterSavePcx(target));
        const std::string bytes = ReadBytes(target);
        // Offset 65 is the highest one read below, so this covers both formats.
        ASSERT_GT(bytes.size(), 66U);
        if (png) {
            // The signature takes 8 bytes, the chunk length and type 8, the width and height 8
            // more, which puts the bit depth at offset 24 and the colour type right behind it.
            EXPECT_EQ(bytes[24], c.a) << "PNG colours " << c.colorSetting;
            EXPECT_EQ(bytes[25], c.b) << "PNG colours " << c.colorSetting;
        } else {
            EXPECT_EQ(bytes[3], c.a) << "PCX colours " << c.colorSetting;
            EXPECT_EQ(bytes[65], c.b) << "PCX colours " << c.colorSetting;
        }
    }
}

// The compression tag of a TIFF file and its bits per sample, read with libtiff.
struct TiffTags {
    uint16_t compression = 0;
    uint16_t bits = 0;
    uint32_t group3Options = 0;
};

TiffTags ReadTiffTags(const std::string& path) {
    TiffTags tags;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    // The zeros match none of the expected compression tags, so a file that cannot be opened fails
    // the caller's check.
    if (tiff == nullptr) return tags;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &tags.compression);
    // One bit is the TIFF default and a bilevel file may leave the tag out; the defaulted call
    // then still gives 1.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &tags.bits);
    // Files without this tag leave the field at 0.
    TIFFGetField(tiff, TIFFTAG_GROUP3OPTIONS, &tags.group3Options);
    TIFFClose(tiff);
    return tags;
}

TEST_F(ImgConvertTest, TiffHasEachCompressionAndCcittOnesAreBilevel) {
    struct Case {
        int setting;
        uint16_t tag;
        bool bilevel;
    };
    // Settings 2 and 3 share the Group 3 tag and differ only in the option bit for two-dimensional
    // coding, which is checked separately below.
    const Case cases[] = {{0, COMPRESSION_NONE, false},     {1, COMPRESSION_CCITTRLE, true},
                          {2, COMPRESSION_CCITTFAX3, true}, {3, COMPRESSION_CCITTFAX3, true},
                          {4, COMPRESSION_CCITTFAX4, true}, {5, COMPRESSION_PACKBITS, false},
                          {6, COMPRESSION_LZW, false}};
    for (const Case& c : cases) {
        const std::string target = dir_ / ("c" + std::to_string(c.setting) + ".tif");
        // A colour setting of 24 bits: the CCITT compressions still get a bilevel picture.
        ConverterSetSource(source_, ConverterColorCode(TConverterTarget::Tiff, 4, c.setting), false, 128);
        ASSERT_TRUE(ConverterSaveTiff(target, c.setting)) << c.setting;
        const TiffTags tags = ReadTiffTags(target);
        EXPECT_EQ(tags.compression, c.tag) << c.setting;
        if (c.bilevel) {
            EXPECT_EQ(tags.bits, 1) << c.setting;
        }
        if (c.setting == 2) {
            EXPECT_EQ(tags.group3Options & GROUP3OPT_2DENCODING, 0U);
        }
        if (c.setting == 3) {
            EXPECT_NE(tags.group3Options & GROUP3OPT_2DENCODING, 0U);
        }
        Magick::Image back = ReadBack(target);
        EXPECT_EQ(back.columns(), 160U);
        if (c.bilevel) {
            EXPECT_LE(back.totalColors(), 2U) << c.setting;
            // Black and white where the picture is dark and light.
            EXPECT_EQ(Magick::ColorGray(back.pixelColor(5, 5)).shade(), 1.0) << c.setting;
            // Grey 100 is below the threshold of 128 and becomes black. Together with the white
            // probe before it this catches an inverted picture, which a count of colours cannot
            // show.
            EXPECT_EQ(Magick::ColorGray(back.pixelColor(20, 50)).shade(), 0.0) << c.setting;
        } else {
            EXPECT_GT(back.totalColors(), 256U) << c.setting;
        }
    }
    // The source of the last round is still set, so the refusal comes from the compression
    // setting, whose range is 0 to 6.
    EXPECT_FALSE(ConverterSaveTiff(dir_ / "bad.tif", 7));
    EXPECT_FALSE(ConverterSaveTiff(dir_ / "bad.tif", -1));
}

TEST_F(ImgConvertTest, Tiff64KColoursKeepFiveSixFiveBitsPerChannel) {
    const std::string target = dir_ / "64k.tif";
    // A TIFF keeps code 3 for this setting where PNG and PCX go up to 4, so the reduced channels
    // can be seen in the file.
    ConverterSetSource(source_, ConverterColorCode(TConverterTarget::Tiff, 3, 6), false, 128);
    ASSERT_TRUE(ConverterSaveTiff(target, 6));
    Magick::Image back = ReadBack(target);
    EXPECT_LE(back.totalColors(), 65536U);
    EXPECT_GT(back.totalColors(), 256U);
    // Row 100 lies below the white band and both patches, so all three points are in the gradient.
    for (int x : {3, 77, 150}) {
        const Magick::Color c = back.pixelColor(x, 100);
        const unsigned r = ScaleQuantumToChar(c.redQuantum());
        const unsigned g = ScaleQuantumToChar(c.greenQuantum());
        // A 5-bit value is widened to 8 bits by repeating its top three bits at the bottom: 22
        // becomes 176 + 5 = 181, and 181 passes here while 180 would not.
        EXPECT_EQ(r, ((r >> 3) << 3) | (r >> 5)) << x;
        // Green has 6 bits and repeats its top two: 45 becomes 180 + 2 = 182.
        EXPECT_EQ(g, ((g >> 2) << 2) | (g >> 6)) << x;
    }
}

TEST_F(ImgConvertTest, MonochromeWithoutDitherCutsAtTheThreshold) {
    const std::string target = dir_ / "mono.png";
    // Grey 100 and grey 200 against thresholds 128 and 50.
    ConverterSetSource(source_, kConvertMonochrome, false, 128);
    ASSERT_TRUE(ConverterSavePng(target, false, false, kWhite));
    Magick::Image back = ReadBack(target);
    EXPECT_EQ(Magick::ColorGray(back.pixelColor(20, 50)).shade(), 0.0);
    EXPECT_EQ(Magick::ColorGray(back.pixelColor(50, 50)).shade(), 1.0);
    // The threshold is part of the source settings, so a new one needs a new call. At 50 even grey
    // 100 is light enough to become white.
    ConverterSetSource(source_, kConvertMonochrome, false, 50);
    ASSERT_TRUE(ConverterSavePng(target, false, false, kWhite));
    back = ReadBack(target);
    EXPECT_EQ(Magick::ColorGray(back.pixelColor(20, 50)).shade(), 1.0);
}

// The interlace flag of a GIF's first image descriptor.
bool GifInterlaced(const std::string& gif) {
    // The signature of 6 bytes and the screen descriptor of 7 come first.
    size_t pos = 13;
    const auto flags = static_cast<unsigned char>(gif[10]);
    // The top bit announces a global colour table of 3 bytes per entry. Its low three bits give
    // the size: 7 means 3 << 8, or 768 bytes to skip.
    if ((flags & 0x80) != 0) pos += 3U << ((flags & 7) + 1);
    while (pos < gif.size()) {
        // 0x2C begins an image descriptor, whose flags are its tenth byte; 0x40 is the interlace
        // bit.
        if (gif[pos] == 0x2C) return pos + 9 < gif.size() && (gif[pos + 9] & 0x40) != 0;
        // Only extensions may come before the image, so any other byte, the end mark included,
        // ends the search.
        if (gif[pos] != 0x21) return false;
        pos += 2; // extension introducer and label, then sub-blocks
        // Each sub-block begins with its length and a length of 0 ends the list. The length is
        // read as unsigned, since a char above 127 could be negative and move the position
        // backwards.
        while (pos < gif.size() && gif[pos] != 0)
            pos += static_cast<unsigned char>(gif[pos]) + 1;
        ++pos;
    }
    return false;
}

TEST_F(ImgConvertTest, GifAndPngInterlaceAndMakeTheBackgroundTransparent) {
    // Setting 3 is left out because it gives the same code as setting 4 for both formats.
    for (int colors : {0, 1, 2, 4}) {
        for (bool interlace : {false, true}) {
            const std::string gif = dir_ / "t.gif";
            const std::string png = dir_ / "t.png";
            ConverterSetSource(source_, ConverterColorCode(TConverterTarget::Gif, colors), true, 128);
            ASSERT_TRUE(ConverterSaveGif(gif, interlace, true, kWhite));
            // The code depends on the target, 3 for a GIF and 4 for a PNG at setting 4, so the
            // source is set again between the two saves.
            ConverterSetSource(source_, ConverterColorCode(TConverterTarget::Png, colors), true, 128);
            ASSERT_TRUE(ConverterSavePng(png, interlace, true, kWhite));
            EXPECT_EQ(GifInterlaced(ReadBytes(gif)), interlace) << colors;
            // The interlace method is the last byte of the PNG header data, after depth, colour
            // type, compression and filter.
            EXPECT_EQ(ReadBytes(png)[28] != 0, interlace) << colors;
            for (const std::string& path : {gif, png}) {
                Magick::Image back = ReadBack(path);
                // This point is in the white band and the next one in the gradient: only the
                // background may vanish, even with two colours.
                EXPECT_TRUE(IsTransparent(back, 80, 10)) << path << " " << colors;
                EXPECT_FALSE(IsTransparent(back, 80, 100)) << path << " " << colors;
            }
        }
    }
    // Without the option nothing is transparent.
    ConverterSetSource(source_, kConvert256Colors, false, 128);
    ASSERT_TRUE(ConverterSaveGif(dir_ / "o.gif", false, false, kWhite));
    EXPECT_FALSE(IsTransparent(ReadBack(dir_ / "o.gif"), 80, 10));
}

// The first start-of-frame marker of a JPEG: 0xC0 baseline, 0xC2 progressive; and its components.
std::pair<int, int> JpegFrame(const std::string& jpeg) {
    // Starts behind the two bytes that open the file. In a frame header the marker, length,
    // precision, height and width take 9 bytes, so the number of components is at i + 9.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF) {
            const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
            if (marker == 0xC0 || marker == 0xC2) return {marker, jpeg[i + 9]};
        }
    return {0, 0};
}

TEST_F(ImgConvertTest, JpegHasItsModeQualityAndGreyForMonochrome) {
    const std::string target = dir_ / "v.jpg";
    ConverterSetSource(source_, ConverterColorCode(TConverterTarget::Jpeg, 4), false, 128);
    ASSERT_TRUE(ConverterSaveJpeg(target, 0, 40));
    EXPECT_EQ(JpegFrame(ReadBytes(target)), std::make_pair(0xC0, 3));
    // A JPEG does not store its quality; the reader works it out from the quantisation tables, so
    // this shows that the value reached the encoder.
    EXPECT_EQ(ReadBack(target).attribute("JPEG-Quality"), "40");
    // No new source is set: the settings last for more than one save, and the earlier file is
    // replaced.
    ASSERT_TRUE(ConverterSaveJpeg(target, 1, 95));
    EXPECT_EQ(JpegFrame(ReadBytes(target)), std::make_pair(0xC2, 3));
    EXPECT_EQ(ReadBack(target).attribute("JPEG-Quality"), "95");
    ConverterSetSource(source_, ConverterColorCode(TConverterTarget::Jpeg, 0), false, 128);
    ASSERT_TRUE(ConverterSaveJpeg(target, 0, 75));
    EXPECT_EQ(JpegFrame(ReadBytes(target)).second, 1);
}

TEST_F(ImgConvertTest, ColourCodesPerTarget) {
    // colour setting 0 ... 4 -> code, per target
    const int gif[] = {0, 1, 2, 3, 3};
    const int pngPcx[] = {0, 1, 2, 4, 4};
    const int jpegFpx[] = {80, 4, 4, 4, 4};
    for (int cc = 0; cc <= 4; ++cc) {
        EXPECT_EQ(ConverterColorCode(TConverterTarget::Gif, cc), gif[cc]);
        EXPECT_EQ(ConverterColorCode(TConverterTarget::Png, cc), pngPcx[cc]);
        EXPECT_EQ(ConverterColorCode(TConverterTarget::Pcx, cc), pngPcx[cc]);
        EXPECT_EQ(ConverterColorCode(TConverterTarget::Jpeg, cc), jpegFpx[cc]);
        EXPECT_EQ(ConverterColorCode(TConverterTarget::Fpx, cc), jpegFpx[cc]);
        // Compressions 1 to 4 force code 0 whatever the colour setting: setting 4 gives 0 with
        // compression 4, but stays 4 with compression 5.
        for (int tm = 0; tm <= 6; ++tm)
            EXPECT_EQ(ConverterColorCode(TConverterTarget::Tiff, cc, tm), tm >= 1 && tm <= 4 ? 0 : cc);
    }
}

TEST_F(ImgConvertTest, FpxFailsAndWritesNothing) {
    ConverterSetSource(source_, kConvertTrueColor, false, 128);
    const std::string target = dir_ / "v.fpx";
    EXPECT_FALSE(ConverterSaveFpx(target, 2, 80));
    EXPECT_FALSE(std::filesystem::exists(target));
    // The first call had no target and must not create one; now there is a file, which must keep
    // its content.
    WriteBytes(target, "old");
    EXPECT_FALSE(ConverterSaveFpx(target, 0, 80));
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(ImgConvertTest, AFailingSaveLeavesTheTargetAsItWasAndTheSourceIsNeverChanged) {
    const std::string before = ReadBytes(source_);
    const std::string target = dir_ / "keep.png";
    WriteBytes(target, "old picture");
    const std::string garbage = dir_ / "garbage.bmp";
    // It begins with the letters of a BMP, so a look at the signature alone would accept it.
    WriteBytes(garbage, "BM but nothing that follows makes a bitmap");
    const std::string fifo = dir_ / "pipe.bmp";
    // Opening a pipe for reading waits until somebody writes. Nobody does here, so a converter
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // The last entry is the scratch folder itself, a path that exists but is no file.
    for (const std::string& bad : {garbage, fifo, dir_ / "missing.bmp", dir_.Path()}) {
        ConverterSetSource(bad, kConvertTrueColor, false, 128);
        EXPECT_FALSE(ConverterSavePng(target, false, false, kWhite)) << bad;
        EXPECT_FALSE(ConverterSaveGif(target, false, false, kWhite)) << bad;
        EXPECT_FALSE(ConverterSaveTiff(target, 4)) << bad;
        EXPECT_EQ(ReadBytes(target), "old picture") << bad;
    }
    // The source is good again, so the next two failures come from the compression setting and
    // from the missing folder.
    ConverterSetSource(source_, kConvertTrueColor, false, 128);
    EXPECT_FALSE(ConverterSaveTiff(target, 9));
    EXPECT_FALSE(ConverterSavePng(dir_ / "no-such-folder/v.png", false, false, kWhite));
    EXPECT_EQ(ReadBytes(target), "old picture");
    // No temporary file is left beside the target.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        (void)entry;
        ++files;
    }
    // A folder made for the failed path would be counted as well, so this also shows that none was
    // created.
    EXPECT_EQ(files, 4U); // tmp.bmp, keep.png, garbage.bmp, pipe.bmp

    // A good save replaces it.
    ASSERT_TRUE(ConverterSavePng(target, false, false, kWhite));
    EXPECT_EQ(ReadBack(target).magick(), "PNG");
    EXPECT_EQ(ReadBytes(source_), before);
}

TEST_F(ImgConvertTest, NothingIsSavedOnceTheConverterIsClosed) {
    ConverterExit();
    EXPECT_FALSE(ConverterAvailable());
    ConverterSetSource(source_, kConvertTrueColor, false, 128);
    EXPECT_FALSE(ConverterSavePng(dir_ / "v.png", false, false, kWhite));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "v.png"));
    // Starting again shows that closing is not final, and it gives the exit in TearDown a
    // converter to close.
    ConverterStart();
    ConverterSetSource(source_, kConvertTrueColor, false, 128);
    EXPECT_TRUE(ConverterSavePng(dir_ / "v.png", false, false, kWhite));
}

// Bits per pixel of a BMP file's info header.
int BmpBits(const std::string& bmp) {
    // The file header takes 14 bytes and the bit count is 14 bytes into the info header, hence
    // offset 28. Anything too short or without the BM signature gives 0.
    return bmp.size() > 30 && bmp.substr(0, 2) == "BM" ? static_cast<unsigned char>(bmp[28]) : 0;
}

TEST_F(ImgConvertTest, BoundImagesBecomeBmpFiles) {
    // A PNG with a transparent corner: laid on white.
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 255));
    // The hidden colour is black: merely dropping the alpha channel would leave a black pixel, not
    // a white one.
    picture.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    const std::string png = dir_ / "bound.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png), "PNG"));
    const std::string bmp = dir_ / "bound00000.bmp";
    ASSERT_TRUE(ConvertBoundImageToBmp(png, bmp, -1));
    EXPECT_EQ(BmpBits(ReadBytes(bmp)), 24);
    Magick::Image back = ReadBack(bmp);
    EXPECT_EQ(back.columns(), 30U);
    // Neither the hidden black nor the blue around it has any red, so full red proves that the
    // pixel lies on white.
    EXPECT_EQ(Magick::ColorRGB(back.pixelColor(0, 0)).red(), 1.0);
    EXPECT_EQ(Magick::ColorRGB(back.pixelColor(5, 5)).blue(), 1.0);

    const std::string jpeg = dir_ / "bound.jpg";
    ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG"));
    ASSERT_TRUE(ConvertBoundImageToBmp(jpeg, bmp, -1));
    EXPECT_EQ(ReadBack(bmp).columns(), 30U);

    const std::string emf = dir_ / "bound.emf";
    ASSERT_TRUE(test::WriteEmfFixture(emf, false));
    ASSERT_TRUE(ConvertBoundImageToBmp(emf, bmp, -1));
    // A metafile is drawn to a size in pixels when it is converted, so the width may be a little
    // off through rounding.
    EXPECT_NEAR(static_cast<double>(ReadBack(bmp).columns()), 400, 2);

    // Anything else fails at once and leaves the last BMP alone.
    const std::string before = ReadBytes(bmp);
    const std::string garbage = dir_ / "garbage.png";
    WriteBytes(garbage, std::string(300, 'x'));
    const std::string fifo = dir_ / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A well-formed picture, but of a kind the function does not take.
    const std::string svg = dir_ / "vector.svg";
    WriteBytes(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    // The header claims ten thousand million pixels, about 40 GB at 4 bytes each, so the size must
    // be refused before memory is set aside for it.
    const std::string claim = dir_ / "claims-too-much.png";
    WriteBytes(claim, test::PngClaimingSize(100000, 100000));
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& bad : {garbage, fifo, svg, claim, dir_ / "missing.png"})
        EXPECT_FALSE(ConvertBoundImageToBmp(bad, bmp, -1)) << bad;
    // The limit is generous for slow machines, yet it catches a long attempt at decoding one of
    // the bad files.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ReadBytes(bmp), before);
}

} // namespace
} // namespace karvo
