// The File menu's printer set-up, print, thumbnail and batch commands: the
// open-file and printer tests in their order, the fields handed to each dialog
// and taken back whatever closed it, the pens taken again after a set-up, and
// the file watch held while a batch opens and rewrites files. The dialogs are
// fakes.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// The two sets differ in every field, so a value that is not handed over or not taken back shows
// up. The 7, 8 and 9 also differ from one another, as do 17, 18 and 19, which reveals swapped
// thresholds.
const TPrintSettings kPrintIn{1, 2.5, 30, 4.5, -6.5, 1, 7, 1, 8, 1, 9, 1, 1};
const TPrintSettings kPrintBack{0, 0.5, 45, 1.5, 2.5, 0, 17, 0, 18, 0, 19, 0, 0};

// PrintAngle is left out because TPrintFields has no such member; the tests compare it separately.
// The values are given by position and must follow the order of the struct's members.
TPrintFields FieldsOf(const TPrintSettings& p) {
    return TPrintFields{p.PrintStyle,      p.PrintScale,        p.PrintOffsetX,       p.PrintOffsetY,
                        p.PrintMono,       p.MonoThreshold,     p.WhiteToBlack,       p.WhiteThreshold,
                        p.SxfWhiteToBlack, p.SxfWhiteThreshold, p.PrintPerLayerGroup, p.PrintAsOneDocument};
}

// Compares member by member, so a field added to TPrintFields has to be added here too, or the
// tests will not notice its loss.
bool SameFields(const TPrintFields& a, const TPrintFields& b) {
    return a.PrintStyle == b.PrintStyle && a.PrintScale == b.PrintScale && a.PrintOffsetX == b.PrintOffsetX &&
           a.PrintOffsetY == b.PrintOffsetY && a.PrintMono == b.PrintMono &&
           a.MonoThreshold == b.MonoThreshold && a.WhiteToBlack == b.WhiteToBlack &&
           a.WhiteThreshold == b.WhiteThreshold && a.SxfWhiteToBlack == b.SxfWhiteToBlack &&
           a.SxfWhiteThreshold == b.SxfWhiteThreshold && a.PrintPerLayerGroup == b.PrintPerLayerGroup &&
           a.PrintAsOneDocument == b.PrintAsOneDocument;
}

class PrintCommandTest : public MainWindowTest {
protected:
    // The printer list, the set-up dialog and the current printer are set through free functions
    // and outlive the window. They are reset here so that no later test meets this one's fakes,
    // some of which refer to local variables of the finished test.
    void TearDown() override {
        MainWindowTest::TearDown();
        SetPrinterListSource({});
        SetPrinterSetupDialog({});
        SetCurrentPrinter(nullptr);
    }

    // Every dialog a fake that counts its showings and sees whether the watch ran
    // meanwhile.
    void FakeDialogs() {
        // Each fake that keeps its fields copies them before overwriting them, so a test can
        // compare what was handed in and, in the settings, what was taken back. The fakes are
        // installed on the running window, so Start() has to come first.
        TDialogCalls calls;
        calls.Settings = [this](TForm2Fields&) { Shown("settings"); };
        calls.Print = [this](TForm3Fields& f) {
            Shown("print");
            print_ = f;
            // The cast assigns only the shared print fields and leaves the file, the documents and
            // the draw order alone. The angle lies outside that part and is set on its own.
            static_cast<TPrintFields&>(f) = FieldsOf(kPrintBack);
            f.PrintAngle = kPrintBack.PrintAngle;
        };
        calls.SplitPrint = [this](TForm5Fields& f) {
            Shown("split");
            split_ = f;
            static_cast<TPrintFields&>(f) = FieldsOf(kPrintBack);
        };
        calls.IndexPrint = [this](TForm10Fields& f) {
            Shown("index");
            index_ = f;
            // Values the window must not take over: the test checks that the settings keep their
            // folder and background.
            f = TForm10Fields{"/elsewhere/", 0};
        };
        calls.Batch = [this](TForm6Fields& f) {
            Shown("batch");
            batch_ = f;
            // Runs while the batch dialog counts as open, which lets a test open and change files
            // in the middle of a batch.
            if (batchWork_) batchWork_();
            f = TForm6Fields{f.BatchKind, "/in2/", "/out2/", "/list2/", false};
        };
        calls.BatchPrint = [this](TForm7Fields& f) {
            Shown("batch print");
            batchPrint_ = f;
            static_cast<TPrintFields&>(f) = FieldsOf(kPrintBack);
            f.BatchInputFolder = "/in2/";
            f.BatchListFolder = "/list2/";
        };
        Window().SetDialogCalls(std::move(calls));
    }
    void Shown(const char* dialog) {
        shown_.emplace_back(dialog);
        // Stays true once set, so a single dialog shown with the watch running is enough to be
        // noticed at the end of the test.
        watchRan_ = watchRan_ || Window().Timer1Running();
    }

    std::vector<std::string> shown_;
    bool watchRan_ = false;
    TForm3Fields print_;
    TForm5Fields split_;
    TForm10Fields index_;
    TForm6Fields batch_;
    TForm7Fields batchPrint_;
    // Empty unless a test sets it; the batch fake then does nothing but record and answer.
    std::function<void()> batchWork_;
};

TEST_F(PrintCommandTest, WithoutAPrinterTheFileTestComesFirstAndThePrintCommandsStop) {
    SetPrinterListSource([] { return std::vector<std::string>{}; });
    TForm1& w = Start();
    FakeDialogs();
    struct Case {
        QAction* Item;
        std::string Message;
    };
    // The first two commands print the open drawing and ask for a file before a printer. The other
    // three work without an open file, so the missing printer is what stops them.
    const Case cases[] = {
        {w.MnuFilePrint, "ファイルを開いて下さい。"_sjis},
        {w.MnuFilePrint2, "ファイルを開いて下さい。"_sjis},
        {w.MnuFilePrint3, "プリンタが登録されていません。"_sjis},
        {w.MnuFileMultiPrint, "プリンタが登録されていません。"_sjis},
        {w.MnuFilePrintSet, "プリンタが登録されていません。"_sjis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item->objectName().toStdString());
        ASSERT_TRUE(c.Item->isEnabled());
        // The watch is left as it was, running or not.
        for (const bool running : {true, false}) {
            // Cleared before each trigger, since the message of the previous pass would otherwise
            // satisfy the check.
            w.SetStatusText(1, {});
            if (running)
                w.RestartTimer1();
            else
                w.StopTimer1();
            c.Item->trigger();
            EXPECT_EQ(w.StatusText(1), c.Message);
            EXPECT_EQ(w.Timer1Running(), running);
        }
    }
    // With a file open the first test passes, and the same command now stops at the printer.
    w.OpenDrawingFile(CopyTestData("Test1.jww", "test1.jww"));
    w.MnuFilePrintClick();
    EXPECT_EQ(w.StatusText(1), "プリンタが登録されていません。"_sjis);
    EXPECT_TRUE(shown_.empty());
    // The batch jobs need no printer.
    w.MnuFileMultiSaveV420->trigger();
    // The list holds this one entry, which also proves that none of the refused commands above
    // showed a dialog.
    EXPECT_EQ(shown_, std::vector<std::string>{"batch"});
}

TEST_F(PrintCommandTest, ThePrintDialogsAreHandedTheSettingsAndHandThemBackWhateverClosedThem) {
    TForm1& w = Start();
    ASSERT_FALSE(PrinterNames().empty()); // the PDF output at least
    FakeDialogs();
    const std::string path = CopyTestData("Test1.jww", "test1.jww");
    w.OpenDrawingFile(path);
    w.Settings.DrawOrder = 2;

    // The settings are put back to the incoming set before each command, because the dialog before
    // has just replaced them.
    w.Settings.Print = kPrintIn;
    w.MnuFilePrint->trigger();
    ASSERT_EQ(shown_, std::vector<std::string>{"print"});
    EXPECT_TRUE(SameFields(print_, FieldsOf(kPrintIn)));
    EXPECT_EQ(print_.PrintAngle, kPrintIn.PrintAngle);
    EXPECT_EQ(print_.CurrentFile, path);
    EXPECT_EQ(print_.DrawOrder, 2);
    EXPECT_EQ(print_.JwwDoc, w.JwwDoc.get());
    EXPECT_EQ(w.Settings.Print, kPrintBack);

    // The split print has no angle: it keeps the one the settings hold.
    w.Settings.Print = kPrintIn;
    w.MnuFilePrint2->trigger();
    EXPECT_TRUE(SameFields(split_, FieldsOf(kPrintIn)));
    EXPECT_EQ(split_.CurrentFile, path);
    EXPECT_EQ(split_.JwwDoc, w.JwwDoc.get());
    // Everything comes from the dialog except the angle, which keeps the value from kPrintIn. The
    // batch print's fake sets no angle either, so the same expectation serves it below.
    TPrintSettings expected = kPrintBack;
    expected.PrintAngle = kPrintIn.PrintAngle;
    EXPECT_EQ(w.Settings.Print, expected);

    w.Settings.Print = kPrintIn;
    w.Settings.BatchInputFolder = "/in/";
    w.Settings.BatchListFolder = "/list/";
    w.MnuFileMultiPrint->trigger();
    EXPECT_TRUE(SameFields(batchPrint_, FieldsOf(kPrintIn)));
    EXPECT_EQ(batchPrint_.BatchInputFolder, "/in/");
    EXPECT_EQ(batchPrint_.BatchListFolder, "/list/");
    EXPECT_EQ(batchPrint_.DrawOrder, 2);
    EXPECT_EQ(batchPrint_.JwwDoc, w.JwwDoc.get());
    EXPECT_EQ(w.Settings.Print, expected);
    EXPECT_EQ(w.Settings.BatchInputFolder, "/in2/");
    EXPECT_EQ(w.Settings.BatchListFolder, "/list2/");

    // The thumbnail print hands nothing back.
    w.Settings.DrawingFolder = "/drawings/";
    w.Settings.BackgroundMode = 1;
    w.MnuFilePrint3->trigger();
    EXPECT_EQ(index_.DrawingFolder, "/drawings/");
    EXPECT_EQ(index_.BackgroundMode, 1);
    EXPECT_EQ(w.Settings.DrawingFolder, "/drawings/");
    EXPECT_EQ(w.Settings.BackgroundMode, 1);

    EXPECT_EQ(shown_.size(), 4u);
    EXPECT_FALSE(watchRan_);
    // The watch must be running again after the last dialog, and with the interval from the
    // settings.
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(w.Timer1Interval(), w.Settings.PollInterval);
}

TEST_F(PrintCommandTest, EachBatchItemNamesItsKindAndTheFoldersComeBack) {
    TForm1& w = Start();
    FakeDialogs();
    const std::pair<QAction*, int> items[] = {
        {w.MnuFileMultiSaveV420, 0}, {w.MnuFileMultiSaveImage, 1}, {w.MnuFileMultiSaveZahyo, 2},
        {w.MnuFileMultiJWCtoJWW, 3}, {w.MnuFileMultiJWCtoJWS, 4},  {w.MnuFileMultiSaveRpath, 5},
    };
    for (const auto& [item, kind] : items) {
        SCOPED_TRACE(kind);
        // Set anew for every item, since the fake answers with other folders and turns the flag
        // off; a command that took nothing back would leave these values in place.
        w.Settings.BatchInputFolder = "/in/";
        w.Settings.BatchOutputFolder = "/out/";
        w.Settings.BatchListFolder = "/list/";
        w.Settings.BatchToOutputFolder = true;
        item->trigger();
        EXPECT_EQ(batch_.BatchKind, kind);
        EXPECT_EQ(batch_.BatchInputFolder, "/in/");
        EXPECT_EQ(batch_.BatchOutputFolder, "/out/");
        EXPECT_EQ(batch_.BatchListFolder, "/list/");
        EXPECT_TRUE(batch_.BatchToOutputFolder);
        EXPECT_EQ(w.Settings.BatchInputFolder, "/in2/");
        EXPECT_EQ(w.Settings.BatchOutputFolder, "/out2/");
        EXPECT_EQ(w.Settings.BatchListFolder, "/list2/");
        EXPECT_FALSE(w.Settings.BatchToOutputFolder);
    }
    EXPECT_EQ(shown_.size(), 6u);
}

TEST_F(PrintCommandTest, ABatchThatOpensAndRewritesFilesSeesNoReloadUntilItCloses) {
    TForm1& w = Start();
    FakeDialogs();
    // A tick every 20 ms makes a watch that was not held show itself quickly. The restart puts the
    // new interval into effect.
    w.Settings.PollInterval = 20;
    w.RestartTimer1();
    const std::string first = CopyTestData("Test1.jww", "first.jww");
    const std::string second = CopyTestData("Test2.jww", "second.jww");
    // Moves the second file's age back by 3600 steps of 1000000000; the batch later moves it on by
    // a single step. The age therefore changes and still differs clearly from that of a fresh
    // copy.
    ASSERT_TRUE(SetFileAge(second, FileAge(second) - 1000000000LL * 3600));
    int64_t openedAge = 0;
    int reloadsDuringBatch = 0;
    batchWork_ = [&] {
        w.OpenDrawingFile(first);
        w.OpenDrawingFile(second);
        openedAge = w.CurrentFileAge;
        // The batch rewrites the file it has just opened, as saving as version 420
        // beside the source does.
        ASSERT_TRUE(SetFileAge(second, openedAge + 1000000000LL));
        const int64_t before = w.CurrentFileAge;
        // The condition is never true, so this waits the full 200 ms, the length of ten watch
        // intervals. A running watch would have taken the changed age by then.
        WaitUntil([] { return false; }, 200);
        if (w.CurrentFileAge != before) ++reloadsDuringBatch;
        EXPECT_FALSE(w.Timer1Running());
    };
    w.MnuFileMultiSaveV420->trigger();
    EXPECT_EQ(reloadsDuringBatch, 0);
    EXPECT_EQ(w.CurrentFile, second);
    // The watch has not had time to tick since the batch closed, so the age is still the one read
    // at opening.
    EXPECT_EQ(w.CurrentFileAge, openedAge);
    // Afterwards the watch runs again and takes the change.
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_TRUE(WaitUntil([&] { return w.CurrentFileAge != openedAge; }, 5000));
}

TEST_F(PrintCommandTest, AConfirmedSetUpTakesThePensAgainForTheNewPrinterAndRedraws) {
    auto printer = std::make_unique<TRecordingPrinter>("Recorder", TRecordingPrinterSize{});
    // SetCurrentPrinter takes the ownership; this pointer stays usable until TearDown removes the
    // printer, and is needed to change its size later.
    TRecordingPrinter* recorder = printer.get();
    SetCurrentPrinter(std::move(printer));
    bool confirm = true;
    int setups = 0;
    // The answer is read through a reference at each showing, so setting confirm to false below
    // turns the next set-up into a cancelled one.
    SetPrinterSetupDialog([&](TPrinterDevice&, QWidget*) {
        ++setups;
        return confirm;
    });
    TForm1& w = Start();
    int passes = 0;
    w.BackBufferFilled = [&] { ++passes; };

    // No drawing: nothing to take again or redraw.
    w.MnuFilePrintSet->trigger();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(w.Timer1Running());

    w.OpenDrawingFile(CopyTestData("Test1.jww", "test1.jww"));
    // As a drawing of version 420 and before: the printer's resolution gives the pen unit.
    w.JwwDoc->Header.ResolutionTens = 0;
    ASSERT_GE(w.JwwDoc->Header.LineWidthMode, 0);
    // A first set-up takes the pens with the changed header, which gives the reference width. Only
    // then is the counter cleared, because opening and this set-up have already redrawn.
    w.MnuFilePrintSet->trigger();
    const double width600 = GraAttribute->GetPenWidth(1);
    ASSERT_GT(width600, 0);
    passes = 0;
    recorder->SetSize(TRecordingPrinterSize{300, 300, 2480, 3508, 2400, 3400});
    w.MnuFilePrintSet->trigger();
    EXPECT_EQ(passes, 1);
    // The pen unit is the size of a printer dot in millimetres, rounded to three places: 25.4 /
    // 300 gives 0.085 and 25.4 / 600 gives 0.042. The ratio is thus about 2.024 and not exactly 2.
    EXPECT_NEAR(GraAttribute->GetPenWidth(1) / width600, 0.085 / 0.042, 1e-9);

    // A cancelled set-up changes nothing and redraws nothing, and the watch runs
    // again.
    GraAttribute->SetPen(1, 0x123456, 0.7, 0.1);
    confirm = false;
    w.MnuFilePrintSet->trigger();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(GraAttribute->GetPenColor(1), 0x123456u);
    EXPECT_TRUE(w.Timer1Running());
}

TEST_F(PrintCommandTest, ExitClosesTheWindowUnlessAPassIsRunning) {
    TForm1& w = Start();
    // Stands for a drawing pass in progress. The window must ignore the exit while it is set; it
    // is a global, so it is put back to 0 before the second try.
    DrawBusy = 1;
    w.MnuFileExit->trigger();
    EXPECT_TRUE(w.isVisible());
    DrawBusy = 0;
    w.MnuFileExit->trigger();
    EXPECT_FALSE(w.isVisible());
}

} // namespace

// The print dialogs are lent the document of every kind the window opens, so a JWS symbol prints.
TEST_F(PrintCommandTest, ThePrintDialogsAreLentEveryDocument) {
    TForm1& w = Start();
    FakeDialogs();
    w.OpenDrawingFile(CopyTestData("Test1.jww", "test1.jww"));
    w.MnuFilePrintClick();
    w.MnuFilePrint2Click();
    // The window owns the documents and the dialogs receive plain pointers, so the comparison is
    // of addresses. The open file is a JWW drawing, yet the pointers for the other kinds are
    // handed over as well.
    EXPECT_EQ(print_.JwsDoc, w.JwsDoc.get());
    EXPECT_EQ(print_.JwcDoc, w.JwcDoc.get());
    EXPECT_EQ(print_.JwkDoc, w.JwkDoc.get());
    EXPECT_EQ(split_.JwsDoc, w.JwsDoc.get());
    EXPECT_EQ(split_.JwcDoc, w.JwcDoc.get());
    EXPECT_EQ(print_.JcfDoc, w.JcfDoc.get());
    EXPECT_EQ(split_.JcfDoc, w.JcfDoc.get());
    EXPECT_EQ(split_.JwkDoc, w.JwkDoc.get());
}
