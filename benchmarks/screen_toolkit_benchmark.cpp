// How fast the toolkit's byte-wise text and window save/restore run on the
// emulated EGA, the slowest card (four planes per byte).
#include <benchmark/benchmark.h>

#include <string>

#include "support/test_machine.h"
#include "devices/display.h"
#include "devices/primitives.h"
#include "screen/text.h"

namespace {

void BM_WriteFullEgaScreen(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega);
    InitDisplay();
    const std::string line(80, 'W');
    for (auto _ : state)
        for (int16_t row = 0; row <= Display.LastTextRow; ++row) WriteText(row, 0, 0x1F, line);
}
BENCHMARK(BM_WriteFullEgaScreen)->Unit(benchmark::kMillisecond);

void BM_PushPopFullEgaWindow(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega);
    InitDisplay();
    for (auto _ : state) {
        PushWindow(0, 0, Display.LastTextRow, Display.LastTextColumn, true);
        PopWindow();
    }
}
BENCHMARK(BM_PushPopFullEgaWindow)->Unit(benchmark::kMillisecond);

void BM_LongEgaLine(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega);
    InitDisplay();
    for (auto _ : state) XorLine(0, 0, 639, 349);
}
BENCHMARK(BM_LongEgaLine)->Unit(benchmark::kMicrosecond);

}  // namespace
