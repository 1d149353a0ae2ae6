// Load and save of the generated drawing as a JWS symbol beside the same as a JWW drawing. The two
// documents share the reader, the writer and the block tree, so the symbol should take no longer
// than the drawing: the figure to watch is the ratio of the medians of interleaved runs (at most
// 1.1), which catches a copied or an extra pass.
#include "FramedDrawing.h"
#include "GeneratedDrawing.h"
#include "Interleaved.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// The generated drawing, and the same body behind a JWS header: the signature, filler, version 600,
// the head, and the carried values all zeros.
const bench::FramedFiles& GeneratedFiles() {
    static const bench::FramedFiles files = [] {
        std::string header = "JwsData" + std::string(193, '.');
        bench::AppendBytes<int32_t>(header, 600);
        header += bench::BasePointHead() + std::string(6 * 4 + 10 * 8, '\0');
        return bench::GenerateFramedFiles("karvo-bench-symbol.jww", "karvo-bench-symbol.jws", header);
    }();
    return files;
}

void BM_LoadSymbolBesideDrawing(benchmark::State& state) {
    bench::LoadBesideDrawing<TJwsData>(state, GeneratedFiles(), "jws");
}
BENCHMARK(BM_LoadSymbolBesideDrawing)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SaveSymbolBesideDrawing(benchmark::State& state) {
    const bench::FramedFiles& f = GeneratedFiles();
    TJwwData jww;
    TJwsData jws;
    if (!jww.LoadFromFile(f.Jww.Path) || !jws.LoadFromFile(f.Framed.Path)) state.SkipWithError("load failed");
    const std::string jwwTarget = f.Jww.Path + ".saved";
    const std::string jwsTarget = f.Framed.Path + ".saved";
    bench::Interleaved(
        state, "jww",
        [&] {
            if (!jww.SaveToFile(jwwTarget, 600)) state.SkipWithError("jww save");
        },
        "jws",
        [&] {
            if (!jws.SaveToFile(jwsTarget, 600)) state.SkipWithError("jws save");
        });
    std::filesystem::remove(jwwTarget);
    std::filesystem::remove(jwsTarget);
}
BENCHMARK(BM_SaveSymbolBesideDrawing)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
