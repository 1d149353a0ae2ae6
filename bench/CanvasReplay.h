#pragma once
// The replay the drawing-pass benchmarks compare a pass with: the canvas calls of one recorded pass
// as plain QPainter calls, pens, brushes and fonts set only when they change. What a call needs is
// converted beforehand, so the replay is the painting alone.

#include "Application.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "platform/PainterFont.h"
#include "platform/TRecordingCanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace karvo::bench {

// The view fitted to DrawingExtents on a picture of that size, as the main window fits a drawing.
inline void FitViewToExtents(int width, int height) {
    const TExtents e = DrawingExtents;
    ViewScale = 0.9 * std::min(width / (e.MaxX - e.MinX), height / (e.MaxY - e.MinY));
    ViewWidth = width;
    ViewHeight = height;
    ViewLeft = (e.MinX + e.MaxX) / 2 - width / 2.0 / ViewScale;
    ViewBottom = (e.MinY + e.MaxY) / 2 - height / 2.0 / ViewScale;
    ViewRight = ViewLeft + width / ViewScale;
    ViewTop = ViewBottom + height / ViewScale;
}

inline QColor ToColor(TCanvasColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline QPen ToPen(const TCanvasPen& p) {
    if (p.Style == TPenStyle::Clear) return QPen(Qt::NoPen);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    QPen pen(ToColor(p.Color), p.Width <= 1 ? 0 : p.Width);
    pen.setStyle(p.Width <= 1 ? styles[static_cast<int>(p.Style)] : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

inline QBrush ToBrush(const TCanvasBrush& b) {
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(ToColor(b.Color), styles[static_cast<int>(b.Style)]);
}

struct ReplayOp {
    TCanvasCallKind Kind = TCanvasCallKind::MoveTo;
    int Pen = -1;
    int Brush = -1;
    int Font = -1;
    QPolygon Points;
    QString Text;
    double Escapement = 0;
};

struct Replay {
    std::vector<QPen> Pens;
    std::vector<QBrush> Brushes;
    std::vector<QFont> Fonts;
    std::vector<double> Ascents;
    std::vector<ReplayOp> Ops;
    size_t RecordedCalls = 0;
};

// Records `pass` on a canvas of that size (after the background fill) and converts its calls.
inline std::unique_ptr<Replay> RecordReplay(int width, int height,
                                            const std::function<void(TCanvas&)>& pass) {
    auto r = std::make_unique<Replay>();
    TRecordingCanvas recording(width, height);
    GraFillBackground(recording, width, height);
    pass(recording);
    r->RecordedCalls = recording.Calls().size();
    TCanvasPen lastPen;
    TCanvasBrush lastBrush;
    TCanvasFont lastFont;
    bool first = true;
    for (const TCanvasCall& call : recording.Calls()) {
        if (call.Kind == TCanvasCallKind::MoveTo) continue;
        // A line of length 0 draws nothing on the canvas.
        if (call.Kind == TCanvasCallKind::LineTo && call.Points[0] == call.Points[1]) continue;
        if (first || !(call.Pen == lastPen)) r->Pens.push_back(ToPen(call.Pen));
        if (first || !(call.Brush == lastBrush)) r->Brushes.push_back(ToBrush(call.Brush));
        if (call.Kind == TCanvasCallKind::TextOut && (r->Fonts.empty() || !(call.Font == lastFont))) {
            r->Fonts.push_back(RealizeFont(call.Font));
            r->Ascents.push_back(QFontMetricsF(r->Fonts.back()).ascent());
            lastFont = call.Font;
        }
        first = false;
        lastPen = call.Pen;
        lastBrush = call.Brush;
        ReplayOp op;
        op.Kind = call.Kind;
        op.Pen = static_cast<int>(r->Pens.size()) - 1;
        op.Brush = static_cast<int>(r->Brushes.size()) - 1;
        op.Font = static_cast<int>(r->Fonts.size()) - 1;
        for (const TPixelPoint& p : call.Points)
            op.Points << QPoint(p.X, p.Y);
        if (call.Kind == TCanvasCallKind::TextOut) {
            op.Text = Cp932ToQString(call.Text);
            op.Escapement = call.Font.Escapement / 10.0;
        }
        r->Ops.push_back(std::move(op));
    }
    return r;
}

// Before a pass: the GUI application, the attribute object with every element shown (auxiliary ones
// too) in display mode `drawMode`, `measure` setting DrawingExtents (and what else the document's
// view needs), and the view fitted to them on a picture of that size.
inline void PrepareFittedPass(uint8_t drawMode, int width, int height, const std::function<void()>& measure) {
    EnsureApp();
    if (!GraAttribute) GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(drawMode);
    measure();
    FitViewToExtents(width, height);
}

// The replay of one pass in each display mode (0, and the others alike), recorded at its first use.
class ReplayPerMode {
public:
    ReplayPerMode(int width, int height, std::function<void(TCanvas&)> pass)
        : width_(width), height_(height), pass_(std::move(pass)) {}

    const Replay& Of(uint8_t drawMode) {
        std::unique_ptr<Replay>& replay = replays_[drawMode != 0 ? 1 : 0];
        if (!replay) replay = RecordReplay(width_, height_, pass_);
        return *replay;
    }

private:
    int width_, height_;
    std::function<void(TCanvas&)> pass_;
    std::unique_ptr<Replay> replays_[2];
};

inline void ReplayOnto(QPainter& painter, const Replay& r) {
    int pen = -1, brush = -1, font = -1;
    for (const ReplayOp& op : r.Ops) {
        if (op.Pen != pen) painter.setPen(r.Pens[static_cast<size_t>(pen = op.Pen)]);
        if (op.Brush != brush) painter.setBrush(r.Brushes[static_cast<size_t>(brush = op.Brush)]);
        switch (op.Kind) {
        case TCanvasCallKind::LineTo:
            painter.drawLine(op.Points[0], op.Points[1]);
            break;
        case TCanvasCallKind::Polyline:
            painter.drawPolyline(op.Points);
            break;
        case TCanvasCallKind::Polygon:
            painter.drawPolygon(op.Points, Qt::OddEvenFill);
            break;
        case TCanvasCallKind::Rectangle:
            painter.drawRect(QRect(op.Points[0], op.Points[1]).normalized().adjusted(0, 0, -1, -1));
            break;
        case TCanvasCallKind::Ellipse:
            painter.drawEllipse(QRect(op.Points[0], op.Points[1]).normalized().adjusted(0, 0, -1, -1));
            break;
        case TCanvasCallKind::FillRect:
            painter.fillRect(QRect(op.Points[0], op.Points[1]).normalized(), painter.brush());
            break;
        case TCanvasCallKind::TextOut:
            if (op.Font != font) painter.setFont(r.Fonts[static_cast<size_t>(font = op.Font)]);
            painter.save();
            painter.translate(op.Points[0]);
            if (op.Escapement != 0) painter.rotate(-op.Escapement);
            painter.drawText(QPointF(0, r.Ascents[static_cast<size_t>(op.Font)]), op.Text);
            painter.restore();
            break;
        default:
            break;
        }
    }
}

} // namespace karvo::bench
