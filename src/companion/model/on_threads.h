// Work shared out over the processors: the companion's models are large
// enough that their rows are worth it, and small ones go on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Items 0..count-1 each done once by work, on up to threads threads (0:
// every usable processor), the items taken in increasing order.
void OnThreads(size_t count, int threads, const std::function<void(size_t item)>& work);

// The first of rows 1..rows for which failing holds, 0 when none does: the
// rows looked at in blocks on every usable processor, failing called from
// several threads at once.
int32_t FirstRowWhere(int32_t rows, const std::function<bool(int32_t row)>& failing);
