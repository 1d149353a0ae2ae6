// The drawing pass of two small files whose block trees fan out until the tree's bound of 10,000,000
// placed elements stops them: a ".1" clipboard file whose one definition of ten points of code 0
// inserts itself twice (under a kilobyte), and the JWW drawing whose definition of 1,000 lines does
// the same. Each placed point is a dot of a pixel or two, so the points should cost no more than
// twice the lines: the figure is the ratio of the medians of passes run in turns (at most 2), onto a
// 1920 x 1080 picture or onto a canvas that only counts calls (the renderer alone), with the view
// fitted to the drawing or at the origin at a pixel per millimetre (the placements then lie on whole
// millimetres, and many of the dots' points on half pixels).
#include "Application.h"
#include "CanvasReplay.h"
#include "FramedDrawing.h"
#include "GeneratedDrawing.h"
#include "Interleaved.h"
#include "clipfile/jclfunit.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "jww/jwwunit.h"
#include "platform/EscapeKey.h"
#include "platform/TCountingCanvas.h"
#include "platform/TPainterCanvas.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

using namespace karvo;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The ".1" file of the point fan-out (written from the same drawing saved as JWW, behind a
// clipboard head), loaded; and the JWW drawing of the line fan-out, loaded.
struct FanOutDocuments {
    TJcfData Points;
    TJwwData Lines;
    uintmax_t PointFileBytes = 0;

    FanOutDocuments() {
        const bench::GeneratedFile pointsJww{
            bench::SaveToTemporaryFile(*bench::GenerateSelfInsertingPoints(10), "karvo-bench-points.jww")};
        const bench::GeneratedFile pointsClip{bench::TemporaryPath("karvo-bench-points.1")};
        bench::WriteFramedDrawing(pointsJww.Path, bench::BasePointHead(), pointsClip.Path);
        PointFileBytes = std::filesystem::file_size(pointsClip.Path);
        Points.LoadFromFile(pointsClip.Path);
        auto linesDoc = bench::GenerateSelfInsertingDrawing(1000);
        bench::GiveGroupsOfScaleOne(*linesDoc);
        const bench::GeneratedFile linesJww{bench::SaveToTemporaryFile(*linesDoc, "karvo-bench-lines.jww")};
        Lines.LoadFromFile(linesJww.Path);
    }
};

FanOutDocuments& Documents() {
    static FanOutDocuments docs;
    return docs;
}

// The view fitted to the document's extents, or at the origin at one pixel per millimetre.
template <typename Doc> TViewWindow ViewOf(Doc& doc, bool fitted) {
    doc.CalcExtents();
    if (fitted) {
        bench::FitViewToExtents(kWidth, kHeight);
    } else {
        ResetViewToOrigin(kWidth, kHeight);
    }
    return CurrentViewWindow();
}

void SetView(const TViewWindow& v) {
    SetViewWindow(v);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
}

// range(0): 0 the view fitted, 1 at the origin; range(1): 0 onto a picture, 1 onto a counting canvas.
void BM_FanOutPass(benchmark::State& state) {
    bench::EnsureApp();
    GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(0);
    SetEscapeKeySource([] { return false; });
    FanOutDocuments& docs = Documents();
    const bool fitted = state.range(0) == 0;
    const bool counting = state.range(1) != 0;
    if (!docs.Points.BlockTreeCut || !docs.Lines.BlockTreeCut) state.SkipWithError("a tree was not cut");
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // The views are set up once: the pass alone is timed.
    const TViewWindow pointsView = ViewOf(docs.Points, fitted), linesView = ViewOf(docs.Lines, fitted);
    auto pass = [&](auto& doc, const TViewWindow& view) {
        SetView(view);
        if (counting) {
            TCountingCanvas canvas(kWidth, kHeight);
            doc.Draw(canvas);
            benchmark::DoNotOptimize(canvas.Draws);
        } else {
            TPainterCanvas canvas(image);
            GraFillBackground(canvas, kWidth, kHeight);
            doc.Draw(canvas);
        }
        if (DrawInterrupted != 0) state.SkipWithError("the pass was stopped");
    };
    bench::Interleaved(
        state, "lines", [&] { pass(docs.Lines, linesView); }, "points",
        [&] { pass(docs.Points, pointsView); }, 5);
    state.counters["point_file_bytes"] = static_cast<double>(docs.PointFileBytes);
    SetEscapeKeySource({});
}
BENCHMARK(BM_FanOutPass)->Args({0, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FanOutPass)->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FanOutPass)->Args({0, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FanOutPass)->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
