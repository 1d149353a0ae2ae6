// The main window as the dialogs see it: opening, the open file and status panel 1 through the
// interface the dialogs are handed.
#include "dialogs/MainWindowServices.h"
#include "mainwindow/Unit1.h"

#include "platform/Cp932.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

using ServicesTest = MainWindowTest;

TEST_F(ServicesTest, OpensShowsAndTellsTheOpenFile) {
    TForm1& w = Start();
    TMainWindowServices& services = w;
    EXPECT_EQ(services.CurrentDrawingFile(), "");

    const std::string path = CopyTestData("Test1.jww", "a drawing.jww");
    services.OpenDrawingFile(path);
    EXPECT_EQ(services.CurrentDrawingFile(), path);
    EXPECT_EQ(w.CurrentFile, path);

    // A file that is not a drawing leaves the open one in place.
    const std::string other = DrawingPath("not a drawing.jww");
    WriteTestFile(other, "plain text");
    services.OpenDrawingFile(other);
    EXPECT_EQ(services.CurrentDrawingFile(), path);

    services.ShowStatusMessage("印刷中です"_sjis);
    EXPECT_EQ(w.StatusText(1), "印刷中です"_sjis);
    EXPECT_EQ(w.StatusText(0), "");
}

} // namespace
