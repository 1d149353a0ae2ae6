// Element information: in click mode 1 each click reports the element under it.
#include "mainwindow/Unit1.h"

#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwPickedElement.h"
#include "jww/jwwunit.h"
#include "mainwindow/ElementInfo.h"
#include "platform/Cp932.h"
#include "platform/TPainterCanvas.h"

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int32_t kOwnColours = -1;
constexpr unsigned kHighlightMs = 300;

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
void BlockHeaderLines(const TJwwData& doc, int32_t treeIndex, const TEntJwwBlockTree& entry,
                      TInfoLines& lines) {
    const double kb =
        GraAttribute ? GraAttribute->GetLayerScale(entry.Base.LayerGroup * 16 + entry.Base.Layer) : 1.0;
    const bool hasDef = entry.DefIndex >= 0 && entry.DefIndex < doc.BlockDefCount &&
                        static_cast<size_t>(entry.DefIndex) < doc.BlockDefs.size();
    lines[0] = "ブロックツリー："_sjis + std::to_string(treeIndex);
    lines[1] = "配置点Ｘ(図寸)："_sjis + FormatNumber17(entry.OriginX) + "mm";
    lines[2] = "配置点Ｙ(図寸)："_sjis + FormatNumber17(entry.OriginY) + "mm";
    lines[3] = "配置点Ｘ(実寸)："_sjis + FormatNumber17(entry.OriginX / kb) + "mm";
    lines[4] = "配置点Ｙ(実寸)："_sjis + FormatNumber17(entry.OriginY / kb) + "mm";
    lines[5] = "ブロック番号　："_sjis + std::to_string(entry.DefIndex);
    lines[6] =
        "ブロック名　　："_sjis + (hasDef ? doc.BlockDefs[static_cast<size_t>(entry.DefIndex)].Name : "");
    lines[7] = "----- ブロック内情報 -----"_sjis;
}

// The report of a picked element of a JWW-family drawing; empty when the pick names nothing.
TInfoLines JwwElementReport(const TJwwData& doc, const TJwwPick& pick) {
    const TEntJwwElementLists* lists = PickedLists(doc, pick);
    if (lists == nullptr) return {};
    const TEntJwwBlockTree* entry = PickedEntry(doc, pick);
    const int32_t s = entry != nullptr ? 10 : 2;
    const size_t i = static_cast<size_t>(pick.Index);
    int32_t n = 0;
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
    if (entry != nullptr) BlockHeaderLines(doc, pick.TreeIndex, *entry, lines);
    lines[static_cast<size_t>(s - 2)] = Utf8ToCp932(KindLabel(pick.Kind));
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

void TForm1::FlashJwwPick(const TJwwPick& pick, bool circle, double x, double y) {
    if (GraAttribute && GraAttribute->GetDrawMode() != 0) GraResetDashPhase();
    const auto draw = [&](int32_t color) {
        {
            TPainterCanvas canvas(PaintBox1->Image());
            GraSetCopyMode(canvas);
            DrawJwwPick(*JwwDoc, canvas, pick, color);
        }
        PaintBox1->repaint();
    };
    draw(Settings.SelectColor);
    if (circle) DrawPickCircle(x, y);
    // No messages are handled meanwhile: a click or a tick of the file watch waits until the pick
    // has ended, so the element stays in place for both draws and the report.
    WaitBusy(kHighlightMs);
    if (circle) DrawPickCircle(x, y);
    draw(kOwnColours);
}

void TForm1::ShowElementInfo(double x, double y) {
    if (CurrentFile.empty()) return;
    StopTimer1();
    const double radius = Settings.PickSize / ViewScale;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    TJwwPick pick;
    bool found = false;
    TInfoLines lines;
    if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx) {
        found = JwwDoc->FindElementAt(x, y, radius, pick.Kind, pick.TreeIndex, pick.Index);
        if (found) {
            lines = JwwElementReport(*JwwDoc, pick);
            found = !lines.empty();
        }
        if (found) FlashJwwPick(pick, false, 0, 0);
    }
    if (!found)
        SetStatusText(1, "要素は見つかりませんでした。再度、マウスにて要素を選択して下さい。"_sjis);
    else if (WriteReport(lines))
        SetStatusText(1, "要素が見つかりました。"_sjis);
    StartTimer1();
}

} // namespace karvo
