// The picture exports of the main window: BMP depths and pixels, the conversions with their
// settings, EMF and WMF read back, the refitted size, the view put back, and the failures that
// write nothing (a refused size, ESC, FPX); the two picture copies on the clipboard.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "platform/Clipboard.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/Files.h"
#include "platform/MetafileSvg.h"
#include "platform/PlacedImage.h"
#include "platform/TPainterCanvas.h"
#include "support/CaseName.h"
#include "support/LittleEndian.h"
#include "support/MainWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <functional>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::literals;

namespace {

// Decodes a picture file and brings it to RGB32. QImage compares the format as well as the pixels,
// so both sides of a comparison need the same one. Bytes that cannot be decoded give a null
// picture, which fails the size check of the caller.
QImage Decoded(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of two pictures of one size whose channels differ by more than `tolerance`.
int64_t DifferentPixels(const QImage& a, const QImage& b, int tolerance) {
    int64_t n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The comparison is strict: with tolerance 40 a difference of 40 still counts as equal
            // and 41 does not. A pixel is counted once, however many channels differ.
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    return n;
}

TViewWindow ViewNow() {
    return CurrentViewWindow();
}

class ImageExportTest : public MainWindowTest {
protected:
    TForm1& StartWithDrawing() {
        TForm1& w = Start();
        w.OpenDrawingFile(CopyTestData("Test1.jww", "drawing.jww"));
        return w;
    }
    // The same document drawn straight onto a picture of the view's size, as the pass draws it.
    QImage DirectPicture(TForm1& w) {
        // Takes its size from the view's globals at the moment of the call. It is a fair reference
        // as long as the view is the one the export used, which holds because the exports put the
        // view back.
        QImage expected(ViewWidth, ViewHeight, QImage::Format_RGB32);
        TPainterCanvas canvas(expected);
        GraFillBackground(canvas, ViewWidth, ViewHeight);
        w.DrawOpenDocument(canvas, ".JWW");
        return expected;
    }
    std::string Target(const std::string& name) { return DrawingPath(name); }
};

// A colour mode of SaveBitmapFile and the bits per pixel it must write.
struct DepthCase {
    int32_t Mode;
    uint16_t Bits;
};

class BmpColourMode : public ImageExportTest, public ::testing::WithParamInterface<DepthCase> {};

} // namespace

TEST_P(BmpColourMode, WritesItsDepth) {
    TForm1& w = StartWithDrawing();
    const std::string path = Target("view.bmp");
    ASSERT_TRUE(w.SaveBitmapFile(GetParam().Mode, path));
    const std::string bmp = ReadBytes(path);
    // Fields of the BMP header, little-endian: the width at byte 18, the height at 22 and the bits
    // per pixel at 28. The height is expected as a positive number, which in a BMP means rows
    // stored from the bottom up.
    EXPECT_EQ(test::LeU16(bmp, 28), GetParam().Bits);
    EXPECT_EQ(test::LeU32(bmp, 18), static_cast<uint32_t>(w.PaintBox1->width()))
        << "size mode 0: the paint box";
    EXPECT_EQ(test::LeU32(bmp, 22), static_cast<uint32_t>(w.PaintBox1->height()));
}

// Modes 0 to 5 each have their depth. Mode 9 lies outside that range and must give 32 bits, as
// mode 0 does.
INSTANTIATE_TEST_SUITE_P(Modes, BmpColourMode,
                         ::testing::Values(DepthCase{0, 32}, DepthCase{1, 4}, DepthCase{2, 8},
                                           DepthCase{3, 16}, DepthCase{4, 24}, DepthCase{5, 32},
                                           DepthCase{9, 32}),
                         [](const auto& info) {
                             return CaseName("mode_" + std::to_string(info.param.Mode));
                         });

TEST_F(ImageExportTest, A24BitFileHoldsThePicturesPixelsWithoutFrame) {
    TForm1& w = StartWithDrawing();
    const std::string path = Target("view.bmp");
    // Mode 4 keeps 8 bits for each channel, so the file can be compared with the direct drawing
    // pixel for pixel, with no tolerance.
    ASSERT_TRUE(w.SaveBitmapFile(4, path));
    const QImage file = Decoded(ReadBytes(path));
    const QImage expected = DirectPicture(w);
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_EQ(file, expected);
    // A frame drawn around the picture would colour the corner pixel blue.
    EXPECT_NE(file.pixel(0, 0), qRgb(0, 0, 255)) << "no frame";
}

TEST_F(ImageExportTest, AGivenSizeRefitsTheViewForThePictureOnlyAlsoAfterAFailure) {
    TForm1& w = StartWithDrawing();
    // Size mode 1 takes the picture's size from the two settings below instead of from the paint
    // box.
    w.Settings.ImageSizeMode = 1;
    w.Settings.ImageWidth = 640;
    w.Settings.ImageHeight = 480;
    // A view of 100 x 50 units at 3 pixels per unit. Its proportion of 2:1 differs from the 4:3 of
    // the picture, so the refit has to change the visible height.
    ViewWidth = 100 * 3;
    ViewHeight = 50 * 3;
    SetViewWindow({0, 0, 100, 50, 3});
    const TViewWindow before = ViewNow();
    // The pass sees the refitted view: 6.4 pixels per unit, 100 x 75 units about the centre.
    std::vector<TViewWindow> seen;
    // The Escape source is asked while the picture is drawn, which makes it a way to look at the
    // view in the middle of the export. It notes the view at the first question and answers false,
    // so the drawing goes on.
    SetEscapeKeySource([&] {
        if (seen.empty()) seen.push_back(ViewNow());
        return false;
    });
    ASSERT_TRUE(w.SaveBitmapFile(4, Target("sized.bmp")));
    // An empty source takes the lambda out again. It refers to a local variable and must not
    // outlive this test.
    SetEscapeKeySource({});
    ASSERT_FALSE(seen.empty());
    // The smaller of the two ratios wins: 640 / 100 = 6.4 against 480 / 50 = 9.6. At 6.4 the
    // height shows 480 / 6.4 = 75 units, and about the centre y 25 that runs from -12.5 to 62.5.
    EXPECT_DOUBLE_EQ(seen[0].Scale, 6.4);
    EXPECT_DOUBLE_EQ(seen[0].Right - seen[0].Left, 100);
    EXPECT_DOUBLE_EQ(seen[0].Top - seen[0].Bottom, 75);
    EXPECT_DOUBLE_EQ(seen[0].Bottom, -12.5);
    const std::string bmp = ReadBytes(Target("sized.bmp"));
    EXPECT_EQ(test::LeU32(bmp, 18), 640u);
    EXPECT_EQ(test::LeU32(bmp, 22), 480u);
    // The window and the pixel size are separate globals, and both have to come back.
    ExpectWindow(before, "after the export");
    EXPECT_EQ(ViewWidth, 300);
    EXPECT_EQ(ViewHeight, 150);

    // A throw inside the rendering: the view comes back all the same.
    SetEscapeKeySource([]() -> bool { throw std::runtime_error("renderer"); });
    // The exception does not leave SaveMetafile: it returns false, restores the view and leaves no
    // file behind.
    EXPECT_FALSE(w.SaveMetafile(1, Target("thrown.emf")));
    SetEscapeKeySource({});
    ExpectWindow(before, "after a throw");
    EXPECT_EQ(ViewWidth, 300);
    EXPECT_FALSE(PathExists(Target("thrown.emf")));
}

TEST_F(ImageExportTest, ARefusedSizeOrAnEscapeWritesNothingAndKeepsTheOldFile) {
    TForm1& w = StartWithDrawing();
    const std::string bmp = Target("old.bmp"), emf = Target("old.emf");
    // Short texts stand in for earlier pictures, so any write to the files shows in the comparison
    // at the end.
    WriteBytes(bmp, "old bmp");
    WriteBytes(emf, "old emf");
    const TViewWindow before = ViewNow();
    w.Settings.ImageSizeMode = 1;
    // A zero width, a zero height and a width of 10000 are each refused, with the other side
    // valid, by the bitmap and the metafile export alike.
    for (const auto& [width, height] : {std::pair{0, 480}, {640, 0}, {10000, 480}}) {
        w.Settings.ImageWidth = width;
        w.Settings.ImageHeight = height;
        EXPECT_FALSE(w.SaveBitmapFile(4, bmp)) << width << "x" << height;
        EXPECT_FALSE(w.SaveMetafile(1, emf));
    }
    // Back to the paint box's size, which is accepted, so that Escape alone is the reason for the
    // next failures.
    w.Settings.ImageSizeMode = 0;
    SetEscapeKeySource([] { return true; });
    EXPECT_FALSE(w.SaveBitmapFile(4, bmp));
    EXPECT_FALSE(w.SaveMetafile(0, Target("old.emf")));
    SetEscapeKeySource({});
    EXPECT_EQ(ReadBytes(bmp), "old bmp");
    EXPECT_EQ(ReadBytes(emf), "old emf");
    ExpectWindow(before, "after the failures");
}

TEST_F(ImageExportTest, AnEmfReadsBackCloseToTheBitmap) {
    TForm1& w = StartWithDrawing();
    const std::string path = Target("view.emf");
    ASSERT_TRUE(w.SaveMetafile(1, path));
    const std::string emf = ReadBytes(path);
    // An EMF header carries the signature " EMF" at byte 40. The file must also end with the
    // 20-byte end record, whose type, 14, is its first field.
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    EXPECT_EQ(test::LeU32(emf, emf.size() - 20), 14u) << "EMR_EOF last (20 bytes)";
    ASSERT_TRUE(EmfToSvg(emf).has_value());
    const auto image = DecodePlacedImage(emf);
    ASSERT_NE(image, nullptr);
    QImage back(ViewWidth, ViewHeight, QImage::Format_RGB32);
    // Parts the metafile does not paint stay black and count as differences wherever the expected
    // picture has another colour.
    back.fill(Qt::black);
    {
        // The inner block ends the painter before the picture is read below.
        QPainter painter(&back);
        image->Paint(painter, QRectF(0, 0, ViewWidth, ViewHeight));
    }
    const QImage expected = DirectPicture(w);
    // The reader smooths lines and places texts by its own metrics: the pictures are compared in
    // blocks of 4 x 4 pixels.
    auto blocks = [](const QImage& image) {
        return image.scaled(image.width() / 4, image.height() / 4, Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    };
    const QImage small = blocks(expected), smallBack = blocks(back);
    QImage blank(small.size(), QImage::Format_RGB32);
    // The upper left block serves as the background colour. Blocks that differ from it are counted
    // as ink, which measures how much drawing there is to compare.
    blank.fill(small.pixel(0, 0));
    const int64_t ink = DifferentPixels(small, blank, 40);
    // Secures that the limit below means something. With 501 blocks of ink the limit is 501 / 5 =
    // 100, so at most 99 blocks may differ. Measured against the whole area instead, an empty
    // picture might pass.
    ASSERT_GT(ink, 500);
    EXPECT_LT(DifferentPixels(smallBack, small, 40), ink / 5);
}

TEST_F(ImageExportTest, AWmfHasThePlaceableKeyAndReadsBack) {
    TForm1& w = StartWithDrawing();
    const std::string path = Target("view.wmf");
    ASSERT_TRUE(w.SaveMetafile(0, path));
    const std::string wmf = ReadBytes(path);
    // The placeable key 0x9AC6CDD7 as it lies in the file, lowest byte first.
    EXPECT_EQ(wmf.substr(0, 4), "\xD7\xCD\xC6\x9A");
    EXPECT_TRUE(WmfToSvg(wmf).has_value());
    // Kind 0 is WMF and kind 1 is EMF. Another number is refused before a file appears.
    EXPECT_FALSE(w.SaveMetafile(2, Target("other.wmf")));
    EXPECT_FALSE(PathExists(Target("other.wmf")));
}

TEST_F(ImageExportTest, TheMetafileBackgroundFollowsTheSettingButIsAlwaysOnTheClipboard) {
    TForm1& w = StartWithDrawing();
    // EMR_RECTANGLE (43) of the whole picture, drawn before anything else.
    auto hasBackground = [&](const std::string& emf) {
        // Walks the records of the EMF. Each begins with its type and its size in bytes, 4 bytes
        // each, and the size leads to the next record. The loop ends when fewer than 8 bytes are
        // left.
        for (size_t at = 0; at + 8 <= emf.size(); at += test::LeU32(emf, at + 4)) {
            // The first rectangle record decides. Its box follows the type and size as left, top,
            // right and bottom, and must run from (0, 0) to the view's full size.
            if (test::LeU32(emf, at) == 43)
                return test::LeU32(emf, at + 8) == 0 && test::LeU32(emf, at + 12) == 0 &&
                       test::LeU32(emf, at + 16) == static_cast<uint32_t>(ViewWidth) &&
                       test::LeU32(emf, at + 20) == static_cast<uint32_t>(ViewHeight);
            // A size below 8 cannot hold the record's own head, and a size of 0 would keep the
            // loop on the same record for ever.
            if (test::LeU32(emf, at + 4) < 8) break;
        }
        return false;
    };
    w.Settings.MetafileFillBack = 1;
    ASSERT_TRUE(w.SaveMetafile(1, Target("filled.emf")));
    EXPECT_TRUE(hasBackground(ReadBytes(Target("filled.emf"))));
    w.Settings.MetafileFillBack = 0;
    ASSERT_TRUE(w.SaveMetafile(1, Target("empty.emf")));
    EXPECT_FALSE(hasBackground(ReadBytes(Target("empty.emf"))));

    // The setting is still 0 from the file above, so a background found here shows that the copy
    // does not follow it.
    ASSERT_TRUE(w.CopyMetafileToClipboard());
    const TClipboardSnapshot clip = ReadClipboard({"image/emf", "image/x-emf"});
    ASSERT_TRUE(clip.Data[0].has_value());
    // The same EMF bytes are offered under both type names, so a program that knows just one of
    // them can paste the picture.
    EXPECT_EQ(clip.Data[0], clip.Data[1]);
    EXPECT_TRUE(hasBackground(*clip.Data[0]));
}

TEST_F(ImageExportTest, TheBitmapCopyIsThePaintBoxsPictureAndAnEscapeLeavesTheClipboard) {
    TForm1& w = StartWithDrawing();
    w.Settings.ImageSizeMode = 1; // the copies ignore the image size
    ASSERT_TRUE(w.CopyBitmapToClipboard());
    // Converted to the format of the direct drawing, as the clipboard may hand the picture back in
    // another one.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, DirectPicture(w));

    // A marker of a type of its own goes onto the clipboard. After the two cancelled copies it
    // must still be there, so the clipboard may not be cleared before the picture is complete.
    ASSERT_TRUE(WriteClipboard({{"text/x-marker", "before"}}, std::nullopt));
    SetEscapeKeySource([] { return true; });
    EXPECT_FALSE(w.CopyBitmapToClipboard());
    EXPECT_FALSE(w.CopyMetafileToClipboard());
    SetEscapeKeySource({});
    EXPECT_EQ(ReadClipboard({"text/x-marker"}).Data[0], "before");
}

TEST_F(ImageExportTest, TheCopyCommandsAskForADrawingAndReportTheirResult) {
    TForm1& w = Start();
    // No file is open yet, so the command asks for one and copies nothing.
    w.MnuEditCopy1->trigger();
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
    w.OpenDrawingFile(CopyTestData("Test1.jww", "drawing.jww"));
    w.MnuEditCopy2->trigger();
    EXPECT_EQ(w.StatusText(1), "メタファイル形式でコピーしました。"_sjis);
    EXPECT_TRUE(w.Timer1Running());
    // Escape brings about the failure text. The source is taken out before the check, so it cannot
    // cancel later drawing.
    SetEscapeKeySource([] { return true; });
    w.MnuEditCopy1->trigger();
    SetEscapeKeySource({});
    EXPECT_EQ(w.StatusText(1), "ビットマップ形式でコピー出来ませんでした。"_sjis);
}

namespace {

// One conversion: Set changes the settings, Convert names the window's method that takes source
// and target path, and Check looks at the bytes written. The name serves as the target's extension
// and as the test's name.
struct ConversionCase {
    const char* Name;
    std::function<void(TMainSettings&)> Set;
    bool (TForm1::*Convert)(const std::string&, const std::string&);
    std::function<void(const std::string&)> Check;
};

class Conversion : public ImageExportTest, public ::testing::WithParamInterface<ConversionCase> {};

} // namespace

TEST_P(Conversion, HandsItsSettingsOn) {
    TForm1& w = StartWithDrawing();
    // The settings are changed before the source is written, but the source keeps its 24 bits,
    // since its depth comes from the mode passed. What Check finds is therefore the work of the
    // conversion.
    GetParam().Set(w.Settings);
    const std::string source = Target("tmp.bmp");
    ASSERT_TRUE(w.SaveBitmapFile(4, source));
    const std::string target = Target(std::string("out.") + GetParam().Name);
    // Calls the converter through its member pointer. The result is asserted, so Check does not
    // read a file that was not written.
    ASSERT_TRUE((w.*GetParam().Convert)(source, target));
    GetParam().Check(ReadBytes(target));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Conversion,
    ::testing::Values(
        ConversionCase{"gif", [](TMainSettings& s) { s.ColorReduction = 1; }, &TForm1::ConvertBmpToGif,
                       [](const std::string& b) {
                           EXPECT_EQ(b.substr(0, 6), "GIF89a");
                           // The global colour table's size: 2^(n + 1) entries, 16 colours.
                           EXPECT_LE((static_cast<uint8_t>(b[10]) & 7) + 1, 4);
                       }},
        ConversionCase{"png", [](TMainSettings& s) { s.GifInterlace = 1; }, &TForm1::ConvertBmpToPng,
                       [](const std::string& b) {
                           // The first byte of a PNG is not a letter, so the comparison starts at
                           // the second.
                           EXPECT_EQ(b.substr(1, 3), "PNG");
                           // The interlace byte of the header chunk: 8 bytes of signature, 8 of
                           // chunk length and type, 8 of width and height, then depth, colour
                           // type, compression and filter put it at 28. GifInterlace is thus used
                           // for PNG too.
                           EXPECT_EQ(static_cast<uint8_t>(b[28]), 1) << "interlaced";
                       }},
        ConversionCase{"jpg",
                       [](TMainSettings& s) {
                           // Reduction 0 stands for monochrome. A baseline JPEG holds 8 bits per
                           // sample, so two colours come out as a grey picture.
                           s.ColorReduction = 0;
                           s.JpegQuality = 40;
                       },
                       &TForm1::ConvertBmpToJpeg,
                       [](const std::string& b) {
                           const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(b.data()),
                                                                 static_cast<int>(b.size()));
                           ASSERT_FALSE(image.isNull());
                           EXPECT_TRUE(image.isGrayscale()) << "monochrome gives an 8-bit grey JPEG";
                       }},
        ConversionCase{"tif",
                       [](TMainSettings& s) {
                           // The reduction is not the monochrome 0, and the file must have one bit
                           // per pixel all the same: the compression chosen decides here.
                           s.ColorReduction = 4;
                           s.TiffCompression = 4;
                       },
                       &TForm1::ConvertBmpToTiff,
                       [](const std::string& b) {
                           const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(b.data()),
                                                                 static_cast<int>(b.size()));
                           ASSERT_FALSE(image.isNull());
                           EXPECT_EQ(image.depth(), 1) << "Group 4 is bilevel";
                       }},
        ConversionCase{"pcx", [](TMainSettings& s) { s.ColorReduction = 2; }, &TForm1::ConvertBmpToPcx,
                       [](const std::string& b) {
                           // Fields of the PCX header: byte 0 is the format's fixed mark, byte 3
                           // the bits per pixel in a plane and byte 65 the number of planes.
                           EXPECT_EQ(static_cast<uint8_t>(b[0]), 0x0A);
                           EXPECT_EQ(static_cast<uint8_t>(b[3]), 8) << "256 colours: 8 bits, one plane";
                           EXPECT_EQ(static_cast<uint8_t>(b[65]), 1);
                       }}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(ImageExportTest, FpxCannotBeWrittenAndLeavesAnExistingFile) {
    TForm1& w = StartWithDrawing();
    const std::string source = Target("tmp.bmp");
    // A valid source is written first, so the refusal below comes from the format and not from a
    // missing input.
    ASSERT_TRUE(w.SaveBitmapFile(4, source));
    WriteBytes(Target("old.fpx"), "old");
    EXPECT_FALSE(w.ConvertBmpToFpx(source, Target("old.fpx")));
    EXPECT_EQ(ReadBytes(Target("old.fpx")), "old");
}

namespace {

class SaveImageCommandTest : public ImageExportTest {
protected:
    // The dialog answers `path`, and what it was shown is kept.
    void Answer(const std::string& path) {
        // Replaces the dialog through the window's hook, so the window must have been started
        // before. The path is captured by value because the lambda runs after this method has
        // returned. It stays in place for later commands until the next call; an empty path stands
        // for a cancelled dialog.
        Window().SaveDialogAnswer = [this,
                                     path](const TSaveDialogSetup& setup) -> std::optional<std::string> {
            shown_ = setup;
            if (path.empty()) return std::nullopt;
            return path;
        };
    }
    TSaveDialogSetup shown_;
};

} // namespace

TEST_F(SaveImageCommandTest, TheDialogProposesTheDrawingsNameInTheImageFolder) {
    TForm1& w = StartWithDrawing();
    w.Settings.ImageFolder = DrawingPath("");
    Answer("");
    w.MnuFileSaveImage->trigger();
    // The proposed name is that of the open file, drawing.jww, without its extension.
    EXPECT_EQ(shown_.FileName, "drawing");
    EXPECT_EQ(shown_.InitialFolder, DrawingPath(""));
    EXPECT_EQ(shown_.DefaultExt, "bmp");
    // Filter entries count from 1, so the first one, BMP, is preselected and agrees with the
    // default extension.
    EXPECT_EQ(shown_.FilterIndex, 1);
    EXPECT_NE(shown_.Filter.find("JPEG File(*.jpg)|*.jpg;*.jpe;*.jpeg|"), std::string::npos);
    EXPECT_TRUE(shown_.Filter.starts_with("BMP File(*.bmp)|*.bmp|GIF File(*.gif)|*.gif|"));
    EXPECT_TRUE(shown_.Filter.ends_with("|EMF File(*.emf)|*.emf"));
    EXPECT_TRUE(w.Timer1Running()) << "cancelled: the watch comes back";
}

TEST_F(SaveImageCommandTest, EachExtensionTakesItsRoad) {
    TForm1& w = StartWithDrawing();
    struct Road {
        const char* Name;
        std::string Text;
        bool Written;
    };
    // The cases cover a second JPEG extension, upper case letters, an extension that has no format
    // and a format that cannot be written.
    const Road roads[] = {
        {"a.bmp", "BMPファイル保存を行いました。"_sjis, true},
        {"b.jpe", "JPEGファイル保存を行いました。"_sjis, true},
        {"c.JPEG", "JPEGファイル保存を行いました。"_sjis, true},
        {"d.emf", "EMFファイル保存を行いました。"_sjis, true},
        {"e.txt", "", false},
        {"f.fpx", "FPXファイル保存出来ませんでした。"_sjis, false},
    };
    for (const Road& road : roads) {
        const std::string path = DrawingPath(road.Name);
        Answer(path);
        w.MnuFileSaveImage->trigger();
        // The case e.txt expects an empty text although the EMF message was set just before, so
        // the command has to clear the status bar even when it saves nothing.
        EXPECT_EQ(w.StatusText(1), road.Text) << road.Name;
        EXPECT_EQ(FileExists(path), road.Written) << road.Name;
        // The folder of the chosen path is remembered for the unknown extension and the failed FPX
        // as well, so it does not depend on a successful save.
        EXPECT_EQ(w.Settings.ImageFolder, DrawingPath("")) << road.Name;
        EXPECT_TRUE(w.Timer1Running());
    }
    // A JPEG begins with the bytes FF D8, which proves that the .jpe extension led to the
    // converter and not to a renamed bitmap.
    const std::string jpeg = ReadBytes(DrawingPath("b.jpe"));
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_TRUE(FileExists(ClipFolder + "tmp.bmp")) << "the converter's work file stays";
    // None of the targets existed before, so no question about overwriting may have been asked.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SaveImageCommandTest, AnExistingFileIsAskedForAndNoKeepsIt) {
    TForm1& w = StartWithDrawing();
    const std::string path = DrawingPath("old.png");
    WriteBytes(path, "old");
    Answer(path);
    answer_ = TMessageAnswer::No;
    w.MnuFileSaveImage->trigger();
    // One question and no more. The test stops on another count because the first message is read
    // next.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].second, "既に同じ名前のファイルが存在します。上書きしてもよろしいですか？"_sjis);
    EXPECT_EQ(w.StatusText(1), "画像ファイル保存しませんでした。"_sjis);
    EXPECT_EQ(ReadBytes(path), "old");

    // The same path is chosen again, and this time the answer lets the PNG replace the old text.
    answer_ = TMessageAnswer::Yes;
    w.MnuFileSaveImage->trigger();
    EXPECT_EQ(w.StatusText(1), "PNGファイル保存を行いました。"_sjis);
    EXPECT_EQ(ReadBytes(path).substr(1, 3), "PNG");
    EXPECT_FALSE(PathExists(DrawingPath("old._PNG"))) << "no backup copy";

    // A size the settings dialog would refuse gives the failure text and keeps the file.
    w.Settings.ImageSizeMode = 1;
    w.Settings.ImageWidth = 0;
    // The picture just written is the reference now. The answer is still Yes, so the failure that
    // follows comes from the zero width and not from the question.
    const std::string png = ReadBytes(path);
    w.MnuFileSaveImage->trigger();
    EXPECT_EQ(w.StatusText(1), "PNGファイル保存出来ませんでした。"_sjis);
    EXPECT_EQ(ReadBytes(path), png);
}

TEST_F(SaveImageCommandTest, AnEscapeDuringTheRenderingWritesNothing) {
    TForm1& w = StartWithDrawing();
    const std::string path = DrawingPath("view.wmf");
    WriteBytes(path, "old");
    Answer(path);
    // The file exists, so the question has to be answered with Yes to reach the drawing, where
    // Escape then stops the export. The old bytes must survive although overwriting was allowed.
    answer_ = TMessageAnswer::Yes;
    SetEscapeKeySource([] { return true; });
    w.MnuFileSaveImage->trigger();
    SetEscapeKeySource({});
    EXPECT_EQ(w.StatusText(1), "WMFファイル保存出来ませんでした。"_sjis);
    EXPECT_EQ(ReadBytes(path), "old");
}
