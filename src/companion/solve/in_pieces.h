// Independent work over many items run at once in contiguous pieces, each
// on a thread of its own, for work that keeps something per piece (a work
// area, what it found). Put together by the caller in piece order, which
// is item order, a sum comes out the same whatever the number of pieces.
#pragma once

#include <algorithm>
#include <cstddef>

#include "companion/model/on_threads.h"

// work(begin, end, piece) for the pieces [begin, end) of [0, items), at
// most pieces of them and none empty; returns when every one is done.
template <typename Work>
void InPieces(size_t items, size_t pieces, const Work& work)
{
    if (items == 0) return;
    pieces = std::clamp<size_t>(pieces, 1, items);
    OnThreads(pieces, static_cast<int>(pieces),
              [&](size_t piece) { work(items * piece / pieces, items * (piece + 1) / pieces, piece); });
}
