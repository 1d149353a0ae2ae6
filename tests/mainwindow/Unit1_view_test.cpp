// The view of the main window driven as a user drives it: the zoom and jump menus, the keys, the
// wheel and the mouse gestures on the paint box, with the view windows they must give.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

class ViewTest : public MainWindowTest {
protected:
    // A drawing of one line from (0, 0) to (400, 300) on paper `paper`, its jump views at
    // magnification `jump`.
    TForm1& StartWithDrawing(int32_t paper = 3, double jump = 2.0) {
        TForm1& w = Start();
        FixtureHeader h;
        h.PaperSize = paper;
        h.JumpMagnification = jump;
        JwwBodyBuilder body(600);
        body.Count(1).Line(FixtureBase{}, 0, 0, 400, 300).Count(0);
        const std::string path = DrawingPath("view.jww");
        WriteTestFile(path, FixtureHeaderBytes(h) + body.Data());
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        return w;
    }
    int32_t Width() { return Window().PaintBox1->width(); }
    int32_t Height() { return Window().PaintBox1->height(); }
    double WorldXOf(int x) { return ViewLeft + x / ViewScale; }
    double WorldYOf(int y) { return ViewTop - y / ViewScale; }

    void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(Window().PaintBox1, button, {}, at); }
    void Release(Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(Window().PaintBox1, button, {}, at);
    }
    void Move(QPoint at) { QTest::mouseMove(Window().PaintBox1, at); }
    // Both buttons down at `from`, the pointer to `to`, the first button up there.
    void DragBox(QPoint from, QPoint to) {
        Press(Qt::LeftButton, from);
        Press(Qt::RightButton, from);
        Move(to);
        Release(Qt::LeftButton, to);
        Release(Qt::RightButton, to);
    }
    // One wheel event of `delta` eighths of a degree at `at` in `target`'s pixels.
    void Wheel(QWidget* target, QPoint at, int delta) {
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(ViewTest, TheZoomMenuFitsTimesItsFactorAndTheFactorStaysForLaterFits) {
    TForm1& w = StartWithDrawing();
    const double factors[] = {1, 2, 3, 4, 5, 10, 20, 50, 100};
    for (int n = 1; n <= 9; ++n) {
        w.MnuViewBai[static_cast<size_t>(n - 1)]->trigger();
        EXPECT_EQ(w.ZoomFactor, factors[n - 1]);
        ExpectWindow(FitWindow(DrawingExtents, factors[n - 1], Width(), Height()), "zoom item");
    }
    // The shortcut F3; the factor holds for the fit after opening.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(w.ZoomFactor, 3);
    w.OpenDrawingFile(w.CurrentFile);
    ExpectWindow(FitWindow(DrawingExtents, 3, Width(), Height()), "after opening");
    // Home fits at factor 1.
    QTest::keyClick(w.TreeView1, Qt::Key_Home);
    EXPECT_EQ(w.ZoomFactor, 1);
    ExpectWindow(FitWindow(DrawingExtents, 1, Width(), Height()), "Home");
}

TEST_F(ViewTest, PageUpAndDownZoomAboutThePaintBoxCentreWhicheverControlHasTheFocus) {
    TForm1& w = StartWithDrawing();
    w.TreeView1->setFocus();
    const int cx = Width() / 2, cy = Height() / 2;
    const double wx = WorldXOf(cx), wy = WorldYOf(cy), scale = ViewScale;
    QTest::keyClick(w.TreeView1, Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(ViewScale, 2 * scale);
    EXPECT_NEAR(WorldXOf(cx), wx, 1e-9);
    EXPECT_NEAR(WorldYOf(cy), wy, 1e-9);
    QTest::keyClick(w.TreeView1, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(ViewScale, scale);
    // Reversed, Page Up halves.
    w.Settings.WheelReverse = 1;
    QTest::keyClick(w.TreeView1, Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(ViewScale, scale / 2);
    EXPECT_NEAR(WorldXOf(cx), wx, 1e-9);
}

TEST_F(ViewTest, ArrowKeysPanByHalfTheWindowOrATenthWithShiftAndLeaveTheTreeAlone) {
    TForm1& w = StartWithDrawing();
    w.TreeView1->setFocus();
    QTreeWidgetItem* current = w.LayerTreeNode(17);
    w.TreeView1->setCurrentItem(current);
    const TViewWindow start = CurrentViewWindow();
    const double width = start.Right - start.Left, height = start.Top - start.Bottom;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double dx, dy;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, width / 2, 0},  {Qt::Key_Right, Qt::ShiftModifier, width / 10, 0},
        {Qt::Key_Left, Qt::NoModifier, -width / 2, 0},  {Qt::Key_Left, Qt::ShiftModifier, -width / 10, 0},
        {Qt::Key_Up, Qt::NoModifier, 0, height / 2},    {Qt::Key_Up, Qt::ShiftModifier, 0, height / 10},
        {Qt::Key_Down, Qt::NoModifier, 0, -height / 2}, {Qt::Key_Down, Qt::ShiftModifier, 0, -height / 10},
    };
    for (const Case& c : cases) {
        SetViewWindow(start);
        QTest::keyClick(w.TreeView1, c.key, c.modifiers);
        ExpectWindow(ShiftedWindow(start, c.dx, c.dy), "arrow key");
        EXPECT_EQ(w.TreeView1->currentItem(), current);
    }
}

TEST_F(ViewTest, EndAndInsertCentreTheExtentsAtTheCurrentScale) {
    TForm1& w = StartWithDrawing();
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Insert}) {
        SetViewWindow(CenteredWindow(-1000, 700, 3, Width(), Height()));
        QTest::keyClick(&w, key);
        ExpectWindow(CenteredWindow(200, 150, 3, Width(), Height()), "End");
    }
}

TEST_F(ViewTest, WheelTurnsZoomAtThePointerByWholeNotches) {
    TForm1& w = StartWithDrawing();
    const QPoint at(50, 60);
    const double wx = WorldXOf(at.x()), wy = WorldYOf(at.y()), scale = ViewScale;
    Wheel(w.PaintBox1, at, -120); // a turn down zooms in
    EXPECT_DOUBLE_EQ(ViewScale, 2 * scale);
    EXPECT_NEAR(WorldXOf(at.x()), wx, 1e-9);
    EXPECT_NEAR(WorldYOf(at.y()), wy, 1e-9);
    Wheel(w.PaintBox1, at, 120);
    EXPECT_DOUBLE_EQ(ViewScale, scale);
    // Half notches add up.
    Wheel(w.PaintBox1, at, -60);
    EXPECT_DOUBLE_EQ(ViewScale, scale);
    Wheel(w.PaintBox1, at, -60);
    EXPECT_DOUBLE_EQ(ViewScale, 2 * scale);
    // Over the layer tree the wheel zooms the drawing about the pointer too, wherever it is.
    const QPoint inTree(10, 10);
    const QPoint box = w.PaintBox1->mapFromGlobal(w.TreeView1->viewport()->mapToGlobal(inTree));
    const double tx = WorldXOf(box.x());
    Wheel(w.TreeView1->viewport(), inTree, 120);
    EXPECT_DOUBLE_EQ(ViewScale, scale);
    EXPECT_NEAR(WorldXOf(box.x()), tx, 1e-9);
    // WheelReverse swaps the directions.
    w.Settings.WheelReverse = 1;
    Wheel(w.PaintBox1, at, -120);
    EXPECT_DOUBLE_EQ(ViewScale, scale / 2);
}

TEST_F(ViewTest, DuringAPassThatLetsMessagesInTheWheelOnlyAsksItToStop) {
    TForm1& w = StartWithDrawing();
    const TViewWindow before = CurrentViewWindow();
    DrawBusy = 1;
    WheelCancelsDraw = 1;
    DrawCancel = 0;
    Wheel(w.PaintBox1, QPoint(20, 20), -120);
    EXPECT_EQ(DrawCancel, 1);
    // Keys, gestures and menu commands do nothing.
    QTest::keyClick(&w, Qt::Key_PageUp);
    DragBox(QPoint(10, 10), QPoint(100, 100));
    w.MnuViewBai[4]->trigger();
    EXPECT_EQ(w.MouseButtons, 0);
    EXPECT_EQ(w.ZoomFactor, 1);
    DrawBusy = 0;
    WheelCancelsDraw = 0;
    DrawCancel = 0;
    ExpectWindow(before, "busy");
}

TEST_F(ViewTest, BothButtonDragsChooseTheirActionByDirection) {
    TForm1& w = StartWithDrawing(4);
    const QPoint from(200, 150);
    struct Case {
        QPoint to;
        const char* what;
    };
    const Case cases[] = {{QPoint(205, 260), "pan"},     {QPoint(260, 145), "pan"},
                          {QPoint(206, 156), "zoom in"}, {QPoint(120, 90), "zoom out"},
                          {QPoint(120, 210), "paper"},   {QPoint(300, 60), "fit"}};
    for (const Case& c : cases) {
        w.MnuViewBai[1]->trigger(); // a known view at factor 2
        const TViewWindow old = CurrentViewWindow();
        const double sx = WorldXOf(from.x()), sy = WorldYOf(from.y());
        const double ex = WorldXOf(c.to.x()), ey = WorldYOf(c.to.y());
        const std::string what = c.what;
        DragBox(from, c.to);
        EXPECT_EQ(w.MouseButtons, 0);
        EXPECT_FALSE(w.RubberBoxShown);
        if (what == "pan")
            ExpectWindow(PannedWindow(old, sx, sy), c.what);
        else if (what == "zoom in")
            ExpectWindow(BoxWindow(sx, sy, ex, ey, Width(), Height()), c.what);
        else if (what == "zoom out")
            ExpectWindow(ZoomOutWindow(old, sx, sy, ex, ey, Width(), Height()), c.what);
        else if (what == "paper")
            ExpectWindow(PaperWindow(PaperFrameCentred(4), Width(), Height()), c.what);
        else
            ExpectWindow(FitWindow(DrawingExtents, 1, Width(), Height()), c.what);
        EXPECT_EQ(w.ZoomFactor, what == "fit" ? 1 : 2) << c.what;
    }
    // Zooming out halves the scale however large the box.
    w.MnuViewBai[0]->trigger();
    const double scale = ViewScale;
    DragBox(QPoint(Width() - 10, Height() - 10), QPoint(10, 10));
    EXPECT_DOUBLE_EQ(ViewScale, scale / 2);
}

TEST_F(ViewTest, TheDragBoxShowsItsModeAndIsXoredOnThePicture) {
    TForm1& w = StartWithDrawing();
    const QImage picture = w.PaintBox1->Image().copy();
    Press(Qt::LeftButton, QPoint(100, 100));
    Press(Qt::RightButton, QPoint(100, 100));
    Move(QPoint(104, 180));
    EXPECT_EQ(w.StatusText(0), "[画面移動]"_sjis);
    Move(QPoint(180, 160));
    EXPECT_EQ(w.StatusText(0), "[画面拡大]"_sjis);
    EXPECT_TRUE(w.RubberBoxShown);
    EXPECT_NE(w.PaintBox1->Image(), picture);
    Move(QPoint(20, 40));
    EXPECT_EQ(w.StatusText(0), "[画面縮小]"_sjis);
    Move(QPoint(20, 160));
    EXPECT_EQ(w.StatusText(0), "[用紙範囲表示]"_sjis);
    Move(QPoint(180, 40));
    EXPECT_EQ(w.StatusText(0), "[全体表示]"_sjis);
    // A menu command takes the box away and leaves the picture as it was.
    w.ClickMode = 3;
    w.CancelRubberBand();
    EXPECT_EQ(w.ClickMode, 0);
    EXPECT_FALSE(w.RubberBoxShown);
    EXPECT_EQ(w.PaintBox1->Image(), picture);
    Release(Qt::LeftButton, QPoint(180, 40));
    Release(Qt::RightButton, QPoint(180, 40));
}

TEST_F(ViewTest, TheMiddleButtonDragsThePictureAndThenTheWindow) {
    TForm1& w = StartWithDrawing();
    const QImage picture = w.PaintBox1->Image().copy();
    const TViewWindow old = CurrentViewWindow();
    Press(Qt::MiddleButton, QPoint(100, 100));
    EXPECT_TRUE(w.DragBitmapValid);
    Move(QPoint(130, 110));
    const QImage& moved = w.PaintBox1->Image();
    for (int y = 0; y + 10 < picture.height(); y += 7)
        for (int x = 0; x + 30 < picture.width(); x += 7)
            ASSERT_EQ(moved.pixel(x + 30, y + 10), picture.pixel(x, y)) << x << "," << y;
    // The uncovered strip shows the background where the frame was (black: the fixture's pens ask
    // for it).
    const TColor back = GraAttribute->GetBackColor();
    const QRgb background = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    EXPECT_NE(picture.pixel(0, 50), background);
    EXPECT_EQ(moved.pixel(0, 50), background);
    Release(Qt::MiddleButton, QPoint(130, 110));
    EXPECT_FALSE(w.DragBitmapValid);
    ExpectWindow(ShiftedWindow(old, -30 / old.Scale, 10 / old.Scale), "image drag");
}

TEST_F(ViewTest, ThePointerShowsItsCoordinatesAndTheRubberLineFollowsItInCoordinateMode) {
    TForm1& w = StartWithDrawing();
    Move(QPoint(10, 20));
    EXPECT_EQ(w.StatusText(0), PointerPositionText(WorldXOf(10), WorldYOf(20)));
    EXPECT_FALSE(w.RubberLineShown);

    const QImage picture = w.PaintBox1->Image().copy();
    w.ClickMode = 3;
    w.RelOriginX = 100;
    w.RelOriginY = 100;
    Move(QPoint(30, 40));
    EXPECT_TRUE(w.RubberLineShown);
    EXPECT_EQ(w.RubberLineX1, 100);
    EXPECT_NEAR(w.RubberLineX2, WorldXOf(30), 0.00005);
    EXPECT_NE(w.PaintBox1->Image(), picture);
    // A click takes the line away first.
    Press(Qt::LeftButton, QPoint(30, 40));
    Release(Qt::LeftButton, QPoint(30, 40));
    EXPECT_FALSE(w.RubberLineShown);
    EXPECT_EQ(w.PaintBox1->Image(), picture);
}

TEST_F(ViewTest, PaperRangeAndJumpViewsOfAJwwDrawing) {
    TForm1& w = StartWithDrawing(4, 2.0);
    w.ShowPaperRange();
    ExpectWindow(PaperWindow(TFrame{-148.5, -105, 148.5, 105}, Width(), Height()), "A4 paper");
    // Jump view n of the fixture: centre (n - 1, 1 - n), magnification 2, from the paper's centre.
    for (int n = 1; n <= 8; ++n) {
        w.MnuViewMJ[static_cast<size_t>(n - 1)]->trigger();
        ExpectWindow(JumpWindow(PaperFrameCentred(4), n - 1, 1 - n, 2, Width(), Height()), "jump");
    }
}

TEST_F(ViewTest, AJumpViewWithoutMagnificationShowsThePaperAtMagnificationOne) {
    TForm1& w = StartWithDrawing(2, 0.0);
    w.ShowJumpPosition(1);
    const double scale = std::min(Width() / 594.0, Height() / 420.0);
    EXPECT_DOUBLE_EQ(ViewScale, scale);
}

TEST_F(ViewTest, SymbolsAndClipboardFilesAreFittedInPlaceOfPaperAndJumpViews) {
    TForm1& w = StartWithDrawing();
    struct Case {
        const char* name;
        bool paperFits;
    };
    for (const Case c : {Case{"symbol.jwk", true}, Case{"clip.1", true}, Case{"symbol.jws", false}}) {
        // The file's kind is taken from its name; the extents stay those of the drawing opened.
        w.CurrentFile = CopyTestData("Test1.jww", c.name);
        w.ZoomFactor = 5;
        w.ShowJumpPosition(3);
        EXPECT_EQ(w.ZoomFactor, 1) << c.name;
        ExpectWindow(FitWindow(DrawingExtents, 1, Width(), Height()), c.name);
        w.ZoomFactor = 5;
        SetViewWindow(CenteredWindow(0, 0, 1, Width(), Height()));
        w.ShowPaperRange();
        EXPECT_EQ(w.ZoomFactor, c.paperFits ? 1 : 5) << c.name;
        if (c.paperFits) ExpectWindow(FitWindow(DrawingExtents, 1, Width(), Height()), c.name);
    }
}

TEST_F(ViewTest, WithoutADrawingTheViewOperationsAskForOne) {
    TForm1& w = Start();
    const TViewWindow before = CurrentViewWindow();
    const std::function<void()> operations[] = {
        [&] { w.ShowPaperRange(); },        [&] { w.ShowJumpPosition(1); },
        [&] { w.ZoomToBox(0, 0, 10, 10); }, [&] { w.ZoomOutAroundBox(0, 0, 10, 10); },
        [&] { w.PanToPoint(5, 5); },        [&] { QTest::keyClick(&w, Qt::Key_Right); },
    };
    for (const auto& operation : operations) {
        w.SetStatusText(1, {});
        operation();
        EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
    }
    // The fit does nothing at all.
    SetViewWindow(before);
    w.SetStatusText(1, {});
    w.MnuViewBai[1]->trigger();
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_EQ(w.StatusText(1), "");
    ExpectWindow(before, "no drawing");
}

TEST_F(ViewTest, ThePickCircleIsXoredAndASecondOneRemovesIt) {
    TForm1& w = StartWithDrawing();
    const QImage picture = w.PaintBox1->Image().copy();
    const double x = WorldXOf(60), y = WorldYOf(70);
    w.DrawPickCircle(x, y);
    const QImage& shown = w.PaintBox1->Image();
    EXPECT_NE(shown.pixel(60, 70), picture.pixel(60, 70));
    EXPECT_EQ(shown.pixel(60, 80), picture.pixel(60, 80)); // 10 pixels away: outside the circle
    w.DrawPickCircle(x, y);
    EXPECT_EQ(w.PaintBox1->Image(), picture);
}

} // namespace
