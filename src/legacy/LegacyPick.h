#pragma once
// An element that a pick of a JWC drawing or JWK symbol found, its layer and its drawing as the
// drawing pass draws it.

#include "legacy/LegacyDrawingView.h"
#include "platform/TCanvas.h"

#include <cstdint>

namespace karvo {

// Kind and index as the hit tests give them: 1 line, 2 arc, 3 point, 4 virtual point (JWC; the
// index is its slot, counted from 1) and texts 5 (JWC) or 4 (JWK).
struct TLegacyPick {
    int32_t Kind = 0;
    int32_t Index = -1;
};

// The records a pick names, or nullptr when it names no existing element of that kind.
const TEntJwcSen* PickedLegacyLine(const LegacyDrawingView& drawing, const TLegacyPick& pick);
const TEntJwcEnko* PickedLegacyArc(const LegacyDrawingView& drawing, const TLegacyPick& pick);
const TEntJwcTen* PickedLegacyPoint(const LegacyDrawingView& drawing, const TLegacyPick& pick);
const TEntJwcTen* PickedLegacyVirtualPoint(const LegacyDrawingView& drawing, const TLegacyPick& pick);
const TEntJwcMoji2* PickedLegacyText(const LegacyDrawingView& drawing, const TLegacyPick& pick);

// The layer byte (the layer index) of the picked element; -1 for none.
int32_t PickedLegacyLayer(const LegacyDrawingView& drawing, const TLegacyPick& pick);
// True for the kinds that are drawn as a point (points and virtual points).
bool IsLegacyPointPick(const LegacyDrawingView& drawing, const TLegacyPick& pick);

// Draws the picked element with `colorOverride` (an RGB value; -1 its own colours) in the display
// mode of the attribute object. False when the pick names no existing element.
bool DrawLegacyPick(const LegacyDrawingView& drawing, TCanvas& canvas, const TLegacyPick& pick,
                    int32_t colorOverride);

} // namespace karvo
