// The process's peak memory started again, so that runs one after another
// in one process (the benchmarks' frames) each have a peak of their own.
#include <sys/mman.h>

#include <cstring>

#include <gtest/gtest.h>

#include "host/companion/companion_host.h"

namespace {

TEST(PeakMemory, StartsAgainFromWhatTheProcessHoldsNow)
{
    if (!companionhost::ResetPeakMemory()) GTEST_SKIP() << "this system keeps its high-water mark";
    // Mapped and unmapped outright, so that no allocator keeps the pages.
    constexpr auto Bytes = int64_t{64} << 20;
    const int64_t before = companionhost::PeakMemoryBytes();
    void* block = mmap(nullptr, static_cast<size_t>(Bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, static_cast<size_t>(Bytes));
    const int64_t held = companionhost::PeakMemoryBytes();
    munmap(block, static_cast<size_t>(Bytes));
    EXPECT_GE(held, before + Bytes * 3 / 4);
    EXPECT_EQ(companionhost::PeakMemoryBytes(), held);   // let go, still the peak
    ASSERT_TRUE(companionhost::ResetPeakMemory());
    EXPECT_LT(companionhost::PeakMemoryBytes(), held - Bytes / 2);
}

}  // namespace
