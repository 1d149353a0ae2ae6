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

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace karvo;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The load benchmark's drawing, built in memory, its layer groups at scale 1.
TJwwData& Drawing() {
    static std::unique_ptr<TJwwData> doc = [] {
        std::unique_ptr<TJwwData> d = bench::GenerateDrawing();
        bench::GiveGroupsOfScaleOne(*d);
        return d;
    }();
    return *doc;
}

// Every element shown (auxiliary ones too), the view fitted as the main window fits a drawing.
void Prepare(uint8_t drawMode) {
    bench::PrepareFittedPass(drawMode, kWidth, kHeight, [] { Drawing().CalcExtents(); });
}

// The pass in the display mode Prepare set, recorded once per mode.
const bench::Replay& RecordedPass(uint8_t drawMode) {
    static bench::ReplayPerMode replays(kWidth, kHeight, [](TCanvas& canvas) { Drawing().Draw(canvas); });
    return replays.Of(drawMode);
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

// ---- Ratios measured in turns within one run (the machine is shared: single figures drift, ratios
// of interleaved rounds much less). Each round times every variant once; the medians are reported
// with their ratios to the first variant.

using Variant = std::function<void(TCanvas&)>;

// Times each variant once per round onto a 1920 x 1080 picture (background filled first).
void CompareInTurns(benchmark::State& state, const std::vector<std::pair<std::string, Variant>>& variants,
                    const std::function<void(size_t)>& before = {}) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<std::vector<double>> times(variants.size());
    for (auto _ : state) {
        for (size_t v = 0; v < variants.size(); ++v) {
            if (before) before(v);
            TPainterCanvas canvas(image);
            GraFillBackground(canvas, kWidth, kHeight);
            const auto start = std::chrono::steady_clock::now();
            variants[v].second(canvas);
            times[v].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (DrawInterrupted != 0) state.SkipWithError("the pass was stopped");
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t.empty() ? 0 : t[t.size() / 2]);
    }
    for (size_t v = 0; v < variants.size(); ++v) {
        state.counters[variants[v].first + "_ms"] = medians[v];
        if (v > 0 && medians[0] > 0)
            state.counters[variants[v].first + "_over_" + variants[0].first] = medians[v] / medians[0];
    }
}

// The layer-ordered passes against the pass in stored order, every layer shown.
void BM_LayerOrderedPasses(benchmark::State& state) {
    Prepare(0);
    SetEscapeKeySource([] { return false; });
    TJwwData& doc = Drawing();
    CompareInTurns(state,
                   {{"order0", [&](TCanvas& c) { doc.Draw(c); }},
                    {"order1", [&](TCanvas& c) { doc.DrawInLayerOrder(c, 1); }},
                    {"order2", [&](TCanvas& c) { doc.DrawInLayerOrder(c, 2); }},
                    {"print_order1", [&](TCanvas& c) { doc.DrawLayers(c, 1, -1, -1, true, true, true); }}});
    SetEscapeKeySource({});
}

// A view that shows none of the drawing (far beyond its right edge, every layer shown) against the
// fitted view with every layer hidden: both walk past every element without painting anything.
void BM_ViewWithoutTheDrawing(benchmark::State& state) {
    Prepare(0);
    SetEscapeKeySource([] { return false; });
    TJwwData& doc = Drawing();
    const double fittedLeft = ViewLeft, fittedRight = ViewRight;
    const double width = ViewRight - ViewLeft;
    auto view = [&](bool away) {
        ViewLeft = away ? DrawingExtents.MaxX + width : fittedLeft;
        ViewRight = away ? ViewLeft + width : fittedRight;
        for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
            GraAttribute->SetLayerState(l, away ? 1 : 3);
    };
    CompareInTurns(
        state,
        {{"hidden_walk", [&](TCanvas& c) { doc.Draw(c); }}, {"view_away", [&](TCanvas& c) { doc.Draw(c); }}},
        [&](size_t v) { view(v == 1); });
    view(false);
    for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
        GraAttribute->SetLayerState(l, 1);
    SetEscapeKeySource({});
}

// The detailed display against the simple one, same drawing and view.
void BM_DetailedOverSimple(benchmark::State& state) {
    Prepare(0);
    SetEscapeKeySource([] { return false; });
    TJwwData& doc = Drawing();
    CompareInTurns(
        state, {{"simple", [&](TCanvas& c) { doc.Draw(c); }}, {"detailed", [&](TCanvas& c) { doc.Draw(c); }}},
        [&](size_t v) { GraAttribute->SetDrawMode(v == 1 ? 1 : 0); });
    GraAttribute->SetDrawMode(0);
    SetEscapeKeySource({});
}

} // namespace

BENCHMARK(BM_LayerOrderedPasses)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ViewWithoutTheDrawing)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_DetailedOverSimple)->Unit(benchmark::kMillisecond)->Iterations(3);

// Simple display (0), then detailed display (1); each replay follows the pass it compares with, and
// the pass with an injected Escape source comes last.
BENCHMARK(BM_DrawPass)->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayOnQPainter)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DrawPass)->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayOnQPainter)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DrawPass)->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(3.0);
