#pragma once
// Runs jobs 0..count-1 on a number of threads; each job must touch only its own data.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

template <class Job>
void ForEachInParallel(std::size_t count, unsigned threads, const Job& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}
