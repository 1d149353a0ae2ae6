// World segments through the renderer against the same segments drawn straight with QPainter.
//
// 1,000,000 segments whose end points are spread over a box twice the size of the view (so that many
// are clipped or wholly outside) are drawn into a 1920 x 1080 image with a cosmetic one-pixel pen and
// no antialiasing:
// - Renderer: GraSegment (line type 1: clipped in world units, mapped with RoundToInt, LineTo).
// - QPainter: the same doubles mapped by the view transform, drawLine, clipped by Qt.
// - TypedDash: GraTypedSegment with line type 2 in detailed display (the dash walk).

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/TPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace karvo {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 1000000;
constexpr double kScale = 2; // pixels per millimetre: the view is 960 x 540 mm

struct TSegment {
    double x1, y1, x2, y2;
};

void Setup() {
    static std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (!GraAttribute) GraAttribute = std::make_unique<TgraAttribute>();
    ViewLeft = 0;
    ViewBottom = 0;
    ViewScale = kScale;
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    ViewRight = kWidth / kScale;
    ViewTop = kHeight / kScale;
}

const std::vector<TSegment>& Segments() {
    static const std::vector<TSegment> segments = [] {
        // The box twice the size of the view, centred on it.
        const double w = kWidth / kScale, h = kHeight / kScale;
        std::mt19937_64 random(20240601);
        std::uniform_real_distribution<double> x(-w / 2, w * 1.5), y(-h / 2, h * 1.5);
        std::vector<TSegment> list(kSegments);
        for (TSegment& s : list)
            s = {x(random), y(random), x(random), y(random)};
        return list;
    }();
    return segments;
}

QImage& Surface() {
    static QImage image(kWidth, kHeight, QImage::Format_RGB32);
    return image;
}

void BM_Renderer(benchmark::State& state) {
    Setup();
    const auto& segments = Segments();
    for (auto _ : state) {
        state.PauseTiming();
        Surface().fill(Qt::white);
        state.ResumeTiming();
        TPainterCanvas canvas(Surface());
        GraSetEntityPen(canvas, 0, 2, 1, 0);
        for (const TSegment& s : segments)
            GraSegment(canvas, s.x1, s.y1, s.x2, s.y2);
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_QPainter(benchmark::State& state) {
    Setup();
    const auto& segments = Segments();
    for (auto _ : state) {
        state.PauseTiming();
        Surface().fill(Qt::white);
        state.ResumeTiming();
        QPainter painter(&Surface());
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::black, 0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        for (const TSegment& s : segments) {
            painter.drawLine(
                QPointF((s.x1 - ViewLeft) * ViewScale, ViewHeight - (s.y1 - ViewBottom) * ViewScale),
                QPointF((s.x2 - ViewLeft) * ViewScale, ViewHeight - (s.y2 - ViewBottom) * ViewScale));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_TypedDash(benchmark::State& state) {
    Setup();
    GraAttribute->SetDrawMode(1);
    const auto& segments = Segments();
    for (auto _ : state) {
        state.PauseTiming();
        Surface().fill(Qt::white);
        GraResetDashPhase();
        state.ResumeTiming();
        TPainterCanvas canvas(Surface());
        GraSetEntityPen(canvas, 0, 2, 2, 0);
        for (const TSegment& s : segments)
            GraTypedSegment(0, 2, canvas, s.x1, s.y1, s.x2, s.y2);
    }
    GraAttribute->SetDrawMode(0);
    state.SetItemsProcessed(state.iterations() * kSegments);
}

BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TypedDash)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace karvo
