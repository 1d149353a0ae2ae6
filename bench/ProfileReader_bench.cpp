// Reading the settings at start: about a thousand keys, one call each, from one settings file.
#include "TemporaryFolder.h"
#include "platform/ProfileReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kKeys = 1000;

// A settings file of kKeys keys in 10 sections, old unless `fresh`.
std::string WriteSettings(bool fresh) {
    const std::string path = karvo::bench::TemporaryPath(fresh ? "fresh.ini" : "old.ini");
    std::string text;
    for (int s = 0; s < 10; ++s) {
        text += "[SECTION" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < kKeys / 10; ++k)
            text += "KEY" + std::to_string(k) + "=\"value " + std::to_string(k) + "\"\r\n";
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    if (!fresh) {
        const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        // Setting the time is itself a change (of the status time): let it age past the reader's
        // window for changes that a coarse file clock could hide.
        ::sleep(4);
    }
    return path;
}

void ReadAllKeys(benchmark::State& state, bool fresh) {
    const std::string path = WriteSettings(fresh);
    std::string value;
    for (auto _ : state) {
        for (int s = 0; s < 10; ++s)
            for (int k = 0; k < kKeys / 10; ++k)
                benchmark::DoNotOptimize(karvo::ReadProfileString(path, "section" + std::to_string(s),
                                                                  "key" + std::to_string(k), value, 256));
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    ::unlink(path.c_str());
}

// The usual start: the settings file was written when the program last closed.
void BM_ReadThousandKeys(benchmark::State& state) {
    ReadAllKeys(state, false);
}
BENCHMARK(BM_ReadThousandKeys)->Unit(benchmark::kMillisecond);

// A file written within the last seconds: every call compares the file's bytes again.
void BM_ReadThousandKeysJustWritten(benchmark::State& state) {
    ReadAllKeys(state, true);
}
BENCHMARK(BM_ReadThousandKeysJustWritten)->Unit(benchmark::kMillisecond);

} // namespace
