// The layer, colour and line-type reports on the large generated drawing, each from its count
// walk to the written "tempo.txt", against one CountByLayer(-1, -1) of the same drawing. The
// counter times_CountByLayer is a report's time over that call's; the target is at most 5.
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
    static const std::string path = [] {
        const auto folder = std::filesystem::temp_directory_path() / "karvo-report-bench";
        std::filesystem::create_directories(folder);
        return (folder / "tempo.txt").string();
    }();
    return path;
}

// The quickest of three CountByLayer(-1, -1) calls, in seconds.
double CountByLayerSeconds(const TJwwData& doc) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        TJwwLayerCounts counts;
        const auto start = Clock::now();
        doc.CountByLayer(-1, -1, counts);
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
    state.counters["times_CountByLayer"] = total / static_cast<double>(state.iterations()) / base;
    state.counters["CountByLayer_ms"] = base * 1000;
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
