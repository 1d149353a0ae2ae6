// The queries of the JWW document on a large drawing built in memory like the load benchmark's:
// 1,000,000 lines, 200,000 arcs, 100,000 texts and 10,000 block inserts of 100 definitions of ten
// lines each. Reports nanoseconds per element for the extents (lines alone, arcs alone, the whole
// drawing) and for a pick that misses everything, and megabytes per second for the coordinate text.
#include "GeneratedDrawing.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace karvo;

namespace {

const TJwwData& Whole() {
    static const std::unique_ptr<TJwwData> doc = bench::GenerateDrawing();
    return *doc;
}

// Elements a full pass visits: the drawing's own and each placement's contents.
double VisitedElements(const TJwwData& doc) {
    double n = static_cast<double>(doc.ElementCountSum() - doc.BlockInsertCount);
    for (const TEntJwwBlockTree& entry : doc.BlockTree)
        if (entry.DefIndex >= 0)
            n += static_cast<double>(doc.BlockDefs[static_cast<size_t>(entry.DefIndex)].LineCount);
    return n;
}

void ReportPerElement(benchmark::State& state, double elements, const char* name) {
    state.counters[name] = benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_CalcExtentsLines(benchmark::State& state) {
    static const std::unique_ptr<TJwwData> doc = bench::GenerateDrawing({true, false, false, false});
    for (auto _ : state) {
        doc->CalcExtents();
        benchmark::DoNotOptimize(DrawingExtents);
    }
    ReportPerElement(state, doc->LineCount, "s_per_line");
}
BENCHMARK(BM_CalcExtentsLines)->Unit(benchmark::kMillisecond);

void BM_CalcExtentsArcs(benchmark::State& state) {
    static const std::unique_ptr<TJwwData> doc = bench::GenerateDrawing({false, true, false, false});
    for (auto _ : state) {
        doc->CalcExtents();
        benchmark::DoNotOptimize(DrawingExtents);
    }
    ReportPerElement(state, doc->ArcCount, "s_per_arc");
}
BENCHMARK(BM_CalcExtentsArcs)->Unit(benchmark::kMillisecond);

void BM_CalcExtentsWhole(benchmark::State& state) {
    TJwwData& doc = const_cast<TJwwData&>(Whole());
    for (auto _ : state) {
        doc.CalcExtents();
        benchmark::DoNotOptimize(DrawingExtents);
    }
    ReportPerElement(state, VisitedElements(doc), "s_per_element");
}
BENCHMARK(BM_CalcExtentsWhole)->Unit(benchmark::kMillisecond);

// A pick far from every element, with every layer shown and the auxiliary elements on: every
// element is visited and tested.
void BM_FindElementAtMiss(benchmark::State& state) {
    const TJwwData& doc = Whole();
    GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    int32_t kind = 0, tree = 0, index = 0;
    for (auto _ : state) {
        const bool found = doc.FindElementAt(-5e6, 7e6, 0.05, kind, tree, index);
        benchmark::DoNotOptimize(found);
        if (found) state.SkipWithError("the pick hit something");
    }
    ReportPerElement(state, VisitedElements(doc), "s_per_element");
    GraAttribute.reset();
}
BENCHMARK(BM_FindElementAtMiss)->Unit(benchmark::kMillisecond);

void BM_FindSnapPointAtMiss(benchmark::State& state) {
    const TJwwData& doc = Whole();
    GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    int32_t kind = 0, tree = 0, index = 0;
    double x = 0, y = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.FindSnapPointAt(-5e6, 7e6, 0.05, kind, tree, index, x, y));
    ReportPerElement(state, VisitedElements(doc), "s_per_element");
    GraAttribute.reset();
}
BENCHMARK(BM_FindSnapPointAtMiss)->Unit(benchmark::kMillisecond);

void BM_ExportCoordText(benchmark::State& state) {
    const TJwwData& doc = Whole();
    const std::string path = bench::TemporaryPath("karvo-bench-coords.txt");
    for (auto _ : state)
        if (!doc.ExportCoordText(0, path)) state.SkipWithError("export failed");
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportCoordText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
