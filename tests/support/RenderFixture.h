#pragma once
// A fresh renderer state for each test: the built-in attribute object, an empty dash state and point
// lists, and a view of the given window on a surface of the given size.

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace karvo {
// Readable pixel points in failure messages.
inline void PrintTo(const TPixelPoint& p, std::ostream* os) {
    *os << "(" << p.X << "," << p.Y << ")";
}
} // namespace karvo

namespace karvo::test {

// The view with (left, bottom) at the bottom-left pixel corner, `scale` pixels per millimetre.
inline void SetTestView(double left, double bottom, double scale, int32_t width, int32_t height) {
    ViewLeft = left;
    ViewBottom = bottom;
    ViewScale = scale;
    ViewWidth = width;
    ViewHeight = height;
    ViewRight = left + width / scale;
    ViewTop = bottom + height / scale;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraAttribute = std::make_unique<TgraAttribute>();
        GraResetDashPhase();
        WorldPoints.clear();
        WorldPointCount = 0;
        ScreenPoints.clear();
        ScreenPointCount = 0;
        // One pixel per millimetre over 0..1000 in both directions.
        SetTestView(0, 0, 1, 1000, 1000);
    }
    void TearDown() override { GraAttribute.reset(); }

    // Every LineTo of the log as (from, to) pixel pairs.
    std::vector<std::pair<TPixelPoint, TPixelPoint>> Lines() const {
        std::vector<std::pair<TPixelPoint, TPixelPoint>> lines;
        for (const TCanvasCall* call : canvas.All(TCanvasCallKind::LineTo))
            lines.emplace_back(call->Points[0], call->Points[1]);
        return lines;
    }

    TRecordingCanvas canvas{1000, 1000};
};

} // namespace karvo::test
