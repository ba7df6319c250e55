#pragma once
// The best of several runs of a piece of work: the run the machine disturbed least.
#include <algorithm>
#include <chrono>

namespace bench {

// The shortest of `runs` runs of `work`, in seconds.
template <typename F> double BestSeconds(int runs, F&& work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace bench
