// Opening a large drawing in the main window with a paint box of 1920 x 1080 pixels: the wall time
// from OpenDrawingFile to the filled back buffer, beside the load and the drawing pass measured
// alone. The drawing is the load benchmark's: 1,000,000 lines, 200,000 arcs, 100,000 texts and
// 10,000 block inserts of 100 definitions. Reports the three times and what the window adds to the
// load and the pass (the layer attributes, the extents, the trees, the fit, the back buffer), in
// per cent of their sum. Every figure is the fastest of the rounds.
#include "GeneratedDrawing.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/Notice.h"
#include "mainwindow/Unit1.h"
#include "platform/EscapeKey.h"
#include "platform/TPainterCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace karvo;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

const std::string& GeneratedDrawing() {
    static const bench::GeneratedFile generated{
        [] { return bench::SaveToTemporaryFile(*bench::GenerateDrawing(), "karvo-bench-open.jww"); }()};
    return generated.Path;
}

// The widget application on the offscreen platform, and a work folder of the benchmark's own.
void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static std::string home = (std::filesystem::temp_directory_path() / "karvo-bench-home-XXXXXX").string();
    if (::mkdtemp(home.data()) != nullptr) {
        setenv("KARVO_HOME", home.c_str(), 1);
        // The generated header's pen and line-type tables are all zeros (black pens on a black
        // background, patterns of nothing but gaps): the built-in pens and line types are used.
        std::FILE* ini = std::fopen((home + "/karvo.ini").c_str(), "wb");
        if (ini != nullptr) {
            std::fputs("[Disp]\r\nCOLJW=0\r\nLTPJW=0\r\n", ini);
            std::fclose(ini);
        }
    }
    static int argc = 1;
    static char name[] = "karvo-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    SetNoticeSink([](const std::string&) {});
    SetEscapeKeySource([] { return false; });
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

void BM_OpenDrawingFile(benchmark::State& state) {
    EnsureApplication();
    const std::string& path = GeneratedDrawing();
    TForm1 window({});
    window.show();
    QCoreApplication::processEvents();
    SizePaintBox(window);
    if (window.PaintBox1->size() != QSize(1920, 1080)) state.SkipWithError("paint box not 1920 x 1080");

    // Once before the measured rounds: the file in the page cache, the window's document and
    // the second document holding the drawing, as they do in every round.
    window.OpenDrawingFile(path);
    QCoreApplication::processEvents();
    auto doc = std::make_unique<TJwwData>();
    doc->LoadFromFile(path);

    // Each part's fastest round: the machine's other work only ever adds to a round.
    double open = 1e9, load = 1e9, draw = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        window.OpenDrawingFile(path);
        const auto opened = Clock::now();
        if (window.BackBuffer.size() != QSize(1920, 1080) || window.JwwDoc->LineCount != 1000000)
            state.SkipWithError("open failed");
        state.SetIterationTime(Seconds(opened - start));
        open = std::min(open, Seconds(opened - start));
        // The window paints its trees and caption when the event loop next runs, as it would
        // between two openings by the user.
        QCoreApplication::processEvents();

        // The load alone, into a document that holds the drawing as the window's did: the load
        // empties it first.
        const auto loadStart = Clock::now();
        doc->LoadFromFile(path);
        load = std::min(load, Seconds(Clock::now() - loadStart));

        // The pass alone, with the view the window fitted, on a picture of the same size.
        QImage picture(1920, 1080, QImage::Format_RGB32);
        {
            TPainterCanvas canvas(picture);
            const auto drawStart = Clock::now();
            window.JwwDoc->Draw(canvas);
            draw = std::min(draw, Seconds(Clock::now() - drawStart));
        }
    }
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
    state.counters["open_ms"] = open * 1e3;
    state.counters["load_ms"] = load * 1e3;
    state.counters["draw_ms"] = draw * 1e3;
    state.counters["added_ms"] = (open - load - draw) * 1e3;
    state.counters["added_pct"] = (open - load - draw) / (load + draw) * 100;
    window.close();
}
BENCHMARK(BM_OpenDrawingFile)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace
