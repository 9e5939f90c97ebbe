/*
 * Hands out item numbers to threads from one shared counter, and searches rows in blocks that way
 * for the lowest failing one, whichever thread finishes first.
 */
#include "companion/model/on_threads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "host/companion/companion_host.h"

void OnThreads(size_t count, int threads, const std::function<void(size_t item)>& work)
{
    if (threads <= 0) threads = companionhost::UsableProcessors();
    std::atomic<size_t> next{0};
    const auto share = [&] {
        for (size_t item = next++; item < count; item = next++) work(item);
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the caller takes a share too: 3 items on 8 threads start 2 workers.
    for (size_t t = 1; t < count && t < static_cast<size_t>(threads); ++t) workers.emplace_back(share);
    share();
    for (std::thread& worker : workers) worker.join();
}

int32_t FirstRowWhere(int32_t rows, const std::function<bool(int32_t row)>& failing)
{
    constexpr int32_t BlockRows = 4096;
    const auto blocks = static_cast<size_t>((std::max(rows, 0) + BlockRows - 1) / BlockRows);
    // A block past the first failing row found so far has nothing to tell.
    std::atomic<int32_t> first{INT32_MAX};
    OnThreads(blocks, 0, [&](size_t block) {
        // Rows count from 1, which leaves 0 to mean none failed; of 5000 rows, block 1 takes 4097
        // to 5000.
        const int32_t begin = static_cast<int32_t>(block) * BlockRows + 1;
        const int32_t end = std::min(begin + BlockRows - 1, rows);
        for (int32_t r = begin; r <= end && r < first.load(std::memory_order_relaxed); ++r) {
            if (!failing(r)) continue;
            // A failed exchange reloads found, so this ends once r is stored or a lower row
            // stands.
            for (int32_t found = first.load(); r < found && !first.compare_exchange_weak(found, r);) {}
            break;
        }
    });
    return first == INT32_MAX ? 0 : first.load();
}
