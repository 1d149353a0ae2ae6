// The picture exports of the main window with the large generated drawing (that of the drawing-pass
// benchmark: 1,000,000 lines, 200,000 arcs, 100,000 texts and 10,000 block inserts, every layer
// shown, simple display) fitted into 1920 x 1080, the image size 1920 x 1080 (ImageSizeMode 1):
// SaveBitmapFile at 24 bits and SaveMetafile as EMF against the same pass onto a QImage alone. The
// BMP must take at most 1.2 times the pass, the EMF at most twice. The three are timed in turns
// within one run (the machine is shared: single figures drift, ratios of interleaved rounds much
// less); the medians are reported with their ratios.
#include "Application.h"
#include "CanvasReplay.h"
#include "GeneratedDrawing.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/Unit1.h"
#include "platform/EscapeKey.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/TPainterCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace karvo;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ImageExport(benchmark::State& state) {
    bench::EnsureWidgetApplication();
    TForm1 window({});
    window.show();
    QCoreApplication::processEvents();

    // The generated drawing as the window's open JWW document, its groups at scale 1.
    window.JwwDoc = bench::GenerateDrawing();
    bench::GiveGroupsOfScaleOne(*window.JwwDoc);
    window.CurrentFile = bench::TemporaryPath("generated.jww");
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(0);
    window.JwwDoc->CalcExtents();
    bench::FitViewToExtents(kWidth, kHeight);
    window.Settings.ImageSizeMode = 1;
    window.Settings.ImageWidth = kWidth;
    window.Settings.ImageHeight = kHeight;
    window.Settings.DrawOrder = 0;
    const std::string bmp = bench::TemporaryPath("view.bmp");
    const std::string emf = bench::TemporaryPath("view.emf");

    std::vector<double> pass, bitmap, metafile;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        auto start = Clock::now();
        {
            TPainterCanvas canvas(image);
            GraFillBackground(canvas, kWidth, kHeight);
            window.JwwDoc->Draw(canvas);
        }
        pass.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        if (!window.SaveBitmapFile(4, bmp)) state.SkipWithError("the BMP was not written");
        bitmap.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        if (!window.SaveMetafile(1, emf)) state.SkipWithError("the EMF was not written");
        metafile.push_back(Milliseconds(Clock::now() - start));
        state.SetIterationTime(bitmap.back() / 1000);
    }
    const double p = Median(pass), b = Median(bitmap), m = Median(metafile);
    state.counters["pass_ms"] = p;
    state.counters["bmp_ms"] = b;
    state.counters["emf_ms"] = m;
    state.counters["bmp_over_pass"] = p > 0 ? b / p : 0;
    state.counters["emf_over_pass"] = p > 0 ? m / p : 0;
    state.counters["emf_mb"] = static_cast<double>(FileSizeOf(emf)) / 1e6;
    window.close();
}
BENCHMARK(BM_ImageExport)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

} // namespace
