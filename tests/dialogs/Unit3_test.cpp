// The print dialog on a recording printer: placement at a magnification and fitted, rotation, the
// per-group jobs and titles, the numbers it hands back, the colour rules, and the state it puts back.
#include "dialogs/Unit3.h"

#include "clipfile/jclfunit.h"
#include "dialogs/UpDownEdit.h"
#include "jws/jwsunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/Cp932.h"
#include "support/PrintDialogFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace karvo {
namespace {

using namespace literals;
using test::TPassView;

// The form borrows the drawing of the base fixture through a plain pointer. The base is therefore
// set up before the form is built, and the form is destroyed before the base is taken down.
class Form3Test : public test::PrintDialogTest {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        form = std::make_unique<TForm3>();
        // The extension of this name decides which of the lent documents is printed, so tests
        // change the kind of drawing by changing the name. The file itself is not needed, as the
        // document is already in memory.
        form->Fields.CurrentFile = "/drawings/x.jww";
        form->Fields.JwwDoc = &doc;
        form->Fields.PrintScale = 1;
    }
    void TearDown() override {
        form.reset();
        PrintDialogTest::TearDown();
    }
    // FormShow copies Fields into the controls and Button2Click prints from the controls. A test
    // that edits a control itself has to call the two separately, with the edit in between.
    void Print() {
        form->FormShow();
        form->Button2Click();
    }
    static QString Label(const char* utf8) { return QString::fromUtf8(utf8); }

    std::unique_ptr<TForm3> form;
};

// The page is 4800 by 6800 pixels at 600 dpi, or 203.2 by 287.87 mm. At magnification one the
// drawing's origin falls on pixel (2400, 3400).
TEST_F(Form3Test, AJwwDrawingAtMagnificationOnePrintsItsOriginAtThePageCentre) {
    AddLine(0, 0, 0, 0, 10);
    FinishDrawing();
    Print();
    EXPECT_EQ(form->FileExt, ".JWW");
    EXPECT_EQ(form->LabelA4->text(), Label("横：420mm　縦：297mm"));
    EXPECT_EQ(form->LabelA3->text(), Label("横：203.2mm　縦：287.87mm"));
    EXPECT_EQ(form->LabelA2->text(), Label("横：210.02mm　縦：297.01mm"));
    EXPECT_EQ(form->LabelA1->text(), Label("<標準プリンタ>"));
    ASSERT_FALSE(passViews.empty());
    const TPassView& v = passViews.front();
    EXPECT_DOUBLE_EQ(v.Scale, 4800 / 203.2);
    EXPECT_DOUBLE_EQ(v.Left, -101.6);
    // Half of 6800 / (4800 / 203.2) is 143.9333. The height thus comes from the pixels and the
    // scale, not from the rounded 287.87 mm of the label, whose half would be 143.935.
    EXPECT_DOUBLE_EQ(v.Bottom, -143.93333333333334);
    EXPECT_DOUBLE_EQ(v.Right, 101.6);
    EXPECT_EQ(v.Width, 4800);
    EXPECT_EQ(v.Height, 6800);
    EXPECT_EQ(v.BackMode, 0);

    ASSERT_EQ(JobTitles(), std::vector<std::string>{"KARVO-x.jww"});
    const auto lines = LinesOf(*printer->Jobs()[0].Pages[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, (TPixelPoint{2400, 3400}));
    // 10 mm × 23.622 pixels is 236.2, so the line ends at 2400 + 236 = 2636.
    EXPECT_EQ(lines[0].second, (TPixelPoint{2636, 3400})); // 10 mm at 4800 / 203.2 pixels per mm
}

// Each kind's paper and the centre of a print at a magnification: JWC the paper's centre, JWS the
// centre of the extents its header stores, JWK and ".1" the centre of the drawing extents.
TEST_F(Form3Test, EachKindPrintsOnItsOwnPaperAboutItsOwnCentre) {
    TJwcData jwc;
    jwc.Header.PaperCode() = 6;                                   // not in the table: A0
    jwc.Lines.push_back(TEntJwcSen{590, 420, 600, 420, 1, 1, 0}); // inside the page about the centre
    // A group holding only a virtual point prints nothing.
    jwc.VirtualPoints.assign(TJwcData::kVirtualPointSlots, TEntJwcTen{});
    // The slots are counted from 1: slot 0 stays at its default and one point in slot 1 matches a
    // count of 1.
    jwc.VirtualPoints[1] = TEntJwcTen{5, 5, 0x50, 1};
    jwc.Header.VirtualPointCount() = 1;
    TJwkData jwk;
    jwk.Lines.push_back(TEntJwcSen{0, 0, 10, 0, 1, 1, 0});
    TJwsData jws;
    test::GiveLayerGroups(jws);
    test::ListBuilder(jws).Line(test::BaseOn(0, 0), 0, 0, 10, 0);
    test::Finish(jws);
    // These four values are the left, bottom, right and top of the stored extents. The centre is
    // ((10 + 110) / 2, (20 + 70.004) / 2) = (60, 45.002), and the height of 50.004 shows as 50 in
    // a label with two decimals.
    jws.HeaderReals[6] = 10;
    jws.HeaderReals[7] = 20;
    jws.HeaderReals[8] = 110;
    jws.HeaderReals[9] = 70.004;
    // A clipboard file has no paper of its own either.
    TJcfData jcf;
    test::GiveLayerGroups(jcf);
    test::ListBuilder(jcf).Line(test::BaseOn(0, 0), 0, 0, 10, 0);
    test::Finish(jcf);
    // JWK and .1 have no paper of their own, so their label and centre come from this global: 40
    // by 30 with its centre at (20, 15).
    DrawingExtents = TExtents{0, 0, 40, 30};
    form->Fields.JcfDoc = &jcf;
    form->Fields.JwcDoc = &jwc;
    form->Fields.JwkDoc = &jwk;
    form->Fields.JwsDoc = &jws;

    struct Case {
        const char* file;
        const char* label;
        double cx, cy;
    };
    // The paper A0 is 1189 by 841 mm, hence the centre (594.5, 420.5). The capital .JWS shows that
    // the case of the extension does not matter.
    const Case cases[] = {{"/d/a.jwc", "横：1189mm　縦：841mm", 594.5, 420.5},
                          {"/d/a.JWS", "横：100mm　縦：50mm", 60, 45.002},
                          {"/d/a.jwk", "横：40mm　縦：30mm", 20, 15},
                          {"/d/a.1", "横：40mm　縦：30mm", 20, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The views and jobs pile up over the prints, so they are cleared before each case.
        // Otherwise passViews[0] would still be that of the first one.
        passViews.clear();
        printer->ClearJobs();
        form->Fields.CurrentFile = c.file;
        form->Fields.PrintPerLayerGroup = 0;
        Print();
        EXPECT_EQ(form->LabelA4->text(), Label(c.label));
        ASSERT_FALSE(passViews.empty());
        EXPECT_NEAR((passViews[0].Left + passViews[0].Right) / 2, c.cx, 1e-9);
        EXPECT_NEAR((passViews[0].Bottom + passViews[0].Top) / 2, c.cy, 1e-9);
        ASSERT_EQ(printer->Jobs().size(), 1u);
        EXPECT_EQ(printer->Jobs()[0].Pages[0]->Count(TCanvasCallKind::LineTo), 1u);
    }

    printer->ClearJobs();
    form->Fields.CurrentFile = "/d/a.jwc";
    form->Fields.PrintPerLayerGroup = 1;
    Print();
    // Only the group with the line becomes a job. The virtual point alone does not bring a second
    // title into the list.
    EXPECT_EQ(JobTitles(), std::vector<std::string>{"[0]KARVO-a.jwc"});
}

// A kind whose document is not lent prints nothing.
TEST_F(Form3Test, WithoutTheDocumentOfTheOpenKindNothingPrints) {
    form->Fields.CurrentFile = "/d/a.jws";
    Print();
    EXPECT_TRUE(printer->Jobs().empty());
    form->Button4Click();
    EXPECT_TRUE(form->Button4->isEnabled());
}

// PrintStyle 1 fits the drawing to the page and disables the magnification and angle edits. The
// angle is applied all the same, so a disabled edit does not mean an angle of zero.
TEST_F(Form3Test, FitUsesTheExtentsAndTheAngleOfTheDisabledEditStillTurns) {
    AddLine(0, 0, 0, 10, 20);
    FinishDrawing();
    form->Fields.PrintStyle = 1;
    form->Fields.PrintAngle = 90;
    Print();
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_FALSE(form->Edit7->isEnabled());
    ASSERT_FALSE(passViews.empty());
    const TPassView& v = passViews.front();
    // The extents get a margin of one per cent, 200 × 1.01 = 202, and the height decides. At 6800
    // / 202 = 33.66 pixels per unit the page is 142.59 units wide, which about a centre of 50 puts
    // the left edge at -21.29.
    EXPECT_DOUBLE_EQ(v.Scale, 6800 / 202.0);
    EXPECT_NEAR(v.Left, -21.294117647058826, 1e-9);
    EXPECT_NEAR(v.Bottom, -1, 1e-9);

    // (10, 0)-(20, 0) turned a quarter about the origin: (0, 10)-(0, 20), one upright line.
    const auto lines = LinesOf(*printer->Jobs().at(0).Pages.at(0));
    ASSERT_EQ(lines.size(), 1u);
    const double x0 = (0 - v.Left) * v.Scale;
    EXPECT_NEAR(lines[0].first.X, x0, 1);
    EXPECT_NEAR(lines[0].second.X, x0, 1);
    // Pixel rows count downwards, so the lower end of the upright line has the larger Y. Ten units
    // make about 337 pixels.
    EXPECT_NEAR(lines[0].first.Y - lines[0].second.Y, 10 * v.Scale, 1);
}

// Dividing the page by an extent of zero would give an infinite scale. An empty side counts as
// 1e-14, to which the usual one per cent is added, and the width decides because 4800 is less than
// 6800.
TEST_F(Form3Test, AFitOfExtentsWithoutWidthOrHeightStaysFinite) {
    AddLine(0, 5, 0, 5, 5);
    FinishDrawing();
    DrawingExtents = TExtents{5, 5, 5, 5};
    form->Fields.PrintStyle = 1;
    Print();
    ASSERT_FALSE(passViews.empty());
    EXPECT_DOUBLE_EQ(passViews.front().Scale, 4800 / (1e-14 * 1.01));
    EXPECT_DOUBLE_EQ(passViews.front().Left, 5 - 2400 / passViews.front().Scale);
}

// Groups 1 and 14 each hold one line at a height of its own, 10 and 140, so the height found on a
// page tells which group was printed. Both lie within the 143.93 that the page reaches above the
// origin.
class Form3GroupTest : public Form3Test {
protected:
    void SetUp() override {
        Form3Test::SetUp();
        AddLine(1, 10);
        AddLine(14, 140);
        FinishDrawing();
        form->Fields.DrawOrder = 2;
        form->Fields.PrintPerLayerGroup = 1;
    }
    // The y of the lines of a page, in drawing units from the page's bottom.
    double FirstLineY(const TRecordingCanvas& page) const {
        const auto lines = LinesOf(page);
        return lines.empty() ? -1
                             : std::round((6800 - lines[0].first.Y) / (4800 / 203.2) - 143.93333333333334);
    }
};

// The groups between 14 and 1 are empty and make no job. Each job must hold only its own group's
// line, hence the count of one.
TEST_F(Form3GroupTest, DrawOrderTwoPrintsTheGroupsFromFifteenDownAsJobsOfTheirOwn) {
    Print();
    EXPECT_EQ(JobTitles(), (std::vector<std::string>{"[14]KARVO-x.jww", "[1]KARVO-x.jww"}));
    EXPECT_EQ(FirstLineY(*printer->Jobs()[0].Pages[0]), 140);
    EXPECT_EQ(FirstLineY(*printer->Jobs()[1].Pages[0]), 10);
    for (const TRecordedJob& job : printer->Jobs())
        EXPECT_EQ(LinesOf(*job.Pages[0]).size(), 1u);
}

// The group number is left out of the title, since the one job covers all groups. The order of the
// pages still follows DrawOrder.
TEST_F(Form3GroupTest, AsOneDocumentTheGroupsArePagesOfOneJob) {
    form->Fields.PrintAsOneDocument = 1;
    Print();
    ASSERT_EQ(JobTitles(), std::vector<std::string>{"KARVO-x.jww"});
    const TRecordedJob& job = printer->Jobs()[0];
    ASSERT_EQ(job.Pages.size(), 2u);
    EXPECT_TRUE(job.Ended);
    EXPECT_EQ(FirstLineY(*job.Pages[0]), 140);
    EXPECT_EQ(FirstLineY(*job.Pages[1]), 10);
}

TEST_F(Form3GroupTest, DrawOrderZeroPrintsTheGroupsUpwards) {
    form->Fields.DrawOrder = 0;
    Print();
    EXPECT_EQ(JobTitles(), (std::vector<std::string>{"[1]KARVO-x.jww", "[14]KARVO-x.jww"}));
}

// Whether a group gets a page depends on what it holds, not on what is visible. Group 5 has only a
// temporary point and is skipped, while group 7 has a line on a hidden layer and still gets its
// blank page.
TEST_F(Form3GroupTest, TemporaryPointsAloneGiveNoJobAndHiddenLayersAnEmptyPage) {
    test::ListBuilder(doc).Point(test::BaseOn(5, 0), 1, 1, /*temporary=*/1);
    AddLine(7, 70, /*layer=*/3);
    FinishDrawing();
    // Layers are numbered through all groups, 16 to each, so layer 3 of group 7 is 7 × 16 + 3 =
    // 115.
    GraAttribute->SetLayerState(7 * 16 + 3, 3);
    form->Fields.DrawOrder = 0;
    Print();
    ASSERT_EQ(JobTitles(), (std::vector<std::string>{"[1]KARVO-x.jww", "[7]KARVO-x.jww", "[14]KARVO-x.jww"}));
    EXPECT_EQ(printer->Jobs()[1].Pages.size(), 1u);
    EXPECT_EQ(printer->Jobs()[1].Pages[0]->DrawCount(), 0u);
}

TEST_F(Form3GroupTest, ALongFileNameGivesATitleOfAtMost31BytesTheBracketIncluded) {
    form->Fields.CurrentFile = "/drawings/" + "図面"_sjis + std::string(40, 'n') + ".jww";
    Print();
    ASSERT_EQ(printer->Jobs().size(), 2u);
    // "[14]KARVO-" is 10 bytes, "図面" 4: 17 more bytes fit.
    EXPECT_EQ(printer->Jobs()[0].Title, "[14]KARVO-" + "図面"_sjis + std::string(17, 'n'));
    // One digit less in the bracket leaves room for one more byte of the name: 9 + 4 + 18 is 31
    // again. The length is counted in CP932 bytes, two for each kanji, and not in characters.
    EXPECT_EQ(printer->Jobs()[1].Title, "[1]KARVO-" + "図面"_sjis + std::string(18, 'n'));
}

// Zero, a negative number and text that is no number end alike, with the line as long as at
// magnification one. Closing hands back 1 as well, so the bad entry is not stored.
TEST_F(Form3Test, AMagnificationNotAboveZeroPrintsAtOneAndIsHandedBackAsOne) {
    AddLine(0, 0, 0, 0, 10);
    FinishDrawing();
    for (const char* text : {"0", "-2", "abc"}) {
        SCOPED_TRACE(text);
        printer->ClearJobs();
        form->FormShow();
        form->Edit1->setText(text);
        form->Button2Click();
        ASSERT_EQ(printer->Jobs().size(), 1u);
        EXPECT_EQ(LinesOf(*printer->Jobs()[0].Pages[0]).at(0).second, (TPixelPoint{2636, 3400}));
        form->FormClose();
        EXPECT_EQ(form->Fields.PrintScale, 1.0);
    }
}

// In the rule, -1 stands for a threshold that is switched off. The box for 300 is ticked, yet the
// value lies outside the range and gives -1, while 128 passes. On closing, the refused threshold
// goes back as 0 and the tick itself is kept.
TEST_F(Form3Test, ThresholdsOutsideTheirRangeSwitchTheRuleOffAndComeBackAsZero) {
    AddLine(0, 0);
    FinishDrawing();
    form->Fields.MonoThreshold = 999; // shown as 0
    form->FormShow();
    EXPECT_EQ(form->Edit4->text(), "0");
    form->CheckBox1->setChecked(true);
    form->Edit4->setText("300");
    form->CheckBox2->setChecked(true);
    form->Edit5->setText("128");
    form->Button2Click();
    EXPECT_EQ(GraAttribute->GetPrintColorRule(), (TPrintColorRule{1, -1, 128, -1}));
    form->FormClose();
    EXPECT_EQ(form->Fields.MonoThreshold, 0);
    EXPECT_EQ(form->Fields.WhiteThreshold, 128);
    EXPECT_EQ(form->Fields.PrintMono, 1);
    EXPECT_EQ(form->Fields.SxfWhiteToBlack, 0);
    // Closing switches the rules off.
    EXPECT_EQ(GraAttribute->GetPrintColorRule(), (TPrintColorRule{0, -1, -1, -1}));
}

// The number 50 in Edit5 has no effect while its box is not ticked, so its place in the rule stays
// -1. The preview sets the rule just as a print does, and here no print has run before it.
TEST_F(Form3Test, OnlyTheMonochromeBoxTickedSetsOnlyItsRule) {
    AddLine(0, 0);
    FinishDrawing();
    form->FormShow();
    form->CheckBox1->setChecked(true);
    form->Edit4->setText("128");
    form->Edit5->setText("50"); // its box is not ticked
    form->Button4Click();
    EXPECT_EQ(GraAttribute->GetPrintColorRule(), (TPrintColorRule{1, 128, -1, -1}));
}

// Typing is left alone so that a number can be edited freely. Stepping up from 300 lands on the
// limit of 255, and the next step down starts from there and gives 254.
TEST_F(Form3Test, ATypedThresholdIsKeptUntilAStepBringsItIntoRange) {
    form->FormShow();
    form->Edit4->setText("300");
    EXPECT_EQ(form->Edit4->text(), "300");
    form->UpDown1->Step(1);
    EXPECT_EQ(form->Edit4->text(), "255");
    form->UpDown1->Step(-1);
    EXPECT_EQ(form->Edit4->text(), "254");
}

// Printing borrows the global view and the background mode of the screen. Everything has to be put
// back on all three ways out, or the main window would go on drawing with the page's view.
TEST_F(Form3Test, PrintPreviewAndAPrintCutByEscapePutTheViewSchemeAndDisplayModeBack) {
    for (int i = 0; i < 30; ++i)
        AddLine(0, i);
    FinishDrawing();
    GraAttribute->SetBackMode(1);
    GraAttribute->SetDrawMode(1);
    // The seven view values are all different, so a value restored into the wrong variable would
    // be noticed too.
    auto expectRestored = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ViewLeft, 1);
        EXPECT_EQ(ViewBottom, 2);
        EXPECT_EQ(ViewRight, 3);
        EXPECT_EQ(ViewTop, 4);
        EXPECT_EQ(ViewScale, 5);
        EXPECT_EQ(ViewWidth, 6);
        EXPECT_EQ(ViewHeight, 7);
        EXPECT_EQ(GraAttribute->GetBackMode(), 1);
        EXPECT_EQ(GraAttribute->GetDrawMode(), 1);
        EXPECT_TRUE(form->Button2->isEnabled());
    };
    form->FormShow();
    form->Button2Click();
    expectRestored("print");
    ASSERT_FALSE(passViews.empty());
    EXPECT_EQ(passViews.back().BackMode, 0);
    EXPECT_EQ(passViews.back().DrawMode, 1); // printing keeps the display mode

    passViews.clear();
    form->Button4Click();
    expectRestored("preview");
    ASSERT_FALSE(passViews.empty());
    EXPECT_EQ(passViews.back().BackMode, 0);
    EXPECT_EQ(passViews.back().DrawMode, 0);
    // The longer side is 200 pixels and the other is 4800 × 200 / 6800 = 141.18, cut to 141.
    EXPECT_EQ(passViews.back().Width, 141);
    EXPECT_EQ(passViews.back().Height, 200);

    // ESC at the first question: the page holds what was drawn so far and the job still ends.
    passViews.clear();
    printer->ClearJobs();
    escapeAfter = 0;
    // Both flags are set beforehand as if left over from earlier drawing. The print has to leave
    // them at 0, otherwise later drawing would find them still set.
    DrawBusy = 1;
    DrawCancel = 1;
    form->Button2Click();
    expectRestored("print cut short");
    EXPECT_EQ(DrawBusy, 0);
    EXPECT_EQ(DrawCancel, 0);
    ASSERT_EQ(printer->Jobs().size(), 1u);
    EXPECT_TRUE(printer->Jobs()[0].Ended);
    // With 30 lines in the drawing, a print stopped at its first question leaves some out. The
    // test asks only for fewer than 30, so it does not depend on how often the question is put.
    EXPECT_LT(LinesOf(*printer->Jobs()[0].Pages[0]).size(), 30u);
}

// The image already has its size when the dialog is shown, before anything is drawn, and closing
// releases it.
TEST_F(Form3Test, ThePreviewIsTheWholePageAt200PixelsOnItsLongerSide) {
    AddLine(0, 0);
    FinishDrawing();
    form->FormShow();
    EXPECT_EQ(form->PreviewImage().size(), QSize(141, 200));
    form->Button4Click();
    EXPECT_EQ(form->PreviewImage().size(), QSize(141, 200));
    // The origin line drawn on white at the preview's centre.
    EXPECT_EQ(form->PreviewImage().pixel(0, 0), qRgb(255, 255, 255));
    int dark = 0;
    // Row 100 is the middle of the 200 rows, where a line at height 0 falls at magnification one.
    // A grey value below 128 counts as ink, which allows for smoothing of the thin line.
    for (int x = 0; x < 141; ++x)
        if (qGray(form->PreviewImage().pixel(x, 100)) < 128) ++dark;
    EXPECT_GT(dark, 0);
    form->FormClose();
    EXPECT_TRUE(form->PreviewImage().isNull());
}

// When the printer refuses to begin, no job may be recorded and the print button must come back
// for another try.
TEST_F(Form3Test, AJobThatCannotBeginDrawsNothingAndShowsNothing) {
    AddLine(0, 0);
    FinishDrawing();
    printer->SetBeginFails(true);
    Print();
    EXPECT_TRUE(printer->Jobs().empty());
    EXPECT_TRUE(form->Button2->isEnabled());
}

TEST_F(Form3Test, AConfirmedSetupShowsThePrinterAfresh) {
    FinishDrawing();
    form->FormShow();
    // This stands in for the system's dialog and changes the printer the way a user would.
    // Returning true means confirmed, upon which the form reads name and size again: 2480 / 300 ×
    // 25.4 is 209.97 mm.
    SetPrinterSetupDialog([this](TPrinterDevice&, QWidget*) {
        printer->SetName("Plotter");
        printer->SetSize(TRecordingPrinterSize{300, 300, 2480, 3508, 2400, 3400});
        return true;
    });
    form->Button1Click();
    EXPECT_EQ(form->LabelA1->text(), "Plotter");
    EXPECT_EQ(form->LabelA2->text(), Label("横：209.97mm　縦：297.01mm"));
}

// The values pass from Fields into the controls and back again. Those the test leaves alone must
// return unchanged, and those it edits must return as edited.
TEST_F(Form3Test, TheFieldsComeBackAsTheControlsShowThem) {
    form->Fields.PrintStyle = 1;
    form->Fields.PrintScale = 2.5;
    form->Fields.PrintAngle = 30;
    form->Fields.PrintOffsetX = -4;
    form->Fields.PrintPerLayerGroup = 1;
    form->Fields.SxfWhiteToBlack = 1;
    form->Fields.SxfWhiteThreshold = 17;
    form->FormShow();
    EXPECT_EQ(form->Edit1->text(), "2.5");
    EXPECT_EQ(form->Edit7->text(), "30");
    EXPECT_EQ(form->Edit2->text(), "-4");
    EXPECT_EQ(form->Edit3->text(), "0");
    form->RadioButton1->setChecked(true);
    // In Qt, setChecked emits no clicked signal, so the handler is called by hand. It is what
    // enables the angle edit after leaving the fitted style.
    form->RadioButton1Click();
    EXPECT_TRUE(form->Edit7->isEnabled());
    form->Edit3->setText("1.5");
    form->CheckBox5->setChecked(true);
    form->FormClose();
    const TForm3Fields& f = form->Fields;
    EXPECT_EQ(f.PrintStyle, 0);
    EXPECT_EQ(f.PrintScale, 2.5);
    EXPECT_EQ(f.PrintAngle, 30);
    EXPECT_EQ(f.PrintOffsetX, -4);
    EXPECT_EQ(f.PrintOffsetY, 1.5);
    EXPECT_EQ(f.PrintPerLayerGroup, 1);
    EXPECT_EQ(f.PrintAsOneDocument, 1);
    EXPECT_EQ(f.SxfWhiteToBlack, 1);
    EXPECT_EQ(f.SxfWhiteThreshold, 17);
}

} // namespace
} // namespace karvo
