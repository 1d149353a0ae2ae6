#pragma once
// The four drawing passes of a JWW-family document, as the main window and the print dialogs call
// them, for tests that run each in turn; and the base-point circle the screen passes of a symbol or a
// clipboard file end with.

#include "platform/TCanvas.h"
#include "platform/TRecordingCanvas.h"

#include <cstdint>

namespace karvo::test {

enum class Pass { Draw, LayerOrder, Layers, Print };
inline constexpr Pass kAllPasses[] = {Pass::Draw, Pass::LayerOrder, Pass::Layers, Pass::Print};

inline const char* Name(Pass p) {
    switch (p) {
    case Pass::Draw:
        return "Draw";
    case Pass::LayerOrder:
        return "DrawInLayerOrder";
    case Pass::Layers:
        return "DrawLayers";
    case Pass::Print:
        return "DrawForPrint";
    }
    return "";
}

// `layerOrder` is DrawInLayerOrder's order mode, `printAngle` DrawForPrint's angle.
template <typename Doc>
void RunPass(const Doc& doc, TCanvas& canvas, Pass pass, int32_t layerOrder, double printAngle) {
    switch (pass) {
    case Pass::Draw:
        doc.Draw(canvas);
        break;
    case Pass::LayerOrder:
        doc.DrawInLayerOrder(canvas, layerOrder);
        break;
    case Pass::Layers:
        doc.DrawLayers(canvas, 0, -1, -1, true, true, false);
        break;
    case Pass::Print:
        doc.DrawForPrint(canvas, 0, -1, -1, true, true, false, printAngle);
        break;
    }
}

// A call of the base-point circle: red, dashed, two pixels wide.
inline bool IsBasePointCall(const TCanvasCall& call) {
    constexpr TCanvasColor kRed = 0x0000FF;
    return call.Kind != TCanvasCallKind::MoveTo && call.Pen.Color == kRed && call.Pen.Width == 2 &&
           call.Pen.Style == TPenStyle::Dash;
}

} // namespace karvo::test
