// The pick modes: entering them, what each click does with and without a snap, the coordinate
// and distance reports, and the highlight of a snapped element.
#include "mainwindow/Unit1.h"

#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Cp932.h"
#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// A line (0, 50)-(100, 50), a point at (300, 300) and a block of a line (0, 0)-(20, 0) placed at
// (1000, 1000); every group at the stored scale `scale`.
std::string PickBody() {
    // The 600 given here must agree with the header put before this body; PickSymbol passes 600 to
    // its JWS header for the same reason.
    JwwBodyBuilder b(600);
    FixtureBase base;
    // Counts are written by hand and must match what follows: the line, the point and the block
    // make 3, and the definition list further down starts with its own count of 1. Adding an
    // element means raising the count before it.
    b.Count(3).Line(base, 0, 50, 100, 50);
    FixturePoint p;
    p.X = 300;
    p.Y = 300;
    b.Point(p).Block(base, 1000, 1000, 1, 1, 0, 1);
    // The definition carries number 1, the number the block above ends with; that ties the insert
    // to its line. The line's end at (20, 0) then appears at (1020, 1000) in the drawing.
    b.Count(1).Definition(base, 1, 0, 0, "blk", 1).Line(base, 0, 0, 20, 0);
    return b.Data();
}

std::string PickDrawing(double scale) {
    FixtureHeader h;
    h.GroupScale = scale;
    return FixtureHeaderBytes(h) + PickBody();
}

class PickTest : public MainWindowTest {
protected:
    // Opens the drawing and starts the file watch with a long interval, so that a test can see
    // whether a pick leaves the watch running without a tick falling into the pick. The open is
    // checked with EXPECT because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    TForm1& StartWithDrawing(double scale = 1) {
        TForm1& w = Start();
        const std::string path = DrawingPath("pick.jww");
        WriteBytes(path, PickDrawing(scale));
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        w.SetTimer1Interval(15000);
        w.StartTimer1();
        w.PickCircleDrawn = [this](double x, double y) { circles_.emplace_back(x, y); };
        return w;
    }
    // One entry for each call of PickCircleDrawn, in drawing coordinates and in call order. A test
    // with several picks clears it or works with the running total.
    std::vector<std::pair<double, double>> circles_;
};

// One click and its expected outcome. The name becomes part of the gtest name, so it must be
// unique and made of letters and digits. The status is UTF-8 here and is converted to CP932 for
// the comparison, since the window keeps its texts in CP932.
struct ClickCase {
    const char* name;
    int32_t mode;
    bool right;
    bool onEnd; // at the end of the line, else on empty space
    const char* status;
    int32_t modeAfter;
};

class ClickTableTest : public PickTest, public ::testing::WithParamInterface<ClickCase> {};

// The near click lies 0.5 off the line's end (100, 50) on both axes, so a snap has something to
// correct. The far click at (700, 700) is 300 or more away on both axes from the nearest elements,
// (300, 300) and the insert. The status is preset to "before", which shows that a left click in
// mode 2 writes no message.
TEST_P(ClickTableTest, GivesTheStatusAndTheModeAfter) {
    const ClickCase& c = GetParam();
    TForm1& w = StartWithDrawing();
    w.ClickMode = c.mode;
    w.SetStatusText(1, "before");
    const double x = c.onEnd ? 100.5 : 700;
    const double y = c.onEnd ? 50.5 : 700;
    w.PickAtClick(x, y, c.right);
    EXPECT_EQ(w.StatusText(1), Utf8ToCp932(c.status));
    EXPECT_EQ(w.ClickMode, c.modeAfter);
    EXPECT_TRUE(w.Timer1Running());
}

// Modes 2 and 3 stay in force after a click. Modes 10 and 11 hand over to each other, but only
// once a point has been taken: a left click takes the free point, while a right click that finds
// no end keeps the mode, so that the same point can be picked again.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClickTableTest,
    ::testing::Values(
        ClickCase{"OriginLeft", 2, false, false, "before", 2},
        ClickCase{"OriginRightFound", 2, true, true, "端点が見つかりました。", 2},
        ClickCase{"OriginRightMissed", 2, true, false, "端点が見つかりませんでした。", 2},
        ClickCase{"PositionLeft", 3, false, false, "座標計測を行いました。", 3},
        ClickCase{"PositionRightFound", 3, true, true, "座標計測を行いました。", 3},
        ClickCase{"PositionRightMissed", 3, true, false, "端点が見つかりませんでした。", 3},
        ClickCase{"StartLeft", 10, false, false, "マウスにて距離計測終了点を指定して下さい。", 11},
        ClickCase{"StartRightFound", 10, true, true,
                  "端点が見つかりました。マウスにて距離計測終了点を指定して下さい。", 11},
        ClickCase{"StartRightMissed", 10, true, false,
                  "端点が見つかりませんでした。マウスにて距離計測開始点を再度指定して下さい。", 10},
        ClickCase{"EndLeft", 11, false, false, "マウスにて距離計測開始点を指定して下さい。", 10},
        ClickCase{"EndRightFound", 11, true, true,
                  "端点が見つかりました。マウスにて距離計測開始点を指定して下さい。", 10},
        ClickCase{"EndRightMissed", 11, true, false,
                  "端点が見つかりませんでした。マウスにて距離計測終了点を再度指定して下さい。", 11}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(PickTest, TheModeEntriesNeedADrawingButTheOriginResetDoesNot) {
    TForm1& w = Start();
    for (QAction* item : {w.MnuViewElement, w.MnuViewPosOrg, w.MnuViewPos, w.MnuViewDist}) {
        // Triggering a disabled QAction does nothing, so the test first makes sure that the
        // refusal comes from the handler and not from a greyed item.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
        EXPECT_EQ(w.ClickMode, 0);
    }
    // A value other than zero in all four fields makes the reset visible; one drawing coordinate
    // and one real one are then checked.
    w.RelOriginX = w.RelOriginY = w.RelOriginRealX = w.RelOriginRealY = 7;
    w.MnuViewPosOrgIni->trigger();
    EXPECT_EQ(w.RelOriginX, 0);
    EXPECT_EQ(w.RelOriginRealY, 0);
    EXPECT_EQ(w.StatusText(1), "座標原点を初期状態にしました。"_sjis);
}

TEST_F(PickTest, TheModeEntriesSetTheirModesAndAskForAPoint) {
    TForm1& w = StartWithDrawing();
    const std::pair<QAction*, int32_t> items[] = {
        {w.MnuViewPosOrg, 2}, {w.MnuViewPos, 3}, {w.MnuViewDist, 10}};
    for (const auto& [item, mode] : items) {
        item->trigger();
        EXPECT_EQ(w.ClickMode, mode);
    }
    // The loop ends with the distance entry, so this is the text of mode 10.
    EXPECT_EQ(w.StatusText(1), "マウスにて距離計測開始点を指定して下さい。"_sjis);
}

// The stored scale 100 becomes the factor 0.01, and real sizes are drawing sizes divided by it.
// From (0, 0) to (30, 40) the X difference is 30 / 0.01 = 3,000, the distance is 50 on paper and
// 50 / 0.01 = 5,000 real, and the angle is atan(40 / 30) = 53.13 degrees.
TEST_F(PickTest, TheDistanceOfTwoFreePointsUsesTheStartPointsScale) {
    TForm1& w = StartWithDrawing(100); // every layer at 0.01
    w.ClickMode = 10;
    w.PickAtClick(0, 0, false);
    EXPECT_EQ(w.DistStartScale, 0.01);
    w.PickAtClick(30, 40, false);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "距離情報"_sjis);
    EXPECT_EQ(lines[13], "Ｘ差分(換算実寸)：   3,000.00000000mm"_sjis);
    EXPECT_EQ(lines[16], "２点間距離(図寸)：      50.00000000mm"_sjis);
    EXPECT_EQ(lines[17], "　　　(換算実寸)：   5,000.00000000mm"_sjis);
    EXPECT_EQ(lines[18], "傾き角度　　　　：53.130102354156°"_sjis);
}

TEST_F(PickTest, ACoordinateIsMeasuredFromTheRelativeOrigin) {
    TForm1& w = StartWithDrawing();
    // The click in mode 2 moves the origin to (10, 10). The point (13, 14) is therefore reported
    // as 3 and 4, with a length of 5.
    w.ClickMode = 2;
    w.PickAtClick(10, 10, false);
    w.ClickMode = 3;
    w.PickAtClick(13, 14, false);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "座標情報"_sjis);
    EXPECT_EQ(lines[1], "計測相対原点Ｘ(図寸)：      10.00000000mm"_sjis);
    EXPECT_EQ(lines[6], "計測点Ｘ(図寸)：       3.00000000mm"_sjis);
    EXPECT_EQ(lines[11], "長　さ　(図寸)：       5.00000000mm"_sjis);
}

TEST_F(PickTest, AFreePointTakesTheScaleOfTheGroupSelectedInTheLayerTree) {
    TForm1& w = StartWithDrawing();
    // The layer states are indexed with 16 entries to a group, the tree nodes with 17, hence the
    // two different factors for group 2. The drawing itself has scale 1, so the real size 10 / 0.5
    // = 20 can only come from the scale set here.
    GraAttribute->SetLayerStateScale(2 * 16, 1, 0.5);
    w.TreeView1->setCurrentItem(w.LayerTreeNode(2 * 17 + 3)); // layer 3 of group 2
    w.ClickMode = 3;
    w.PickAtClick(10, 0, false);
    EXPECT_EQ(ReportLines()[8], "計測点Ｘ(実寸)：      20.00000000mm"_sjis);
}

TEST_F(PickTest, ASnappedPointIsHighlightedWithoutThePickCircleALineWithItTwice) {
    TForm1& w = StartWithDrawing();
    w.ClickMode = 3;
    w.PickAtClick(300.5, 300.5, true);
    EXPECT_TRUE(circles_.empty());
    EXPECT_EQ(ReportLines()[6], "計測点Ｘ(図寸)：     300.00000000mm"_sjis);

    // Taken after the point's pick, so that the comparison below covers the line's highlight
    // alone. The circle is reported twice at the same place and the picture ends as it began, so
    // nothing of the highlight may remain.
    const QImage before = w.PaintBox1->Image();
    w.PickAtClick(100.5, 50.5, true);
    ASSERT_EQ(circles_.size(), 2u);
    EXPECT_EQ(circles_[0], std::make_pair(100.0, 50.0));
    EXPECT_EQ(circles_[1], circles_[0]);
    EXPECT_EQ(w.PaintBox1->Image(), before);
}

// The click is near the end of the line inside the block. Its own coordinate 20 plus the insert's
// 1000 gives 1,020; a snap that ignored the placement would report 20.
TEST_F(PickTest, ASnapInsideAnInsertGivesThePointWhereTheInsertPlacesIt) {
    TForm1& w = StartWithDrawing();
    w.ClickMode = 3;
    w.PickAtClick(1019.5, 1000.5, true);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[6], "計測点Ｘ(図寸)：   1,020.00000000mm"_sjis);
    EXPECT_EQ(lines[7], "計測点Ｙ(図寸)：   1,000.00000000mm"_sjis);
}

TEST_F(PickTest, TheOriginSurvivesOpeningAnotherDrawing) {
    TForm1& w = StartWithDrawing();
    w.ClickMode = 2;
    w.PickAtClick(5, 6, false);
    // Opens the same path again first, then a different one, so that both a reload and a change of
    // file are covered.
    w.OpenDrawingFile(w.CurrentFile);
    const std::string other = DrawingPath("other.jww");
    WriteBytes(other, PickDrawing(1));
    w.OpenDrawingFile(other);
    EXPECT_EQ(w.RelOriginX, 5);
    EXPECT_EQ(w.RelOriginY, 6);
}

TEST_F(PickTest, AClickPostedDuringAPickIsHandledAfterItsReport) {
    TForm1& w = StartWithDrawing();
    w.ClickMode = 3;
    // The pixel of the drawing point (20, 20). Y is subtracted from ViewTop because the screen
    // counts downwards. Rounding to whole pixels moves the point slightly, so the last check
    // computes its X back from this pixel instead of expecting 20.
    const QPoint at(static_cast<int>(std::lround((20 - ViewLeft) * ViewScale)),
                    static_cast<int>(std::lround((ViewTop - 20) * ViewScale)));
    int reportsSeenByTheClick = -1;
    // Replaces the recorder set by the fixture. A line's highlight calls this twice, and the
    // counter serves as a flag that lets only the first call post the click.
    w.PickCircleDrawn = [&](double, double) {
        if (reportsSeenByTheClick >= 0) return;
        reportsSeenByTheClick = 0;
        // Queued while the highlight holds: it must wait until the pick has written its report.
        const QPointF local(at);
        const QPointF global(w.PaintBox1->mapToGlobal(at));
        // postEvent takes ownership of the events, so they must be on the heap and are not deleted
        // here.
        QCoreApplication::postEvent(w.PaintBox1, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                                 Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(w.PaintBox1, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                                 Qt::LeftButton, Qt::NoButton, {}));
    };
    w.PickAtClick(100.5, 50.5, true);
    // The click is still in the queue at this point, so the report must be the pick's own. It is
    // delivered by the processEvents call that follows.
    EXPECT_EQ(ReportLines()[6], "計測点Ｘ(図寸)：     100.00000000mm"_sjis);
    QCoreApplication::processEvents();
    EXPECT_EQ(ReportLines()[6],
              "計測点Ｘ(図寸)："_sjis + FormatNumber17(ViewLeft + at.x() / ViewScale) + "mm");
}

// ---- The other kinds ----

struct KindFile {
    // The bytes are given as a function, so that a file's content is built when its test runs and
    // not while the parameter table is set up.
    const char* name;
    const char* file;
    std::string (*bytes)();
};

// The drawing's body as a JWS symbol and as a clipboard file, every group at scale 100.
std::string PickSymbol() {
    FixtureJwsHeader h = JwsHeaderOf(600);
    h.Head.GroupScales = FixtureBasePointHead::FilledScales(100);
    return FixtureJwsHeaderBytes(h) + PickBody();
}

std::string PickClip() {
    return ClipFileBytes(ClipHeadOf(0, 0, 100), PickBody());
}

// The watch is not started here, unlike in StartWithDrawing; these tests look only at the snap,
// the report and the highlight.
class FamilyPickTest : public PickTest, public ::testing::WithParamInterface<KindFile> {
protected:
    TForm1& StartWithKind() {
        TForm1& w = Start();
        const std::string path = DrawingPath(GetParam().file);
        WriteBytes(path, GetParam().bytes());
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        w.PickCircleDrawn = [this](double x, double y) { circles_.emplace_back(x, y); };
        return w;
    }
};

// The same body lies in both kinds of file, so the same clicks must give the same numbers. With
// every group at 100, the X of 100 on paper is 100 / 0.01 = 10,000 real.
TEST_P(FamilyPickTest, SnapsToTheEndOfALineAndInsideAnInsertWithTheElementsScale) {
    TForm1& w = StartWithKind();
    w.ClickMode = 3;
    w.PickAtClick(100.5, 50.5, true);
    EXPECT_EQ(w.StatusText(1), "座標計測を行いました。"_sjis);
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[6], "計測点Ｘ(図寸)：     100.00000000mm"_sjis);
    EXPECT_EQ(lines[8], "計測点Ｘ(実寸)：  10,000.00000000mm"_sjis);
    EXPECT_EQ(circles_.size(), 2u);

    w.PickAtClick(1019.5, 1000.5, true);
    lines = ReportLines();
    EXPECT_EQ(lines[6], "計測点Ｘ(図寸)：   1,020.00000000mm"_sjis);

    // Drops the circles of the two line picks, so that the point's pick must leave the list empty.
    circles_.clear();
    w.PickAtClick(300.5, 300.5, true);
    EXPECT_TRUE(circles_.empty());
    EXPECT_EQ(ReportLines()[7], "計測点Ｙ(図寸)：     300.00000000mm"_sjis);

    w.PickAtClick(700, 700, true);
    EXPECT_EQ(w.StatusText(1), "端点が見つかりませんでした。"_sjis);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FamilyPickTest,
                         ::testing::Values(KindFile{"Symbol", "pick.jws", PickSymbol},
                                           KindFile{"Clipboard", "pick.1", PickClip}),
                         [](const ::testing::TestParamInfo<KindFile>& info) {
                             return std::string(info.param.name);
                         });

// A JWC drawing (group 0 at scale 100) and a JWK symbol of scale 100, each holding a line whose end
// lies at (100, 50) in drawing millimetres and a point at (30, 30).
JwcFixture PickJwc() {
    JwcFixture f;
    f.Block2[11] = "4";
    f.Block2[30] = "297";
    // Both coordinate lists below are in drawing millimetres, so group 0 at 100 makes the line's
    // end X = 100 a real size of 10,000.
    f.GroupScales[0] = 100;
    f.Lines.push_back({0, 50, 100, 50});
    f.Points.push_back({30, 30});
    return f;
}

TEST_F(PickTest, AJwcOrJwkSnapGivesTheDrawingPointAndItsRealSize) {
    TForm1& w = Start();
    w.PickCircleDrawn = [this](double x, double y) { circles_.emplace_back(x, y); };
    const std::string jwc = DrawingPath("pick.jwc");
    PickJwc().WriteTo(jwc);
    // The symbol stores real sizes: 10000 / 100 and 5000 / 100 give the same end (100, 50) as the
    // JWC drawing, and 3000 / 100 gives the point at 30. That is why one set of expectations
    // serves both files.
    JwkFixture s;
    s.Scale = "100";
    s.Lines.push_back({0, 5000, 10000, 5000});
    s.Points.push_back({3000, 3000});
    const std::string jwk = DrawingPath("pick.jwk");
    s.WriteTo(jwk);
    for (const std::string& path : {jwc, jwk}) {
        SCOPED_TRACE(path);
        circles_.clear();
        w.OpenDrawingFile(path);
        ASSERT_EQ(w.CurrentFile, path);
        w.ClickMode = 3;
        w.PickAtClick(100.5, 50.5, true);
        std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[6], "計測点Ｘ(図寸)：     100.00000000mm"_sjis);
        EXPECT_EQ(lines[8], "計測点Ｘ(実寸)：  10,000.00000000mm"_sjis);
        EXPECT_EQ(circles_.size(), 2u);
        circles_.clear();
        w.PickAtClick(30.5, 30.5, true);
        EXPECT_TRUE(circles_.empty());
        EXPECT_EQ(ReportLines()[9], "計測点Ｙ(実寸)：   3,000.00000000mm"_sjis);
        w.PickAtClick(500, 500, true);
        EXPECT_EQ(w.StatusText(1), "端点が見つかりませんでした。"_sjis);
    }
}

} // namespace
