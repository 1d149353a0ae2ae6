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

struct Files {
    bench::GeneratedFile Jww;
    bench::GeneratedFile Clip;
};

// The generated drawing, and the same body behind a clipboard head (base point 0, scales 1).
const Files& GeneratedFiles() {
    static const Files files = [] {
        std::unique_ptr<TJwwData> doc = bench::GenerateDrawing();
        Files f{{bench::SaveToTemporaryFile(*doc, "karvo-bench-clip.jww")},
                {bench::TemporaryPath("karvo-bench-clip.1")}};
        bench::WriteFramedDrawing(f.Jww.Path, bench::BasePointHead(), f.Clip.Path);
        return f;
    }();
    return files;
}

void BM_LoadClipboardFileBesideDrawing(benchmark::State& state) {
    const Files& f = GeneratedFiles();
    bench::Interleaved(
        state, "jww",
        [&] {
            TJwwData doc;
            if (!doc.LoadFromFile(f.Jww.Path) || doc.BlockTreeCount != 10000) state.SkipWithError("jww load");
        },
        "clip",
        [&] {
            TJcfData doc;
            if (!doc.LoadFromFile(f.Clip.Path) || doc.BlockTreeCount != 10000)
                state.SkipWithError("clip load");
        });
}
BENCHMARK(BM_LoadClipboardFileBesideDrawing)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LoadClipboardThumbnailBesideDrawing(benchmark::State& state) {
    const Files& f = GeneratedFiles();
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
            doc.LoadFromFileLimited(f.Clip.Path, kThumbnailCap);
            benchmark::DoNotOptimize(doc.LineCount);
        });
}
BENCHMARK(BM_LoadClipboardThumbnailBesideDrawing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
