// The pick modes of the View menu and what a click does in each: the relative origin, coordinate
// information against it and the distance between two points, each point either where the click
// was or snapped to the nearest characteristic point of an element. Element information (mode 1)
// is Unit1_elementinfo.cpp.
#include "mainwindow/Unit1.h"

#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwPickedElement.h"
#include "jww/jwwunit.h"
#include "legacy/LegacyDocument.h"
#include "legacy/LegacyPick.h"
#include "mainwindow/ElementInfo.h"
#include "platform/Cp932.h"

#include <QTreeWidget>

#include <numbers>

namespace karvo {

using namespace karvo::literals;

namespace {

// The Kind of a JWW-family pick that is a bare point; FindNearestEndPoint passes FlashPick false
// for it and true for the other kinds.
constexpr int32_t kPointKind = 3;

// The label is converted to CP932 here because these literals arrive as plain narrow strings,
// unlike the _sjis ones.
std::string Mm(const char* label, double value) {
    return Utf8ToCp932(label) + FormatNumber17(value) + "mm";
}

// dx and dy may be in drawing or real size, as long as both use the same one; the angle from
// VectorAngle is turned from radians into degrees.
std::string AngleLine(const char* label, double dx, double dy) {
    return Utf8ToCp932(label) + ReportGeneral(VectorAngle(dx, dy) * 180 / std::numbers::pi) + "°"_sjis;
}

} // namespace

// The mode changes only once BeginDrawingCommand has agreed; a refused command leaves both the
// mode and the status text alone. PickAtClick later branches on the number set here.
void TForm1::EnterClickMode(int32_t mode, const std::string& request) {
    if (!BeginDrawingCommand()) return;
    ClickMode = mode;
    SetStatusText(1, request);
}

void TForm1::MnuViewPosOrgIniClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    // The drawing-size and real-size origins are kept as a pair and must change together, since
    // ShowPosInfo subtracts each from its own coordinates. CancelRubberBand has already put
    // ClickMode back to 0, so a half-finished distance measurement ends here too.
    RelOriginX = RelOriginY = RelOriginRealX = RelOriginRealY = 0;
    SetStatusText(1, "座標原点を初期状態にしました。"_sjis);
}

void TForm1::MnuViewPosOrgClick() {
    EnterClickMode(2, "マウスにて原点を指定して下さい。"_sjis);
}

void TForm1::MnuViewPosClick() {
    EnterClickMode(3, "マウスにて座標計測位置を指定して下さい。"_sjis);
}

void TForm1::MnuViewDistClick() {
    EnterClickMode(10, "マウスにて距離計測開始点を指定して下さい。"_sjis);
}

// A free point belongs to no element, so its scale comes from the layer group of the current tree
// item. The tree index counts 17 entries per group, the layer number 16: index 35 gives group 2
// and asks for layer 32. With no usable item group 0 is taken, and without GraAttribute the scale
// is 1.
double TForm1::FreePointScale() const {
    const int index = LayerTreeIndexOf(TreeView1->currentItem());
    const int group = index < 0 ? 0 : index / 17;
    return GraAttribute ? GraAttribute->GetLayerScale(group * 16) : 1.0;
}

void TForm1::PickAtClick(double x, double y, bool rightButton) {
    double px = x, py = y, realX = 0, realY = 0, scale = 1;
    bool found = true;
    if (rightButton) {
        found = FindNearestEndPoint(x, y, px, py, realX, realY, scale);
    } else {
        scale = FreePointScale();
        // Real size is drawing size divided by the scale: 50 at a scale of 0.01 becomes 5000.
        realX = x / scale;
        realY = y / scale;
    }
    const std::string snapped = "端点が見つかりました。"_sjis;
    const std::string missed = "端点が見つかりませんでした。"_sjis;
    switch (ClickMode) {
    case 2:
        if (rightButton) SetStatusText(1, found ? snapped : missed);
        // A miss leaves the earlier origin standing. The mode stays 2 either way, so the next
        // click sets the origin again.
        if (!found) return;
        RelOriginX = px;
        RelOriginY = py;
        RelOriginRealX = realX;
        RelOriginRealY = realY;
        break;
    case 3:
        if (rightButton) SetStatusText(1, found ? snapped : missed);
        if (found) ShowPosInfo(px, py, realX, realY);
        break;
    case 10:
        // A missed snap keeps the mode, so only this point has to be picked again.
        if (!found) {
            SetStatusText(1, missed + "マウスにて距離計測開始点を再度指定して下さい。"_sjis);
            return;
        }
        DistStartX = px;
        DistStartY = py;
        DistStartRealX = realX;
        DistStartRealY = realY;
        // The start's scale is kept because ShowDistInfo converts the end point with it, even when
        // that point lies on a layer of another scale.
        DistStartScale = scale;
        SetStatusText(1, (rightButton ? snapped : std::string()) +
                             "マウスにて距離計測終了点を指定して下さい。"_sjis);
        ClickMode = 11;
        break;
    case 11:
        if (!found) {
            SetStatusText(1, missed + "マウスにて距離計測終了点を再度指定して下さい。"_sjis);
            return;
        }
        SetStatusText(1, (rightButton ? snapped : std::string()) +
                             "マウスにて距離計測開始点を指定して下さい。"_sjis);
        // Going back to 10 lets the next click start a new measurement without using the menu; the
        // stored start point stays valid for the report below.
        ClickMode = 10;
        ShowDistInfo(px, py, realX, realY);
        break;
    default:
        break;
    }
}

// Snaps to an element of the open drawing, flashes the element and returns the point in both sizes
// with its layer's scale. On failure the outputs are zeros and a scale of 1, not the click
// position.
bool TForm1::FindNearestEndPoint(double x, double y, double& px, double& py, double& realX, double& realY,
                                 double& scale) {
    px = py = realX = realY = 0;
    scale = 1;
    if (CurrentFile.empty()) return false;
    StopTimer1();
    // The pick size is in screen pixels, so it is divided by the view scale to get drawing units:
    // 10 pixels at a view scale of 2 reach 5 units.
    const double tolerance = Settings.PickSize / ViewScale;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    double sx = 0, sy = 0;
    int32_t layer = -1;
    bool found = false;
    if (const auto family = JwwFamilyDrawingOf(kind)) {
        TJwwPick pick;
        found = FindJwwFamilySnapPointAt(kind, x, y, tolerance, pick, sx, sy);
        if (found) {
            FlashPick([&](TCanvas& canvas,
                          int32_t color) { DrawJwwPick(family->View, family->Drawer, canvas, pick, color); },
                      pick.Kind != kPointKind, sx, sy);
            layer = PickedLayerIndex(family->View, pick);
        }
    } else if (const TLegacyDocument* legacy = LegacyDocumentOf(kind)) {
        const LegacyDrawingView view = legacy->View();
        TLegacyPick pick;
        found = legacy->FindSnapPointAt(pick.Kind, pick.Index, x, y, tolerance, sx, sy);
        if (found) {
            FlashPick([&](TCanvas& canvas, int32_t color) { DrawLegacyPick(view, canvas, pick, color); },
                      !IsLegacyPointPick(view, pick), sx, sy);
            layer = PickedLegacyLayer(view, pick);
        }
    }
    // Timer1 was stopped above, so both this exit and the successful one must start it again.
    if (!found) {
        StartTimer1();
        return false;
    }
    // A layer still at -1 has no scale to look up, and 1 is used.
    scale = GraAttribute && layer >= 0 ? GraAttribute->GetLayerScale(layer) : 1.0;
    px = sx;
    py = sy;
    realX = sx / scale;
    realY = sy / scale;
    StartTimer1();
    return true;
}

// Reports the point relative to the origin, subtracting drawing size from drawing size and real
// size from real size. The angle is taken from the real-size differences.
void TForm1::ShowPosInfo(double px, double py, double realX, double realY) {
    if (CurrentFile.empty()) return;
    StopTimer1();
    const std::vector<std::string> lines = {
        "座標情報"_sjis,
        Mm("計測相対原点Ｘ(図寸)：", RelOriginX),
        Mm("計測相対原点Ｙ(図寸)：", RelOriginY),
        Mm("計測相対原点Ｘ(実寸)：", RelOriginRealX),
        Mm("計測相対原点Ｙ(実寸)：", RelOriginRealY),
        "--------------",
        Mm("計測点Ｘ(図寸)：", px - RelOriginX),
        Mm("計測点Ｙ(図寸)：", py - RelOriginY),
        Mm("計測点Ｘ(実寸)：", realX - RelOriginRealX),
        Mm("計測点Ｙ(実寸)：", realY - RelOriginRealY),
        "--------------",
        Mm("長　さ　(図寸)：", Distance(RelOriginX, RelOriginY, px, py)),
        Mm("長　さ　(実寸)：", Distance(RelOriginRealX, RelOriginRealY, realX, realY)),
        AngleLine("傾き角度　　　：", realX - RelOriginRealX, realY - RelOriginRealY),
    };
    if (WriteReport(lines)) SetStatusText(1, "座標計測を行いました。"_sjis);
    StartTimer1();
}

// The end point's own real coordinates are listed, but differences and distance use px / s and py
// / s, so both ends share the start's scale. With a start at 10 and scale 0.01 (real 1000) and an
// end at 30 and scale 0.02 (real 1500), the X difference is 30 / 0.01 - 1000 = 2000, not 500.
void TForm1::ShowDistInfo(double px, double py, double realX, double realY) {
    if (CurrentFile.empty()) return;
    StopTimer1();
    if (DistStartScale <= 0) DistStartScale = 1.0;
    const double s = DistStartScale;
    const std::vector<std::string> lines = {
        "距離情報"_sjis,
        Mm("開始点Ｘ　(図寸)：", DistStartX),
        Mm("開始点Ｙ　(図寸)：", DistStartY),
        Mm("開始点Ｘ　(実寸)：", DistStartRealX),
        Mm("開始点Ｙ　(実寸)：", DistStartRealY),
        "------------------",
        Mm("終了点Ｘ　(図寸)：", px),
        Mm("終了点Ｙ　(図寸)：", py),
        Mm("終了点Ｘ　(実寸)：", realX),
        Mm("終了点Ｙ　(実寸)：", realY),
        "------------------",
        Mm("Ｘ方向差分(図寸)：", px - DistStartX),
        Mm("Ｙ方向差分(図寸)：", py - DistStartY),
        Mm("Ｘ差分(換算実寸)：", px / s - DistStartRealX),
        Mm("Ｙ差分(換算実寸)：", py / s - DistStartRealY),
        "------------------",
        Mm("２点間距離(図寸)：", Distance(DistStartX, DistStartY, px, py)),
        Mm("　　　(換算実寸)：", Distance(DistStartRealX, DistStartRealY, px / s, py / s)),
        AngleLine("傾き角度　　　　：", px - DistStartX, py - DistStartY),
    };
    // No status text is set here, so the prompt for the next start point from PickAtClick stays
    // visible.
    WriteReport(lines);
    StartTimer1();
}

} // namespace karvo
