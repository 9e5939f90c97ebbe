// Independent work over many items run at once: the items split into
// contiguous pieces, each on a thread of its own, the calling thread taking
// the first. The pieces' results are to be put together by the caller in
// piece order, which is item order, so that a sum comes out the same
// whatever the number of pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// work(begin, end, piece) for the pieces [begin, end) of [0, items), at
// most pieces of them and none empty; returns when every one is done.
template <typename Work>
void InPieces(size_t items, size_t pieces, const Work& work)
{
    pieces = std::max<size_t>(1, std::min(pieces, items));
    const auto begin = [&](size_t piece) { return items * piece / pieces; };
    std::vector<std::thread> threads;
    threads.reserve(pieces - 1);
    for (size_t piece = 1; piece < pieces; ++piece)
        threads.emplace_back([&work, &begin, piece] { work(begin(piece), begin(piece + 1), piece); });
    if (items > 0) work(begin(0), begin(1), size_t{0});
    for (std::thread& thread : threads) thread.join();
}
