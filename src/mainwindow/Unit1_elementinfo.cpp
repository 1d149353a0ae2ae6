// Element information: in click mode 1 each click reports the element under it.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/JwwPickedElement.h"
#include "jww/jwwunit.h"
#include "legacy/LegacyDocument.h"
#include "legacy/LegacyPick.h"
#include "mainwindow/ElementInfo.h"
#include "platform/Cp932.h"
#include "platform/TPainterCanvas.h"

namespace karvo {

using namespace karvo::literals;

namespace {

// The colour FlashPick passes for its second draw, the one that takes the highlight off again.
constexpr int32_t kOwnColours = -1;
constexpr unsigned kHighlightMs = 300;

// The labels are plain literals, not _sjis ones like the other report texts, so the caller has to
// convert them. An unknown kind gives an empty label.
const char* KindLabel(int32_t kind) {
    switch (kind) {
    case 1:
        return "要素種別：直線";
    case 2:
        return "要素種別：円円弧";
    case 3:
        return "要素種別：点";
    case 4:
        return "要素種別：文字";
    case 5:
        return "要素種別：寸法図形";
    case 6:
        return "要素種別：ソリッド図形";
    default:
        return "";
    }
}

// The eight lines that describe the insert whose definition holds a picked element.
void BlockHeaderLines(const JwwDrawingView& drawing, int32_t treeIndex, const TEntJwwBlockTree& entry,
                      TInfoLines& lines) {
    // The scale table is flat with 16 layers to a group, so group 2, layer 5 is entry 37. Without
    // drawing attributes the scale is 1.0, and the real-size lines repeat the drawing-size ones.
    const double kb =
        GraAttribute ? GraAttribute->GetLayerScale(entry.Base.LayerGroup * 16 + entry.Base.Layer) : 1.0;
    const TEntJwwBlockDef* def = drawing.DefinitionOf(entry);
    lines[0] = "ブロックツリー："_sjis + std::to_string(treeIndex);
    lines[1] = "配置点Ｘ(図寸)："_sjis + FormatNumber17(entry.OriginX) + "mm";
    lines[2] = "配置点Ｙ(図寸)："_sjis + FormatNumber17(entry.OriginY) + "mm";
    // Dividing by the layer scale turns paper size into real size: an origin of 50 mm on a layer
    // of scale 0.01 is reported as 5000 mm.
    lines[3] = "配置点Ｘ(実寸)："_sjis + FormatNumber17(entry.OriginX / kb) + "mm";
    lines[4] = "配置点Ｙ(実寸)："_sjis + FormatNumber17(entry.OriginY / kb) + "mm";
    lines[5] = "ブロック番号　："_sjis + std::to_string(entry.DefIndex);
    // An insert whose definition is not found still gets its name line, left blank, so the header
    // keeps its eight lines.
    lines[6] = "ブロック名　　："_sjis + (def != nullptr ? def->Name : "");
    lines[7] = "----- ブロック内情報 -----"_sjis;
}

// The report of a picked element of a JWW-family drawing; empty when the pick names nothing.
TInfoLines JwwElementReport(const JwwDrawingView& drawing, const TJwwPick& pick) {
    // A pick that leads to no element lists ends as an empty report, which ShowElementInfo treats
    // the same as a miss.
    const TEntJwwElementLists* lists = PickedLists(drawing, pick);
    if (lists == nullptr) return {};
    const TEntJwwBlockTree* entry = PickedEntry(drawing, pick);
    // s is the index where the element's own lines begin. The two lines before it hold kind and
    // number, so it is 2 for a loose element and 10 when the eight block header lines come first.
    const int32_t s = entry != nullptr ? 10 : 2;
    const size_t i = static_cast<size_t>(pick.Index);
    int32_t n = 0;
    // The lines are counted before anything is formatted, because the vector is sized once and
    // then filled by index. Dimensions and solids vary from element to element, so their count is
    // asked of the element itself.
    switch (pick.Kind) {
    case 1:
        n = kSenInfoLines;
        break;
    case 2:
        n = kEnkoInfoLines;
        break;
    case 3:
        n = kTenInfoLines;
        break;
    case 4:
        n = kMojiInfoLines;
        break;
    case 5:
        n = SunpoInfoLineCount(lists->Dimensions[i]);
        break;
    case 6:
        n = SolidInfoLineCount(lists->Solids[i]);
        break;
    default:
        return {};
    }
    TInfoLines lines(static_cast<size_t>(s + n));
    if (entry != nullptr) BlockHeaderLines(drawing, pick.TreeIndex, *entry, lines);
    lines[static_cast<size_t>(s - 2)] = Utf8ToCp932(KindLabel(pick.Kind));
    // pick.Index counts from 0 within the list of its kind; the user sees it counted from 1.
    lines[static_cast<size_t>(s - 1)] = "要素番号："_sjis + std::to_string(pick.Index + 1);
    switch (pick.Kind) {
    case 1:
        FormatSenInfo(s, lists->Lines[i], lines);
        break;
    case 2:
        FormatEnkoInfo(s, lists->Arcs[i], lines);
        break;
    case 3:
        FormatTenInfo(s, lists->Points[i], lines);
        break;
    case 4:
        FormatMojiInfo(s, lists->Texts[i], lines);
        break;
    case 5:
        FormatSunpoInfo(s, lists->Dimensions[i], lines);
        break;
    case 6:
        FormatSolidInfo(s, lists->Solids[i], lines);
        break;
    }
    return lines;
}

} // namespace

void TForm1::MnuViewElementClick() {
    EnterClickMode(1, "マウスにて要素を選択して下さい。"_sjis);
}

// Shows the picked element in the selection colour for kHighlightMs, then draws it again in its
// own colours. The draw callback runs twice, so it must give the same shape both times. x and y
// matter only when circle is true.
void TForm1::FlashPick(const std::function<void(TCanvas&, int32_t)>& draw, bool circle, double x, double y) {
    if (GraAttribute && GraAttribute->GetDrawMode() != 0) GraResetDashPhase();
    const auto drawIn = [&](int32_t color) {
        {
            // The canvas lives in a block of its own so that painting on the image has ended
            // before the paint box shows that image.
            TPainterCanvas canvas(PaintBox1->Image());
            GraSetCopyMode(canvas);
            draw(canvas, color);
        }
        // repaint() paints at once, where update() would only queue a paint event. As no messages
        // are handled during the wait, a queued one would not show the highlight in time.
        PaintBox1->repaint();
    };
    drawIn(Settings.SelectColor);
    if (circle) DrawPickCircle(x, y);
    // No messages are handled meanwhile: a click or a tick of the file watch waits until the pick
    // has ended, so the element stays in place for both draws and the report.
    WaitBusy(kHighlightMs);
    if (circle) DrawPickCircle(x, y);
    drawIn(kOwnColours);
}

// Asks the document that holds this kind of drawing; Jww and Qdx share JwwDoc. On a hit the pick
// receives kind, block tree index and element index. Other kinds give false and are searched
// through their legacy document in ShowElementInfo.
bool TForm1::FindJwwFamilyElementAt(TDrawingKind kind, double x, double y, double tolerance,
                                    TJwwPick& pick) const {
    switch (kind) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        return JwwDoc->FindElementAt(x, y, tolerance, pick.Kind, pick.TreeIndex, pick.Index);
    case TDrawingKind::Jws:
        return JwsDoc->FindElementAt(x, y, tolerance, pick.Kind, pick.TreeIndex, pick.Index);
    case TDrawingKind::Clip:
        return JcfDoc->FindElementAt(x, y, tolerance, pick.Kind, pick.TreeIndex, pick.Index);
    default:
        return false;
    }
}

// Chooses the document as FindJwwFamilyElementAt does, but searches for a snap point and also
// hands back its coordinates.
bool TForm1::FindJwwFamilySnapPointAt(TDrawingKind kind, double x, double y, double tolerance, TJwwPick& pick,
                                      double& snapX, double& snapY) const {
    switch (kind) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        return JwwDoc->FindSnapPointAt(x, y, tolerance, pick.Kind, pick.TreeIndex, pick.Index, snapX, snapY);
    case TDrawingKind::Jws:
        return JwsDoc->FindSnapPointAt(x, y, tolerance, pick.Kind, pick.TreeIndex, pick.Index, snapX, snapY);
    case TDrawingKind::Clip:
        return JcfDoc->FindSnapPointAt(x, y, tolerance, pick.Kind, pick.TreeIndex, pick.Index, snapX, snapY);
    default:
        return false;
    }
}

void TForm1::ShowElementInfo(double x, double y) {
    if (CurrentFile.empty()) return;
    StopTimer1();
    // The pick size is divided by the zoom so that it covers the same distance on screen at any
    // scale: a size of 10 at ViewScale 2 searches 5 drawing units around the click. From
    // StopTimer1 on, each branch must run through to StartTimer1 at the end.
    const double radius = Settings.PickSize / ViewScale;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    bool found = false;
    TInfoLines lines;
    if (const auto family = JwwFamilyDrawingOf(kind)) {
        TJwwPick pick;
        found = FindJwwFamilyElementAt(kind, x, y, radius, pick);
        if (found) {
            lines = JwwElementReport(family->View, pick);
            // A hit without a report counts as not found, so nothing flashes and the user is asked
            // to click again.
            found = !lines.empty();
        }
        if (found)
            FlashPick([&](TCanvas& canvas,
                          int32_t color) { DrawJwwPick(family->View, family->Drawer, canvas, pick, color); },
                      false, 0, 0);
    } else if (const TLegacyDocument* legacy = LegacyDocumentOf(kind)) {
        const LegacyDrawingView view = legacy->View();
        TLegacyPick pick;
        found = legacy->FindElementAt(pick.Kind, pick.Index, x, y, radius);
        if (found) {
            lines = LegacyElementReport(view, pick);
            found = !lines.empty();
        }
        if (found)
            FlashPick([&](TCanvas& canvas, int32_t color) { DrawLegacyPick(view, canvas, pick, color); },
                      false, 0, 0);
    }
    // The success text appears only if WriteReport succeeds; when it returns false, no text is set
    // here.
    if (!found)
        SetStatusText(1, "要素は見つかりませんでした。再度、マウスにて要素を選択して下さい。"_sjis);
    else if (WriteReport(lines))
        SetStatusText(1, "要素が見つかりました。"_sjis);
    StartTimer1();
}

} // namespace karvo
