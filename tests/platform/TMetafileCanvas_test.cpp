// The metafile canvas: the records it writes for each call, read by a walker of our own, and the
// pictures read back through the metafile readers.
#include "platform/TMetafileCanvas.h"

#include "platform/Cp932.h"
#include "platform/MetafileSvg.h"
#include "platform/PlacedImage.h"
#include "support/GuiApp.h"
#include "support/LittleEndian.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <vector>

using namespace karvo;
using namespace karvo::literals;

namespace {

// EMF record types are 32-bit numbers and WMF function numbers 16-bit ones; the helpers below take
// either.
constexpr uint32_t kEmrHeader = 1, kEmrPolyline16 = 87, kEmrEof = 14, kEmrCreatePen = 38,
                   kEmrExtCreatePen = 95, kEmrExtCreateFontW = 82, kEmrExtTextOutW = 84,
                   kEmrSetWorldTransform = 35, kEmrStretchDibits = 81, kEmrRectangle = 43;
constexpr uint16_t kWmfPolyline = 0x0325, kWmfTextOut = 0x0521, kWmfCreateFont = 0x02FB,
                   kWmfStretchDib = 0x0F43, kWmfLineTo = 0x0213, kWmfEllipse = 0x0418;

// The bytes include the record's own header, so every offset in the tests counts from the start of
// the record.
struct TRecord {
    uint32_t Type;
    std::string Bytes; // the whole record
};

std::vector<TRecord> EmfRecords(const std::string& emf) {
    std::vector<TRecord> records;
    for (size_t at = 0; at + 8 <= emf.size();) {
        const uint32_t size = test::LeU32(emf, at + 4);
        // An EMF record starts with its type and its size in bytes. A size under 8 could not even
        // hold these two, and 0 would keep the loop on the spot for ever. A record running past
        // the end stops the walk as well, so a damaged file gives fewer records.
        if (size < 8 || at + size > emf.size()) break;
        records.push_back({test::LeU32(emf, at), emf.substr(at, size)});
        at += size;
    }
    return records;
}

// After the placeable header (22 bytes) and the standard header (18 bytes).
std::vector<TRecord> WmfRecords(const std::string& wmf) {
    std::vector<TRecord> records;
    for (size_t at = 40; at + 6 <= wmf.size();) {
        // A WMF size counts 16-bit words, so 7 means 14 bytes. The smallest record is 6 bytes:
        // four of size and two of function number.
        const size_t size = static_cast<size_t>(test::LeU32(wmf, at)) * 2;
        if (size < 6 || at + size > wmf.size()) break;
        records.push_back({test::LeU16(wmf, at + 4), wmf.substr(at, size)});
        at += size;
    }
    return records;
}

template <class T> int Count(const std::vector<TRecord>& records, T type) {
    int n = 0;
    for (const TRecord& r : records)
        n += r.Type == type ? 1 : 0;
    return n;
}

// The pointer leads into the caller's vector and is valid only while that vector lives, so the
// tests keep the records in a variable. Only the first record of the type is found.
template <class T> const TRecord* Find(const std::vector<TRecord>& records, T type) {
    for (const TRecord& r : records)
        if (r.Type == type) return &r;
    return nullptr;
}

// The metafile drawn back by the program's own placed-image reader onto white.
QImage Rendered(const std::string& bytes, int width, int height) {
    const auto image = DecodePlacedImage(bytes);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!image) return QImage();
    QPainter painter(&picture);
    // Stretches the metafile over the whole picture. When the reader rejects the bytes, the null
    // image returned above tells the caller so.
    image->Paint(painter, QRectF(0, 0, width, height));
    return picture;
}

// Encodes the image in memory, giving the bytes of a file that DecodePlacedImage can read without
// anything on disk.
std::string PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class MetafileCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApp(); }
};

// A white background (the WMF reader takes the picture's size from what is drawn) and on it a red
// filled rectangle and a blue line.
std::string Shapes(TMetafileKind kind) {
    TMetafileCanvas canvas(kind, 200, 100);
    canvas.Brush = {0xFFFFFF, TBrushStyle::Solid};
    // Comes first because the later shapes are drawn over it.
    canvas.FillRect({0, 0, 200, 100});
    canvas.Pen = {0xFF0000, 1, TPenStyle::Solid};
    canvas.Brush = {0x0000FF, TBrushStyle::Solid};
    canvas.Rectangle(20, 20, 80, 60);
    canvas.MoveTo(100, 90);
    canvas.LineTo(190, 90);
    // When Finish gives no bytes the result is an empty string, so the callers' own checks fail
    // instead of an exception being thrown.
    return canvas.Finish().value_or("");
}

} // namespace

TEST_F(MetafileCanvasTest, AnEmfHasItsSignatureItsCountsAndEndsWithEof) {
    const std::string emf = Shapes(TMetafileKind::Emf);
    // The header fields read below reach up to byte 56, so a shorter result must end the test
    // here.
    ASSERT_GT(emf.size(), 100u);
    EXPECT_EQ(test::LeU32(emf, 0), kEmrHeader);
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    // The totals at offsets 48 and 52 cover the whole file, the header and the closing record
    // included; the walker's own count has to agree.
    EXPECT_EQ(test::LeU32(emf, 48), emf.size()) << "nBytes";
    const std::vector<TRecord> records = EmfRecords(emf);
    EXPECT_EQ(test::LeU32(emf, 52), records.size()) << "nRecords";
    EXPECT_EQ(records.back().Type, kEmrEof);
    EXPECT_EQ(test::LeU32(emf, 8), 0u);
    // The bounds include their last pixel, so 200 x 100 gives right 199 and bottom 99.
    EXPECT_EQ(test::LeU32(emf, 16), 199u) << "bounds: the picture's pixels";
    EXPECT_EQ(test::LeU32(emf, 20), 99u);
}

TEST_F(MetafileCanvasTest, BothKindsReadBackAsTheShapesDrawn) {
    for (TMetafileKind kind : {TMetafileKind::Emf, TMetafileKind::Wmf}) {
        const std::string bytes = Shapes(kind);
        if (kind == TMetafileKind::Wmf) {
            EXPECT_EQ(bytes.substr(0, 4), "\xD7\xCD\xC6\x9A") << "the placeable key";
            EXPECT_TRUE(WmfToSvg(bytes).has_value());
        } else {
            EXPECT_TRUE(EmfToSvg(bytes).has_value());
        }
        // Drawn at the size of the canvas, so the coordinates used in Shapes apply to the picture
        // read back.
        const QImage back = Rendered(bytes, 200, 100);
        ASSERT_FALSE(back.isNull());
        // The WMF reader fills at half opacity and both smooth the edges: colours are compared by
        // their dominant channel.
        const QRgb inside = back.pixel(50, 40);
        // Red at half opacity over white is about (255, 128, 128) and full red is (255, 0, 0).
        // Both pass the two checks, while untouched white fails the one on blue.
        EXPECT_EQ(qRed(inside), 255) << "the brush, red (0x00BBGGRR 0x0000FF)";
        EXPECT_LT(qBlue(inside), 200);
        EXPECT_EQ(back.pixel(150, 40) & 0xFFFFFF, 0xFFFFFFu) << "outside";
        // The WMF reader places thin lines a few pixels off.
        const QRgb line = back.pixel(150, 90);
        if (kind == TMetafileKind::Emf) {
            EXPECT_GT(qBlue(line), qRed(line) + 50) << "the line";
        }
    }
}

TEST_F(MetafileCanvasTest, PensFollowTheCanvasRule) {
    TMetafileCanvas canvas(TMetafileKind::Emf, 100, 100);
    // A pen of width 1 keeps its dashes and is written as a simple pen record.
    canvas.Pen = {0, 1, TPenStyle::Dash};
    canvas.MoveTo(0, 0);
    canvas.LineTo(50, 50);
    canvas.Pen = {0, 3, TPenStyle::Dash};
    // Continues from (50, 50), where the last line ended. The pen has changed in between, so a
    // second pen record is needed, and at width 3 the dash style gives way to a solid one.
    canvas.LineTo(90, 10);
    const auto records = EmfRecords(canvas.Finish().value());
    const TRecord* thin = Find(records, kEmrCreatePen);
    ASSERT_NE(thin, nullptr);
    // The style follows the type, the size and the handle, four bytes each.
    EXPECT_EQ(test::LeU32(thin->Bytes, 12), 1u) << "PS_DASH";
    const TRecord* wide = Find(records, kEmrExtCreatePen);
    ASSERT_NE(wide, nullptr);
    // elpPenStyle follows the handle and the four offsets of the bitmap fields.
    EXPECT_EQ(test::LeU32(wide->Bytes, 28), 0x00010000u | 0x200u | 0x2000u)
        << "geometric, solid, flat ends, mitred joins";
    // The width comes right after the style.
    EXPECT_EQ(test::LeU32(wide->Bytes, 32), 3u);
}

TEST_F(MetafileCanvasTest, TextsAreUtf16InAnEmfAndCp932InAWmf) {
    const std::string face = "ＭＳ ゴシック"_sjis;
    // Two kanji and a letter: five bytes in CP932 but three UTF-16 units, so a count taken in the
    // wrong unit shows.
    const std::string text = "図面A"_sjis;
    for (TMetafileKind kind : {TMetafileKind::Emf, TMetafileKind::Wmf}) {
        TMetafileCanvas canvas(kind, 200, 100);
        canvas.Font.Face = face;
        canvas.Font.Height = -20;
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.TextOut(10, 10, text);
        const std::string bytes = canvas.Finish().value();
        if (kind == TMetafileKind::Emf) {
            const auto records = EmfRecords(bytes);
            const TRecord* font = Find(records, kEmrExtCreateFontW);
            ASSERT_NE(font, nullptr);
            // LOGFONTW after the type, size and handle: charset at 23, face from 28.
            EXPECT_EQ(static_cast<uint8_t>(font->Bytes[12 + 23]), 128) << "SHIFTJIS_CHARSET";
            const std::u16string face16 = Cp932ToUtf16(face);
            EXPECT_EQ(std::memcmp(font->Bytes.data() + 12 + 28, face16.data(), face16.size() * 2), 0);
            const TRecord* out = Find(records, kEmrExtTextOutW);
            ASSERT_NE(out, nullptr);
            // The text fields start at byte 36 of the record: eight bytes of reference point, then
            // the number of units, then the offset of the string.
            EXPECT_EQ(test::LeU32(out->Bytes, 36 + 8), 3u) << "three UTF-16 units";
            const std::u16string text16 = Cp932ToUtf16(text);
            const uint32_t offString = test::LeU32(out->Bytes, 36 + 12);
            // The string's offset counts from the start of the record. Six bytes are the three
            // units.
            EXPECT_EQ(std::memcmp(out->Bytes.data() + offString, text16.data(), 6), 0);
        } else {
            const auto records = WmfRecords(bytes);
            const TRecord* font = Find(records, kWmfCreateFont);
            ASSERT_NE(font, nullptr);
            // Here the font follows a header of 6 bytes, with the charset at 13 and the face from
            // 18. The cast is needed because 128 would read as a negative number where char is
            // signed.
            EXPECT_EQ(static_cast<uint8_t>(font->Bytes[6 + 13]), 128) << "SHIFTJIS_CHARSET";
            EXPECT_EQ(font->Bytes.substr(6 + 18, face.size()), face);
            const TRecord* out = Find(records, kWmfTextOut);
            ASSERT_NE(out, nullptr);
            // A WMF counts the bytes of the text, here five, and not its characters.
            EXPECT_EQ(test::LeU16(out->Bytes, 6), text.size());
            EXPECT_EQ(out->Bytes.substr(8, text.size()), text);
        }
    }
}

TEST_F(MetafileCanvasTest, AWmfLeavesOutWhatDoesNotFitItsCoordinates) {
    TMetafileCanvas canvas(TMetafileKind::Wmf, 100, 100);
    const TPixelPoint inside[] = {{0, 0}, {50, 50}, {90, 10}};
    // A WMF coordinate is a signed 16-bit number, at most 32767, so 40000 has no place in it. One
    // such point drops the whole polyline.
    const TPixelPoint far[] = {{0, 0}, {40000, 50}};
    canvas.Polyline(inside);
    canvas.Polyline(far);
    // Nothing is drawn yet, but the next line starts here and is therefore left out, although its
    // end fits. The pen still moves on to (10, 10), so the line after it fits and is written.
    canvas.MoveTo(-40000, 0);
    canvas.LineTo(10, 10);
    canvas.LineTo(20, 20);
    canvas.Ellipse(0, 0, 70000, 10);
    const auto records = WmfRecords(canvas.Finish().value());
    EXPECT_EQ(Count(records, kWmfPolyline), 1);
    EXPECT_EQ(Count(records, kWmfLineTo), 1) << "only the line that fits";
    EXPECT_EQ(Count(records, kWmfEllipse), 0);

    // An EMF holds 32-bit coordinates: the same polyline is kept.
    TMetafileCanvas emf(TMetafileKind::Emf, 100, 100);
    // Points beyond 16 bits need the record with 32-bit points, type 4, and not the shorter form,
    // type 87.
    emf.Polyline(far);
    const auto emfRecords = EmfRecords(emf.Finish().value());
    EXPECT_EQ(Count(emfRecords, 4u), 1) << "EMR_POLYLINE with 32-bit points";
    EXPECT_EQ(Count(emfRecords, kEmrPolyline16), 0);
}

TEST_F(MetafileCanvasTest, ATurnedImageUsesTheWorldTransformInAnEmfAndATurnedBitmapInAWmf) {
    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    const auto image = DecodePlacedImage(PngBytes(green));
    ASSERT_NE(image, nullptr);
    // Left, top, width and height: columns 50 to 90 and rows 50 to 70. The pivot used below is its
    // top left corner.
    const TPixelBox box{50, 50, 40, 20};
    {
        TMetafileCanvas canvas(TMetafileKind::Emf, 200, 200);
        canvas.DrawImage(*image, box, std::nullopt, 90, {50, 50});
        const auto records = EmfRecords(canvas.Finish().value());
        ASSERT_EQ(Count(records, kEmrSetWorldTransform), 1);
        ASSERT_EQ(Count(records, kEmrStretchDibits), 1);
        const TRecord* t = Find(records, kEmrSetWorldTransform);
        float m[6];
        // Six floats follow the type and the size: the four factors of the turn and then the two
        // shifts.
        std::memcpy(m, t->Bytes.data() + 8, sizeof m);
        EXPECT_NEAR(m[0], 0, 1e-6);
        EXPECT_NEAR(m[1], -1, 1e-6) << "a quarter turn counter-clockwise on the screen";
        // The pivot must map to itself. With the factors 0, -1, 1, 0 the shifts are 0 and 100: x
        // is 50 * 1 + 0 = 50 and y is -50 + 100 = 50.
        EXPECT_NEAR(m[4] + 50 * m[0] + 50 * m[2], 50, 1e-3) << "about the pivot";
        EXPECT_NEAR(m[5] + 50 * m[1] + 50 * m[3], 50, 1e-3);
    }
    {
        TMetafileCanvas canvas(TMetafileKind::Wmf, 200, 200);
        canvas.Brush = {0xFFFFFF, TBrushStyle::Solid};
        canvas.FillRect({0, 0, 200, 200});
        // The quarter turn about (50, 50) takes the top right corner (90, 50) to (50, 10) and the
        // bottom left corner (50, 70) to (70, 50). The upright box around the result starts at
        // left 50 and top 10.
        canvas.DrawImage(*image, box, std::nullopt, 90, {50, 50});
        const std::string wmf = canvas.Finish().value();
        const auto records = WmfRecords(wmf);
        const TRecord* dib = Find(records, kWmfStretchDib);
        ASSERT_NE(dib, nullptr);
        // Destination height, width, y, x after the rop, the source fields and the usage.
        EXPECT_EQ(test::LeU16(dib->Bytes, 6 + 14), 40) << "the turned box is 20 wide and 40 high";
        EXPECT_EQ(test::LeU16(dib->Bytes, 6 + 16), 20);
        EXPECT_EQ(test::LeU16(dib->Bytes, 6 + 18), 10) << "its top";
        EXPECT_EQ(test::LeU16(dib->Bytes, 6 + 20), 50) << "its left";
    }
}

TEST_F(MetafileCanvasTest, FillRectCoversTheBoxInTheBrushColour) {
    TMetafileCanvas canvas(TMetafileKind::Emf, 100, 100);
    canvas.Brush = {0x00FF00, TBrushStyle::Solid};
    canvas.FillRect({10, 10, 30, 30});
    const auto records = EmfRecords(canvas.Finish().value());
    const TRecord* rect = Find(records, kEmrRectangle);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(test::LeU32(rect->Bytes, 8), 10u);
    // The right edge is written as it was given, 30, and not reduced by one.
    EXPECT_EQ(test::LeU32(rect->Bytes, 16), 30u);
    const TRecord* pen = Find(records, kEmrCreatePen);
    ASSERT_NE(pen, nullptr);
    // No pen is set in this test, so the green one comes from FillRect itself. The colour follows
    // the handle, the style and the two halves of the width.
    EXPECT_EQ(test::LeU32(pen->Bytes, 24), 0x00FF00u) << "outlined in the brush's colour";
}
