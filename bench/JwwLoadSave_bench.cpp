// Load and save of a large generated JWW drawing: 1,000,000 lines, 200,000 arcs, 100,000 texts and
// 10,000 block inserts of 100 definitions (about 76 MB), the file in the page cache.
// Reports file megabytes (10^6 bytes) per second of wall time, and the peak growth of the resident
// set during a load (the peak is reset before it) beside the limit of 2.5 times the file plus 64 MiB.
#include "jww/jwwunit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace karvo;

namespace {

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "karvo-bench-large.jww").string();
}

TEntJwwBase Base(int i) {
    TEntJwwBase b;
    b.LineType = static_cast<uint8_t>(1 + i % 9);
    b.PenColor = static_cast<uint16_t>(1 + i % 9);
    b.Layer = static_cast<uint16_t>(i % 16);
    b.LayerGroup = static_cast<uint16_t>((i / 16) % 16);
    return b;
}

void Add(TEntJwwElementLists& lists, int32_t kind, int32_t index) {
    lists.OrderList.push_back({kind, index});
}

// The generated file, removed when the program ends.
struct GeneratedFile {
    std::string Path;
    ~GeneratedFile() {
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
};

const std::string& GeneratedDrawing() {
    static const GeneratedFile generated{[] {
        std::string file = BenchFile();
        TJwwData doc;
        doc.Header.Version = 600;
        doc.Header.Memo = "benchmark drawing";
        for (int i = 0; i < 1000000; ++i) {
            TEntJwwSen line{Base(i), i * 0.5, i * 0.25, i * 0.5 + 10, i * 0.25 - 3};
            doc.Lines.push_back(line);
            Add(doc, JwwKindLine, i);
        }
        for (int i = 0; i < 200000; ++i) {
            TEntJwwEnko arc{Base(i), i * 1.0, -i * 1.0, 5.0 + i % 7, 0.1, 1.5, 0, 1, 0};
            doc.Arcs.push_back(arc);
            Add(doc, JwwKindArc, i);
        }
        for (int i = 0; i < 100000; ++i) {
            TEntJwwMoji text;
            text.Base = Base(i);
            text.StartX = i;
            text.EndX = i + 20;
            text.SizeX = text.SizeY = 3.5;
            text.FontName = "MS Gothic";
            text.Text = "text " + std::to_string(i);
            doc.Texts.push_back(text);
            Add(doc, JwwKindText, i);
        }
        for (int d = 0; d < 100; ++d) {
            TEntJwwBlockDef def;
            def.Number = d;
            def.Name = "block " + std::to_string(d);
            for (int k = 0; k < 10; ++k) {
                def.Lines.push_back(TEntJwwSen{Base(k), 0, 0, k * 1.0, 1});
                Add(def, JwwKindLine, k);
            }
            def.LineCount = 10;
            def.ObjectCount = 10;
            doc.BlockDefs.push_back(std::move(def));
        }
        for (int i = 0; i < 10000; ++i) {
            TEntJwwBlock insert{Base(i), i * 3.0, i * 2.0, 1, 1, 0.1 * (i % 30), i % 100};
            doc.BlockInserts.push_back(insert);
            Add(doc, JwwKindBlock, i);
        }
        doc.LineCount = static_cast<int32_t>(doc.Lines.size());
        doc.ArcCount = static_cast<int32_t>(doc.Arcs.size());
        doc.TextCount = static_cast<int32_t>(doc.Texts.size());
        doc.BlockInsertCount = static_cast<int32_t>(doc.BlockInserts.size());
        doc.BlockDefCount = static_cast<int32_t>(doc.BlockDefs.size());
        doc.Header.ObjectCount = static_cast<int32_t>(doc.OrderList.size());
        doc.BuildBlockTree();
        if (!doc.SaveToFile(file, 600)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return file;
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
