// The converter against the work around it, timed by turns (the machine is shared, so the figures
// are ratios of one run):
// - ConvertJwcToJww of the large generated JWC drawing (1,000,000 lines, 100,000 arcs, 20,000 texts)
//   against the version-420 save of the JWW model it produced (target: at most 3 times);
// - CopyJwwToClip of the large generated JWW drawing against loading that drawing from its file in
//   the page cache (target: at most 0.5 times).
#include "GeneratedDrawing.h"
#include "GeneratedJwc.h"
#include "Interleaved.h"
#include "clipfile/jclfunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwtrans.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace karvo;

namespace {

void BM_ConvertJwcToJwwAgainstItsSave(benchmark::State& state) {
    const std::unique_ptr<TJwcData> jwc = bench::GenerateJwcDrawing(1000000, 100000, 20000);
    TJwwData jww;
    TJwTrans trans;
    trans.JwcDoc = jwc.get();
    trans.JwwDoc = &jww;
    const bench::GeneratedFile output{bench::TemporaryPath("karvo-bench-converted.jww")};
    if (!trans.ConvertJwcToJww()) state.SkipWithError("the conversion failed");
    bench::Interleaved(
        state, "save",
        [&] {
            if (!jww.SaveToFile(output.Path, 420)) state.SkipWithError("the save failed");
        },
        "convert",
        [&] {
            if (!trans.ConvertJwcToJww()) state.SkipWithError("the conversion failed");
        },
        3);
    state.counters["elements"] = static_cast<double>(jww.OrderList.size());
}

void BM_CopyJwwToClipAgainstItsLoad(benchmark::State& state) {
    const bench::GeneratedFile file{[] {
        std::unique_ptr<TJwwData> doc = bench::GenerateDrawing();
        return bench::SaveToTemporaryFile(*doc, "karvo-bench-copy.jww");
    }()};
    TJwwData jww;
    if (!jww.LoadFromFile(file.Path)) state.SkipWithError("the load failed");
    TJcfData clip;
    TJwTrans trans;
    trans.JwwDoc = &jww;
    trans.JcfDoc = &clip;
    TJwwData loaded;
    bench::Interleaved(
        state, "load",
        [&] {
            if (!loaded.LoadFromFile(file.Path)) state.SkipWithError("the load failed");
        },
        "copy",
        [&] {
            if (!trans.CopyJwwToClip()) state.SkipWithError("the copy failed");
        },
        3);
}

} // namespace

BENCHMARK(BM_ConvertJwcToJwwAgainstItsSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyJwwToClipAgainstItsLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
