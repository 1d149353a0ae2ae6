// The split print dialog on a recording printer: the sheet grid's windows and order, one job or
// one per sheet, the count edits and the total size, the grid's preview, the fit against the print
// dialog's.
#include "dialogs/Unit5.h"

#include "clipfile/jclfunit.h"
#include "dialogs/Unit3.h"
#include "dialogs/UpDownEdit.h"
#include "support/PrintDialogFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace karvo {
namespace {

using test::TPassView;

// Drives one TForm5 by calling its handlers directly. The inherited printer keeps the jobs, and
// passViews keeps the window of each drawing pass, so the tests compare numbers rather than
// pixels.
class Form5Test : public test::PrintDialogTest {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        AddLine(0, 0, 0, -10, 10);
        FinishDrawing();
        form = std::make_unique<TForm5>();
        form->Fields.CurrentFile = "/drawings/x.jww";
        form->Fields.JwwDoc = &doc;
        form->Fields.PrintScale = 1;
    }
    void TearDown() override {
        // The form holds a bare pointer to the fixture's document, so it goes before the base
        // class tears down.
        form.reset();
        PrintDialogTest::TearDown();
    }
    // FormShow puts both counts back to 1, so they are typed after it. Clearing passViews last
    // leaves just the passes of the print run in it.
    void PrintGrid(const char* columns, const char* rows) {
        form->FormShow();
        form->Edit7->setText(columns);
        form->Edit8->setText(rows);
        passViews.clear();
        form->Button2Click();
    }
    // The window of each sheet as its pass saw it, one entry per sheet.
    std::vector<TPassView> SheetViews() const {
        std::vector<TPassView> sheets;
        // One sheet can take several passes, which share the same corner. A pass opens a new entry
        // when its left or bottom edge differs from the entry before, so the passes must stay in
        // printing order.
        for (const TPassView& v : passViews)
            if (sheets.empty() || v.Left != sheets.back().Left || v.Bottom != sheets.back().Bottom)
                sheets.push_back(v);
        return sheets;
    }
    static QString Label(const char* utf8) { return QString::fromUtf8(utf8); }

    std::unique_ptr<TForm5> form;
};

// 4800 pixels at 4800 / 203.2 pixels per mm make a sheet 203.2 mm wide. Two of them centred on the
// origin run from -203.2 to 203.2 and meet at 0.
TEST_F(Form5Test, TwoSheetsAcrossAtMagnificationOneSplitThePictureAtTheOrigin) {
    PrintGrid("2", "1");
    EXPECT_EQ(JobTitles(), (std::vector<std::string>{"KARVO-x.jww", "KARVO-x.jww"}));
    const std::vector<TPassView> sheets = SheetViews();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_DOUBLE_EQ(sheets[0].Left, -203.2);
    // The shared edge comes out of arithmetic and may miss zero by a rounding error, which the
    // relative tolerance of EXPECT_DOUBLE_EQ would not forgive.
    EXPECT_NEAR(sheets[0].Right, 0, 1e-12);
    EXPECT_NEAR(sheets[1].Left, 0, 1e-12);
    EXPECT_DOUBLE_EQ(sheets[1].Right, 203.2);
    for (const TPassView& v : sheets) {
        EXPECT_DOUBLE_EQ(v.Bottom, -143.93333333333334);
        EXPECT_DOUBLE_EQ(v.Top, 143.93333333333334);
        EXPECT_DOUBLE_EQ(v.Scale, 4800 / 203.2);
        EXPECT_EQ(v.BackMode, 0);
    }
    EXPECT_EQ(form->LabelA5->text(), Label("横：406.4mm　縦：287.87mm"));
}

TEST_F(Form5Test, TwoByTwoSheetsPrintRowByRowFromTheBottomAndAsOneDocumentFourPages) {
    PrintGrid("2", "2");
    EXPECT_EQ(printer->Jobs().size(), 4u);
    const std::vector<TPassView> sheets = SheetViews();
    ASSERT_EQ(sheets.size(), 4u);
    // Left and bottom edges in printing order: the lower row from left to right, then the upper
    // row. Two rows of 287.87 mm centred on the origin start at -287.87 and 0.
    const std::pair<double, double> corners[] = {
        {-203.2, -287.86666666666667}, {0, -287.86666666666667}, {-203.2, 0}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sheets[i].Left, corners[i].first, 1e-9) << i;
        EXPECT_NEAR(sheets[i].Bottom, corners[i].second, 1e-9) << i;
    }

    printer->ClearJobs();
    // The second run keeps the 2 x 2 grid because FormShow is not called again. The checkbox alone
    // turns four jobs into one job of four pages.
    form->CheckBox5->setChecked(true);
    form->Button2Click();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    EXPECT_EQ(printer->Jobs()[0].Pages.size(), 4u);
    EXPECT_TRUE(printer->Jobs()[0].Ended);
}

TEST_F(Form5Test, CountsAreClampedWhenAnEditIsLeftAndStepsShowTheNewTotalAtOnce) {
    form->Fields.PrintStyle = 1;
    form->FormShow();
    EXPECT_EQ(form->Edit7->text(), "1");
    EXPECT_EQ(form->LabelA5->text(), Label("横：203.2mm　縦：287.87mm"));
    // Counts are held to 1 to 6: 9 falls to 6, 0 rises to 1, and text that is no number counts as
    // 1.
    const std::pair<const char*, const char*> cases[] = {{"9", "6"}, {"0", "1"}, {"abc", "1"}, {"3", "3"}};
    for (const auto& [typed, shown] : cases) {
        form->Edit8->setText(typed);
        EXPECT_EQ(form->Edit8->text(), typed); // typing keeps the text
        // setText does not raise editingFinished, so leaving the edit is imitated by hand.
        emit form->Edit8->editingFinished();
        EXPECT_EQ(form->Edit8->text(), shown) << typed;
    }
    // The total multiplies the page size already rounded to two decimals: 3 x 287.87 = 863.61,
    // where the unrounded height would give 863.60.
    EXPECT_EQ(form->LabelA5->text(), Label("横：203.2mm　縦：863.61mm"));
    form->UpDown4->UpButton()->click();
    EXPECT_EQ(form->Edit7->text(), "2");
    EXPECT_EQ(form->LabelA5->text(), Label("横：406.4mm　縦：863.61mm"));
}

TEST_F(Form5Test, TheCountsStartAtOneAtEveryShow) {
    form->FormShow();
    form->Edit7->setText("4");
    form->FormClose();
    form->FormShow();
    EXPECT_EQ(form->Edit7->text(), "1");
    EXPECT_EQ(form->Edit8->text(), "1");
}

TEST_F(Form5Test, ThePreviewShowsTheWholeGridAt200PixelsOnItsLongerSide) {
    // At 600 dots per inch, 7016 x 4961 dots are 297.01 x 210.02 mm. Three sheets across make
    // 891.03 x 210.02 mm, so 200 pixels of width leave 200 x 210.02 / 891.03 = 47 pixels of
    // height.
    printer->SetSize(TRecordingPrinterSize{600, 600, 7087, 5039, 7016, 4961});
    form->FormShow();
    form->Edit7->setText("3");
    // A draw mode other than the preview's 0 is set first, so the check after the click can tell
    // whether it was put back.
    GraAttribute->SetDrawMode(1);
    form->Button4Click();
    EXPECT_EQ(form->PreviewImage().size(), QSize(200, 47));
    ASSERT_FALSE(passViews.empty());
    EXPECT_EQ(passViews.back().Width, 200);
    EXPECT_EQ(passViews.back().DrawMode, 0);
    // Magnification 1 over three pages: 200 pixels stand for 3 x 297.01 mm.
    EXPECT_DOUBLE_EQ(passViews.back().Scale, 200 / (3 * 297.01));
    EXPECT_EQ(GraAttribute->GetDrawMode(), 1);
    // The view scale must read 5 afterwards, although the preview itself drew at about 0.22.
    EXPECT_EQ(ViewScale, 5);
}

TEST_F(Form5Test, OneSheetFittedPrintsAsThePrintDialogsFitWithoutRotation) {
    form->Fields.PrintStyle = 1;
    PrintGrid("1", "1");
    ASSERT_EQ(printer->Jobs().size(), 1u);
    // The lines are taken before ClearJobs, since the page they are read from goes with its job.
    const auto split = LinesOf(*printer->Jobs()[0].Pages[0]);

    printer->ClearJobs();
    TForm3 print;
    print.Fields.CurrentFile = form->Fields.CurrentFile;
    print.Fields.JwwDoc = &doc;
    print.Fields.PrintStyle = 1;
    print.FormShow();
    print.Button2Click();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    EXPECT_EQ(LinesOf(*printer->Jobs()[0].Pages[0]), split);
    // Two blank pages would also compare equal, so the page must hold at least one line.
    EXPECT_FALSE(split.empty());
}

TEST_F(Form5Test, TheHiddenPerGroupBoxCarriesItsSettingThrough) {
    // isVisibleTo asks about the box's own hidden state, so it works although the form itself is
    // never put on the screen.
    EXPECT_FALSE(form->CheckBox4->isVisibleTo(form.get()));
    form->Fields.PrintPerLayerGroup = 1;
    PrintGrid("1", "1");
    // Split print has no per-group printing: one job for the one sheet.
    EXPECT_EQ(JobTitles(), std::vector<std::string>{"KARVO-x.jww"});
    // FormClose writes the controls back to Fields, so a hidden box that was not loaded at show
    // would lose the 1 here.
    form->FormClose();
    EXPECT_EQ(form->Fields.PrintPerLayerGroup, 1);
    EXPECT_EQ(form->Fields.PrintScale, 1);
}

// A clipboard file is split like the others, its paper the drawing extents, about their centre.
TEST_F(Form5Test, AClipboardFilePrintsItsSheets) {
    TJcfData jcf;
    test::GiveLayerGroups(jcf);
    test::ListBuilder(jcf).Line(test::BaseOn(0, 0), 0, 0, 10, 0);
    test::Finish(jcf);
    // The extents are deliberately off the origin: their centre in x is (0 + 40) / 2 = 20, so a
    // window still centred on 0 fails the check below.
    DrawingExtents = TExtents{0, 0, 40, 30};
    form->Fields.CurrentFile = "/d/clip.1";
    form->Fields.JcfDoc = &jcf;
    PrintGrid("1", "1");
    EXPECT_EQ(JobTitles(), std::vector<std::string>{"KARVO-clip.1"});
    ASSERT_FALSE(passViews.empty());
    EXPECT_NEAR((passViews[0].Left + passViews[0].Right) / 2, 20, 1e-9);
    EXPECT_EQ(printer->Jobs()[0].Pages[0]->Count(TCanvasCallKind::LineTo), 1u);
}

} // namespace
} // namespace karvo
