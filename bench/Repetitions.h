#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Figures on a shared machine: every benchmark that states a goal runs at least five times and
// reports the median with the range (min and max) of its repetitions, times and counters alike.
inline void MedianWithRange(benchmark::internal::Benchmark* b, int repetitions = 5) {
    b->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
