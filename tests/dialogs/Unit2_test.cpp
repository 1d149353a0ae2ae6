// The settings dialog offscreen: the checks of OK in their order with the page and control they
// show, the clamps and mappings of what OK hands back and stores, the page it opens, Cancel, and
// the pen defaults that act on the dialog alone.
#include "dialogs/Unit2.h"

#include "dialogs/RadioGroup.h"
#include "foundation/UnitGval.h"
#include "legacy/jwctype.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace karvo {
namespace {

using namespace literals;

// Each test starts from settings that OK accepts, so a refusal comes from the one value the test
// changes. Questions are answered by the sink instead of a message box that would wait for a user.
class Form2Test : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureWidgetApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        // This table is global and OK writes to it, so it is reset before and after each test.
        // Otherwise an edited text kind would leak into the next one.
        JwkTextKinds = DefaultJwkTextKinds;
        // The sink reads answer at the moment of the question, so a test can switch between Yes
        // and No without installing a new sink. Every question is kept for checks of its wording.
        SetMessageSink([this](TMessageKind, const std::string& text) {
            questions.push_back(text);
            return answer;
        });
        form = std::make_unique<TForm2>();
        // Settings that pass every check.
        TForm2Fields& f = form->Fields;
        f.PollSeconds = 5;
        f.WheelZoomRatio = 2;
        f.LineTypeUnit = 0.035;
        f.ImageWidth = 640;
        f.ImageHeight = 480;
        f.ImageMonoThreshold = 128;
        f.JpegQuality = 75;
        f.FpxQuality = 75;
        f.PickSize = 5;
        f.ThumbMaxElements = 10000;
        f.SettingsPage = 1;
    }
    void TearDown() override {
        form.reset();
        SetMessageSink({});
        GraAttribute.reset();
        JwkTextKinds = DefaultJwkTextKinds;
    }
    // Showing fills the controls from Fields and the global tables again. Loops over cases rely on
    // this to drop the edits of the case before.
    void Show() { form->FormShow(); }
    // item() returns null for a cell that has not been filled, so this may be used only after Show
    // and inside the filled rows. Row 0 and column 0 hold headings.
    void Cell(QTableWidget* grid, int r, int c, const char* text) {
        grid->item(r, c)->setText(QString::fromUtf8(text));
    }

    std::unique_ptr<TForm2> form;
    std::vector<std::string> questions;
    TMessageAnswer answer = TMessageAnswer::Yes;
};

// Most cases lie just outside an accepted range, such as 101 for a quality or 256 for a threshold.
// OK leaves OkPressed false, turns to the control's page and records the control, all without a
// question.
TEST_F(Form2Test, OkRefusesTheFirstFailingControlByItsPageAndFocusWithoutAMessage) {
    test::ScratchFolder folder;
    struct Case {
        const char* what;
        std::function<void(TForm2&)> edit;
        int page; // 1 ... 5
        // A pointer to a member lets the table name a control before any form is at hand. It is
        // resolved against the form in the check below.
        QLineEdit* TForm2::*control;
    };
    // The second case makes two controls bad at once. Edit8 on page 4 is reported before Edit15 on
    // page 1, so the checks follow an order of their own and not that of the pages.
    const Case cases[] = {
        {"poll 0", [](TForm2& d) { d.Edit1->setText("0"); }, 1, &TForm2::Edit1},
        {"image width and pick size both bad",
         [](TForm2& d) {
             d.Edit8->setText("7");
             d.Edit15->setText("-1");
         },
         4, &TForm2::Edit8},
        {"wheel ratio 0.5", [](TForm2& d) { d.Edit6->setText("0.5"); }, 1, &TForm2::Edit6},
        {"unit 0", [](TForm2& d) { d.Edit5->setText("0"); }, 3, &TForm2::Edit5},
        {"unit not a number", [](TForm2& d) { d.Edit5->setText("abc"); }, 3, &TForm2::Edit5},
        {"image height 7", [](TForm2& d) { d.Edit9->setText("7"); }, 4, &TForm2::Edit9},
        {"threshold 256", [](TForm2& d) { d.Edit10->setText("256"); }, 4, &TForm2::Edit10},
        {"JPEG quality 101", [](TForm2& d) { d.Edit11->setText("101"); }, 4, &TForm2::Edit11},
        {"missing program",
         [&](TForm2& d) { d.Edit13->setText(QString::fromStdString(folder / "jw_win.exe")); }, 1,
         &TForm2::Edit13},
        {"pick size -1", [](TForm2& d) { d.Edit15->setText("-1"); }, 1, &TForm2::Edit15},
        {"thumbnail 99", [](TForm2& d) { d.Edit17->setText("99"); }, 1, &TForm2::Edit17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show();
        c.edit(*form);
        form->Button1Click();
        EXPECT_FALSE(form->Fields.OkPressed);
        // The table counts pages from 1, the tab control from 0.
        EXPECT_EQ(form->PageControl1->currentIndex(), c.page - 1);
        EXPECT_EQ(form->RefusedControl, (*form).*c.control);
    }
    EXPECT_TRUE(questions.empty());
}

// These are values at the accepted ends of the ranges, together with an empty program path, which
// means that none is set. After a pass no refused control may remain from an earlier try.
TEST_F(Form2Test, TheBoundsOfTheChecksPass) {
    test::ScratchFolder folder;
    // One byte is enough, because the check asks whether the file exists and not whether it can
    // run.
    test::WriteBytes(folder / "jw_win.exe", "x");
    const std::pair<const char*, std::function<void(TForm2&)>> cases[] = {
        {"poll 10000", [](TForm2& d) { d.Edit1->setText("10000"); }},
        {"wheel ratio 1", [](TForm2& d) { d.Edit6->setText("1"); }},
        {"wheel ratio 500", [](TForm2& d) { d.Edit6->setText("500"); }},
        {"unit 0.001", [](TForm2& d) { d.Edit5->setText("0.001"); }},
        {"existing program",
         [&](TForm2& d) { d.Edit13->setText(QString::fromStdString(folder / "jw_win.exe")); }},
        {"empty program", [](TForm2& d) { d.Edit13->clear(); }},
    };
    for (const auto& [what, edit] : cases) {
        SCOPED_TRACE(what);
        Show();
        edit(*form);
        form->Button1Click();
        EXPECT_TRUE(form->Fields.OkPressed);
        EXPECT_EQ(form->RefusedControl, nullptr);
    }
    EXPECT_EQ(form->Fields.PollSeconds, 10000); // the first case handed it back, the others kept it
}

// The list covers both path separators, a drive colon, the two dot names, a tab, and the
// characters + [ ]. Each would have to be refused on page 4, which is tab index 3.
TEST_F(Form2Test, ASubfolderNameMustNameOneFolderBelowTheOutput) {
    for (const char* bad : {"a/b", "a\\b", "a+b", "x[1]", ".", "..", "c:", "a\tb"}) {
        SCOPED_TRACE(bad);
        Show();
        form->Edit18->setText(QString::fromUtf8(bad));
        form->Button1Click();
        EXPECT_FALSE(form->Fields.OkPressed);
        EXPECT_EQ(form->PageControl1->currentIndex(), 3);
        EXPECT_EQ(form->RefusedControl, form->Edit18);
    }
    Show();
    form->Edit18->setText(QString::fromUtf8("画像"));
    form->Button1Click();
    EXPECT_TRUE(form->Fields.OkPressed);
    // The control holds Unicode while the field keeps CP932 bytes, so this also checks the
    // conversion on the way back.
    EXPECT_EQ(form->Fields.ImageSubfolder, "画像"_sjis);
}

// Grid row r belongs to index r - 1 in the tables, since row 0 is the heading. Values out of range
// do not stop OK here, unlike those of the edits: each is moved to the nearest limit and stored.
TEST_F(Form2Test, OkStoresPensLineTypesAndTextKindsHeldToTheirRanges) {
    Show();
    Cell(form->SG01, 1, 1, "-5");
    Cell(form->SG01, 1, 3, "600");
    Cell(form->SG01, 1, 4, "0");
    Cell(form->SG02, 2, 1, "1.5");
    Cell(form->SG02, 2, 2, "40");
    // Columns 3 to 34 are the 32 segments of a line type, filled with 1 to 32. The count of 40 is
    // held to 32, so segment 31 must come out as 32.
    for (int c = 3; c < 35; ++c)
        form->SG02->item(2, c)->setText(QString::number(c - 2));
    Cell(form->SG02, 3, 2, "-3");
    Cell(form->SG03, 1, 1, "2.56");
    Cell(form->SG03, 1, 2, "0.04");
    Cell(form->SG03, 1, 3, "-200");
    Cell(form->SG03, 1, 4, "9");
    form->Button1Click();
    ASSERT_TRUE(form->Fields.OkPressed);
    EXPECT_EQ(GraAttribute->GetPenColorAt(0), 0u);
    EXPECT_EQ(GraAttribute->GetPenWidthAt(0), 500);
    EXPECT_EQ(GraAttribute->GetPointSizeAt(0), 0.01);
    EXPECT_EQ(GraAttribute->GetLineTypeAmplitudeAt(1), 1.5);
    EXPECT_EQ(GraAttribute->GetLineTypeCountAt(1), 32);
    EXPECT_EQ(GraAttribute->GetLineTypeSegmentAt(1, 31), 32);
    EXPECT_EQ(GraAttribute->GetLineTypeCountAt(2), 0);
    // The width 2.56 is cut to 2.5 and not rounded to 2.6, 0.04 is raised to 0.1, and -200 is held
    // to -100. The 9 from the last column is held to 6 and is the first value of the struct.
    EXPECT_EQ(JwkTextKinds[0], (TJwkTextKind{6, 2.5, 0.1, -100}));
    EXPECT_EQ(JwkTextKinds[1], DefaultJwkTextKinds[1]);
}

// Line type 10 is not offered, so items 0 to 8 stand for 1 to 9, and from item 9 on the number is
// the item plus 2. For example, 12 is item 10 and item 17 is 19.
TEST_F(Form2Test, ComboBoxesMapTheLineTypeNumbersAroundTheMissingTen) {
    EXPECT_EQ(LineTypeItemOf(12, 18), 10);
    EXPECT_EQ(LineTypeItemOf(19, 19), 17);
    // The second argument is the highest number the box offers. 19 in a box that ends at 18 falls
    // back to the first item, just as the missing 10 does.
    EXPECT_EQ(LineTypeItemOf(19, 18), 0);
    EXPECT_EQ(LineTypeItemOf(10, 19), 0);
    EXPECT_EQ(LineTypeOfItem(9), 11);
    EXPECT_EQ(LineTypeOfItem(17), 19);
    EXPECT_EQ(LineTypeOfItem(-1), 1);

    form->Fields.IrregularLineTypeJwc = 12;
    form->Fields.IrregularLineTypeJww = 10; // not offered
    form->Fields.IrregularColorJww = 12;
    // A digit count without an item leaves the box with no selection, and OK then hands back 6
    // instead of the 9.
    form->Fields.RoundDigits = 9; // no item
    Show();
    EXPECT_EQ(form->ComboBox6->currentIndex(), 10);
    EXPECT_EQ(form->ComboBox6->currentText(), QString::fromUtf8("12（ランダム２）"));
    EXPECT_EQ(form->ComboBox8->currentIndex(), 0);
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
    // Choosing item 9 must give 11, the first number after the gap.
    form->ComboBox6->setCurrentIndex(9);
    form->Button1Click();
    ASSERT_TRUE(form->Fields.OkPressed);
    EXPECT_EQ(form->Fields.IrregularLineTypeJwc, 11);
    EXPECT_EQ(form->Fields.IrregularLineTypeJww, 1);
    EXPECT_EQ(form->Fields.IrregularColorJww, 1);
    EXPECT_EQ(form->Fields.RoundDigits, 6);
}

// Unlike the line type boxes, a radio group does not replace a value it cannot show. It selects
// nothing, and as long as the user picks no item the 7 survives OK.
TEST_F(Form2Test, ARadioValueOutsideTheItemsShowsNoneAndComesBackUnchanged) {
    form->Fields.DrawOrder = 7;
    form->Fields.BackgroundMode = 1;
    Show();
    EXPECT_EQ(form->RadioGroup4->ItemIndex(), -1);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
    form->Button1Click();
    ASSERT_TRUE(form->Fields.OkPressed);
    EXPECT_EQ(form->Fields.DrawOrder, 7);
}

// The scroll bar can go no further than 100, but placing it there must not write 100 into the
// edit. If it did, the stored 150 would be corrected silently and OK would have nothing to refuse.
TEST_F(Form2Test, AQualityOutsideItsRangeShowsInItsEditAndOkRefusesIt) {
    form->Fields.JpegQuality = 150;
    Show();
    EXPECT_EQ(form->Edit11->text(), "150");
    EXPECT_EQ(form->ScrollBar1->value(), 100);
    form->Button1Click();
    EXPECT_EQ(form->RefusedControl, form->Edit11);
    // Moving the bar afterwards does write to the edit, which is how the user gets back to a valid
    // value.
    form->ScrollBar1->setValue(30);
    EXPECT_EQ(form->Edit11->text(), "30");
}

// SettingsPage counts from 1, so 3 opens tab index 2. 0 and 6 lie just outside the five pages and
// leave the tab control where it was.
TEST_F(Form2Test, SettingsPageOpensItsPageAndAnotherValueKeepsTheLastOne) {
    form->Fields.SettingsPage = 3;
    Show();
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->PageControl1->tabText(2), QString::fromUtf8("線種設定(&3)"));
    for (int page : {0, 6}) {
        form->Fields.SettingsPage = page;
        Show();
        EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    }
}

// The general form drops zeros that carry nothing, so 2.0 shows as "2" while 0.035 keeps its
// digits. Rows 265 and 50 check that the headings reach the last user colours and line types.
TEST_F(Form2Test, NumbersShowInTheGeneralForm) {
    form->Fields.WheelZoomRatio = 2.0;
    Show();
    EXPECT_EQ(form->Edit6->text(), "2");
    EXPECT_EQ(form->Edit5->text(), "0.035");
    EXPECT_EQ(form->SG01->item(1, 0)->text(), QString::fromUtf8("線色1"));
    EXPECT_EQ(form->SG01->item(265, 0)->text(), QString::fromUtf8("SXF USER色256"));
    EXPECT_EQ(form->SG02->item(50, 0)->text(), QString::fromUtf8("SXF USER線種32"));
    EXPECT_EQ(form->SG03->item(1, 1)->text(), "2");
    EXPECT_EQ(form->Edit14->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->Edit14->maxLength(), 255);
}

TEST_F(Form2Test, CancelAfterEditsChangesNothing) {
    // This is a copy of the whole object, so edits that reached GraAttribute would show up as a
    // difference.
    const TgraAttribute before = *GraAttribute;
    Show();
    Cell(form->SG01, 3, 1, "255");
    Cell(form->SG02, 2, 2, "1");
    Cell(form->SG03, 2, 1, "9");
    form->Edit1->setText("77");
    form->Button2Click();
    EXPECT_FALSE(form->Fields.OkPressed);
    EXPECT_EQ(form->Fields.PollSeconds, 5);
    EXPECT_EQ(GraAttribute->GetPenColorAt(2), before.GetPenColorAt(2));
    EXPECT_EQ(GraAttribute->GetLineTypeCountAt(1), before.GetLineTypeCountAt(1));
    EXPECT_EQ(JwkTextKinds, DefaultJwkTextKinds);
    // The next showing starts again from the tables.
    Show();
    EXPECT_EQ(form->SG01->item(3, 1)->text(), QString::number(before.GetPenColorAt(2)));
}

// Pen 2 is black on the white scheme and white on the black one.
TEST_F(Form2Test, PenDefaultsActOnTheDialogAloneUntilOk) {
    const TColor whitePen2 = GraAttribute->GetPenColorAt(1);
    Show();
    answer = TMessageAnswer::No;
    form->Button4Click();
    // Grid row 2 is pen index 1. After No it still shows the colour of the white scheme.
    EXPECT_EQ(form->SG01->item(2, 1)->text(), QString::number(whitePen2));

    answer = TMessageAnswer::Yes;
    form->Button4Click();
    ASSERT_EQ(questions.back(), "各線色の色・線幅・点半径を黒色背景で初期化します。よろしいですか？"_sjis);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
    const QString blackPen2 = form->SG01->item(2, 1)->text();
    EXPECT_NE(blackPen2, QString::number(whitePen2));
    // Cancel: the attributes keep the white scheme's pens and scheme, as the stored COLBK says.
    form->Button2Click();
    EXPECT_EQ(GraAttribute->GetBackMode(), 0);
    EXPECT_EQ(GraAttribute->GetPenColorAt(1), whitePen2);

    // OK: the pens of the black scheme, and the scheme handed back for the caller to set.
    Show();
    form->Button4Click();
    form->Button1Click();
    ASSERT_TRUE(form->Fields.OkPressed);
    EXPECT_EQ(form->Fields.BackgroundMode, 1);
    EXPECT_EQ(QString::number(GraAttribute->GetPenColorAt(1)), blackPen2);
}

// Line type defaults differ from pen defaults: they go into GraAttribute before any OK, and the
// grid is then filled from it. The count is set to 0 first so that the default can be seen
// arriving.
TEST_F(Form2Test, LineTypeDefaultsTakeEffectAtOnce) {
    GraAttribute->SetLineTypeCount(1, 0);
    Show();
    form->Button12Click();
    EXPECT_GT(GraAttribute->GetLineTypeCountAt(1), 0);
    EXPECT_EQ(form->SG02->item(2, 2)->text(), QString::number(GraAttribute->GetLineTypeCountAt(1)));
}

// The typed 1 shows whether the button overwrote the grid: it stays after No and becomes "10.0"
// after Yes. These defaults are written with one decimal, unlike the general form used when the
// dialog is shown.
TEST_F(Form2Test, JwCadTextKindsFillTheGridOnlyAfterYesAndReachTheKindsWithOk) {
    Show();
    Cell(form->SG03, 10, 1, "1");
    answer = TMessageAnswer::No;
    form->Button20Click();
    EXPECT_EQ(form->SG03->item(10, 1)->text(), "1");
    answer = TMessageAnswer::Yes;
    form->Button20Click();
    EXPECT_EQ(form->SG03->item(10, 1)->text(), "10.0");
    EXPECT_EQ(form->SG03->item(1, 3)->text(), "0.0");
    // OK has not been pressed, so the 1 typed into the grid did not reach the global table.
    EXPECT_EQ(JwkTextKinds[9].Width, 10);
}

TEST_F(Form2Test, TheProgramChooserKeepsOnlyAnExe) {
    // The chooser captures this list by reference, so changing it below changes what the next
    // press receives. The extension is in capitals to show that its case does not matter.
    std::vector<std::string> chosen{"/opt/jw/jw_win.EXE"};
    form->FileChooser = [&](const TFileChoice& choice) {
        EXPECT_EQ(choice.Title, "起動JWWの指定"_sjis);
        return chosen;
    };
    Show();
    form->Button18Click();
    EXPECT_EQ(form->Edit13->text(), "/opt/jw/jw_win.EXE");
    chosen = {"/opt/jw/jw_win.sh"};
    form->Button18Click();
    // A file of another kind empties the edit. It does not leave the path chosen before.
    EXPECT_EQ(form->Edit13->text(), "");
}

// The selection covers rows 3 to 5 and all five columns, yet each button writes only its own
// column. 20000000 is held to 16777215, the largest 24 bit colour, and a point radius of 0 becomes
// 0.01.
TEST_F(Form2Test, FillingASelectionWritesOneColumnHeldToItsRange) {
    Show();
    form->SG01->setRangeSelected(QTableWidgetSelectionRange(3, 0, 5, 4), true);
    form->Edit2->setText("20000000");
    form->Button9Click();
    form->Edit4->setText("0");
    form->Button11Click();
    for (int r = 3; r <= 5; ++r) {
        EXPECT_EQ(form->SG01->item(r, 1)->text(), "16777215");
        EXPECT_EQ(form->SG01->item(r, 4)->text(), "0.01");
    }
    // Row 6 lies just below the selection and must stay as it was.
    EXPECT_NE(form->SG01->item(6, 1)->text(), "16777215");
}

} // namespace
} // namespace karvo
