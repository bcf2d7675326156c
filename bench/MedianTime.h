#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace quendric::bench {

// Runs setup, then times work, runs times over; the median in milliseconds. Only work is timed.
inline double MedianMs(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace quendric::bench
