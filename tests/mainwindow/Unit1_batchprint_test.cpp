// The batch print window on the real main window: what the open routine tells of each listed
// file, and a list of a real drawing, a file that is no drawing and a cut one printed on a
// recording printer.
#include "dialogs/BatchListEditor.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/Unit7.h"
#include "mainwindow/Unit1.h"

#include "platform/Cp932.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "support/JwwFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/MainWindowFixture.h"

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

class BatchPrintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        auto owned = std::make_unique<TRecordingPrinter>(
            "Recorder", TRecordingPrinterSize{600, 600, 4961, 7016, 4800, 6800});
        printer = owned.get();
        SetCurrentPrinter(std::move(owned));
    }
    void TearDown() override {
        SetCurrentPrinter(nullptr);
        MainWindowTest::TearDown();
    }
    // A drawing of three lines, cut inside its third.
    std::string CutDrawing(const std::string& name) {
        JwwBodyBuilder body(600);
        FixtureBase base;
        body.Count(3).Line(base, 0, 0, 100, 0).Line(base, 0, 0, 0, 100);
        const size_t cut = body.Data().size();
        body.Line(base, 0, 0, 500, 500).Count(0);
        const std::string path = DrawingPath(name);
        WriteTestFile(path, FixtureHeaderBytes(HeaderOf(600)) + body.Data().substr(0, cut + 10));
        return path;
    }
    TRecordingPrinter* printer = nullptr;
};

TEST_F(BatchPrintTest, TheOpenRoutineTellsWhatBecameOfTheFile) {
    TForm1& w = Start();
    TMainWindowServices& services = w;
    const std::string good = CopyTestData("Test1.jww", "a.jww");
    EXPECT_EQ(services.OpenDrawing(good), TOpenOutcome::Read);
    const std::string text = DrawingPath("text.jww");
    WriteTestFile(text, "plain text");
    EXPECT_EQ(services.OpenDrawing(text), TOpenOutcome::Refused);
    EXPECT_EQ(services.OpenDrawing(DrawingPath("a.txt")), TOpenOutcome::Refused);
    // Refused while it is the open drawing's own path: CurrentDrawingFile alone could not tell.
    WriteTestFile(good, "plain text now");
    EXPECT_EQ(services.OpenDrawing(good), TOpenOutcome::Refused);
    EXPECT_EQ(services.CurrentDrawingFile(), good);
    EXPECT_EQ(services.OpenDrawing(CutDrawing("cut.jww")), TOpenOutcome::ReadInPart);
    EXPECT_EQ(notices_.size(), 1u);
}

TEST_F(BatchPrintTest, ListedFilesPrintFromTheMainWindowsDocumentsAndARefusedOneDoesNot) {
    TForm1& w = Start();
    const std::string good = CopyTestData("Test1.jww", "a.jww");
    const std::string text = DrawingPath("text.jww");
    WriteTestFile(text, "plain text");
    const std::string cut = CutDrawing("cut.jww");

    TForm7 form;
    form.Services = &w;
    form.Fields.JwwDoc = w.JwwDoc.get();
    form.Fields.PrintStyle = 1;
    form.List->List().Replace({good, text, cut});
    form.FormShow();
    form.Button7Click();
    ASSERT_EQ(printer->Jobs().size(), 2u);
    EXPECT_EQ(printer->Jobs()[0].Title, "KARVO-a.jww");
    EXPECT_EQ(printer->Jobs()[1].Title, "KARVO-cut.jww");
    // The cut drawing prints what was read after the notice: its two lines.
    EXPECT_EQ(notices_.size(), 1u);
    EXPECT_EQ(printer->Jobs()[1].Pages.at(0)->All(TCanvasCallKind::LineTo).size(), 2u);
    EXPECT_GT(printer->Jobs()[0].Pages.at(0)->All(TCanvasCallKind::LineTo).size(), 10u);
    EXPECT_EQ(w.CurrentFile, cut);
}

} // namespace
