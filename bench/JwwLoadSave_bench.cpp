// Load and save of a large generated JWW drawing: 1,000,000 lines, 200,000 arcs, 100,000 texts and
// 10,000 block inserts of 100 definitions (about 76 MB), the file in the page cache.
// Reports file megabytes (10^6 bytes) per second of wall time, and the peak growth of the resident
// set during a load (the peak is reset before it) beside the limit of 2.5 times the file plus 64 MiB.
#include "GeneratedDrawing.h"
#include "jww/jwwunit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace karvo;

namespace {

const std::string& GeneratedDrawing() {
    static const bench::GeneratedFile generated{[] {
        std::unique_ptr<TJwwData> doc = bench::GenerateDrawing();
        doc->Header.Memo = "benchmark drawing";
        return bench::SaveToTemporaryFile(*doc, "karvo-bench-large.jww");
    }()};
    return generated.Path;
}

double FileMegabytes(const std::string& path) {
    return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// Resident set now and its peak since the last reset, in MiB (Linux /proc).
double StatusMiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}

void ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void BM_LoadFromFile(benchmark::State& state) {
    const std::string& path = GeneratedDrawing();
    const double megabytes = FileMegabytes(path);
    double peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<TJwwData>();
        const double before = StatusMiB("VmRSS");
        ResetPeakMemory();
        state.ResumeTiming();
        const bool ok = doc->LoadFromFile(path);
        state.PauseTiming();
        peakGrowth = std::max(peakGrowth, StatusMiB("VmHWM") - before);
        if (!ok || doc->LineCount != 1000000 || doc->BlockTreeCount != 10000)
            state.SkipWithError("load failed");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabytes * 1e6));
    state.counters["file_MB"] = megabytes;
    state.counters["MB_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * megabytes, benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = peakGrowth;
    state.counters["limit_MiB"] = 2.5 * megabytes * 1e6 / (1024.0 * 1024.0) + 64;
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_SaveToFile(benchmark::State& state) {
    const std::string& path = GeneratedDrawing();
    TJwwData doc;
    if (!doc.LoadFromFile(path)) state.SkipWithError("load failed");
    const std::string target = path + ".saved";
    for (auto _ : state) {
        if (!doc.SaveToFile(target, 600)) state.SkipWithError("save failed");
    }
    const double megabytes = FileMegabytes(target);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabytes * 1e6));
    state.counters["file_MB"] = megabytes;
    state.counters["MB_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * megabytes, benchmark::Counter::kIsRate);
    std::filesystem::remove(target);
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
