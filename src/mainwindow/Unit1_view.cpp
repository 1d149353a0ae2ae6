// What part of the drawing the paint box shows: the zoom and jump menus, the paper range, box zooms
// and pans, the keys and the wheel, the gestures on the paint box with their XOR feedback, and the
// pointer's coordinates on the status bar.
#include "mainwindow/Unit1.h"

#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "platform/Cp932.h"
#include "platform/TPainterCanvas.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr TColor kFeedbackAqua = 0xFFFF00; // RGB (0, 255, 255), on the white background
constexpr TColor kFeedbackRed = 0x0000FF;  // RGB (255, 0, 0), on the black background
constexpr int32_t kSolidPen = 0;
constexpr int32_t kSolidBrush = 1;
// Pixels of the pick circle's radius.
constexpr double kPickCircleRadius = 5;
// One notch of a wheel; finer wheels and touch pads add up to it.
constexpr int kWheelNotch = 120;

// Gesture bits: 1 left, 2 right, 4 middle, 8 double click, 16 Shift, 32 Alt, 64 Ctrl.
int32_t GestureBits(const QMouseEvent& event, bool doubleClick) {
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    const Qt::KeyboardModifiers keys = event.modifiers();
    int32_t bits = 0;
    if (buttons & Qt::LeftButton) bits |= 1;
    if (buttons & Qt::RightButton) bits |= 2;
    if (buttons & Qt::MiddleButton) bits |= 4;
    if (doubleClick) bits |= 8;
    if (keys & Qt::ShiftModifier) bits |= 16;
    if (keys & Qt::AltModifier) bits |= 32;
    if (keys & Qt::ControlModifier) bits |= 64;
    return bits;
}

QPoint PixelOf(const QMouseEvent& event) {
    return QPoint(static_cast<int>(std::floor(event.position().x())),
                  static_cast<int>(std::floor(event.position().y())));
}

double WorldX(int32_t x) {
    return ViewLeft + x / ViewScale;
}

double WorldY(int32_t y) {
    return ViewTop - y / ViewScale;
}

} // namespace

// ---- Connections ----

void TForm1::ConnectNavigation() {
    for (int n = 1; n <= 9; ++n) {
        QAction* item = MnuViewBai[static_cast<size_t>(n - 1)];
        ConnectCommand(item, [this, n] { MnuViewBaiClick(n); });
        SetCommandState(item, true);
    }
    for (int n = 1; n <= 8; ++n) {
        QAction* item = MnuViewMJ[static_cast<size_t>(n - 1)];
        ConnectCommand(item, [this, n] { MnuViewMJClick(n); });
        SetCommandState(item, true);
    }
    connect(PaintBox1, &TPaintBox::MousePressed, this,
            [this](QMouseEvent* e) { PaintBox1MouseDown(*e, false); });
    connect(PaintBox1, &TPaintBox::MouseDoubleClicked, this,
            [this](QMouseEvent* e) { PaintBox1MouseDown(*e, true); });
    connect(PaintBox1, &TPaintBox::MouseMoved, this, [this](QMouseEvent* e) { PaintBox1MouseMove(*e); });
    connect(PaintBox1, &TPaintBox::MouseReleased, this, [this](QMouseEvent* e) { PaintBox1MouseUp(*e); });
    // The window sees keys and wheel turns before its controls do, whichever has the focus.
    qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick && watched == static_cast<QObject*>(Label2)) {
        Label2DblClick();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::Wheel) return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs and menus that are open keep their keys; the menu bar keeps its own navigation.
    if (widget == nullptr || widget->window() != this || QApplication::activePopupWidget() != nullptr ||
        qobject_cast<QMenuBar*>(widget) != nullptr)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return FormKeyDown(key->key(), key->modifiers());
    }
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = wheel->globalPosition().toPoint();
    FWheelRest += wheel->angleDelta().y();
    while (std::abs(FWheelRest) >= kWheelNotch) {
        if (FWheelRest < 0) {
            FWheelRest += kWheelNotch;
            FormMouseWheelDown(at.x(), at.y());
        } else {
            FWheelRest -= kWheelNotch;
            FormMouseWheelUp(at.x(), at.y());
        }
    }
    return true;
}

// ---- Menus ----

void TForm1::MnuViewBaiClick(int n) {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    ZoomFactor = ZoomMenuFactor(n);
    ShowFitZoomed(CurrentFile);
}

void TForm1::MnuViewMJClick(int n) {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    ShowJumpPosition(n);
}

// ---- View operations ----

bool TForm1::BeginViewChange(const std::string& text) {
    if (!HasOpenDrawing()) return false;
    StopTimer1();
    ViewWidth = PaintBox1->width();
    ViewHeight = PaintBox1->height();
    SetStatusText(1, text);
    return true;
}

void TForm1::EndViewChange(const TViewWindow& window) {
    SetViewWindow(window);
    DrawDocument(UpperCaseExtension(CurrentFile));
    StartTimer1();
}

void TForm1::ZoomAtPoint(int32_t screenX, int32_t screenY, double factor) {
    const QPoint at = PaintBox1->mapFromGlobal(QPoint(screenX, screenY));
    SetViewWindow(ZoomedWindow(CurrentViewWindow(), at.x(), at.y(), factor));
    RedrawView();
}

void TForm1::ZoomToBox(double x1, double y1, double x2, double y2) {
    if (!BeginViewChange("[画面拡大]描画中です"_sjis)) return;
    EndViewChange(BoxWindow(x1, y1, x2, y2, ViewWidth, ViewHeight));
}

void TForm1::ZoomOutAroundBox(double x1, double y1, double x2, double y2) {
    if (!BeginViewChange("[画面縮小]描画中です"_sjis)) return;
    EndViewChange(ZoomOutWindow(CurrentViewWindow(), x1, y1, x2, y2, ViewWidth, ViewHeight));
}

void TForm1::PanToPoint(double x, double y) {
    if (!BeginViewChange("[画面移動]描画中です"_sjis)) return;
    EndViewChange(PannedWindow(CurrentViewWindow(), x, y));
}

TFrame TForm1::PaperFrameOf(TDrawingKind kind) const {
    switch (kind) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        return PaperFrameCentred(JwwDoc->Header.PaperSize);
    case TDrawingKind::Jwc:
        return PaperFrameFromOrigin(JwcDoc->Header.PaperCode());
    case TDrawingKind::Jws:
        return SymbolFrame(JwsDoc->HeaderReals);
    default:
        // Clipboard files have no document in this program yet, so no such file is ever open.
        return DefaultFrame();
    }
}

void TForm1::ShowPaperRange() {
    if (!HasOpenDrawing()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    // Symbols and clipboard files have no paper: they are fitted.
    if (kind == TDrawingKind::Jwk || kind == TDrawingKind::Clip) {
        ZoomFactor = 1;
        ShowFitZoomed(CurrentFile);
        return;
    }
    if (!BeginViewChange("[用紙範囲表示]描画中です"_sjis)) return;
    EndViewChange(PaperWindow(PaperFrameOf(kind), ViewWidth, ViewHeight));
}

void TForm1::ShowJumpPosition(int n) {
    if (!HasOpenDrawing()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    // Symbols and clipboard files store no jump views: they are fitted.
    if (kind == TDrawingKind::Jwk || kind == TDrawingKind::Jws || kind == TDrawingKind::Clip) {
        ZoomFactor = 1;
        ShowFitZoomed(CurrentFile);
        return;
    }
    // The letter Ｎ is part of the text, whichever jump it is.
    if (!BeginViewChange("[用紙範囲Ｎ表示]描画中です"_sjis)) return;
    double dx = 0, dy = 0, m = 1;
    if ((kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx) && n >= 1 && n <= 8) {
        const TEntJwwJumpView& jump = JwwDoc->Header.JumpViews[static_cast<size_t>(n - 1)];
        dx = jump.CenterX;
        dy = jump.CenterY;
        m = jump.Magnification;
    }
    if (kind == TDrawingKind::Jwc && n >= 1 && n <= 8) JwcDoc->JumpView(n, dx, dy, m);
    EndViewChange(JumpWindow(PaperFrameOf(kind), dx, dy, m, ViewWidth, ViewHeight));
}

// ---- Keys and wheel ----

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (DrawBusy != 0) return false;
    const QPoint centre = PaintBox1->mapToGlobal(QPoint(PaintBox1->width() / 2, PaintBox1->height() / 2));
    // The arrows move by half the window, with Shift by a tenth of it.
    const double stepDivisor = (modifiers & Qt::ShiftModifier) ? 5 : 1;
    switch (key) {
    case Qt::Key_PageUp:
        ZoomAtPoint(centre.x(), centre.y(), ZoomInFactor(Settings.WheelZoomRatio, Settings.WheelReverse));
        return true;
    case Qt::Key_PageDown:
        ZoomAtPoint(centre.x(), centre.y(), ZoomOutFactor(Settings.WheelZoomRatio, Settings.WheelReverse));
        return true;
    case Qt::Key_End:
    case Qt::Key_Insert: {
        const TExtents& e = DrawingExtents;
        SetViewWindow(CenteredWindow((e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2, ViewScale,
                                     PaintBox1->width(), PaintBox1->height()));
        RedrawView();
        return true;
    }
    case Qt::Key_Home:
        ZoomFactor = 1;
        ShowFitZoomed(CurrentFile);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const double dx = std::fabs(ViewRight - ViewLeft) / 2 / stepDivisor;
        SetViewWindow(ShiftedWindow(CurrentViewWindow(), key == Qt::Key_Left ? -dx : dx, 0));
        RedrawView();
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double dy = std::fabs(ViewTop - ViewBottom) / 2 / stepDivisor;
        SetViewWindow(ShiftedWindow(CurrentViewWindow(), 0, key == Qt::Key_Up ? dy : -dy));
        RedrawView();
        return true;
    }
    default:
        return false;
    }
}

void TForm1::FormMouseWheelDown(int32_t screenX, int32_t screenY) {
    // During a pass that lets messages in, a turn only asks the pass to stop.
    if (DrawBusy != 0) {
        if (WheelCancelsDraw != 0) DrawCancel = 1;
        return;
    }
    ZoomAtPoint(screenX, screenY, ZoomInFactor(Settings.WheelZoomRatio, Settings.WheelReverse));
}

void TForm1::FormMouseWheelUp(int32_t screenX, int32_t screenY) {
    if (DrawBusy != 0) {
        if (WheelCancelsDraw != 0) DrawCancel = 1;
        return;
    }
    ZoomAtPoint(screenX, screenY, ZoomOutFactor(Settings.WheelZoomRatio, Settings.WheelReverse));
}

// ---- Gestures on the paint box ----

void TForm1::PaintBox1MouseDown(const QMouseEvent& event, bool doubleClick) {
    if (DrawBusy != 0) return;
    const QPoint at = PixelOf(event);
    // The first of the two box buttons sets where the gesture began.
    if ((MouseButtons & 3) == 0) {
        DragStartX = at.x();
        DragStartY = at.y();
    }
    MouseButtons |= GestureBits(event, doubleClick);
    if ((MouseButtons & 4) != 0) {
        // The picture that the middle-button drag moves about.
        DragBitmap = PaintBox1->Image().copy();
        DragBitmapValid = !DragBitmap.isNull();
    }
}

void TForm1::PaintBox1MouseMove(const QMouseEvent& event) {
    if (DrawBusy != 0) return;
    const QPoint at = PixelOf(event);
    SetStatusText(0, PointerPositionText(WorldX(at.x()), WorldY(at.y())), false);
    if ((MouseButtons & 3) == 3) {
        SetStatusText(0, DragBoxModeText(DragBoxActionOf(at.x() - DragStartX, at.y() - DragStartY)));
        if (RubberBoxShown) DrawRubberBox();
        RubberBoxX1 = DragStartX;
        RubberBoxY1 = DragStartY;
        RubberBoxX2 = at.x();
        RubberBoxY2 = at.y();
        DrawRubberBox();
        RubberBoxShown = true;
    } else if ((MouseButtons & 4) != 0) {
        if (!DragBitmapValid) return;
        RubberBoxShown = false;
        RubberLineShown = false;
        {
            TPainterCanvas canvas(PaintBox1->Image());
            GraFillBackground(canvas, canvas.PixelWidth(), canvas.PixelHeight());
        }
        {
            QPainter painter(&PaintBox1->Image());
            painter.drawImage(at.x() - DragStartX, at.y() - DragStartY, DragBitmap);
        }
        PaintBox1->repaint();
    } else if ((MouseButtons & 3) == 0 && (ClickMode == 3 || ClickMode == 11)) {
        // The rubber line from the relative origin (coordinates) or from the distance start point.
        if (RubberLineShown) DrawRubberLine();
        RubberLineX1 = ClickMode == 3 ? RelOriginX : DistStartX;
        RubberLineY1 = ClickMode == 3 ? RelOriginY : DistStartY;
        double x = WorldX(at.x());
        double y = WorldY(at.y());
        RoundPoint(4, 0, x, y);
        RubberLineX2 = x;
        RubberLineY2 = y;
        DrawRubberLine();
        RubberLineShown = true;
    }
}

void TForm1::PaintBox1MouseUp(const QMouseEvent& event) {
    if (DrawBusy != 0) return;
    const QPoint at = PixelOf(event);
    const double sx = WorldX(DragStartX);
    const double sy = WorldY(DragStartY);
    const double ex = WorldX(at.x());
    const double ey = WorldY(at.y());
    // The gesture ends here, whatever its action lets happen meanwhile.
    const int32_t buttons = MouseButtons;
    MouseButtons = 0;
    if (RubberLineShown) {
        RubberLineShown = false;
        DrawRubberLine();
    }
    if ((buttons & 3) == 3) {
        if (RubberBoxShown) {
            RubberBoxShown = false;
            DrawRubberBox();
        }
        // The gesture is judged by the pixels it covered: at most 5 in x or in y is a pan.
        switch (DragBoxActionOf(at.x() - DragStartX, at.y() - DragStartY)) {
        case TDragBoxAction::Pan:
            PanToPoint(sx, sy);
            break;
        case TDragBoxAction::ZoomIn:
            ZoomToBox(sx, sy, ex, ey);
            break;
        case TDragBoxAction::ZoomOut:
            ZoomOutAroundBox(sx, sy, ex, ey);
            break;
        case TDragBoxAction::PaperRange:
            ShowPaperRange();
            break;
        case TDragBoxAction::Fit:
            ZoomFactor = 1;
            ShowFitZoomed(CurrentFile);
            break;
        }
    } else if ((buttons & 4) != 0) {
        DragBitmap = QImage();
        DragBitmapValid = false;
        // The drawing follows the pointer.
        SetViewWindow(ShiftedWindow(CurrentViewWindow(), sx - ex, sy - ey));
        RedrawView();
    } else if ((buttons & 3) != 0) {
        // A click: the point where the button went down; the right button asks for the nearest
        // end point.
        if (ClickMode == 1)
            ShowElementInfo(sx, sy);
        else if (ClickMode == 2 || ClickMode == 3 || ClickMode == 10 || ClickMode == 11)
            PickAtClick(sx, sy, (buttons & 1) == 0);
    }
}

// ---- XOR feedback ----

void TForm1::DrawPickCircle(double x, double y) {
    {
        TPainterCanvas canvas(PaintBox1->Image());
        const TColor color = Settings.BackgroundMode == 0 ? kFeedbackAqua : kFeedbackRed;
        GraSetPen(canvas, color, kSolidPen, 0);
        GraSetBrush(canvas, color, kSolidBrush);
        GraSetXorMode(canvas);
        GraEllipse(canvas, x, y, kPickCircleRadius / ViewScale, 1, 0);
        GraSetCopyMode(canvas);
    }
    PaintBox1->repaint();
    if (PickCircleDrawn) PickCircleDrawn(x, y);
}

} // namespace karvo
