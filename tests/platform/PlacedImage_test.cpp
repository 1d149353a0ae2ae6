/*
 * Loads pictures from disk through LoadPlacedImage and checks their size, the pixels they paint,
 * the files that are refused and the behaviour of the shared image cache. Raster files are made by
 * saving a red and blue test picture; metafiles come from fixtures and are also converted directly
 * with EmfToSvg and WmfToSvg. The cache and its budget are process-wide, so the fixture resets
 * both around each test. Cache hits are recognised by comparing the returned pointers.
 */
#include "platform/PlacedImage.h"

#include "platform/FileTime.h"
#include "platform/MetafileSvg.h"
#include "support/GuiApp.h"
#include "support/ImageFixture.h"
#include "support/MetafileFixture.h"
#include "support/ScratchFolder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Gives each test an empty cache with the standard budget and a scratch folder of its own.
class PlacedImageTest : public testing::Test {
protected:
    void SetUp() override {
        test::EnsureGuiApp();
        ClearPlacedImageCache();
        SetPlacedImageCacheBudget(kPlacedImageCacheBudgetBytes);
    }
    // Repeated after the test because one test lowers the budget, which would otherwise stay in
    // force for other tests in the process.
    void TearDown() override {
        ClearPlacedImageCache();
        SetPlacedImageCacheBudget(kPlacedImageCacheBudgetBytes);
    }

    // A width x height picture, red on the left half and blue on the right half.
    static QImage Halves(int width, int height) {
        // The whole picture is filled blue first and the left half painted over in red, so for a
        // width of 64 the columns 0 to 31 are red and 32 to 63 blue.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter p(&image);
        p.fillRect(0, 0, width / 2, height, Qt::red);
        return image;
    }

    // Paints `source` of the image into a 40 x 40 white canvas, filling it.
    static QImage PaintPart(const TPlacedImage& image, const QRectF& source) {
        // White is neither of the picture's colours, so a part left unpainted would fail the
        // colour checks.
        QImage canvas(40, 40, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        image.Paint(p, QRectF(0, 0, 40, 40), source);
        return canvas;
    }

    ScratchFolder dir_;
};

// The file name to save under and the Qt format name to write; the format also becomes the test
// name.
struct RasterCase {
    const char* name;
    const char* format;
};

class PlacedRaster : public PlacedImageTest, public testing::WithParamInterface<RasterCase> {};

TEST_P(PlacedRaster, LoadsWithItsSizeAndDrawsTheAskedPart) {
    const std::string path = dir_ / GetParam().name;
    // The format is passed explicitly, so the content does not depend on the file name's ending.
    ASSERT_TRUE(Halves(64, 32).save(QString::fromStdString(path), GetParam().format));
    const auto image = LoadPlacedImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Height(), 32);
    // The right half of the image fills the whole target: blue everywhere, no red.
    const QImage right = PaintPart(*image, QRectF(32, 0, 32, 32));
    // Points near two opposite corners and in the middle, so an image that fills only part of the
    // target is noticed.
    for (QPoint at : {QPoint(2, 2), QPoint(20, 20), QPoint(37, 37)}) {
        const QColor c = right.pixelColor(at);
        // Loose bounds instead of exact colours, since JPEG is lossy and scaling may blend pixels.
        EXPECT_GT(c.blue(), 200) << at.x() << "," << at.y();
        EXPECT_LT(c.red(), 60) << at.x() << "," << at.y();
    }
    const QImage whole = PaintPart(*image, QRectF(0, 0, 64, 32));
    // The 64 source columns are squeezed into 40, so the colours meet at x = 20. Canvas x = 5
    // shows source column 8, which is red, and x = 35 shows column 56, which is blue.
    EXPECT_GT(whole.pixelColor(5, 20).red(), 200);
    EXPECT_GT(whole.pixelColor(35, 20).blue(), 200);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlacedRaster,
                         testing::Values(RasterCase{"a.png", "PNG"}, RasterCase{"a.bmp", "BMP"},
                                         RasterCase{"a.jpg", "JPEG"}, RasterCase{"a.tif", "TIFF"}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_F(PlacedImageTest, DecidesByContentNotByName) {
    const std::string path = dir_ / "really-a-png.bmp";
    // PNG data under a .bmp name: going by the ending would pick the wrong decoder.
    ASSERT_TRUE(Halves(10, 6).save(QString::fromStdString(path), "PNG"));
    const auto image = LoadPlacedImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 10);
}

TEST_F(PlacedImageTest, AnythingButADrawableRegularFileGivesNothingAtOnce) {
    const std::string fifo = dir_ / "pipe.png";
    // A pipe with no writer blocks a plain open for reading, so the loader has to find out that it
    // is no regular file before it waits on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir_ / "folder.png";
    std::filesystem::create_directory(folder);
    const std::string garbage = dir_ / "garbage.png";
    // 5000 equal bytes with no image signature, under a name that promises one.
    WriteBytes(garbage, std::string(5000, '\x5A'));
    const std::string empty = dir_ / "empty.png";
    WriteBytes(empty, "");
    // A PNG signature with a broken body.
    const std::string damaged = dir_ / "damaged.png";
    ASSERT_TRUE(Halves(64, 32).save(QString::fromStdString(damaged), "PNG"));
    std::string bytes = ReadBytes(damaged);
    // The first 40 bytes keep the 8-byte signature and the 25-byte header chunk, so the size of 64
    // x 32 can still be read but the pixel data is missing.
    WriteBytes(damaged, bytes.substr(0, 40));
    // Exactly the size limit, sparse: too big, and never read.
    const std::string huge = dir_ / "huge.png";
    ASSERT_TRUE(Halves(8, 8).save(QString::fromStdString(huge), "PNG"));
    // The start is still a valid 8 x 8 PNG, so its size on disk is the reason for refusing it.
    // Extending the file with truncate takes no real disk space.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kPlacedImageMaxFileBytes)), 0);
    // A small file whose header claims a picture of 100000 x 100000 pixels.
    const std::string claim = dir_ / "claims-too-much.png";
    // At four bytes per pixel such a picture would need 40 GB, so the claimed size has to be
    // refused before memory is set aside for it.
    WriteBytes(claim, test::PngClaimingSize(100000, 100000));
    // An SVG is not one of the kinds a drawing places.
    const std::string svg = dir_ / "vector.png";
    WriteBytes(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");

    // One time bound covers all nine loads, so waiting on the pipe or working through the
    // oversized files would show up here as well.
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path :
         {fifo, folder, garbage, empty, damaged, huge, claim, svg, dir_ / "missing.png"})
        EXPECT_EQ(LoadPlacedImage(path), nullptr) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(LoadPlacedImage(""), nullptr);
}

TEST_F(PlacedImageTest, EmfLoadsWithTheSizeOfItsBounds) {
    const std::string path = dir_ / "a.emf";
    ASSERT_TRUE(test::WriteEmfFixture(path, true));
    const auto image = LoadPlacedImage(path);
    ASSERT_NE(image, nullptr);
    // Two pixels of tolerance leave room for rounding when the bounds are turned into pixels.
    EXPECT_NEAR(image->Width(), 400, 2);
    EXPECT_NEAR(image->Height(), 300, 2);
    // Drawn at its own size: the red diagonal passes through the centre.
    QImage drawn(image->Width(), image->Height(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        // Without a source rectangle the whole image is painted.
        image->Paint(p, QRectF(0, 0, image->Width(), image->Height()));
    }
    const QColor centre = drawn.pixelColor(image->Width() / 2, image->Height() / 2);
    EXPECT_GT(centre.red(), 150);
    // The white background has full red too, so the low green value is what proves that the line
    // was drawn.
    EXPECT_LT(centre.green(), 100);
}

TEST_F(PlacedImageTest, WmfLoadsWithTheSizeOfItsPlaceableHeader) {
    // The size comes from the header, so it must be the same with and without a text record.
    for (bool withText : {false, true}) {
        const std::string path = dir_ / (withText ? "text.wmf" : "plain.wmf");
        ASSERT_TRUE(test::WriteWmfFixture(path, withText));
        const auto image = LoadPlacedImage(path);
        ASSERT_NE(image, nullptr) << path;
        // 4 x 3 inches at 96 pixels per inch.
        EXPECT_EQ(image->Width(), 384);
        EXPECT_EQ(image->Height(), 288);
        if (withText) continue; // its text would be drawn in a fallback font; the SVG test covers it
        QImage drawn(384, 288, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            image->Paint(p, QRectF(0, 0, 384, 288));
        }
        const QColor centre = drawn.pixelColor(192, 144);
        EXPECT_GT(centre.red(), 150);
        EXPECT_LT(centre.green(), 100);
    }
}

TEST_F(PlacedImageTest, CodePageTextOfMetafilesBecomesCharacters) {
    const std::string emf = dir_ / "a.emf";
    ASSERT_TRUE(test::WriteEmfFixture(emf, true));
    // The converter takes the bytes of the file, not its path, and gives no value on failure; here
    // the text must appear in the SVG as readable characters.
    const std::optional<std::string> emfSvg = EmfToSvg(ReadBytes(emf));
    ASSERT_TRUE(emfSvg.has_value());
    EXPECT_NE(emfSvg->find("図面"), std::string::npos) << *emfSvg;

    const std::string wmf = dir_ / "a.wmf";
    ASSERT_TRUE(test::WriteWmfFixture(wmf, true));
    const std::optional<std::string> wmfSvg = WmfToSvg(ReadBytes(wmf));
    ASSERT_TRUE(wmfSvg.has_value());
    EXPECT_NE(wmfSvg->find("図面"), std::string::npos) << *wmfSvg;
}

TEST_F(PlacedImageTest, MetafilesCutShortOrWithBadRecordsGiveNothing) {
    const std::string emfPath = dir_ / "a.emf";
    const std::string wmfPath = dir_ / "a.wmf";
    ASSERT_TRUE(test::WriteEmfFixture(emfPath, true));
    ASSERT_TRUE(test::WriteWmfFixture(wmfPath, true));
    const std::string emf = ReadBytes(emfPath);
    const std::string wmf = ReadBytes(wmfPath);

    // Cut before the end record.
    EXPECT_FALSE(EmfToSvg(emf.substr(0, emf.size() - 20)).has_value());
    EXPECT_FALSE(WmfToSvg(wmf.substr(0, wmf.size() - 6)).has_value());
    // A record size running past the end of the file (the second record of each).
    std::string emfBad = emf;
    // The second field of an EMF record, at offset 4, is its size in bytes, low byte first. The
    // two low bytes are enough for the small header, and the result is where the second record
    // begins.
    const uint32_t headerSize = static_cast<unsigned char>(emf[4]) | static_cast<unsigned char>(emf[5]) << 8;
    // Offset 5 is the second byte of that record's size, so 0x7F makes it at least 0x7F00, or
    // 32512 bytes.
    emfBad[headerSize + 5] = '\x7F';
    EXPECT_FALSE(EmfToSvg(emfBad).has_value());
    std::string wmfBad = wmf;
    // The 22-byte placeable header and the 18-byte standard header put the first drawing record at
    // 40. Its size counts 16-bit words, and 0x7F in the third byte makes it at least 8323072
    // words.
    wmfBad[22 + 18 + 2] = '\x7F';
    EXPECT_FALSE(WmfToSvg(wmfBad).has_value());
    // Only a header.
    EXPECT_FALSE(EmfToSvg(emf.substr(0, headerSize)).has_value());
    // 40 bytes are exactly the two headers, 22 + 18, with no record after them.
    EXPECT_FALSE(WmfToSvg(wmf.substr(0, 40)).has_value());

    const std::string cut = dir_ / "cut.emf";
    WriteBytes(cut, emf.substr(0, emf.size() / 2));
    // The loader has to pass a failed conversion on as no image, not as an empty one.
    EXPECT_EQ(LoadPlacedImage(cut), nullptr);
}

TEST_F(PlacedImageTest, CacheAnswersTheSameImageUntilTheFileChanges) {
    const std::string path = dir_ / "a.png";
    ASSERT_TRUE(Halves(64, 32).save(QString::fromStdString(path), "PNG"));
    const auto first = LoadPlacedImage(path);
    ASSERT_NE(first, nullptr);
    // The same pointer means that the file was not decoded again.
    EXPECT_EQ(LoadPlacedImage(path), first);
    // 64 x 32 pixels at four bytes each are 8192 bytes; the cache may count more than that, but
    // not less.
    EXPECT_GE(PlacedImageCacheBytes(), 64U * 32U * 4U);

    // Rewritten with the same size in bytes, within the same second: the time stamp still differs.
    const int64_t age = FileAge(path);
    // Mirroring swaps red and blue but keeps the dimensions, so this is a different picture of the
    // same size.
    ASSERT_TRUE(Halves(64, 32).mirrored(true, false).save(QString::fromStdString(path), "PNG"));
    // The stamp is set one step past the old one, so the outcome does not depend on how fast the
    // test runs.
    ASSERT_TRUE(SetFileAge(path, age + 1));
    const auto second = LoadPlacedImage(path);
    ASSERT_NE(second, nullptr);
    // The first image is still held here, so its address cannot be reused and a different pointer
    // proves a new load.
    EXPECT_NE(second, first);
    EXPECT_EQ(LoadPlacedImage(path), second);

    // A file that turns into something undrawable is no longer answered from the cache.
    WriteBytes(path, "not an image");
    // The entry for this path was valid a moment ago; a failed load must not fall back on it.
    EXPECT_EQ(LoadPlacedImage(path), nullptr);
    ::unlink(path.c_str());
    EXPECT_EQ(LoadPlacedImage(path), nullptr);
}

TEST_F(PlacedImageTest, CacheDropsTheLeastRecentlyUsedImageBeyondItsBudget) {
    const std::string a = dir_ / "a.bmp";
    const std::string b = dir_ / "b.bmp";
    const std::string c = dir_ / "c.bmp";
    for (const std::string& path : {a, b, c})
        ASSERT_TRUE(Halves(100, 100).save(QString::fromStdString(path), "BMP"));
    const auto imageA = LoadPlacedImage(a);
    ASSERT_NE(imageA, nullptr);
    // Room for exactly two images. The three pictures have the same dimensions and format, so a
    // third one forces one out.
    SetPlacedImageCacheBudget(imageA->MemoryBytes() * 2);
    // Held until the end, so that a reload of b cannot land on the same address and look like a
    // cache hit.
    const auto imageB = LoadPlacedImage(b);
    EXPECT_EQ(LoadPlacedImage(a), imageA);  // a is now the most recent
    const auto imageC = LoadPlacedImage(c); // b goes
    EXPECT_LE(PlacedImageCacheBytes(), imageA->MemoryBytes() * 2);
    // Checked before b is loaded again, because that load needs room and pushes another image out.
    EXPECT_EQ(LoadPlacedImage(a), imageA);
    EXPECT_EQ(LoadPlacedImage(c), imageC);
    const auto imageB2 = LoadPlacedImage(b);
    ASSERT_NE(imageB2, nullptr);
    EXPECT_NE(imageB2, imageB);
    // Callers keep what they hold after the cache lets it go.
    ClearPlacedImageCache();
    EXPECT_EQ(PlacedImageCacheBytes(), 0U);
    EXPECT_EQ(imageA->Width(), 100);
}

} // namespace
} // namespace karvo
