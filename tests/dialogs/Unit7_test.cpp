// The batch print window on a recording printer, with a main window that opens the listed files by
// loading fixtures into the lent JWW document: one document or one job per file, per layer group,
// refused files, the colour rules only while a file prints, ESC between files, the empty list.
#include "dialogs/Unit7.h"

#include "dialogs/BatchListEditor.h"
#include "foundation/UnitGval.h"
#include "platform/Beep.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "support/FakeMainWindowServices.h"
#include "support/PrintDialogFixture.h"
#include "support/ScratchFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace karvo {
namespace {

using namespace literals;

// Runs the batch print window with the recording printer. Opening a file is faked: each listed
// path is logged, and the one shared document is printed for it, so every file that opens gives
// the same pages.
class Form7Test : public test::PrintDialogTest {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        SetMessageSink([this](TMessageKind, const std::string& text) {
            messages.push_back(text);
            return TMessageAnswer::Ok;
        });
        SetBeepSink([this] { ++beeps; });
        services.Outcome = [this](const std::string& path) {
            opened.push_back(path);
            // Notes whether the colour rules are on at the moment of opening, which cannot be seen
            // once the run is over.
            rulesWhenOpened.push_back(GraAttribute->GetPrintColorRule().On);
            // The name decides the outcome, so a test gets a refused file just by listing bad.jww.
            return path.ends_with("bad.jww") ? TOpenOutcome::Refused : TOpenOutcome::Read;
        };
        form = std::make_unique<TForm7>();
        form->Services = &services;
        form->Fields.JwwDoc = &doc;
        form->Fields.PrintScale = 1;
        form->Fields.PrintStyle = 1; // fitted
    }
    void TearDown() override {
        // The form goes first, while the services and sinks it may call still exist. The sinks
        // capture this fixture and are then removed before it dies.
        form.reset();
        SetBeepSink({});
        SetMessageSink({});
        PrintDialogTest::TearDown();
    }
    // Files that exist, listed in this order.
    void List(std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* name : names) {
            test::WriteBytes(folder / name, "x");
            paths.push_back(folder / name);
        }
        form->List->List().Replace(paths);
    }
    // FormShow loads the controls from Fields, so a test sets its options before calling this.
    void Run() {
        form->FormShow();
        form->Button7Click();
    }
    std::string StatusText() const { return QStringToCp932(form->StatusBar1->text()); }

    test::ScratchFolder folder;
    test::FakeMainWindowServices services;
    std::unique_ptr<TForm7> form;
    std::vector<std::string> opened;
    std::vector<uint8_t> rulesWhenOpened;
    std::vector<std::string> messages;
    int beeps = 0;
};

TEST_F(Form7Test, ThreeFilesAsOneDocumentMakeOneJobOfThreePages) {
    AddLine(0, 0);
    FinishDrawing();
    List({"a.jww", "b.jww", "c.jww"});
    form->Fields.PrintAsOneDocument = 1;
    // Mono printing switches the colour rules on for each file, so without a reset in between the
    // second and third opens would record 1.
    form->Fields.PrintMono = 1;
    Run();
    // A joint document bears a fixed title, as no single file name fits it.
    ASSERT_EQ(JobTitles(), std::vector<std::string>{"KARVO-連続印刷"_sjis});
    EXPECT_EQ(printer->Jobs()[0].Pages.size(), 3u);
    EXPECT_EQ(opened.size(), 3u);
    // The rules were off whenever the main window opened and drew a file, and are off after the run.
    EXPECT_EQ(rulesWhenOpened, (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(GraAttribute->GetPrintColorRule().On, 0);
    EXPECT_EQ(StatusText(), "3："_sjis + (folder / "c.jww"));
}

TEST_F(Form7Test, PerGroupInReverseLayerOrderJobsRunFromGroupFifteenDownWithoutEmptyGroups) {
    AddLine(0, 0);
    AddLine(3, 5);
    AddLine(15, 9);
    FinishDrawing();
    List({"a.jww"});
    form->Fields.PrintPerLayerGroup = 1;
    form->Fields.DrawOrder = 2;
    Run();
    // Draw order 2 reverses the groups, giving 15, 3, 0. The groups without lines get no job.
    EXPECT_EQ(JobTitles(), (std::vector<std::string>{"[15]KARVO-a.jww", "[3]KARVO-a.jww", "[0]KARVO-a.jww"}));
}

TEST_F(Form7Test, PerGroupAsOneDocumentStartsAPageForEveryGroupAndFile) {
    AddLine(0, 0);
    AddLine(3, 5);
    FinishDrawing();
    List({"a.jww", "b.jww"});
    form->Fields.PrintPerLayerGroup = 1;
    form->Fields.PrintAsOneDocument = 1;
    Run();
    ASSERT_EQ(JobTitles().size(), 1u);
    // Two files with two filled groups each make 2 x 2 = 4 pages in the single job.
    EXPECT_EQ(printer->Jobs()[0].Pages.size(), 4u);
}

TEST_F(Form7Test, ARefusedFileGetsNoJobAndNoPage) {
    AddLine(0, 0);
    FinishDrawing();
    List({"bad.jww", "a.jww"});
    Run();
    EXPECT_EQ(JobTitles(), std::vector<std::string>{"KARVO-a.jww"});
    List({"bad.jww"});
    form->Fields.PrintAsOneDocument = 1;
    Run();
    // The jobs were not cleared, so the one counted here is from the first run. A document whose
    // only file is refused is not even started.
    EXPECT_EQ(JobTitles().size(), 1u);
}

TEST_F(Form7Test, MissingFilesAndEmptyRowsAreSkipped) {
    AddLine(0, 0);
    FinishDrawing();
    List({"a.jww"});
    // List has already put a.jww on the disk; this replaces just the rows, adding an empty one and
    // a path with no file.
    form->List->List().Replace({"", folder / "gone.jww", folder / "a.jww"});
    Run();
    EXPECT_EQ(opened, std::vector<std::string>{folder / "a.jww"});
    EXPECT_EQ(JobTitles(), std::vector<std::string>{"KARVO-a.jww"});
}

TEST_F(Form7Test, EscapeBeforeTheSecondRowStopsTheRunWithABeep) {
    AddLine(0, 0);
    FinishDrawing();
    List({"a.jww", "b.jww"});
    form->Fields.PrintAsOneDocument = 1;
    // The key is up when the first row is checked and goes down while that file opens. The first
    // file is therefore still printed, and the check before the second row ends the run.
    bool down = false;
    services.Outcome = [&](const std::string& path) {
        opened.push_back(path);
        down = true; // held from the first file on
        return TOpenOutcome::Read;
    };
    SetEscapeKeySource([&] { return down; });
    Run();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(StatusText(), "[Esc]キーを押しましたので印刷を途中終了します。"_sjis);
    // The document printed so far is ended and sent.
    ASSERT_EQ(printer->Jobs().size(), 1u);
    EXPECT_TRUE(printer->Jobs()[0].Ended);
}

TEST_F(Form7Test, AnEmptyListSaysSoAndPrintsNothing) {
    Run();
    EXPECT_EQ(messages, std::vector<std::string>{"変換するファイルが指定されていません。"_sjis});
    EXPECT_TRUE(printer->Jobs().empty());
}

TEST_F(Form7Test, TheSettingsComeBackAtClose) {
    // Both values are out of range. A magnification of -2 falls back to 1, and a threshold of 300
    // becomes 0 rather than the nearest limit.
    form->Fields.PrintScale = -2;
    form->Fields.MonoThreshold = 300;
    form->FormShow();
    EXPECT_EQ(QStringToCp932(form->Edit1->text()), "1");
    EXPECT_EQ(form->Edit4->text(), "0");
    form->CheckBox4->setChecked(true);
    // A typed threshold goes through the same rule at close: 999 is stored as 0.
    form->Edit5->setText("999");
    form->FormClose();
    EXPECT_EQ(form->Fields.PrintPerLayerGroup, 1);
    EXPECT_EQ(form->Fields.WhiteThreshold, 0);
    EXPECT_EQ(form->Fields.PrintScale, 1);
}

} // namespace
} // namespace karvo
