// Loading the generated drawing as a ".1" clipboard file beside the same as a JWW drawing. The two
// documents share the reader and the block tree, so the clipboard file should take no longer than
// the drawing, whole or capped for a thumbnail: the figure to watch is the ratio of the medians of
// interleaved runs (at most 1.1), which catches a copied or an extra pass.
#include "FramedDrawing.h"
#include "GeneratedDrawing.h"
#include "Interleaved.h"
#include "clipfile/jclfunit.h"
#include "jww/jwwunit.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace karvo;

namespace {

constexpr int32_t kThumbnailCap = 5000;

// The generated drawing, and the same body behind a clipboard head (base point 0, scales 1).
const bench::FramedFiles& GeneratedFiles() {
    static const bench::FramedFiles files =
        bench::GenerateFramedFiles("karvo-bench-clip.jww", "karvo-bench-clip.1", bench::BasePointHead());
    return files;
}

void BM_LoadClipboardFileBesideDrawing(benchmark::State& state) {
    bench::LoadBesideDrawing<TJcfData>(state, GeneratedFiles(), "clip");
}
BENCHMARK(BM_LoadClipboardFileBesideDrawing)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LoadClipboardThumbnailBesideDrawing(benchmark::State& state) {
    const bench::FramedFiles& f = GeneratedFiles();
    bench::Interleaved(
        state, "jww",
        [&] {
            TJwwData doc;
            doc.LoadFromFileLimited(f.Jww.Path, kThumbnailCap);
            benchmark::DoNotOptimize(doc.LineCount);
        },
        "clip",
        [&] {
            TJcfData doc;
            doc.LoadFromFileLimited(f.Framed.Path, kThumbnailCap);
            benchmark::DoNotOptimize(doc.LineCount);
        });
}
BENCHMARK(BM_LoadClipboardThumbnailBesideDrawing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
