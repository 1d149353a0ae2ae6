#pragma once
// Two ways of doing the same work timed by turns: the medians of interleaved runs and their ratio,
// for benchmarks whose figure is "no slower than the other" rather than a time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace karvo::bench {

inline double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the calling thread, in the kernel too (page faults, copies out of the page
// cache): on a loaded machine it leaves out the time spent waiting for a processor.
inline double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `reference` and `measured` by turns, `rounds` times each per iteration, and reports their
// medians as "<referenceName>_ms" and "<measuredName>_ms" and the ratio measured / reference, and the
// same ratio of the medians of their processor times as "cpu_ratio".
inline void Interleaved(benchmark::State& state, const std::string& referenceName,
                        const std::function<void()>& reference, const std::string& measuredName,
                        const std::function<void()>& measured, int rounds = 7) {
    std::vector<double> a, b, cpuA, cpuB;
    auto timed = [](const std::function<void()>& run, std::vector<double>& wall, std::vector<double>& cpu) {
        const double cpuStart = ThreadCpuMilliseconds();
        wall.push_back(Milliseconds(run));
        cpu.push_back(ThreadCpuMilliseconds() - cpuStart);
    };
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            timed(reference, a, cpuA);
            timed(measured, b, cpuB);
        }
    }
    const double referenceMedian = Median(a);
    const double measuredMedian = Median(b);
    state.counters[referenceName + "_ms"] = referenceMedian;
    state.counters[measuredName + "_ms"] = measuredMedian;
    state.counters["ratio"] = measuredMedian / referenceMedian;
    state.counters["cpu_ratio"] = Median(cpuB) / Median(cpuA);
}

} // namespace karvo::bench
