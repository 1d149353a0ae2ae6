// Starting the main window: with no drawing, with a drawing named on the command line, and with
// arguments that name no drawing.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/WallClock.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QTreeWidget>

#include <cmath>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Adds nothing to MainWindowTest except a suite name. Start() returns a window that has settled,
// while StartBeforeEvents() returns one whose first timer tick is still to come.
class StartTest : public MainWindowTest {};

// The order is part of the contract: the command-line test pairs this list by index with an array
// of expected states, so reordering one means reordering the other.
std::vector<QAction*> SevenFileItems(const TForm1& w) {
    return {w.MnuFileSaveSame, w.MnuFileSaveV420, w.MnuFileSaveRpath, w.MnuFileSaveQDX,
            w.MnuFileQDXtoJWW, w.MnuFileJWCtoJWW, w.MnuFileJWCtoJWS};
}

TEST_F(StartTest, WithoutADrawingTheLayerTreeShowsTheBareGroupsAndLayers) {
    const auto moment = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    // The clock is fixed only around the start, so FileDate can be compared for equality instead
    // of within a tolerance.
    SetWallClockFixed(moment);
    TForm1& w = Start();
    SetWallClockSource({});

    EXPECT_EQ(w.Caption(), "KARVO");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("KARVO"));
    EXPECT_TRUE(w.CurrentFile.empty());
    EXPECT_EQ(w.CurrentFileAge, 0);
    EXPECT_FALSE(w.Timer1Running());
    EXPECT_EQ(w.StatusText(0), "");
    EXPECT_EQ(w.StatusText(1), "");
    EXPECT_EQ(FileDate, moment);

    // The counts are asserted, not just expected, because topLevelItem() and child() return null
    // out of range and the loops dereference them.
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 16);
    const char* hex = "0123456789ABCDEF";
    for (int g = 0; g < 16; ++g) {
        const QTreeWidgetItem* group = w.TreeView1->topLevelItem(g);
        EXPECT_EQ(group->text(0), QStringLiteral("[%1]").arg(QChar(hex[g])));
        EXPECT_EQ(TForm1::LayerNodeState(group), 0);
        ASSERT_EQ(group->childCount(), 16);
        for (int l = 0; l < 16; ++l) {
            EXPECT_EQ(group->child(l)->text(0), QStringLiteral("(%1)").arg(QChar(hex[l])));
            EXPECT_EQ(TForm1::LayerNodeState(group->child(l)), 1);
            // Nodes are numbered depth first, with 17 numbers to a group: the group itself and
            // then its 16 layers. Layer 3 of group 2 is 17 * 2 + 1 + 3 = 38.
            EXPECT_EQ(w.LayerTreeNode(17 * g + 1 + l), group->child(l));
        }
    }
    EXPECT_EQ(w.TreeView2->model()->rowCount(), 0);
    for (QAction* item : SevenFileItems(w)) {
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_FALSE(w.CommandState(item));
    }
    EXPECT_TRUE(w.MnuFileOpen->isEnabled());
    // The items are present with their captions and shortcuts; the picture copies, the zoom and the
    // jump items are offered without a drawing (they ask for one).
    EXPECT_TRUE(w.MnuEditCopy2->isEnabled());
    EXPECT_TRUE(w.MnuViewBai[0]->isEnabled());
    EXPECT_TRUE(w.MnuViewMJ[7]->isEnabled());
    EXPECT_EQ(w.MnuViewBai[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w.MnuViewMJ[7]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    EXPECT_EQ(QStringToCp932(w.MnuViewMJ[0]->text()), "マークジャンプ１　(&1)"_sjis);
    EXPECT_EQ(QStringToCp932(w.MnuFileJWCtoJWW->text()), "JWC/JWK→JWW/JWS変換(&J)..."_sjis);
}

TEST_F(StartTest, TheWorkFolderHoldsThisProgramsOwnTemporaryFolder) {
    Start();
    EXPECT_EQ(ProgramFolder, Home());
    ASSERT_FALSE(TempFolder.empty());
    EXPECT_TRUE(TempFolder.starts_with(Home() + "TEMP/"));
    EXPECT_TRUE(DirectoryExists(TempFolder));
    EXPECT_EQ(QdxImageFolder, TempFolder + "qdx/");
    EXPECT_TRUE(DirectoryExists(QdxImageFolder));
    EXPECT_EQ(ViewScale, 1.0);
    // At scale 1 the view is centred on the origin with y pointing up: a view 800 wide and 600
    // high has its left edge at -400 and its top at 300.
    EXPECT_EQ(ViewLeft, -ViewWidth / 2.0);
    EXPECT_EQ(ViewTop, ViewHeight / 2.0);
}

TEST_F(StartTest, ADrawingOnTheCommandLineOpensAtTheFirstTickFittedAndDrawn) {
    const std::string path = CopyTestData("Test1.jww", "test1.jww");
    TForm1& w = StartBeforeEvents({path});
    EXPECT_EQ(w.CurrentFile, path);
    // CurrentFileAge has three states: 0 is no drawing, -1 is a drawing named but not opened yet,
    // and a positive value is the age of the opened file.
    EXPECT_EQ(w.CurrentFileAge, -1);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(w.Timer1Interval(), 300);

    // The drawing is opened by the 300 ms timer, so events must run until the age turns positive.
    // Everything after this reads the opened drawing, hence the assertion.
    ASSERT_TRUE(WaitUntil([&] { return w.CurrentFileAge > 0; }, 5000));
    EXPECT_EQ(w.CurrentFileAge, FileAge(path));
    EXPECT_EQ(w.Caption(), "KARVO - " + path + " (V600)");
    EXPECT_EQ(w.Settings.DrawingFolder, DrawingPath(""));
    EXPECT_EQ(w.StatusText(1), "");
    // The same timer keeps running after the opening, only at the longer interval.
    EXPECT_EQ(w.Timer1Interval(), 15000);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(FileDate, FileTimeToTimePoint(w.CurrentFileAge));

    // Fitted: 90 % of the tighter direction, centred on the extents.
    const TExtents e = DrawingExtents;
    // A view of 1000 by 500 on extents of 100 by 100 gives 9 across and 4.5 down; the smaller one,
    // 4.5, lets both directions fit.
    const double expected =
        std::min(0.9 * ViewWidth / (e.MaxX - e.MinX), 0.9 * ViewHeight / (e.MaxY - e.MinY));
    EXPECT_NEAR(ViewScale, expected, expected * 1e-12);
    EXPECT_EQ(ViewWidth, w.PaintBox1->width());
    EXPECT_NEAR((ViewLeft + ViewRight) / 2, (e.MinX + e.MaxX) / 2, 1e-9);
    EXPECT_NEAR((ViewBottom + ViewTop) / 2, (e.MinY + e.MaxY) / 2, 1e-9);
    EXPECT_NEAR(ViewRight - ViewLeft, ViewWidth / ViewScale, 1e-9);

    EXPECT_GT(PaintedPixels(), 1000);
    EXPECT_EQ(w.BackBuffer, w.PaintBox1->Image());

    // Indexes follow SevenFileItems: the two false entries are MnuFileQDXtoJWW and
    // MnuFileJWCtoJWW, which stay off for a JWW drawing.
    const std::array<bool, 7> jww{true, true, true, true, false, false, true};
    const auto items = SevenFileItems(w);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(w.CommandState(items[i]), jww[i]) << items[i]->objectName().toStdString();
}

TEST_F(StartTest, ArgumentsThatNameNoDrawingAreIgnored) {
    const std::string text = DrawingPath("notes.txt");
    // The bytes begin like a drawing, yet the file is ignored, so matching content under another
    // extension is not enough.
    WriteBytes(text, "JwwData.");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{text}, {DrawingPath("missing.jww")}, {""}}) {
        TForm1& w = Start(arguments);
        EXPECT_TRUE(w.CurrentFile.empty());
        EXPECT_EQ(w.CurrentFileAge, 0);
        EXPECT_FALSE(w.Timer1Running());
        EXPECT_EQ(w.Caption(), "KARVO");
        EXPECT_TRUE(notices_.empty());
        // The status panel says why, unless nothing was named.
        EXPECT_EQ(w.StatusText(1).empty(), arguments.front().empty());
        // Each round starts a new window, so the previous one has to be closed first.
        ASSERT_TRUE(Close());
    }
}

TEST_F(StartTest, ACommandLineDrawingThatFailsItsSignatureLeavesNoDrawing) {
    // The upper-case extension still counts as a drawing, as the pending age of -1 below confirms;
    // only the contents are wrong.
    const std::string path = DrawingPath("fake.JWW");
    WriteBytes(path, "NotAJww.and more");
    TForm1& w = StartBeforeEvents({path});
    ASSERT_EQ(w.CurrentFileAge, -1);
    // The tick is called directly, so the failed opening happens here without waiting for the
    // interval. It must put the name, the age and the caption back to the state without a drawing.
    w.Timer1Timer();
    EXPECT_TRUE(w.CurrentFile.empty());
    EXPECT_EQ(w.CurrentFileAge, 0);
    EXPECT_EQ(w.Caption(), "KARVO");
    EXPECT_TRUE(notices_.empty());
}

} // namespace
