// The layer, colour and line-type reports on the large generated drawing, each from its count
// walk to the written "tempo.txt", against one CountByLayer(-1, -1) of the same drawing
// (times_CountByLayer, asked to stay at most 5) and against one count of a single layer, which reads
// every element (times_CountByLayer_3_5).
#include "GeneratedDrawing.h"
#include "foundation/UnitGraAtt.h"
#include "jww/jwwunit.h"
#include "mainwindow/StatisticsReports.h"
#include "mainwindow/UnitMemo.h"
#include "platform/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace karvo;

namespace {

using Clock = std::chrono::steady_clock;

const TJwwData& Drawing() {
    static const std::unique_ptr<TJwwData> doc = [] {
        auto d = bench::GenerateDrawing();
        GraAttribute = std::make_unique<TgraAttribute>();
        d->ApplyLayerAttributes();
        return d;
    }();
    return *doc;
}

const std::string& ReportFile() {
    static const std::string path = [] { return bench::TemporaryPath("tempo.txt"); }();
    return path;
}

// The quickest of three CountByLayer(group, layer) calls, in seconds.
double CountByLayerSeconds(const TJwwData& doc, int32_t group = -1, int32_t layer = -1) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        TJwwLayerCounts counts;
        const auto start = Clock::now();
        doc.CountByLayer(group, layer, counts);
        benchmark::DoNotOptimize(counts);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void RunReport(benchmark::State& state, const std::function<TReportLines(const TJwwData&)>& report) {
    const TJwwData& doc = Drawing();
    const double base = CountByLayerSeconds(doc);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool written = WriteFileAtomically(ReportFile(), JoinReportLines(report(doc)));
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (!written) state.SkipWithError("tempo.txt was not written");
    }
    // CountByLayer(-1, -1) matches every element, so it adds up array sizes without reading the
    // elements; a count of one layer reads every element, as each report must.
    const double oneLayer = CountByLayerSeconds(doc, 3, 5);
    const double perReport = total / static_cast<double>(state.iterations());
    state.counters["times_CountByLayer"] = perReport / base;
    state.counters["times_CountByLayer_3_5"] = perReport / oneLayer;
    state.counters["CountByLayer_ms"] = base * 1000;
    state.counters["CountByLayer_3_5_ms"] = oneLayer * 1000;
}

void BM_CountByLayerAll(benchmark::State& state) {
    const TJwwData& doc = Drawing();
    for (auto _ : state) {
        TJwwLayerCounts counts;
        doc.CountByLayer(-1, -1, counts);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_CountByLayerAll)->Unit(benchmark::kMillisecond);

void BM_LayerReport(benchmark::State& state) {
    RunReport(state, [](const TJwwData& doc) {
        auto tally = std::make_unique<TJwwLayerTally>();
        doc.TallyByLayers(*tally);
        return LayerReport(*tally);
    });
}
BENCHMARK(BM_LayerReport)->Unit(benchmark::kMillisecond);

void BM_ColorReport(benchmark::State& state) {
    RunReport(state, [](const TJwwData& doc) {
        std::vector<TJwwAttributeCounts> counts;
        doc.TallyByColors(ColorReportPens(), counts);
        return ColorReport(counts, &doc.SxfColors);
    });
}
BENCHMARK(BM_ColorReport)->Unit(benchmark::kMillisecond);

void BM_LineTypeReport(benchmark::State& state) {
    RunReport(state, [](const TJwwData& doc) {
        std::vector<TJwwAttributeCounts> counts;
        doc.TallyByLineTypes(LineTypeReportValues(), counts);
        return LineTypeReport(counts, &doc.SxfLineTypes);
    });
}
BENCHMARK(BM_LineTypeReport)->Unit(benchmark::kMillisecond);

} // namespace
