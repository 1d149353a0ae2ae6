#pragma once
// Two ways of doing the same work timed by turns: the medians of interleaved runs and their ratio,
// for benchmarks whose figure is "no slower than the other" rather than a time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace karvo::bench {

inline double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `reference` and `measured` by turns, `rounds` times each per iteration, and reports their
// medians as "<referenceName>_ms" and "<measuredName>_ms" and the ratio measured / reference.
inline void Interleaved(benchmark::State& state, const std::string& referenceName,
                        const std::function<void()>& reference, const std::string& measuredName,
                        const std::function<void()>& measured, int rounds = 7) {
    std::vector<double> a, b;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            a.push_back(Milliseconds(reference));
            b.push_back(Milliseconds(measured));
        }
    }
    const double referenceMedian = Median(a);
    const double measuredMedian = Median(b);
    state.counters[referenceName + "_ms"] = referenceMedian;
    state.counters[measuredName + "_ms"] = measuredMedian;
    state.counters["ratio"] = measuredMedian / referenceMedian;
}

} // namespace karvo::bench
