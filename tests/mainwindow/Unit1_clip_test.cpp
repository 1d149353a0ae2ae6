// The ".1" clipboard kind in the main window: opening from the command line and alone, the refusal
// of a file that fails the layout test, the block tree and its clicks, the layer label, and reloads.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/TreeNodeRules.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/ClipFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QTest>
#include <QTreeView>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// File ages are counted in nanoseconds, so the base time is 1650000000 seconds on that scale and
// adding kSecond moves an age by exactly one second.
constexpr int64_t kSecond = 1000000000LL;
constexpr int64_t kBaseTime = 1650000000LL * kSecond;

// `lines` lines on group 1 and one insert of a definition holding a line.
std::string ClipBytes(int lines, int32_t version = 420, double groupScale = 1) {
    JwwBodyBuilder body(version);
    FixtureBase b;
    b.LayerGroup = 1;
    // The count covers the insert as well as the lines: three lines give 4. A count that disagrees
    // with what follows would shift the reading of the rest.
    body.Count(static_cast<uint32_t>(lines + 1));
    for (int i = 0; i < lines; ++i)
        body.Line(b, 0, i * 10, 100, i * 10);
    // The 7 ties this insert to the definition numbered 7 in the next list. The two numbers must
    // stay equal, or the insert has no "door" to name.
    body.Block(b, 50, 50, 1, 1, 0, 7);
    body.Count(1).Definition(b, 7, 0, 0, "door", 1).Line(b, 0, 0, 20, 20);
    // The base point (-10, -10) lies outside all the line coordinates, which lets a test tell its
    // effect apart. A groupScale of 0 makes a file that is refused.
    return ClipFileBytes(ClipHeadOf(-10, -10, groupScale), body.Data());
}

class ClipWindowTest : public MainWindowTest {
protected:
    // The expected arrays in the tests depend on this order of the menu items.
    std::array<bool, 7> FileItemStates() {
        TForm1& w = Window();
        return {w.CommandState(w.MnuFileSaveSame),  w.CommandState(w.MnuFileSaveV420),
                w.CommandState(w.MnuFileSaveRpath), w.CommandState(w.MnuFileSaveQDX),
                w.CommandState(w.MnuFileQDXtoJWW),  w.CommandState(w.MnuFileJWCtoJWW),
                w.CommandState(w.MnuFileJWCtoJWS)};
    }
    // The age is set after the write, because writing stamps the file with the current time. The
    // check is an EXPECT, since a fatal assertion cannot be used in a function that returns a
    // value.
    std::string Write(const std::string& name, const std::string& bytes, int64_t age = kBaseTime) {
        const std::string path = DrawingPath(name);
        WriteTestFile(path, bytes);
        EXPECT_TRUE(SetFileAge(path, age));
        return path;
    }
};

} // namespace

TEST_F(ClipWindowTest, AClipboardFileFromTheCommandLineIsShownWithItsVersion) {
    const std::string path = Write("data.1", ClipBytes(3, 351));
    TForm1& w = StartBeforeEvents({path});
    // The file is opened only once events run, so a recorded age above zero serves as the sign
    // that loading is done.
    ASSERT_TRUE(WaitUntil([&] { return w.CurrentFileAge > 0; }, 5000));
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.Caption(), "KARVO - " + path + " (V351)");
    // Only MnuFileSaveSame and MnuFileSaveV420 are enabled for this file.
    EXPECT_EQ(FileItemStates(), (std::array<bool, 7>{true, true, false, false, false, false, false}));
    EXPECT_EQ(w.JcfDoc->LineCount, 3);
    EXPECT_EQ(w.TreeView2->model()->rowCount(), 1) << "the block tree shows the insert";
    EXPECT_GT(PaintedPixels(), 100);
    // The lines start at x = 0 and the insert stands at 50, so -10 can only come from the base
    // point.
    EXPECT_EQ(DrawingExtents.MinX, -10) << "the base point lies inside the extents";
    EXPECT_EQ(CurrentFilePath, "") << "a clipboard file names no drawing folder";
    EXPECT_TRUE(notices_.empty());
}

TEST_F(ClipWindowTest, AFileThatFailsTheLayoutTestChangesNothing) {
    TForm1& w = Start();
    const std::string good = Write("good.1", ClipBytes(2));
    ASSERT_TRUE(w.OpenJwwClipFile(good));
    w.CurrentFile = good; // the clipboard command records the file itself
    const std::string caption = w.Caption();
    // copy() takes its own pixels, so later painting into BackBuffer cannot alter the reference
    // picture.
    const QImage picture = w.BackBuffer.copy();

    // Five lines against the two of the good file: a refused file that still got into the document
    // would show in LineCount.
    const std::string zeroScale = Write("zero.1", ClipBytes(5, 420, 0));
    for (const std::string& path : {zeroScale, DrawingPath("missing.1")}) {
        EXPECT_FALSE(w.OpenJwwClipFile(path));
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, good);
        EXPECT_EQ(w.Caption(), caption);
        EXPECT_EQ(w.JcfDoc->LineCount, 2);
        EXPECT_EQ(w.BackBuffer, picture);
    }
    EXPECT_TRUE(notices_.empty());
}

TEST_F(ClipWindowTest, ADamagedFileShowsTheNoticeAndWhatWasRead) {
    TForm1& w = Start();
    const std::string bytes = ClipBytes(4);
    // The cut falls behind the four lines, so they are all read before the data ends early. Unlike
    // a refused file, this one becomes the current file.
    const std::string path = Write("cut.1", bytes.substr(0, bytes.size() - 30));
    w.OpenDrawingFile(path);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"_sjis);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.JcfDoc->LineCount, 4);
    EXPECT_GT(PaintedPixels(), 100);
}

TEST_F(ClipWindowTest, ARewrittenFileIsReloadedAndTheLayerLabelRestoresItsLayers) {
    TForm1& w = Start();
    const std::string path = Write("watched.1", ClipBytes(2));
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.JcfDoc->LineCount, 2);
    // The age must differ from the recorded one, as the timer pass notices the rewrite by it.
    // Calling the pass directly avoids waiting for the poll interval.
    Write("watched.1", ClipBytes(6), kBaseTime + kSecond);
    w.Timer1Timer();
    EXPECT_EQ(w.JcfDoc->LineCount, 6);
    EXPECT_EQ(w.CurrentFileAge, kBaseTime + kSecond);

    // Index 16 is the first layer of group 1, where the fixture puts its lines.
    GraAttribute->SetLayerState(16, 3);
    w.Label2DblClick();
    EXPECT_EQ(GraAttribute->GetLayerState(16), 1) << "every layer of a clipboard file is shown";
}

TEST_F(ClipWindowTest, ABlockTreeClickNamesTheInsert) {
    TForm1& w = Start();
    w.OpenDrawingFile(Write("blocks.1", ClipBytes(1)));
    ASSERT_EQ(w.TreeView2->model()->rowCount(), 1);
    const QModelIndex node = w.TreeView2->model()->index(0, 0);
    // visualRect gives usable coordinates only for a row that is in view, so the scroll comes
    // first.
    w.TreeView2->scrollTo(node);
    // An item view receives its mouse events through the viewport, and visualRect is in viewport
    // coordinates too.
    QTest::mouseClick(w.TreeView2->viewport(), Qt::LeftButton, {}, w.TreeView2->visualRect(node).center());
    EXPECT_EQ(w.StatusText(1), BlockInsertText(0, "door", 50, 50));
}
