// A full drawing pass of a large generated drawing (the drawing of the load benchmark: 1,000,000
// lines, 200,000 arcs, 100,000 texts and 10,000 block inserts of 100 definitions), fitted into a
// 1920 x 1080 picture, against a replay of the same pass's canvas calls straight onto QPainter: what
// the pass costs beyond the painting itself. The pass must take less than twice the replay.
//
// Run offscreen (QT_QPA_PLATFORM=offscreen), and under "xvfb-run -a" with the xcb platform to include
// the real Escape-key query of the abort check.
#include "CanvasReplay.h"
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
    bench::EnsureApp();
    if (!GraAttribute) GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(drawMode);
    TJwwData& doc = Drawing();
    doc.CalcExtents();
    bench::FitViewToExtents(kWidth, kHeight);
}

// The pass in the display mode Prepare set, recorded once per mode.
const bench::Replay& RecordedPass(uint8_t drawMode) {
    static std::unique_ptr<bench::Replay> replays[2];
    std::unique_ptr<bench::Replay>& replay = replays[drawMode != 0 ? 1 : 0];
    if (!replay)
        replay = bench::RecordReplay(kWidth, kHeight, [](TCanvas& canvas) { Drawing().Draw(canvas); });
    return *replay;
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
    const bench::Replay& r = RecordedPass(static_cast<uint8_t>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        bench::ReplayOnto(painter, r);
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
