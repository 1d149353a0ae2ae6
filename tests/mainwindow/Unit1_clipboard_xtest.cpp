// The JWW clipboard copy seen from another program on a real X server: a second Qt process reads
// the three formats back byte for byte while this one, their owner, keeps running (without a
// clipboard manager the data goes with its owner).
#include "mainwindow/Unit1.h"

#include "foundation/jwwtype.h"
#include "platform/Clipboard.h"
#include "support/ClipFixture.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QGuiApplication>
#include <QProcess>

using namespace karvo;
using namespace karvo::test;

namespace {

class CrossProcessClipboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run on an X server";
    }
};

TEST_F(CrossProcessClipboardTest, AnotherProgramReadsTheCopyByteForByte) {
    TForm1& w = Start();
    JwwBodyBuilder body(420);
    FixtureBase b;
    body.Count(2).Line(b, 0, 0, 100, 0).Line(b, 0, 10, 100, 10).Count(0);
    const std::string path = DrawingPath("data.1");
    WriteBytes(path, ClipFileBytes(ClipHeadOf(), body.Data()));
    w.OpenDrawingFile(path);
    ASSERT_TRUE(w.CopyToJwwClipboard());

    ScratchFolder out;
    QProcess reader;
    reader.start(KARVO_CLIPBOARD_READER, {QString::fromStdString(out / "format"),
                                          QString::fromStdString(WindowsClipboardMime("DataObject")),
                                          QString::fromStdString(WindowsClipboardMime("Jw_win")),
                                          QString::fromStdString(WindowsClipboardMime("Ole Private Data"))});
    // The owner answers the reader's requests from its event loop meanwhile.
    ASSERT_TRUE(WaitUntil([&] { return reader.state() == QProcess::NotRunning; }, 20000));
    ASSERT_EQ(reader.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(reader.exitCode(), 0);
    for (int n = 0; n < 3; ++n) {
        const std::string file = ClipFolder + "current." + std::to_string(n);
        EXPECT_EQ(ReadBytes(out / ("format." + std::to_string(n))), ReadBytes(file) + '\0') << file;
    }
    EXPECT_EQ(ReadBytes(out / "format.text"), "G\xEF\xBE\x9A") << "G and ﾚ (CP932 DA) in UTF-8";
}

} // namespace
