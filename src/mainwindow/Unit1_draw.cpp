// The drawing pass on the paint box with its back buffer, the window's repaint, the fit of the
// drawing extents into the view, and the XOR rubber band of the gestures.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/LegacyDocument.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/TPainterCanvas.h"

#include <QPainter>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr TColor kFrameBlue = 0xFF0000;  // RGB (0, 0, 255)
constexpr TColor kRubberAqua = 0xFFFF00; // RGB (0, 255, 255), on the white background
constexpr TColor kRubberRed = 0x0000FF;  // RGB (255, 0, 0), on the black background
constexpr int32_t kSolidPen = 0;

} // namespace

void TForm1::DrawDocument(const std::string& extension) {
    // 1. The pass paints over the XOR shapes.
    RubberBoxShown = false;
    RubberLineShown = false;
    // The old back buffer goes now rather than after the pass (nothing shows it meanwhile), so
    // that the picture it shares with the paint box need not be copied when the pass paints.
    BackBuffer = QImage();
    PaintBox1->FitImageToSize();
    // 2. Only with the wheel setting does the pass let messages in; then every handler waits.
    DrawBusy = WheelCancelsDraw != 0 ? 1 : 0;
    DrawCancel = 0;
    {
        // 3. Background and a one-pixel blue frame along the edges.
        TPainterCanvas canvas(PaintBox1->Image());
        const int32_t width = canvas.PixelWidth();
        const int32_t height = canvas.PixelHeight();
        GraFillBackground(canvas, width, height);
        GraSetPen(canvas, kFrameBlue, kSolidPen, 0);
        GraScreenRect(canvas, 0, 0, width - 1, height - 1);
        // 4. The document.
        DrawOpenDocument(canvas, extension);
    }
    // 5. The finished (or partial) picture is what later repaints show.
    BackBuffer = PaintBox1->Image();
    if (BackBufferFilled) BackBufferFilled();
    // 6.
    DrawBusy = 0;
    DrawCancel = 0;
    // 7.
    SetStatusText(1, DrawInterrupted != 0 ? "[ESC]描画中断しました"_sjis : std::string());
    PaintBox1->repaint();
    // The widget may have been resized while the pass let messages in.
    if (PaintBox1->FitImageToSize()) PaintBoxResized();
}

void TForm1::DrawOpenDocument(TCanvas& canvas, const std::string& extension) {
    const TDrawingKind kind = DrawingKindOf(extension);
    const int32_t order = Settings.DrawOrder;
    auto draw = [&canvas, order](const auto& doc) {
        if (order == 0)
            doc.Draw(canvas);
        else
            doc.DrawInLayerOrder(canvas, order);
    };
    if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx)
        draw(*JwwDoc);
    else if (kind == TDrawingKind::Jws)
        draw(*JwsDoc);
    else if (kind == TDrawingKind::Clip)
        draw(*JcfDoc);
    else if (const TLegacyDocument* doc = LegacyDocumentOf(kind))
        draw(*doc);
}

void TForm1::FormPaint() {
    if (DrawBusy != 0) return;
    RubberBoxShown = false;
    RubberLineShown = false;
    PaintBox1->FitImageToSize();
    QImage& image = PaintBox1->Image();
    if (GraAttribute) {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, canvas.PixelWidth(), canvas.PixelHeight());
    } else {
        image.fill(Qt::white);
    }
    if (!BackBuffer.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, BackBuffer);
    }
    PaintBox1->update();
}

void TForm1::PaintBoxResized() {
    const bool grown = !BackBuffer.isNull() &&
                       (PaintBox1->width() > BackBuffer.width() || PaintBox1->height() > BackBuffer.height());
    if (grown && !CurrentFile.empty() && CurrentFileAge != kFileTimeMissing && DrawBusy == 0)
        RedrawView();
    else
        FormPaint();
}

void TForm1::RedrawView() {
    if (!HasOpenDrawing()) return;
    StopTimer1();
    ViewWidth = PaintBox1->width();
    ViewHeight = PaintBox1->height();
    SetStatusText(1, "再描画中です"_sjis);
    DrawDocument(UpperCaseExtension(CurrentFile));
    StartTimer1();
}

void TForm1::FitDrawingToView() {
    SetViewWindow(FitWindow(DrawingExtents, ZoomFactor, ViewWidth, ViewHeight));
}

void TForm1::ShowFitZoomed(const std::string& path) {
    if (path.empty() || !FileExists(path)) return;
    StopTimer1();
    ViewWidth = PaintBox1->width();
    ViewHeight = PaintBox1->height();
    SetStatusText(1, "描画中です"_sjis);
    RubberBoxShown = false;
    RubberLineShown = false;
    FitDrawingToView();
    DrawDocument(UpperCaseExtension(CurrentFile));
    StartTimer1();
}

void TForm1::CancelRubberBand() {
    ClickMode = 0;
    // Drawing an XOR shape a second time at the same place removes it.
    if (RubberBoxShown) {
        RubberBoxShown = false;
        DrawRubberBox();
    }
    if (RubberLineShown) {
        RubberLineShown = false;
        DrawRubberLine();
    }
}

void TForm1::DrawRubberBox() {
    {
        TPainterCanvas canvas(PaintBox1->Image());
        GraSetPen(canvas, Settings.BackgroundMode == 0 ? kRubberAqua : kRubberRed, kSolidPen, 3);
        GraSetXorMode(canvas);
        GraScreenRect(canvas, RubberBoxX1, RubberBoxY1, RubberBoxX2, RubberBoxY2);
    }
    PaintBox1->repaint();
}

void TForm1::DrawRubberLine() {
    {
        TPainterCanvas canvas(PaintBox1->Image());
        GraSetPen(canvas, Settings.BackgroundMode == 0 ? kRubberAqua : kRubberRed, kSolidPen, 1);
        GraSetXorMode(canvas);
        GraSegment(canvas, RubberLineX1, RubberLineY1, RubberLineX2, RubberLineY2);
    }
    PaintBox1->repaint();
}

} // namespace karvo
