// The thumbnail print: the sheet's numbers, the jobs and pages, the listing by kind and mask, ESC,
// the preview, and thumbnails that keep their proportions in their cells.
#include "dialogs/Unit10.h"

#include "dialogs/UnitPrint.h"

#include "foundation/UnitGval.h"
#include "platform/Beep.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/Messages.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "platform/TPainterCanvas.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"
#include "support/ThumbnailFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Lengths in millimetres become pixels through the page width. 4800 pixels over 199.87 mm give
// about 24.02 pixels per millimetre, so a 3 mm name is 72 pixels high and a 1.5 mm gap is 36.
TEST(IndexSheetLayout, TheNumbersOfASheet) {
    // 4800 x 6400 pixels at 610 dpi: 199.87 mm wide.
    const double mm = PixelsToMm(4800, 610);
    // 4800 / 610 × 25.4 is 199.8688..., so the exact comparison holds only because PixelsToMm
    // rounds to two decimals.
    ASSERT_DOUBLE_EQ(mm, 199.87);
    const TIndexSheetLayout layout = IndexSheetLayoutOf(4800, 6400, mm, 3.0, 1.5, 4, 4);
    // Four gaps come off each side before it is divided: (4800 - 4 × 36) / 4 = 1164 wide and (6400
    // - 4 × 36) / 4 = 1564 high.
    EXPECT_EQ(layout, (TIndexSheetLayout{36, 72, 1164, 1564}));
    // The first cell starts half a gap in from the page's edge, 36 / 2 = 18, so the outer margin
    // and the space between cells add up to exactly four gaps.
    EXPECT_EQ(IndexCellCorner(layout, 0, 0), (TPixelPoint{18, 18}));
    // The arguments are column, then row. One step is a cell plus a gap, so column 1 and row 2
    // give x = 1218 and y = 3218.
    EXPECT_EQ(IndexCellCorner(layout, 1, 2), (TPixelPoint{18 + 1164 + 36, 18 + 2 * (1564 + 36)}));

    struct Case {
        double NameMm, GapMm;
        int32_t PageWidthPx;
        int32_t WantName, WantGap;
    };
    const Case cases[] = {
        {0.5, 1.5, 4800, 24, 36}, // below 1 mm: 1 mm
        {25, 1.5, 4800, 480, 36}, // above 20 mm: 20 mm
        {1, -3, 4800, 24, 0},     // a gap below 0: none
        {3, 25, 4800, 72, 480},   // a gap above 20 mm: 20 mm
        {1, 1.5, 200, 8, 2},      // below 8 pixels: 8
        {1.2, 1.5, 4800, 30, 36}, // 28.8 rounds to 29, odd: one more
        {NAN, NAN, 4800, 24, 0},  // not a number: the lower limits
    };
    for (const Case& c : cases) {
        // The width in millimetres stays that of the 4800 pixel page, so the case with 200 pixels
        // has about one pixel per millimetre. Its 1 mm name would be a single pixel and is raised
        // to 8, while its 1.5 mm gap rounds to 2.
        const TIndexSheetLayout l = IndexSheetLayoutOf(c.PageWidthPx, 6400, mm, c.NameMm, c.GapMm, 4, 4);
        EXPECT_EQ(l.NameHeight, c.WantName) << c.NameMm;
        EXPECT_EQ(l.Gap, c.WantGap) << c.GapMm;
    }
}

class IndexPrintTest : public ::testing::Test {
protected:
    // The printer, the ESC source and both sinks are set outside the form, so they are in place
    // before it is built. The application comes first because Qt widgets cannot be created without
    // one.
    void SetUp() override {
        EnsureWidgetApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        auto owned = std::make_unique<TRecordingPrinter>(
            "Recorder", TRecordingPrinterSize{610, 610, 4961, 7016, 4800, 6400});
        // Ownership moves to SetCurrentPrinter on the next line, so the fixture keeps a plain
        // pointer for reading the recorded jobs.
        printer = owned.get();
        SetCurrentPrinter(std::move(owned));
        // ESC counts as pressed from the moment the recorder holds escapeAt images. That ties the
        // key to the progress of the print instead of to time, and a negative escapeAt means it is
        // not pressed at all.
        SetEscapeKeySource(
            [this] { return escapeAt >= 0 && ImagesPrinted() >= static_cast<size_t>(escapeAt); });
        SetNoticeSink([this](const std::string& text) { notices.push_back(text); });
        SetBeepSink([this] { ++beeps; });
        form = std::make_unique<TForm10>();
        form->Fields.DrawingFolder = folder.Path();
    }
    // The form goes first, while its printer and GraAttribute still exist. The sinks and the ESC
    // source capture this fixture, so they must be emptied before it is destroyed.
    void TearDown() override {
        form.reset();
        SetBeepSink({});
        SetNoticeSink({});
        SetEscapeKeySource({});
        SetCurrentPrinter(nullptr);
        GraAttribute.reset();
    }

    // The names are 00, 01 and so on, with two digits so that order by name equals order of
    // creation up to 100 files. Each drawing gets a different number in its content.
    void MakeDrawings(int count, const std::string& extension = ".jww") {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d", i);
            WriteBytes(folder.Path() + name + extension, JwwBytes({{0, 0, double(i + 1), 1}}));
        }
    }
    // The sum runs over every recorded job and page, because a print may spread its sheets over
    // several jobs. The ESC source calls it while printing is under way.
    size_t ImagesPrinted() const {
        size_t n = 0;
        for (const TRecordedJob& job : printer->Jobs())
            for (const auto& page : job.Pages)
                n += page->Count(TCanvasCallKind::DrawImage);
        return n;
    }
    static size_t ImagesOn(const TRecordingCanvas& page) { return page.Count(TCanvasCallKind::DrawImage); }

    ScratchFolder folder;
    TRecordingPrinter* printer = nullptr;
    std::unique_ptr<TForm10> form;
    std::vector<std::string> notices;
    int beeps = 0;
    int escapeAt = -1;
};

// A sheet of 4 by 4 cells holds 16 thumbnails, so the seventeenth file needs a second sheet.
// CheckBox2 decides whether that sheet is a job of its own or a further page of the same job.
TEST_F(IndexPrintTest, SeventeenFilesMakeTwoJobsOrOneJobOfTwoPages) {
    MakeDrawings(17);
    form->FormShow();
    form->Button2Click();
    ASSERT_EQ(printer->Jobs().size(), 2u);
    for (const TRecordedJob& job : printer->Jobs()) {
        EXPECT_EQ(job.Title, "KARVO-サムネイル表示印刷"_sjis);
        EXPECT_TRUE(job.Ended);
        EXPECT_EQ(job.Pages.size(), 1u);
    }
    EXPECT_EQ(ImagesOn(*printer->Jobs()[0].Pages[0]), 16u);
    EXPECT_EQ(ImagesOn(*printer->Jobs()[1].Pages[0]), 1u);

    // Without this the two jobs of the first print would still be counted in the checks below.
    printer->ClearJobs();
    form->CheckBox2->setChecked(true);
    form->Button2Click();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    ASSERT_EQ(printer->Jobs()[0].Pages.size(), 2u);
    EXPECT_EQ(ImagesOn(*printer->Jobs()[0].Pages[1]), 1u);
}

// Exactly 16 files are the boundary case: a full sheet must not open an empty second job or page.
TEST_F(IndexPrintTest, SixteenFilesFillOneSheet) {
    MakeDrawings(16);
    form->FormShow();
    form->Button2Click();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    ASSERT_EQ(printer->Jobs()[0].Pages.size(), 1u);
    const TRecordingCanvas& page = *printer->Jobs()[0].Pages[0];
    EXPECT_EQ(ImagesOn(page), 16u);
    // Each cell: the thumbnail scaled into it, the frame, the name at (x + 2, y + 2).
    const TCanvasCall* image = page.Nth(TCanvasCallKind::DrawImage, 0);
    EXPECT_EQ(image->Dest, (TPixelBox{18, 18, 1164, 1564}));
    EXPECT_EQ(image->ImageWidth, 600);
    // 600 × 1564 / 1164 is 806.18, cut to 806. Giving the picture the cell's shape is what lets it
    // be scaled into the cell without stretching.
    EXPECT_EQ(image->ImageHeight, 806); // the cell's proportions: 600 x 1564 / 1164
    const TCanvasCall* frame = page.Nth(TCanvasCallKind::Rectangle, 0);
    EXPECT_EQ(frame->Points[0], (TPixelPoint{18, 18}));
    // The corner is the last pixel inside the cell: 18 + 1164 - 1 = 1181 and 18 + 1564 - 1 = 1581.
    EXPECT_EQ(frame->Points[1], (TPixelPoint{1181, 1581}));
    EXPECT_EQ(frame->Pen.Color, 0xFF0000u);
    EXPECT_EQ(frame->Brush.Style, TBrushStyle::Clear);
    const TCanvasCall* label = page.Nth(TCanvasCallKind::TextOut, 0);
    EXPECT_EQ(label->Points[0], (TPixelPoint{20, 20}));
    EXPECT_EQ(label->Text, "00.jww");
    // A negative font height gives the height of the characters themselves, here the 72 pixels
    // that a 3 mm name takes on this page.
    EXPECT_EQ(label->Font.Height, -72);
    EXPECT_EQ(label->Font.Face, "ＭＳ ゴシック"_sjis);
    EXPECT_EQ(page.Nth(TCanvasCallKind::TextOut, 15)->Text, "15.jww");
}

// The files hold only "x", which is enough because listing goes by extension. Item 6 takes .jwc,
// .JWW and .QDX together whatever their case, and leaves out .jwk, .jws, .1 and .txt.
TEST_F(IndexPrintTest, KindsAndMasksChooseTheFiles) {
    for (const char* name : {"a.jwc", "b.jwk", "c.JWW", "d.jws", "e.1", "f.QDX", "g.txt"})
        WriteBytes(folder.Path() + name, "x");
    form->FormShow();
    form->ComboBox3->setCurrentIndex(6);
    form->ComboBox3Click();
    EXPECT_EQ(form->Files, (std::vector<std::string>{"a.jwc", "c.JWW", "f.QDX"}));
    // "*.jww" with kind 3 looks for "*.jww.jww": nothing, a beep and the notice, no job.
    form->Edit2->setText("*.jww");
    form->ComboBox3->setCurrentIndex(2);
    form->Button2Click();
    EXPECT_TRUE(form->Files.empty());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(notices, (std::vector<std::string>{"該当ファイルが見つかりません。"_sjis}));
    EXPECT_TRUE(printer->Jobs().empty());
}

// ESC is asked before a thumbnail is drawn. With four images recorded the question ahead of the
// fifth says yes, so four stay on the page, the job is still ended and the button is usable again.
TEST_F(IndexPrintTest, EscapeBeforeTheFifthThumbnailEndsAJobOfFour) {
    MakeDrawings(10);
    escapeAt = 4;
    form->FormShow();
    form->Button2Click();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    EXPECT_TRUE(printer->Jobs()[0].Ended);
    EXPECT_EQ(ImagesOn(*printer->Jobs()[0].Pages[0]), 4u);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(form->Label8->text(), QString::fromUtf8("[Esc]キーを押しましたので"));
    EXPECT_EQ(form->Label9->text(), QString::fromUtf8("印刷を途中終了します。"));
    EXPECT_TRUE(form->Button2->isEnabled());
}

TEST_F(IndexPrintTest, ThePreviewFramesEachCellAtItsOwnSize) {
    MakeDrawings(2);
    form->FormShow();
    form->Button4Click();
    // The longer side becomes 200 pixels, so the width is 4800 × 200 / 6400 = 150. A quarter of
    // that is 37.5, cut to 37.
    const QImage& preview = form->PreviewImage();
    // 4800 x 6400: 150 x 200 pixels, cells of 37 x 50.
    ASSERT_EQ(preview.size(), QSize(150, 200));
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(preview.pixel(37 + 20, 0), blue);     // the top edge of the second cell
    EXPECT_EQ(preview.pixel(37 + 34, 25), blue);    // its right edge, inside its own cell
    EXPECT_NE(preview.pixel(37 + 36, 25), blue);    // not out to the picture's far corner
    EXPECT_NE(preview.pixel(2 * 37 + 20, 0), blue); // a cell without a file has no frame
    EXPECT_EQ(form->LabelA4->text(), QString::fromUtf8("-／2"));
    EXPECT_TRUE(printer->Jobs().empty());
}

// A printer whose pages are pictures, to measure what a print looks like.
class ImagePrinter : public TPrinterDevice {
public:
    std::string Name() const override { return "Image"; }
    int32_t DpiX() const override { return 150; }
    int32_t DpiY() const override { return 150; }
    int32_t SheetWidthPx() const override { return 1200; }
    int32_t SheetHeightPx() const override { return 1600; }
    int32_t PageWidthPx() const override { return 1200; }
    int32_t PageHeightPx() const override { return 1600; }
    // Each job starts on a fresh white image, so no pixel of an earlier job can be taken for part
    // of this one. The image must exist before the canvas that paints on it.
    bool BeginDoc(std::string_view) override {
        page = QImage(1200, 1600, QImage::Format_RGB32);
        page.fill(Qt::white);
        canvas = std::make_unique<TPainterCanvas>(page);
        return true;
    }
    // There is only one picture, so this printer suits prints of a single page.
    void NewPage() override {}
    // Dropping the canvas finishes the painting, after which the test can read the pixels.
    // Canvas() returns null from here until the next BeginDoc.
    void EndDoc() override { canvas.reset(); }
    TCanvas* Canvas() override { return canvas.get(); }
    bool RunSetupDialog(QWidget*) override { return false; }

    // The image is declared before the canvas because members are destroyed in reverse order: the
    // canvas must go while its image still exists.
    QImage page;
    std::unique_ptr<TPainterCanvas> canvas;
};

// With equal counts a cell has nearly the page's own shape, and a stretched thumbnail would hardly
// show. Four columns by six rows give cells of about 291 by 257 pixels, wider than high on an
// upright page, so a wrong proportion turns the circle into an ellipse.
TEST_F(IndexPrintTest, ACirclePrintsRoundOnAGridOfUnequalCounts) {
    WriteBytes(folder.Path() + "circle.jww", JwwBytes({}, 10));
    auto owned = std::make_unique<ImagePrinter>();
    ImagePrinter* image = owned.get();
    // This replaces the fixture's recorder, so printer must not be used below. escapeAt has to
    // stay negative too: the ESC source then answers before it reaches ImagesPrinted, which reads
    // through that pointer.
    SetCurrentPrinter(std::move(owned));
    form->FormShow();
    form->ComboBox1->setCurrentIndex(0); // 4 columns
    form->ComboBox2->setCurrentIndex(2); // 6 rows
    form->Button2Click();
    const TIndexSheetLayout layout = IndexSheetLayoutOf(1200, 1600, PixelsToMm(1200, 150), 3, 1.5, 4, 6);
    const TPixelPoint corner = IndexCellCorner(layout, 0, 0);
    // The circle's diameters through the middle of the first cell, inside its frame.
    const int cx = corner.X + layout.CellWidth / 2;
    const int cy = corner.Y + layout.CellHeight / 2;
    // The thin line, scaled down smoothly, shows as any pixel that is not white.
    auto dark = [&](int x, int y) { return image->page.pixel(x, y) != qRgb(255, 255, 255); };
    int left = -1, right = -1, top = -1, bottom = -1;
    // Both scans stay two pixels inside the cell so that the frame is not taken for the circle. A
    // file name long enough to reach the middle column would be counted by the vertical scan.
    for (int x = corner.X + 2; x < corner.X + layout.CellWidth - 2; ++x)
        if (dark(x, cy)) {
            if (left < 0) left = x;
            right = x;
        }
    for (int y = corner.Y + 2; y < corner.Y + layout.CellHeight - 2; ++y)
        if (dark(cx, y)) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GE(left, 0) << "no circle printed";
    ASSERT_GE(top, 0) << "no circle printed";
    // The first and last dark pixels on each middle line give the two diameters. One pixel of
    // difference is allowed for rounding and smoothing.
    EXPECT_NEAR(right - left, bottom - top, 1.0);
    // 90 % of the cell's lower side.
    EXPECT_NEAR(bottom - top, 0.9 * std::min(layout.CellWidth, layout.CellHeight), 3.0);
}

} // namespace
