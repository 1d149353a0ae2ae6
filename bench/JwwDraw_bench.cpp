// A full drawing pass of a large generated drawing (the drawing of the load benchmark: 1,000,000
// lines, 200,000 arcs, 100,000 texts and 10,000 block inserts of 100 definitions), fitted into a
// 1920 x 1080 picture, against a replay of the same pass's canvas calls straight onto QPainter: what
// the pass costs beyond the painting itself. The pass must take less than twice the replay.
//
// Run offscreen (QT_QPA_PLATFORM=offscreen), and under "xvfb-run -a" with the xcb platform to include
// the real Escape-key query of the abort check.
#include "GeneratedDrawing.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/PainterFont.h"
#include "platform/TPainterCanvas.h"
#include "platform/TRecordingCanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace karvo;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void EnsureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "karvo-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
}

// The load benchmark's drawing, built in memory, its layer groups at scale 1.
TJwwData& Drawing() {
    static std::unique_ptr<TJwwData> doc = [] {
        std::unique_ptr<TJwwData> d = bench::GenerateDrawing();
        d->LayerGroups.assign(16, TEntJwwLayerGroup{});
        for (TEntJwwLayerGroup& g : d->LayerGroups)
            g.Scale = 1;
        return d;
    }();
    return *doc;
}

// The attribute object with every element shown (auxiliary ones too), the view fitted as the main
// window fits a drawing.
void Prepare(uint8_t drawMode) {
    EnsureApp();
    if (!GraAttribute) GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(drawMode);
    TJwwData& doc = Drawing();
    doc.CalcExtents();
    const TExtents e = DrawingExtents;
    ViewScale = 0.9 * std::min(kWidth / (e.MaxX - e.MinX), kHeight / (e.MaxY - e.MinY));
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    ViewLeft = (e.MinX + e.MaxX) / 2 - kWidth / 2.0 / ViewScale;
    ViewBottom = (e.MinY + e.MaxY) / 2 - kHeight / 2.0 / ViewScale;
    ViewRight = ViewLeft + kWidth / ViewScale;
    ViewTop = ViewBottom + kHeight / ViewScale;
}

// ---- The replay: the recorded calls as plain QPainter calls, pens, brushes and fonts set only when
// they change. What a call needs is converted beforehand, so the replay is the painting alone.

QColor ToColor(TCanvasColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QPen ToPen(const TCanvasPen& p) {
    if (p.Style == TPenStyle::Clear) return QPen(Qt::NoPen);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    QPen pen(ToColor(p.Color), p.Width <= 1 ? 0 : p.Width);
    pen.setStyle(p.Width <= 1 ? styles[static_cast<int>(p.Style)] : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush ToBrush(const TCanvasBrush& b) {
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

// The pass in the display mode Prepare set, recorded once per mode.
const Replay& RecordedPass(uint8_t drawMode) {
    static std::unique_ptr<Replay> replays[2];
    std::unique_ptr<Replay>& replay = replays[drawMode != 0 ? 1 : 0];
    if (!replay) {
        auto r = std::make_unique<Replay>();
        TRecordingCanvas recording(kWidth, kHeight);
        GraFillBackground(recording, kWidth, kHeight);
        Drawing().Draw(recording);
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
        replay = std::move(r);
    }
    return *replay;
}

void ReplayOnto(QPainter& painter, const Replay& r) {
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

double passMilliseconds = 0;

// range(0): display mode; range(1): 0 asks the platform's Escape source (the X server under xcb,
// throttled), 1 a source that answers at once, to show what the abort check costs.
void BM_DrawPass(benchmark::State& state) {
    Prepare(static_cast<uint8_t>(state.range(0)));
    if (state.range(1) != 0) SetEscapeKeySource([] { return false; });
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            TPainterCanvas canvas(image);
            GraFillBackground(canvas, kWidth, kHeight);
            Drawing().Draw(canvas);
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (DrawInterrupted != 0) state.SkipWithError("the pass was stopped");
    }
    SetEscapeKeySource({});
    passMilliseconds = total / static_cast<double>(state.iterations());
}

void BM_ReplayOnQPainter(benchmark::State& state) {
    Prepare(static_cast<uint8_t>(state.range(0)));
    const Replay& r = RecordedPass(static_cast<uint8_t>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        ReplayOnto(painter, r);
        painter.end();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double replay = total / static_cast<double>(state.iterations());
    state.counters["recorded_calls"] = static_cast<double>(r.RecordedCalls);
    state.counters["painted_calls"] = static_cast<double>(r.Ops.size());
    state.counters["pass_ms"] = passMilliseconds;
    state.counters["pass_over_replay"] = replay > 0 ? passMilliseconds / replay : 0;
}

} // namespace

// Simple display (0), then detailed display (1); each replay follows the pass it compares with, and
// the pass with an injected Escape source comes last.
BENCHMARK(BM_DrawPass)->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayOnQPainter)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DrawPass)->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayOnQPainter)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DrawPass)->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(3.0);
