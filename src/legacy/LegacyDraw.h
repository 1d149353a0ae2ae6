#pragma once
// Drawing a JWC drawing or a JWK symbol on a canvas: the element drawers and the passes, written
// once for both. Symbol coordinates and radii are divided by the symbol's scale; text sizes come
// from the text styles in tenths of a millimetre and are never divided.
//
// Every pass sets DrawInterrupted and clears it at its normal end. It draws lines, arcs, texts,
// points and (JWC) the virtual points in use, and asks CheckDrawAbort after each drawn element whose
// index (a virtual point's: its slot) is a multiple of 10 and after each kind but the last; a true
// answer ends the pass at once, DrawInterrupted still set.

#include "legacy/LegacyDrawingView.h"
#include "platform/TCanvas.h"

#include <cstdint>

namespace karvo {

// A print turns every point by Angle (radians, counter-clockwise) about (CX, CY).
struct LegacyPrintTurn {
    double CX = 0;
    double CY = 0;
    double Angle = 0;
};

class LegacyElementDrawer {
public:
    explicit LegacyElementDrawer(const LegacyDrawingView& drawing) : drawing_(drawing) {}

    // colorOverride 0 or more replaces the pen colour (and a text's font colour); -1 keeps it.
    // `turn` null draws the element as it lies.
    void Line(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwcSen& line,
              const LegacyPrintTurn* turn) const;
    void Arc(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwcEnko& arc,
             const LegacyPrintTurn* turn) const;
    // A text whose style number has no style is not drawn.
    void Text(TCanvas& canvas, int32_t colorOverride, const TEntJwcMoji2& text,
              const LegacyPrintTurn* turn) const;
    void Point(TCanvas& canvas, int32_t colorOverride, const TEntJwcTen& point,
               const LegacyPrintTurn* turn) const;
    // A temporary point in pen 2, in its normal colours whatever its layer's state.
    void VirtualPoint(TCanvas& canvas, int32_t colorOverride, const TEntJwcTen& point,
                      const LegacyPrintTurn* turn) const;

private:
    LegacyDrawingView drawing_;
};

class LegacyDrawPasses {
public:
    explicit LegacyDrawPasses(const LegacyDrawingView& drawing) : drawing_(drawing), drawer_(drawing) {}

    // Every element on a layer that is not hidden (auxiliary lines and arcs only while shown); a
    // symbol's base-point circle when the setting asks for it.
    void Draw(TCanvas& canvas);
    // Layer by layer, 0 to 255 (mode 2: 255 down to 0).
    void DrawInLayerOrder(TCanvas& canvas, int32_t mode);
    // Mode 0: one pass over the elements of the group and layer (-1: any); other modes layer by layer
    // (mode 2 in reverse: a group filter g then draws group 15 - g). `turn` null draws as it lies.
    void DrawLayers(TCanvas& canvas, int32_t mode, int32_t group, int32_t layer, bool respectHidden,
                    bool respectAuxiliary, bool drawVirtualPoints, const LegacyPrintTurn* turn);

private:
    // Which elements one sweep draws.
    struct Sweep {
        int32_t Layer = -1; // one layer index, or -1 for the filters below
        int32_t GroupFilter = -1;
        int32_t LayerFilter = -1;
        bool SkipHidden = true;
        bool SkipAuxiliary = true;
        bool VirtualPoints = true;
        bool Selects(uint8_t layer) const;
    };

    // False without drawing attributes: nothing can be drawn.
    bool Begin();
    // False when the pass was stopped.
    bool DrawSweep(TCanvas& canvas, const Sweep& sweep, const LegacyPrintTurn* turn);
    void DrawBasePoint(TCanvas& canvas) const;

    LegacyDrawingView drawing_;
    LegacyElementDrawer drawer_;
    bool detailed_ = false;
};

} // namespace karvo
