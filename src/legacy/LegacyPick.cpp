/*
 * Resolves a pick, a kind number and an index, to an element of a legacy drawing view, and reads
 * its layer or draws it on its own. Each Picked function answers only for its own kind and returns
 * null otherwise; the layer lookup and the drawing try them in turn. The pointers lead into the
 * view's element storage and are valid only as long as it is.
 */
#include "legacy/LegacyPick.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "legacy/LegacyDraw.h"

namespace karvo {

namespace {

constexpr int32_t kLine = 1;
constexpr int32_t kArc = 2;
constexpr int32_t kPoint = 3;
constexpr int32_t kVirtualPoint = 4;

// Turns a stale or negative index into null, so the callers need no range check.
template <typename T> const T* At(std::span<const T> items, int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

} // namespace

const TEntJwcSen* PickedLegacyLine(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    return pick.Kind == kLine ? At(drawing.Lines, pick.Index) : nullptr;
}

const TEntJwcEnko* PickedLegacyArc(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    return pick.Kind == kArc ? At(drawing.Arcs, pick.Index) : nullptr;
}

const TEntJwcTen* PickedLegacyPoint(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    return pick.Kind == kPoint ? At(drawing.Points, pick.Index) : nullptr;
}

// Kind 4 means a virtual point in a drawing but a text in a symbol, hence the IsSymbol test.
const TEntJwcTen* PickedLegacyVirtualPoint(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    // Slot n is the n-th virtual point in use.
    if (drawing.IsSymbol || pick.Kind != kVirtualPoint) return nullptr;
    // Slots count from 1, so slot 0 becomes -1 and is refused by At.
    return At(drawing.VirtualPoints, static_cast<int64_t>(pick.Index) - 1);
}

const TEntJwcMoji2* PickedLegacyText(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    return pick.Kind == drawing.TextKind() ? At(drawing.Texts, pick.Index) : nullptr;
}

// At most one lookup can match a pick, so their order does not affect the result; -1 means that
// the pick names no element.
int32_t PickedLegacyLayer(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    if (const auto* r = PickedLegacyLine(drawing, pick)) return r->Layer;
    if (const auto* r = PickedLegacyArc(drawing, pick)) return r->Layer;
    if (const auto* r = PickedLegacyPoint(drawing, pick)) return r->Layer;
    if (const auto* r = PickedLegacyVirtualPoint(drawing, pick)) return r->Layer;
    if (const auto* r = PickedLegacyText(drawing, pick)) return r->Layer;
    return -1;
}

bool IsLegacyPointPick(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    return PickedLegacyPoint(drawing, pick) != nullptr || PickedLegacyVirtualPoint(drawing, pick) != nullptr;
}

bool DrawLegacyPick(const LegacyDrawingView& drawing, TCanvas& canvas, const TLegacyPick& pick,
                    int32_t colorOverride) {
    const bool detailed = GraAttribute && GraAttribute->GetDrawMode() != 0;
    const LegacyElementDrawer drawer(drawing);
    // Goes straight to the element drawer, so hidden layers are not filtered and DrawInterrupted
    // is not touched.
    if (const auto* r = PickedLegacyLine(drawing, pick)) {
        drawer.Line(canvas, detailed, colorOverride, *r, nullptr);
    } else if (const auto* r = PickedLegacyArc(drawing, pick)) {
        drawer.Arc(canvas, detailed, colorOverride, *r, nullptr);
    } else if (const auto* r = PickedLegacyPoint(drawing, pick)) {
        drawer.Point(canvas, colorOverride, *r, nullptr);
    } else if (const auto* r = PickedLegacyVirtualPoint(drawing, pick)) {
        drawer.VirtualPoint(canvas, colorOverride, *r, nullptr);
    } else if (const auto* r = PickedLegacyText(drawing, pick)) {
        // A text without a style draws nothing, yet the pick still counts as found and the result
        // is true.
        drawer.Text(canvas, colorOverride, *r, nullptr);
    } else {
        return false;
    }
    return true;
}

} // namespace karvo
