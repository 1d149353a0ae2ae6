#pragma once
// The arithmetic of view windows: the main window's view changes, and the paper table and fit that
// the print dialogs and thumbnails share with it. Each rule takes the current window (or none) and
// the surface's size in pixels and gives the new window, so that the numbers can be checked apart
// from the widgets. A window is in drawing units (y up) with its scale in pixels per unit;
// the pixel (X, Y) of the paint box (Y down) shows the point (Left + X / Scale, Top - Y / Scale).

#include "foundation/UnitGval.h"

#include <array>
#include <cstdint>
#include <string>

namespace karvo {

struct TViewWindow {
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
    double Scale = 1;
};

// The program-wide view transform's window, and setting it (ViewWidth and ViewHeight stay).
TViewWindow CurrentViewWindow();
void SetViewWindow(const TViewWindow& window);

// The seven values of the view transform (the window, the scale and the canvas size), put back when
// the guard goes, also when something throws: a drawing onto another surface leaves the screen's
// view as it was.
class TViewTransformGuard {
public:
    TViewTransformGuard() : window_(CurrentViewWindow()), width_(ViewWidth), height_(ViewHeight) {}
    ~TViewTransformGuard() {
        SetViewWindow(window_);
        ViewWidth = width_;
        ViewHeight = height_;
    }
    TViewTransformGuard(const TViewTransformGuard&) = delete;
    TViewTransformGuard& operator=(const TViewTransformGuard&) = delete;

private:
    TViewWindow window_;
    int32_t width_;
    int32_t height_;
};

// The window of that scale centred on (cx, cy) for a paint box of width x height pixels.
TViewWindow CenteredWindow(double cx, double cy, double scale, int32_t width, int32_t height);

// The extents at 0.9 of the tighter direction, times zoomFactor, centred; a span not above 1e-14
// counts as 1e-14, so that a single point fits too.
TViewWindow FitWindow(const TExtents& extents, double zoomFactor, int32_t width, int32_t height);
// The box fills the tighter direction, centred; a span not above 0.001 counts as 0.001.
TViewWindow BoxWindow(double x1, double y1, double x2, double y2, int32_t width, int32_t height);
// Half the scale that the window `old` has for the paint box, centred on the box's centre.
TViewWindow ZoomOutWindow(const TViewWindow& old, double x1, double y1, double x2, double y2, int32_t width,
                          int32_t height);
// The scale stays; the centre moves to (x, y).
TViewWindow PannedWindow(const TViewWindow& old, double x, double y);
// Every edge moved by (dx, dy); the scale stays.
TViewWindow ShiftedWindow(const TViewWindow& old, double dx, double dy);
// The scale times f, the drawing point under the paint-box pixel (px, py) staying where it is. The
// window stays as it was when f is not a positive finite factor or the result is not finite.
TViewWindow ZoomedWindow(const TViewWindow& old, double px, double py, double f);

// ---- Paper and jump views ----

struct TPaperSize {
    double Width = 0;  // millimetres along x
    double Height = 0; // millimetres along y
};

struct TFrame {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
};

// Paper codes 0..4 A0..A4, 8..11 2A..5A, 12 10m, 13 50m, 14 100m; any other code gives A0.
TPaperSize PaperSizeOf(int32_t paperCode);
// The same table; false (and the size left as it was) for a code outside it.
bool LookUpPaperSize(int32_t paperCode, TPaperSize& size);
// The paper with its lower left corner on the origin (JWC drawings).
TFrame PaperFrameFromOrigin(int32_t paperCode);
// The paper centred on the origin (JWW and QDX drawings).
TFrame PaperFrameCentred(int32_t paperCode);
// (0, 0)-(100, 100): the frame of a drawing kind that has no paper.
TFrame DefaultFrame();
// The frame of a JWS symbol: the last four values of its header as x1, y1, x2, y2 (a conversion
// stores the source drawing's extents there); the default frame when a value or a span is not a
// finite number (a damaged header).
TFrame SymbolFrame(const std::array<double, 10>& headerReals);

// The frame with 5 % margin in the tighter direction, centred.
TViewWindow PaperWindow(const TFrame& frame, int32_t width, int32_t height);
// The frame without margin at magnification m, its centre moved by (dx, dy). A magnification not
// above 1e-14, or one that is not finite, counts as 1; a shift that is not finite counts as 0.
TViewWindow JumpWindow(const TFrame& frame, double dx, double dy, double m, int32_t width, int32_t height);

// ---- Zoom factors ----

// The factor of zoom menu item n (1..9): 1, 2, 3, 4, 5, 10, 20, 50, 100; 1 for any other n.
double ZoomMenuFactor(int n);
// Page Up and a wheel turn down enlarge by the wheel ratio, Page Down and a turn up reduce by it;
// wheelReverse 1 swaps the two.
double ZoomInFactor(double wheelZoomRatio, int32_t wheelReverse);
double ZoomOutFactor(double wheelZoomRatio, int32_t wheelReverse);

// ---- The drag box of a two-button gesture ----

enum class TDragBoxAction { Pan, ZoomIn, ZoomOut, PaperRange, Fit };

// What a release after a drag of (dx, dy) pixels (y down) does: a drag of at most 5 pixels in x or
// in y pans to the start point; right and down zooms into the box; left and up zooms out around
// it; left and down shows the paper; right and up fits the drawing.
TDragBoxAction DragBoxActionOf(int32_t dx, int32_t dy);
// "[画面移動]", "[画面拡大]", "[画面縮小]", "[用紙範囲表示]" or "[全体表示]" (Shift-JIS).
std::string DragBoxModeText(TDragBoxAction action);

// ---- Status bar ----

// "X:" x "，Y:" y, each rounded half away from zero to 4 decimals with thousands separators.
std::string PointerPositionText(double x, double y);

} // namespace karvo
