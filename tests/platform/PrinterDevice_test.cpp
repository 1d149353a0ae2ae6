/*
 * Exercises the current printer through the functions that choose, set up and replace it, and
 * through the life of a job from BeginDoc over NewPage to EndDoc. A recording printer shows what a
 * job draws without any output, while the PDF tests write real files into a scratch folder. The
 * printer, its list, the set-up dialog and the source of PDF file names are process-wide and are
 * reset around each test. Tests that rely on the PDF printer are skipped where Qt lists system
 * printers.
 */
#include "platform/PrinterDevice.h"

#include "platform/QtPrinter.h"
#include "platform/RecordingPrinter.h"
#include "support/GuiApp.h"
#include "support/ScratchFolder.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace karvo {
namespace {

// Every test starts from a fresh Qt printer and the real seams, and leaves them so.
class PrinterDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        test::EnsureGuiApp();
        Reset();
    }
    void TearDown() override { Reset(); }
    // An empty function brings back the built-in behaviour of each seam, and a null printer makes
    // the next CurrentPrinter call supply the default one. It also drops lambdas that refer to
    // locals of the finished test.
    static void Reset() {
        SetPdfFileNameSource({});
        SetPrinterSetupDialog({});
        SetPrinterListSource({});
        SetCurrentPrinter(nullptr);
    }
    static bool QtListsPrinters() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
};

TEST_F(PrinterDeviceTest, WithoutASystemPrinterThePdfOutputIsTheOnePrinterAtA4And600Dpi) {
    if (QtListsPrinters()) GTEST_SKIP() << "this machine has a print server";
    EXPECT_EQ(PrinterNames(), std::vector<std::string>{"PDF"});
    TPrinterDevice& printer = CurrentPrinter();
    EXPECT_EQ(printer.Name(), "PDF");
    EXPECT_EQ(printer.DpiX(), 600);
    EXPECT_EQ(printer.DpiY(), 600);
    // A4 is 595 x 842 points; at 600/72 pixels per point that gives 4958.3 and 7016.7, rounded to
    // 4958 and 7017. The printable page is 166 pixels smaller in both directions.
    EXPECT_EQ(printer.SheetWidthPx(), 4958);
    EXPECT_EQ(printer.SheetHeightPx(), 7017);
    EXPECT_EQ(printer.PageWidthPx(), 4792);
    EXPECT_EQ(printer.PageHeightPx(), 6851);
}

TEST_F(PrinterDeviceTest, AnInstalledListReplacesQtsAndAnEmptyOneMeansNoPrinter) {
    // An empty list is an answer of its own here, unlike an empty function, which would bring Qt's
    // list back.
    SetPrinterListSource([] { return std::vector<std::string>{}; });
    EXPECT_TRUE(PrinterNames().empty());
    SetPrinterListSource([] { return std::vector<std::string>{"A", "B"}; });
    EXPECT_EQ(PrinterNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(PrinterDeviceTest, OnlyAConfirmedSetupCountsAndInstallingAPrinterForgetsIt) {
    SetCurrentPrinter(std::make_unique<TRecordingPrinter>());
    int shown = 0;
    bool confirm = false;
    SetPrinterSetupDialog([&](TPrinterDevice& printer, QWidget*) {
        ++shown;
        // The dialog has to receive the installed printer itself, so that what it changes applies
        // to the next job.
        EXPECT_EQ(&printer, &CurrentPrinter());
        return confirm;
    });
    EXPECT_FALSE(RunPrinterSetup(nullptr));
    EXPECT_FALSE(PrinterSetupConfirmed());
    confirm = true;
    EXPECT_TRUE(RunPrinterSetup(nullptr));
    EXPECT_TRUE(PrinterSetupConfirmed());
    // A later cancelled set-up keeps the printer chosen before.
    confirm = false;
    EXPECT_FALSE(RunPrinterSetup(nullptr));
    EXPECT_TRUE(PrinterSetupConfirmed());
    // The dialog is shown on each run, even when a set-up has already been confirmed.
    EXPECT_EQ(shown, 3);

    // The confirmation belongs to the printer it was given for, so a new one starts without it,
    // even one of the same type.
    SetCurrentPrinter(std::make_unique<TRecordingPrinter>());
    EXPECT_FALSE(PrinterSetupConfirmed());
}

TEST_F(PrinterDeviceTest, RecordingPrinterLogsJobsAndPagesAndAFailedBeginDrawsNothing) {
    auto owned = std::make_unique<TRecordingPrinter>();
    // Taken before ownership moves to the device code; the reference stays valid until another
    // printer is installed or Reset runs.
    TRecordingPrinter& printer = *owned;
    SetCurrentPrinter(std::move(owned));
    ASSERT_TRUE(printer.BeginDoc("one"));
    printer.Canvas()->MoveTo(1, 1);
    printer.Canvas()->LineTo(5, 5);
    printer.NewPage();
    // The canvas is fetched again after NewPage because each page records on its own canvas, as
    // the counts of one line per page below confirm.
    printer.Canvas()->LineTo(7, 7);
    printer.EndDoc();
    EXPECT_EQ(printer.Canvas(), nullptr);

    printer.SetBeginFails(true);
    EXPECT_FALSE(printer.BeginDoc("two"));
    EXPECT_EQ(printer.Canvas(), nullptr);
    // After a failed begin these calls must do nothing: the log below still holds one job with two
    // pages.
    printer.NewPage();
    printer.EndDoc();

    ASSERT_EQ(printer.Jobs().size(), 1u);
    const TRecordedJob& job = printer.Jobs()[0];
    EXPECT_EQ(job.Title, "one");
    EXPECT_TRUE(job.Ended);
    ASSERT_EQ(job.Pages.size(), 2u);
    EXPECT_EQ(job.Pages[0]->Count(TCanvasCallKind::LineTo), 1u);
    EXPECT_EQ(job.Pages[1]->Count(TCanvasCallKind::LineTo), 1u);
    EXPECT_EQ(job.Pages[0]->PixelWidth(), 4800);
}

// Adds a scripted answer to the file name question and records the job titles it is asked with.
class PdfJobTest : public PrinterDeviceTest {
protected:
    void SetUp() override {
        PrinterDeviceTest::SetUp();
        if (QtListsPrinters()) GTEST_SKIP() << "this machine has a print server";
        // The target is read when a job asks for it, not here, so each test sets it before
        // BeginDoc. The lambda refers to the fixture; the inherited TearDown removes it before the
        // fixture is destroyed.
        SetPdfFileNameSource([this](std::string_view title) {
            titles.emplace_back(title);
            return target;
        });
    }
    test::ScratchFolder folder;
    std::string target;
    std::vector<std::string> titles;
};

TEST_F(PdfJobTest, AJobIntoAMissingFolderDrawsNothingAndEndsQuietly) {
    target = folder / "missing/out.pdf";
    TPrinterDevice& printer = CurrentPrinter();
    EXPECT_FALSE(printer.BeginDoc("job"));
    EXPECT_EQ(printer.Canvas(), nullptr);
    printer.NewPage();
    printer.EndDoc();
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    // The name was asked for once, by BeginDoc; NewPage and EndDoc after the failure did not ask
    // again.
    EXPECT_EQ(titles, std::vector<std::string>{"job"});
}

TEST_F(PdfJobTest, ACancelledFileQuestionLeavesTheJobEmpty) {
    // An empty name is how the source reports that the user cancelled.
    target.clear();
    TPrinterDevice& printer = CurrentPrinter();
    EXPECT_FALSE(printer.BeginDoc("job"));
    EXPECT_EQ(printer.Canvas(), nullptr);
    printer.EndDoc();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PdfJobTest, AnExistingFileStaysAsItWasUntilTheJobEnds) {
    target = folder / "out.pdf";
    test::WriteBytes(target, "old content");
    TPrinterDevice& printer = CurrentPrinter();
    ASSERT_TRUE(printer.BeginDoc("job"));
    ASSERT_NE(printer.Canvas(), nullptr);
    printer.Canvas()->MoveTo(0, 0);
    printer.Canvas()->LineTo(1000, 1000);
    printer.NewPage();
    // Two pages have been started by now, but the target may change only in EndDoc.
    EXPECT_EQ(test::ReadBytes(target), "old content");
    printer.EndDoc();
    // A PDF file begins with these five characters, so the old content was replaced by a real
    // document.
    EXPECT_EQ(test::ReadBytes(target).substr(0, 5), "%PDF-");
    // The temporary file is gone, and the printer is still the PDF printer for the next job.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_EQ(printer.Name(), "PDF");
    target = folder / "second.pdf";
    ASSERT_TRUE(printer.BeginDoc("again"));
    printer.EndDoc();
    EXPECT_TRUE(std::filesystem::exists(target));
}

} // namespace
} // namespace karvo
