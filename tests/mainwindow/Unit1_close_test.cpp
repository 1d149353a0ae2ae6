// Closing the main window: the settings file written back whole, the work files of the run
// removed, the memo and the settings kept, and the close refused while a pass is running.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/Files.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QCoreApplication>

#include <filesystem>
#include <sstream>

using namespace karvo;
using namespace karvo::test;

namespace {

class CloseTest : public MainWindowTest {
protected:
    std::string Settings() { return ReadBytes(Home() + "karvo.ini"); }
};

TEST_F(CloseTest, TheSettingsFileIsWrittenBackAsItWasRead) {
    const std::string golden = ReadBytes(std::string(KARVO_TEST_DATA) + "/settings-close.ini");
    ASSERT_FALSE(golden.empty());
    WriteBytes(Home() + "karvo.ini", golden);
    TForm1& w = Start();
    EXPECT_EQ(w.width(), 900);
    EXPECT_EQ(w.Panel2->width(), 150);
    EXPECT_EQ(w.Settings.PollInterval, 20000);
    ASSERT_TRUE(Close());
    // Line by line, so that a difference names its key.
    const std::string written = Settings();
    std::istringstream expected(golden), actual(written);
    std::string want, got;
    while (std::getline(expected, want)) {
        ASSERT_TRUE(std::getline(actual, got)) << "missing " << want;
        ASSERT_EQ(got, want);
    }
    EXPECT_FALSE(std::getline(actual, got)) << "extra " << got;
    EXPECT_EQ(written.size(), golden.size());
}

TEST_F(CloseTest, WithoutASettingsFileTheDefaultsAndTheWindowPlacesAreWritten) {
    TForm1& w = Start();
    // The place is the window's own area, without the frame.
    w.setGeometry(30, 40, 800, 600);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Close());
    const std::string text = Settings();
    EXPECT_TRUE(text.starts_with("[Form]\r\nF01_X=30\r\nF01_Y=40\r\nF01_W=800\r\nF01_H=600\r\nF01P2W="));
    EXPECT_NE(text.find("\r\n[File]\r\nZUMEN=\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("REN2=0\r\n"));
}

TEST_F(CloseTest, TheWorkFilesGoWhileTheMemoAndTheSettingsStay) {
    const char* workFiles[] = {"tempo.txt", "$IMGTEMP.BMP"};
    for (const char* name : workFiles)
        WriteBytes(Home() + name, "x");
    WriteBytes(Home() + "memo.txt", "the user's memo");
    Start();
    const std::string own = TempFolder;
    ASSERT_TRUE(DirectoryExists(own));
    ASSERT_EQ(ClipFolder, own + "clip/");
    ASSERT_TRUE(DirectoryExists(ClipFolder));
    // The exchange files of this run lie in its own folder and go with it.
    const char* clipFiles[] = {"tmp.bmp", "current.0", "current.1", "current.2"};
    for (const char* name : clipFiles)
        WriteBytes(ClipFolder + name, "x");
    ASSERT_TRUE(Close());
    for (const char* name : workFiles)
        EXPECT_FALSE(PathExists(Home() + name)) << name;
    EXPECT_TRUE(ClipFolder.empty());
    EXPECT_EQ(ReadBytes(Home() + "memo.txt"), "the user's memo");
    EXPECT_TRUE(FileExists(Home() + "karvo.ini"));
    EXPECT_FALSE(PathExists(own));
    EXPECT_FALSE(PathExists(Home() + "TEMP"));
    EXPECT_TRUE(TempFolder.empty());
}

TEST_F(CloseTest, TempStaysWhenSomethingElseIsInIt) {
    Start();
    const std::string own = TempFolder;
    WriteBytes(Home() + "TEMP/left.txt", "someone else's");
    // The images unpacked from the open drawing go with this program's folder.
    WriteBytes(TempFolder + "image.bmp", "unpacked");
    ASSERT_TRUE(Close());
    EXPECT_FALSE(PathExists(own));
    EXPECT_TRUE(FileExists(Home() + "TEMP/left.txt"));
}

TEST_F(CloseTest, TheCloseIsRefusedWhileAPassIsRunning) {
    TForm1& w = Start();
    DrawBusy = 1;
    EXPECT_FALSE(Close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(PathExists(Home() + "karvo.ini"));
    EXPECT_TRUE(GraAttribute != nullptr);
    DrawBusy = 0;
    EXPECT_TRUE(Close());
    EXPECT_TRUE(FileExists(Home() + "karvo.ini"));
}

TEST_F(CloseTest, TheImagesOfAQdxDrawingGoButAnImageOfTheUsersStays) {
    TForm1& w = Start();
    FixtureHeader h;
    h.Magic = "QdxDATA.";
    JwwBodyBuilder body(600);
    body.Count(0).Count(0).ImageCount(1).Image("site.png", "png bytes");
    ByteWriter lock;
    lock.I32(0).CString("");
    const std::string qdx = DrawingPath("site.qdx");
    WriteTestFile(qdx, FixtureHeaderBytes(h) + lock.Data() + body.Data());
    w.OpenDrawingFile(qdx);
    const std::string extracted = QdxImageFolder + "site.png";
    ASSERT_TRUE(FileExists(extracted));
    // An image of the user's, listed by a save of the drawing with its own folder.
    const std::string users = DrawingPath("mine.png");
    WriteBytes(users, "mine");
    ImageNameMap.push_back({users, "mine.png"});
    ImageNameCount = static_cast<int32_t>(ImageNameMap.size());
    ASSERT_TRUE(Close());
    EXPECT_FALSE(PathExists(extracted));
    EXPECT_EQ(ReadBytes(users), "mine");
    EXPECT_EQ(ImageNameCount, 0);
}

TEST_F(CloseTest, ABlackBackgroundTakenFromADrawingIsStoredAtClose) {
    // A header whose pen table is all zeros: the background entry is black.
    TForm1& w = Start();
    JwwBodyBuilder body(600);
    body.Count(0).Count(0);
    const std::string path = DrawingPath("dark.jww");
    WriteTestFile(path, FixtureHeaderBytes(FixtureHeader{}) + body.Data());
    w.OpenDrawingFile(path);
    EXPECT_EQ(w.Settings.BackgroundMode, 1);
    EXPECT_EQ(GraAttribute->GetBackMode(), 1);
    ASSERT_TRUE(Close());
    EXPECT_NE(Settings().find("\r\nCOLBK=1\r\n"), std::string::npos);
}

TEST(FileSizeAndTime, AnExistingFileGivesItsSizeAndLocalTimeAMissingOneNothing) {
    ScratchFolder folder;
    const std::string path = folder / "a.bin";
    WriteBytes(path, "12345");
    int64_t size = -1;
    std::string stamp = "x";
    TForm1::GetFileSizeAndTime(path, size, stamp);
    EXPECT_EQ(size, 5);
    ASSERT_EQ(stamp.size(), 19u);
    EXPECT_EQ(stamp[4], '/');
    EXPECT_EQ(stamp[10], ' ');
    EXPECT_EQ(stamp[13], ':');
    TForm1::GetFileSizeAndTime(folder / "missing", size, stamp);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(stamp, "");
}

} // namespace
