#pragma once
// The print dialogs under test: a widget application, the built-in attribute object, a recording
// printer of 600 dpi with a printable page of 4800 x 6800 pixels (203.2 x 287.87 mm) installed as
// the current printer, a JWW drawing to lend, and a spy on the view and the colour scheme inside
// every drawing pass (the passes ask the Escape source every few elements).

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/EscapeKey.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "support/JwwModelBuilder.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace karvo::test {

// What a drawing pass saw when it asked for Escape.
struct TPassView {
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
    double Scale = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BackMode = -1;
    uint8_t DrawMode = 255;
};

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureWidgetApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        auto owned = std::make_unique<TRecordingPrinter>(
            "Recorder", TRecordingPrinterSize{600, 600, 4961, 7016, 4800, 6800});
        printer = owned.get();
        SetCurrentPrinter(std::move(owned));
        GiveLayerGroups(doc);
        doc.Header.PaperSize = 3;
        DrawingExtents = TExtents{0, 0, 100, 200};
        // A view the dialogs must put back.
        ViewLeft = 1;
        ViewBottom = 2;
        ViewRight = 3;
        ViewTop = 4;
        ViewScale = 5;
        ViewWidth = 6;
        ViewHeight = 7;
        SetEscapeKeySource([this] {
            passViews.push_back({ViewLeft, ViewBottom, ViewRight, ViewTop, ViewScale, ViewWidth, ViewHeight,
                                 GraAttribute->GetBackMode(), GraAttribute->GetDrawMode()});
            return escapeAfter >= 0 && static_cast<int>(passViews.size()) > escapeAfter;
        });
    }
    void TearDown() override {
        SetEscapeKeySource({});
        SetPrinterSetupDialog({});
        SetCurrentPrinter(nullptr);
        GraAttribute.reset();
    }

    // Lines along x at height y on layer group g, layer l.
    void AddLine(uint16_t group, double y, uint16_t layer = 0, double x1 = 0, double x2 = 10) {
        ListBuilder(doc).Line(BaseOn(group, layer), x1, y, x2, y);
    }
    void FinishDrawing() { Finish(doc); }

    // Every LineTo of a page as (from, to).
    static std::vector<std::pair<TPixelPoint, TPixelPoint>> LinesOf(const TRecordingCanvas& page) {
        std::vector<std::pair<TPixelPoint, TPixelPoint>> lines;
        for (const TCanvasCall* call : page.All(TCanvasCallKind::LineTo))
            lines.emplace_back(call->Points[0], call->Points[1]);
        return lines;
    }
    std::vector<std::string> JobTitles() const {
        std::vector<std::string> titles;
        for (const TRecordedJob& job : printer->Jobs())
            titles.push_back(job.Title);
        return titles;
    }

    TJwwData doc;
    TRecordingPrinter* printer = nullptr;
    std::vector<TPassView> passViews;
    int escapeAfter = -1; // Escape reads as down from that many questions on; -1 never
};

} // namespace karvo::test
