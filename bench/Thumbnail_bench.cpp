// Thumbnails of a 5000-element JWW drawing (4000 lines, 700 arcs, 300 texts, shaped like the load
// benchmark's generated drawing) at 199 x 149 pixels, as the browser draws them: the whole render,
// the capped read and the pass alone, and what a render adds to them (the kind test, the five
// documents emptied, the attribute resets, the state saved and put back, extents and fit). Also one
// thumbnail of the load benchmark's 76 MB drawing with the cap 5000.
// Run offscreen (QT_QPA_PLATFORM=offscreen).
#include "Application.h"
#include "GeneratedDrawing.h"
#include "dialogs/ThumbnailRender.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "platform/PainterFont.h"
#include "platform/TPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace karvo;

namespace {

constexpr int32_t kWidth = 199;
constexpr int32_t kHeight = 149;

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    bench::EnsureApp();
    GraAttribute = std::make_unique<TgraAttribute>();
    ThumbnailMaxElements = 5000;
}

const std::string& SmallDrawing() {
    static const bench::GeneratedFile generated{[] {
        std::unique_ptr<TJwwData> doc = bench::GenerateDrawingWith({4000, 700, 300, 0});
        bench::ShowAllLayers(*doc);
        return bench::SaveToTemporaryFile(*doc, "karvo-bench-thumbnail.jww");
    }()};
    return generated.Path;
}

const std::string& LargeDrawing() {
    static const bench::GeneratedFile generated{[] {
        std::unique_ptr<TJwwData> doc = bench::GenerateDrawing();
        bench::ShowAllLayers(*doc);
        return bench::SaveToTemporaryFile(*doc, "karvo-bench-thumbnail-large.jww");
    }()};
    return generated.Path;
}

void RenderOne(benchmark::State& state, const std::string& path) {
    EnsureApplication();
    TThumbnailDocuments docs;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        TPainterCanvas canvas(image);
        RenderThumbnail(docs, path, canvas, kWidth, kHeight, TThumbnailLook{0, 0, true});
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The whole thumbnail, as the browser draws each cell.
void BM_Thumbnail(benchmark::State& state) {
    RenderOne(state, SmallDrawing());
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond);

// The capped read and the pass alone, on the view of the thumbnail.
void BM_ThumbnailReadAndPass(benchmark::State& state) {
    EnsureApplication();
    const std::string& path = SmallDrawing();
    TJwwData doc;
    doc.LoadFromFileLimited(path, ThumbnailMaxElements);
    doc.CalcExtents();
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    SetViewWindow(FitWindow(DrawingExtents, 1, kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        doc.LoadFromFileLimited(path, ThumbnailMaxElements);
        TPainterCanvas canvas(image);
        doc.Draw(canvas);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ThumbnailReadAndPass)->Unit(benchmark::kMillisecond);

// What a render adds: the kind test, the documents emptied (the JWW one holding the drawing, as after
// the previous thumbnail), the attribute resets, the state saved and put back, extents and fit.
void BM_ThumbnailOverhead(benchmark::State& state) {
    EnsureApplication();
    const std::string& path = SmallDrawing();
    TThumbnailDocuments docs;
    for (auto _ : state) {
        state.PauseTiming();
        docs.Jww.LoadFromFileLimited(path, ThumbnailMaxElements);
        state.ResumeTiming();
        const TThumbnailStateGuard guard;
        benchmark::DoNotOptimize(TJwwData::IsValidFile(path));
        docs.ClearAll();
        GraAttribute->SetDrawMode(0);
        GraAttribute->SetBackMode(0);
        GraAttribute->ResetLayers();
        GraAttribute->ResetPenColors();
        GraAttribute->ResetPenWidths();
        GraAttribute->ResetPointSizes();
        GraAttribute->ResetLineTypes();
        state.PauseTiming();
        docs.Jww.LoadFromFileLimited(path, ThumbnailMaxElements);
        state.ResumeTiming();
        docs.Jww.CalcExtents();
        SetViewWindow(FitWindow(DrawingExtents, 1, kWidth, kHeight));
    }
}
BENCHMARK(BM_ThumbnailOverhead)->Unit(benchmark::kMicrosecond);

// One thumbnail of the 76 MB drawing: the capped reader reads the whole file before it parses the
// first 5000 elements.
void BM_ThumbnailOfLargeDrawing(benchmark::State& state) {
    RenderOne(state, LargeDrawing());
}
BENCHMARK(BM_ThumbnailOfLargeDrawing)->Unit(benchmark::kMillisecond);

} // namespace
