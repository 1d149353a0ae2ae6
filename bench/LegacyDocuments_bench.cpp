// A large generated JWC drawing (1,000,000 lines, 100,000 arcs, 20,000 texts, the pool written with
// normalised addresses, every group and layer shown), the file in the page cache:
// - the whole read against reading the same bytes into one buffer (target: within 4 times), also in
//   turns;
// - the capped read of 5000 elements against a whole read of a 5000-element file (within 2 times);
// - a drawing pass fitted into a 1920 x 1080 picture against a replay of its recorded canvas calls
//   on QPainter (within 2 times).
//
// Run offscreen (QT_QPA_PLATFORM=offscreen).
#include "CanvasReplay.h"
#include "GeneratedJwc.h"
#include "Interleaved.h"
#include "TemporaryFolder.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "legacy/jwcunit.h"
#include "platform/EscapeKey.h"
#include "platform/FileBuffer.h"
#include "platform/PainterFont.h"
#include "platform/TPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace karvo;

namespace {

// Fitting, recording, background fill and both target images share this size, so the pass and its
// replay work on the same picture.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The generated drawing saved under the temporary folder.
std::string WriteDrawing(const char* name, int lines, int arcs, int texts) {
    const std::unique_ptr<TJwcData> doc = bench::GenerateJwcDrawing(lines, arcs, texts);
    const std::string path = bench::TemporaryPath(name);
    // A failed save is only printed and the path is still returned, so the failure surfaces later,
    // when a benchmark opens the file.
    if (!doc->SaveToFile(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
}

const std::string& LargeFile() {
    // Generated on the first call and kept for the run. Callers fetch the path before their timed
    // loop, so generation is never measured.
    static const bench::GeneratedFile file{WriteDrawing("karvo-bench-large.jwc", 1000000, 100000, 20000)};
    return file.Path;
}

const std::string& SmallFile() {
    // 4000 + 800 + 200 = 5000 elements, matching the limit given to the capped read; change both
    // together or their ratio loses its meaning.
    static const bench::GeneratedFile file{WriteDrawing("karvo-bench-small.jwc", 4000, 800, 200)};
    return file.Path;
}

double FileMegabytes(const std::string& path) {
    // Throws if the file does not exist.
    return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// Figures handed from one benchmark to a later one. They stay 0 when the earlier one was filtered
// out, and the ratio is then reported as 0.
double bufferMilliseconds = 0;
double wholeSmallMilliseconds = 0;

// Returns the mean wall time of one call in milliseconds: calls of 10, 11 and 15 ms give 12.
// Whatever run creates locally is also destroyed inside the measured span.
template <typename Run> double TimeIterations(benchmark::State& state, Run&& run) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return total / static_cast<double>(state.iterations());
}

void BM_ReadBytesIntoOneBuffer(benchmark::State& state) {
    const std::string& path = LargeFile();
    bufferMilliseconds = TimeIterations(state, [&] {
        FileBuffer buffer;
        // The 64-bit operand keeps the shift from overflowing a 32-bit int.
        if (!buffer.Read(path, uint64_t{1} << 31)) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(buffer.Bytes().data());
    });
    // Milliseconds become seconds here: 50 MB in 25 ms gives 50 / 0.025 = 2000 MB/s.
    state.counters["MB_per_s"] = FileMegabytes(path) / (bufferMilliseconds / 1000);
}

void BM_LoadFromFile(benchmark::State& state) {
    const std::string& path = LargeFile();
    // One document serves all iterations, so each load after the first starts from an already
    // filled document.
    TJwcData doc;
    const double ms = TimeIterations(state, [&] {
        if (!doc.LoadFromFile(path)) state.SkipWithError("the read failed");
    });
    state.counters["MB_per_s"] = FileMegabytes(path) / (ms / 1000);
    state.counters["over_buffer"] = bufferMilliseconds > 0 ? ms / bufferMilliseconds : 0;
}

// The same two measured in turns (the machine is shared: the ratio of interleaved medians drifts far
// less than two separate figures).
void BM_LoadFromFileInTurnsWithTheBuffer(benchmark::State& state) {
    const std::string& path = LargeFile();
    TJwcData doc;
    // The default 7 rounds over the 3 registered iterations give 21 samples a side. The buffer
    // comes first as the reference, so the ratio reads load over buffer.
    bench::Interleaved(
        state, "buffer",
        [&] {
            FileBuffer buffer;
            if (!buffer.Read(path, uint64_t{1} << 31)) state.SkipWithError("cannot read");
            benchmark::DoNotOptimize(buffer.Bytes().data());
        },
        "load",
        [&] {
            if (!doc.LoadFromFile(path)) state.SkipWithError("the read failed");
        });
}

void BM_WholeReadOfASmallFile(benchmark::State& state) {
    const std::string& path = SmallFile();
    TJwcData doc;
    wholeSmallMilliseconds = TimeIterations(state, [&] {
        if (!doc.LoadFromFile(path)) state.SkipWithError("the read failed");
    });
}

void BM_CappedReadOfTheLargeFile(benchmark::State& state) {
    const std::string& path = LargeFile();
    TJwcData doc;
    const double ms = TimeIterations(state, [&] {
        if (!doc.LoadFromFileLimited(path, 5000)) state.SkipWithError("the read failed");
    });
    state.counters["over_small_whole"] = wholeSmallMilliseconds > 0 ? ms / wholeSmallMilliseconds : 0;
}

// The first call loads the large file; Prepare makes that call before any timing starts.
TJwcData& Drawing() {
    static std::unique_ptr<TJwcData> doc = [] {
        auto d = std::make_unique<TJwcData>();
        d->LoadFromFile(LargeFile());
        return d;
    }();
    return *doc;
}

void Prepare(uint8_t drawMode) {
    bench::PrepareFittedPass(drawMode, kWidth, kHeight, [] {
        TJwcData& doc = Drawing();
        doc.ApplyLayerAttributes();
        doc.CalcExtents();
    });
}

// Recording draws with the view and display mode then in force, so Prepare must have run for the
// same mode first.
const bench::Replay& RecordedPass(uint8_t drawMode) {
    static bench::ReplayPerMode replays(kWidth, kHeight, [](TCanvas& canvas) { Drawing().Draw(canvas); });
    return replays.Of(drawMode);
}

// Each run of the drawing pass overwrites this, so a replay has to follow the pass of its own
// mode.
double passMilliseconds = 0;

void BM_DrawPass(benchmark::State& state) {
    Prepare(static_cast<uint8_t>(state.range(0)));
    // Answers at once that Escape is not pressed, keeping platform key queries out of the figure.
    SetEscapeKeySource([] { return false; });
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    passMilliseconds = TimeIterations(state, [&] {
        // The canvas is destroyed before the clock stops, so finishing the painting counts, as
        // painter.end() does in the replay.
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, kWidth, kHeight);
        Drawing().Draw(canvas);
    });
    if (DrawInterrupted != 0) state.SkipWithError("the pass was stopped");
    SetEscapeKeySource({});
}

void BM_ReplayOnQPainter(benchmark::State& state) {
    Prepare(static_cast<uint8_t>(state.range(0)));
    const bench::Replay& r = RecordedPass(static_cast<uint8_t>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const double replay = TimeIterations(state, [&] {
        QPainter painter(&image);
        bench::ReplayOnto(painter, r);
        painter.end();
    });
    state.counters["painted_calls"] = static_cast<double>(r.Ops.size());
    state.counters["pass_ms"] = passMilliseconds;
    // A pass of 150 ms over a replay of 100 ms gives 1.5, within the target of 2.
    state.counters["pass_over_replay"] = replay > 0 ? passMilliseconds / replay : 0;
}

} // namespace

// Registration order is run order, and it matters: the buffer read precedes the load, the small
// file the capped read, and each pass its replay.
BENCHMARK(BM_ReadBytesIntoOneBuffer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadFromFileInTurnsWithTheBuffer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeReadOfASmallFile)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_CappedReadOfTheLargeFile)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_DrawPass)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayOnQPainter)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DrawPass)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayOnQPainter)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
