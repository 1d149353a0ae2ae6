// Opening a large drawing in the main window with a paint box of 1920 x 1080 pixels: the wall time
// from OpenDrawingFile to the filled back buffer, beside the load and the drawing pass measured
// alone. The drawing is the load benchmark's: 1,000,000 lines, 200,000 arcs, 100,000 texts and
// 10,000 block inserts of 100 definitions, with its layers hidden and with them shown. Reports, for
// each, the medians of the open, the load and the pass, and what the window adds to the
// load and the pass (the layer attributes, the extents, the trees, the fit, the back buffer) in per
// cent of their sum, in wall time and in the main thread's processor time; "repainted" also counts
// the repaint of the paint box and the rest of the call.
// Then the extents and the trees alone.
#include "Application.h"
#include "GeneratedDrawing.h"
#include "Interleaved.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/Unit1.h"
#include "platform/EscapeKey.h"
#include "platform/Messages.h"
#include "platform/TPainterCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace karvo;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The generated drawing as a file: as generated (its empty header hides every layer), or with every
// layer shown.
const std::string& GeneratedDrawing(bool layersShown) {
    static const bench::GeneratedFile hidden{
        [] { return bench::SaveToTemporaryFile(*bench::GenerateDrawing(), "karvo-bench-open.jww"); }()};
    static const bench::GeneratedFile shown{[] {
        auto doc = bench::GenerateDrawing();
        bench::ShowAllLayers(*doc);
        return bench::SaveToTemporaryFile(*doc, "karvo-bench-open-shown.jww");
    }()};
    return layersShown ? shown.Path : hidden.Path;
}

// The widget application on the offscreen platform, and a work folder of the benchmark's own.
void EnsureApplication() {
    bench::EnsureWidgetApplication([](const std::string& home) {
        // The generated header's pen and line-type tables are all zeros (black pens on a black
        // background, patterns of nothing but gaps): the built-in pens and line types are used.
        std::FILE* ini = std::fopen((home + "karvo.ini").c_str(), "wb");
        if (ini != nullptr) {
            std::fputs("[Disp]\r\nCOLJW=0\r\nLTPJW=0\r\n", ini);
            std::fclose(ini);
        }
    });
}

// Makes the paint box 1920 x 1080 pixels.
void SizePaintBox(TForm1& window) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QSize box = window.PaintBox1->size();
        if (box == QSize(1920, 1080)) return;
        window.resize(window.width() + 1920 - box.width(), window.height() + 1080 - box.height());
        QCoreApplication::processEvents();
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One round of one drawing: the opening, then the load alone into the window's own document (the
// load empties it first, as the opening does, so both meet the same memory) and the pass alone with
// the view the window fitted, on a picture of the same size.
struct OpeningRound {
    double Open = 0, Load = 0, Draw = 0;
    double Added = 0;    // what the window adds up to the filled back buffer, share of load + pass
    double Shown = 0;    // the same up to the end of OpenDrawingFile (the repaint included)
    double CpuAdded = 0; // Added in processor time: on a loaded machine it leaves out the waits
};

// The moment, and the processor time so far, at which the window's back buffer was filled.
struct FilledAt {
    Clock::time_point Wall;
    double CpuMs = 0;
};

OpeningRound OpenOnce(benchmark::State& state, TForm1& window, const std::string& path,
                      const FilledAt& filled) {
    OpeningRound r;
    const double cpuStart = bench::ThreadCpuMilliseconds();
    const auto start = Clock::now();
    window.OpenDrawingFile(path);
    const auto opened = Clock::now();
    if (window.BackBuffer.size() != QSize(1920, 1080) || window.JwwDoc->LineCount != 1000000)
        state.SkipWithError("open failed");
    r.Open = Seconds(filled.Wall - start);
    const double cpuOpen = filled.CpuMs - cpuStart;
    // The window paints its trees and caption when the event loop next runs, as it would between
    // two openings by the user.
    QCoreApplication::processEvents();

    const double cpuLoadStart = bench::ThreadCpuMilliseconds();
    const auto loadStart = Clock::now();
    window.JwwDoc->LoadFromFile(path);
    r.Load = Seconds(Clock::now() - loadStart);
    const double cpuLoad = bench::ThreadCpuMilliseconds() - cpuLoadStart;
    QImage picture(1920, 1080, QImage::Format_RGB32);
    double cpuDraw = 0;
    {
        TPainterCanvas canvas(picture);
        const double cpuDrawStart = bench::ThreadCpuMilliseconds();
        const auto drawStart = Clock::now();
        window.JwwDoc->Draw(canvas);
        r.Draw = Seconds(Clock::now() - drawStart);
        cpuDraw = bench::ThreadCpuMilliseconds() - cpuDrawStart;
    }
    r.Added = (r.Open - r.Load - r.Draw) / (r.Load + r.Draw);
    r.Shown = (Seconds(opened - start) - r.Load - r.Draw) / (r.Load + r.Draw);
    r.CpuAdded = (cpuOpen - cpuLoad - cpuDraw) / (cpuLoad + cpuDraw);
    return r;
}

// range(0) 0: the drawing with its layers hidden (the pass only walks past the elements: what the
// window adds weighs the most against it); 1: with them shown. Each round opens the drawing, then
// loads it and runs the pass alone. What the window adds is taken round by round and the median of
// the rounds reported: the load's page faults make single rounds differ by more than the whole
// figure. (Opening the two drawings in turns within one round would make each opening meet what the
// other left in memory.)
void BM_OpenDrawingFile(benchmark::State& state) {
    EnsureApplication();
    const bool layersShown = state.range(0) != 0;
    const std::string& path = GeneratedDrawing(layersShown);
    TForm1 window({});
    window.show();
    QCoreApplication::processEvents();
    SizePaintBox(window);
    if (window.PaintBox1->size() != QSize(1920, 1080)) state.SkipWithError("paint box not 1920 x 1080");

    // Once before the measured rounds: the file in the page cache and the window's document
    // holding the drawing, as it does in every round.
    window.OpenDrawingFile(path);
    QCoreApplication::processEvents();

    FilledAt filled;
    window.BackBufferFilled = [&filled] {
        filled.Wall = Clock::now();
        filled.CpuMs = bench::ThreadCpuMilliseconds();
    };
    std::vector<OpeningRound> rounds;
    for (auto _ : state) {
        rounds.push_back(OpenOnce(state, window, path, filled));
        state.SetIterationTime(rounds.back().Open);
    }
    window.BackBufferFilled = nullptr;
    auto median = [&](double OpeningRound::*field) {
        std::vector<double> values;
        for (const OpeningRound& r : rounds)
            values.push_back(r.*field);
        return Median(values);
    };
    state.counters["open_ms"] = median(&OpeningRound::Open) * 1e3;
    state.counters["load_ms"] = median(&OpeningRound::Load) * 1e3;
    state.counters["draw_ms"] = median(&OpeningRound::Draw) * 1e3;
    state.counters["added_pct"] = median(&OpeningRound::Added) * 100;
    state.counters["repainted_pct"] = median(&OpeningRound::Shown) * 100;
    state.counters["cpu_added_pct"] = median(&OpeningRound::CpuAdded) * 100;
    // What the window adds, part by part, measured on the open drawing.
    double extents = 1e9, trees = 1e9;
    for (int k = 0; k < 5; ++k) {
        const auto extentsStart = Clock::now();
        window.JwwDoc->ApplyLayerAttributes();
        window.JwwDoc->CalcExtents();
        const auto treesStart = Clock::now();
        window.UpdateLayerTreeView();
        window.FillBlockTreeView(0);
        const auto treesEnd = Clock::now();
        extents = std::min(extents, Seconds(treesStart - extentsStart));
        trees = std::min(trees, Seconds(treesEnd - treesStart));
    }
    state.counters["extents_ms"] = extents * 1e3;
    state.counters["trees_ms"] = trees * 1e3;
    window.close();
}
BENCHMARK(BM_OpenDrawingFile)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(BM_OpenDrawingFile)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

// A drawing of a few kilobytes whose one definition of 1,000 lines inserts itself twice, against an
// honest drawing of the 10,000,000 lines its cut tree places, each a top-level line where the tree
// puts it (so both paint the same pixels), both with their layers shown: the block tree stops
// where its entries would place more than 10,000,000 elements, so the worst tree opens no slower than
// the honest drawing. Opened in turns, from OpenDrawingFile to the filled back buffer (the load, the
// extents, the trees and the first pass); reports the medians, their ratio and the elements the cut
// tree places.
void BM_OpenSelfInsertingDrawing(benchmark::State& state) {
    EnsureApplication();
    static std::unique_ptr<TJwwData> selfDoc = [] {
        auto doc = bench::GenerateSelfInsertingDrawing(1000);
        bench::ShowAllLayers(*doc);
        return doc;
    }();
    static const bench::GeneratedFile selfInserting{
        bench::SaveToTemporaryFile(*selfDoc, "karvo-bench-self.jww")};
    static const bench::GeneratedFile honest{[] {
        auto doc = bench::GenerateLinesPlacedBy(*selfDoc);
        bench::ShowAllLayers(*doc);
        return bench::SaveToTemporaryFile(*doc, "karvo-bench-lines.jww");
    }()};
    TForm1 window({});
    window.show();
    QCoreApplication::processEvents();
    SizePaintBox(window);
    if (window.PaintBox1->size() != QSize(1920, 1080)) state.SkipWithError("paint box not 1920 x 1080");
    Clock::time_point filled;
    window.BackBufferFilled = [&filled] { filled = Clock::now(); };
    auto openOnce = [&](const std::string& path) {
        const auto start = Clock::now();
        window.OpenDrawingFile(path);
        const double seconds = Seconds(filled - start);
        QCoreApplication::processEvents();
        return seconds;
    };
    std::vector<double> selfTimes, honestTimes;
    double placed = 0, entries = 0;
    for (auto _ : state) {
        selfTimes.push_back(openOnce(selfInserting.Path));
        if (!window.JwwDoc->BlockTreeCut) state.SkipWithError("the tree was not cut");
        entries = window.JwwDoc->BlockTreeCount;
        placed = 0;
        for (const TEntJwwBlockTree& entry : window.JwwDoc->BlockTree)
            if (entry.DefIndex >= 0)
                placed += window.JwwDoc->BlockDefs[static_cast<size_t>(entry.DefIndex)].LineCount;
        state.SetIterationTime(selfTimes.back());
        honestTimes.push_back(openOnce(honest.Path));
    }
    window.BackBufferFilled = nullptr;
    const double selfMedian = Median(selfTimes), honestMedian = Median(honestTimes);
    state.counters["self_inserting_ms"] = selfMedian * 1e3;
    state.counters["ten_million_lines_ms"] = honestMedian * 1e3;
    state.counters["ratio"] = honestMedian > 0 ? selfMedian / honestMedian : 0;
    state.counters["placed_elements"] = placed;
    state.counters["tree_entries"] = entries;
    window.close();
}
BENCHMARK(BM_OpenSelfInsertingDrawing)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
