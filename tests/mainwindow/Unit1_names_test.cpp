// Drawings, folders and work folders whose names Shift-JIS cannot hold: each opens from the command
// line and through the open routine, reloads after a change on disk, shows its real name, and its
// folder goes into the settings file and comes back unchanged.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/FileNameCases.h"
#include "support/GzipFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr int64_t kBaseTime = 1650000000LL * 1000000000LL;

// A version-700 drawing of `lines` lines and one bound image.
std::string DrawingBytes(int lines) {
    FixtureHeader h;
    h.Version = 700;
    JwwBodyBuilder body(700);
    body.Count(static_cast<uint32_t>(lines));
    for (int i = 0; i < lines; ++i)
        body.Line(FixtureBase{}, 0, i, 100, i);
    body.Count(0);
    body.ImageCount(1).Image("plan.bmp.gz", MakeGzipMember("picture", "plan.bmp"));
    return FixtureHeaderBytes(h) + body.Data();
}

QString Shown(const std::string& fsBytes) {
    return QString::fromUtf8(fsBytes.data(), static_cast<qsizetype>(fsBytes.size()));
}

class NamesTest : public MainWindowTest, public testing::WithParamInterface<FileNameCase> {
protected:
    // A folder of the case's name holding a drawing of the same name; returns the drawing's bytes path.
    std::string WriteNamedDrawing(int lines, int64_t age) {
        const std::string folder = DrawingPath(GetParam().name);
        std::filesystem::create_directories(folder);
        const std::string fsPath = folder + "/" + GetParam().name + ".jww";
        WriteBytes(fsPath, DrawingBytes(lines));
        EXPECT_TRUE(SetFileAge(FromFsPath(fsPath), age));
        return fsPath;
    }
};

TEST_P(NamesTest, FromTheCommandLineOpensReloadsAndShowsTheRealName) {
    const std::string fsPath = WriteNamedDrawing(2, kBaseTime);
    TForm1& w = StartBeforeEvents({fsPath});
    w.Timer1Timer();
    ASSERT_EQ(ToFsPath(w.CurrentFile), fsPath);
    EXPECT_EQ(w.JwwDoc->LineCount, 2);
    EXPECT_EQ(w.windowTitle(), "KARVO - " + Shown(fsPath) + " (V700)");
    EXPECT_EQ(ReadBytes(ToFsPath(TempFolder + "plan.bmp")), "picture");

    WriteNamedDrawing(5, kBaseTime + 1);
    w.Timer1Timer();
    EXPECT_EQ(w.JwwDoc->LineCount, 5);
    EXPECT_EQ(w.CurrentFileAge, kBaseTime + 1);
    EXPECT_TRUE(notices_.empty());
}

TEST_P(NamesTest, TheOpenRoutineTakesTheNameAndTheSettingsKeepItsFolder) {
    const std::string fsPath = WriteNamedDrawing(3, kBaseTime);
    TForm1& w = Start();
    w.OpenDrawingFile(FromFsPath(fsPath));
    EXPECT_EQ(w.JwwDoc->LineCount, 3);
    EXPECT_EQ(w.windowTitle(), "KARVO - " + Shown(fsPath) + " (V700)");
    // The drawing's folder is the one the next start offers, through the settings file.
    const std::string folder = w.Settings.DrawingFolder;
    EXPECT_EQ(ToFsPath(folder), DrawingPath(GetParam().name) + "/");
    ASSERT_TRUE(Close());
    TForm1& again = Start();
    EXPECT_EQ(again.Settings.DrawingFolder, folder);
}

TEST_P(NamesTest, FileOpenTakesTheFileChosenInTheDialog) {
    // Qt's dialog knows names only as UTF-8 texts: one that is not UTF-8 it cannot even accept.
    // A typed name with a double quote it takes for a list of quoted names.
    const std::string& name = GetParam().name;
    if (Shown(name).toStdString() != name || name.find('"') != std::string::npos)
        GTEST_SKIP() << "a name Qt's dialog cannot take";
    const std::string fsPath = WriteNamedDrawing(4, kBaseTime);
    TForm1& w = Start();
    // The user picks the file in the folder the dialog shows.
    QTimer::singleShot(0, w.OpenDialog1, [&] {
        w.OpenDialog1->setDirectory(Shown(DrawingPath(GetParam().name)));
        w.OpenDialog1->selectFile(Shown(GetParam().name + ".jww"));
        QMetaObject::invokeMethod(w.OpenDialog1, "accept");
    });
    QTimer::singleShot(3000, w.OpenDialog1, [&] { w.OpenDialog1->reject(); });
    w.MnuFileOpenClick();
    ASSERT_EQ(ToFsPath(w.CurrentFile), fsPath);
    EXPECT_EQ(w.JwwDoc->LineCount, 4);
}

TEST_P(NamesTest, AWorkFolderOfThatNameHoldsTheSettingsAndTheImages) {
    const std::string home = DrawingPath(GetParam().name + "-home/");
    setenv("KARVO_HOME", home.c_str(), 1);
    const std::string fsPath = WriteNamedDrawing(1, kBaseTime);
    TForm1& w = Start();
    EXPECT_EQ(ToFsPath(ProgramFolder), home);
    w.OpenDrawingFile(FromFsPath(fsPath));
    EXPECT_EQ(ToFsPath(TempFolder).rfind(home + "TEMP/", 0), 0u);
    EXPECT_EQ(ReadBytes(ToFsPath(TempFolder + "plan.bmp")), "picture");
    ASSERT_TRUE(Close());
    EXPECT_TRUE(std::filesystem::is_regular_file(home + "karvo.ini"));
    EXPECT_FALSE(std::filesystem::exists(home + "TEMP"));
}

INSTANTIATE_TEST_SUITE_P(Table, NamesTest, testing::ValuesIn(FileNameCases()),
                         [](const auto& info) { return info.param.label; });

} // namespace
