// The colour and line-type settings files through the settings dialog's buttons, and the import of
// a JWW drawing's pens and line types into its grids.
#include "dialogs/SettingsFiles.h"
#include "dialogs/SettingsImport.h"
#include "dialogs/Unit2.h"

#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace karvo {
namespace {

// Drives a real settings form without showing a file dialog: Choose sets the path, and the next
// load or save click receives it.
class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureWidgetApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        form = std::make_unique<TForm2>();
        // The unit is set before FormShow and turns up again as LTPMD=0.035 in the saved line-type
        // file.
        form->Fields.LineTypeUnit = 0.035;
        // The chooser reads the member at the time of the click, so a test can call Choose again
        // between two clicks on the same form.
        form->FileChooser = [this](const TFileChoice&) { return std::vector<std::string>{chosen}; };
        form->FormShow();
    }
    void TearDown() override {
        // The form is released first, while the printer and the attributes it was shown with still
        // exist.
        form.reset();
        SetCurrentPrinter(nullptr);
        GraAttribute.reset();
    }
    // Works only for cells that hold an item, because the pointer is not tested. Row and column
    // are grid indexes, with the first pen or line type in row 1.
    QString Cell(const QTableWidget* grid, int r, int c) const { return grid->item(r, c)->text(); }
    void Choose(const std::string& name) { chosen = folder / name; }

    test::ScratchFolder folder;
    std::string chosen;
    std::unique_ptr<TForm2> form;
};

TEST_F(SettingsFilesTest, AColourFileOfTheBuiltInPensRoundTrips) {
    Choose("white.col");
    form->Button7Click();
    const std::string text = test::ReadBytes(chosen);
    ASSERT_TRUE(text.starts_with("[Disp]\r\nCOL0=12632064\r\nWID0=0.1\r\nTEN0=0.2\r\n"))
        << text.substr(0, 60);
    // One section line and three keys (COL, WID, TEN) for each of the 265 pens: 1 + 3 x 265 = 796.
    // The equal count of carriage returns shows that the lines end in CR LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 796);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 796);
    EXPECT_EQ(form->Fields.ColorSettingsFile, chosen);

    const QString pen6 = Cell(form->SG01, 6, 1);
    form->SG01->item(6, 1)->setText("1");
    // The expected value is taken from row 199, since the built-in pens give both rows the same
    // width.
    form->SG01->item(200, 3)->setText("9");
    form->Button8Click();
    EXPECT_EQ(Cell(form->SG01, 6, 1), pen6);
    EXPECT_EQ(Cell(form->SG01, 200, 3), Cell(form->SG01, 199, 3));
}

TEST_F(SettingsFilesTest, AColourFileChangesOnlyTheCellsItsKeysName) {
    std::vector<QString> before;
    // Columns 1, 3 and 4 hold the values of COL, WID and TEN.
    for (int r = 1; r <= 265; ++r)
        for (int c : {1, 3, 4})
            before.push_back(Cell(form->SG01, r, c));
    Choose("red6.col");
    test::WriteBytes(chosen, "[Disp]\r\nCOL5=255\r\n");
    form->Button8Click();
    size_t i = 0;
    for (int r = 1; r <= 265; ++r)
        for (int c : {1, 3, 4}) {
            // Keys count from 0 and grid rows from 1, so COL5 lands in row 6. The index i runs
            // through the earlier values in the same order in which they were collected.
            const QString expected = r == 6 && c == 1 ? QString("255") : before[i];
            EXPECT_EQ(Cell(form->SG01, r, c), expected) << r << "," << c;
            ++i;
        }
}

TEST_F(SettingsFilesTest, ColourFileValuesAreHeldToTheirRanges) {
    Choose("odd.col");
    // Each value tests one limit: a negative colour or width becomes 0, a point size of 0 becomes
    // 0.01, and a colour that is too large becomes 16777215, the highest 24-bit number.
    test::WriteBytes(chosen, "[Disp]\r\nCOL0=-7\r\nWID0=-3\r\nTEN0=0\r\nWID1=\r\nCOL2=99999999\r\n");
    const QString width2 = Cell(form->SG01, 2, 3);
    form->Button8Click();
    EXPECT_EQ(Cell(form->SG01, 1, 1), "0");
    EXPECT_EQ(Cell(form->SG01, 1, 3), "0");
    EXPECT_EQ(Cell(form->SG01, 1, 4), "0.01");
    EXPECT_EQ(Cell(form->SG01, 2, 3), width2); // an empty value counts as missing
    EXPECT_EQ(Cell(form->SG01, 3, 1), "16777215");
}

TEST_F(SettingsFilesTest, AFileThatCannotBeReadChangesNothing) {
    form->Fields.ColorSettingsFile = "/kept.col";
    form->SG01->item(1, 1)->setText("5");
    Choose("folder.col");
    // A folder with the right extension exists under the chosen name but cannot be read as a file.
    std::filesystem::create_directory(chosen);
    form->Button8Click();
    EXPECT_EQ(Cell(form->SG01, 1, 1), "5");
    EXPECT_EQ(form->Fields.ColorSettingsFile, "/kept.col");
    Choose("other.txt");
    // The content would be valid this time, so only the extension can be the reason why nothing
    // changes.
    test::WriteBytes(chosen, "[Disp]\r\nCOL0=1\r\n");
    form->Button8Click();
    EXPECT_EQ(Cell(form->SG01, 1, 1), "5");
}

TEST_F(SettingsFilesTest, AFailedSaveKeepsTheOldFileAndTheRememberedPath) {
    Choose("kept.col");
    const std::string old = "[Disp]\r\nCOL0=1\r\n";
    test::WriteBytes(chosen, old);
    form->Fields.ColorSettingsFile = "/before.col";
    {
        // A colour file has 796 lines and cannot fit into 100 bytes, so the write breaks off. The
        // block lifts the limit again before the file is read back. The old bytes survive only if
        // the new text does not go straight into the existing file.
        test::FileSizeLimit limit(100);
        form->Button7Click();
    }
    EXPECT_EQ(test::ReadBytes(chosen), old);
    EXPECT_EQ(form->Fields.ColorSettingsFile, "/before.col");
}

TEST_F(SettingsFilesTest, ALineTypeFileRoundTripsAndItsCountIsHeldToThePatternCells) {
    form->SG02->item(2, 1)->setText("0.5");
    // A line type has 32 pattern cells, from column 3 on, so the huge count is saved as LTS1=32.
    // Row 2 has the key number 1.
    form->SG02->item(2, 2)->setText("2000000000");
    Choose("types.ltp");
    form->Button15Click();
    const std::string text = test::ReadBytes(chosen);
    EXPECT_TRUE(
        text.starts_with("[Disp]\r\nLTPMD=0.035\r\nLTA0=0\r\nLTS0=0\r\nLTA1=0.5\r\nLTS1=32\r\nLT1_P0="))
        << text.substr(0, 80);
    EXPECT_EQ(form->Fields.LineTypeSettingsFile, chosen);

    Choose("huge.ltp");
    // The load holds the count to 32 as well, and LT0_P40 lies beyond the last cell. The unit is
    // taken over as plain text, even when it is no number. LTA3 comes without LTS3, which leaves
    // row 4 with a count of 0.
    test::WriteBytes(
        chosen, "[Disp]\r\nLTPMD=abc\r\nLTA0=2\r\nLTS0=2000000000\r\nLT0_P0=1.5\r\nLT0_P40=9\r\nLTA3=4\r\n");
    form->Button16Click();
    EXPECT_EQ(form->Edit5->text(), "abc");
    EXPECT_EQ(Cell(form->SG02, 1, 1), "2");
    EXPECT_EQ(Cell(form->SG02, 1, 2), "32");
    EXPECT_EQ(Cell(form->SG02, 1, 3), "1.5");
    EXPECT_EQ(Cell(form->SG02, 1, 4), ""); // no key: no value
    EXPECT_EQ(Cell(form->SG02, 4, 1), "4");
    EXPECT_EQ(Cell(form->SG02, 4, 2), "0"); // no count key
    EXPECT_EQ(Cell(form->SG02, 4, 3), "");
}

// A version-420 drawing whose pen-width setting leaves the unit to the printer.
class SettingsImportTest : public SettingsFilesTest {
protected:
    // The base class has already shown the form without a drawing, so a test that uses the form
    // must call FormShow again to make it see the document.
    void SetUp() override {
        SettingsFilesTest::SetUp();
        doc.Header.Version = 420;
        doc.Header.LineWidthMode = 1;
        doc.PenSettings.resize(10);
        // The order is screen colour and width, printer colour and width, then point size, as the
        // import test shows by reading each set.
        doc.PenSettings[1] = TEntJwwPen{255, 3, 65280, 5, 0.3};
        doc.PenSettings[9] = TEntJwwPen{1, 1, 2, 2, 0.7};
        doc.SxfColors.resize(257);
        doc.SxfColors[1].ScreenWidth = 25;
        doc.SxfColors[1].PrinterColor = 77;
        form->Fields.JwwDoc = &doc;
        // At 600 dpi a dot is 25.4 / 600 mm, rounded to 0.042. The 300 dpi box gives 25.4 / 300,
        // rounded to 0.085.
        SetCurrentPrinter(std::make_unique<TRecordingPrinter>(
            "Recorder", TRecordingPrinterSize{600, 600, 4961, 7016, 4800, 6800}));
    }
    // The form keeps a pointer to this document. TearDown releases the form before the fixture's
    // members are destroyed, so the pointer does not outlive its target.
    TJwwData doc;
};

TEST_F(SettingsImportTest, PensComeInTheUnitOfThePrinterOrOfThe300DpiBox) {
    form->FormShow();
    ASSERT_TRUE(form->Button5->isEnabled());
    form->Button6Click(); // printer set
    EXPECT_EQ(Cell(form->SG01, 1, 1), "65280");
    EXPECT_EQ(Cell(form->SG01, 1, 3), "0.21"); // 5 x 0.042
    EXPECT_EQ(Cell(form->SG01, 1, 4), "0.3");
    // The drawing gives this pen a point size of 0.7, but the import puts 0.18 there.
    EXPECT_EQ(Cell(form->SG01, 9, 4), "0.18"); // the auxiliary pen
    // SXF colours follow the nine pens, so SxfColors[1] fills row 10. Its screen width of 25 is in
    // hundredths and becomes 0.25 without regard to the dot size.
    EXPECT_EQ(Cell(form->SG01, 10, 1), "77");
    form->CheckBox5->setChecked(true);
    form->Button5Click(); // screen set
    EXPECT_EQ(Cell(form->SG01, 1, 1), "255");
    EXPECT_EQ(Cell(form->SG01, 1, 3), "0.255"); // 3 x 0.085
    EXPECT_EQ(Cell(form->SG01, 10, 3), "0.25");
}

TEST_F(SettingsImportTest, TheImportButtonsNeedAPenTableAndAPenWidthSetting) {
    doc.Header.LineWidthMode = 0;
    form->FormShow();
    EXPECT_FALSE(form->Button6->isEnabled());
    EXPECT_FALSE(form->Button14->isEnabled());
    const QString before = Cell(form->SG01, 1, 1);
    // Calling the handler directly bypasses the disabled button, so the handler has to make the
    // same test itself.
    form->Button6Click();
    EXPECT_EQ(Cell(form->SG01, 1, 1), before);
    EXPECT_FALSE(CanImportFromJww(nullptr));
}

// Each run of equal bits becomes one length, positive for ones and negative for zeros, starting at
// the top bit. 0x80000001 gives 1, -30, 1: the single bits at both ends are not joined into one
// run.
TEST_F(SettingsImportTest, PatternWordsBecomeRunsOfStretchesAndGaps) {
    struct Case {
        uint32_t word;
        std::vector<double> values; // in units of pitch x unit
    };
    const Case cases[] = {
        {0xFF00FF00u, {8, -8, 8, -8}},
        {0x80000001u, {1, -30, 1}},
        {0xFFFFFFFFu, {32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The entry stores the word as a signed number, so these words, whose top bit is set, go
        // in as negative values.
        doc.LineTypeSettings = {{static_cast<int32_t>(c.word), 0, 1, 2}};
        const auto rows = JwwLineTypeRows(doc, true, 0.035); // printer pitch 2
        ASSERT_TRUE(rows[1]);
        ASSERT_EQ(rows[1]->Count, static_cast<int64_t>(c.values.size()));
        for (size_t j = 0; j < c.values.size(); ++j)
            EXPECT_NEAR(rows[1]->Segments[j], c.values[j] * 0.07, 1e-12);
        EXPECT_EQ(rows[1]->Amplitude, 0);
        EXPECT_FALSE(rows[2]); // no entry
    }
}

TEST_F(SettingsImportTest, AnSxfTypeOfTwelveLengthsGivesTenAlternatingInSign) {
    doc.SxfLineTypes.resize(33);
    // The count says 12 but only ten lengths are filled and taken over. They turn into 1, -2, 3
    // and so on, which makes the tenth -10. The unit of 1 leaves the lengths unscaled.
    doc.SxfLineTypes[1].SegmentCount = 12;
    for (size_t j = 0; j < 10; ++j)
        doc.SxfLineTypes[1].Segments[j] = double(j + 1);
    const auto rows = JwwLineTypeRows(doc, false, 1);
    ASSERT_TRUE(rows[18]);
    EXPECT_EQ(rows[18]->Count, 10);
    EXPECT_EQ(rows[18]->Segments[0], 1);
    EXPECT_EQ(rows[18]->Segments[1], -2);
    EXPECT_EQ(rows[18]->Segments[9], -10);
}

TEST_F(SettingsImportTest, TheLineTypeImportStopsAtABadUnit) {
    doc.LineTypeSettings = {{static_cast<int32_t>(0xFF00FF00u), 0, 1, 2}};
    form->FormShow();
    // The unit is checked before the grid is touched: a refusal names the edit field and leaves
    // the pattern rows as they were.
    form->Edit5->setText("0");
    const QString before = Cell(form->SG02, 2, 2);
    form->Button14Click();
    EXPECT_EQ(form->RefusedControl, form->Edit5);
    EXPECT_EQ(Cell(form->SG02, 2, 2), before);
    form->Edit5->setText("0.035");
    form->Button14Click();
    EXPECT_EQ(Cell(form->SG02, 2, 2), "4");
    EXPECT_EQ(Cell(form->SG02, 2, 3), "0.56"); // 8 bits x pitch 2 x 0.035
    EXPECT_EQ(Cell(form->SG02, 3, 2), "");     // emptied: the drawing has no entry
}

} // namespace
} // namespace karvo
