// What a host pays per frame: rendering the EGA planes to RGB and reading
// the screen as text (the headless runner does it for every {screen}).
#include <benchmark/benchmark.h>

#include "support/test_machine.h"
#include "host/headless/screen_text.h"
#include "platform/frame.h"
#include "platform/pc.h"

namespace {

// An EGA screen full of text-like cells in two colours.
void FillEgaScreen() {
    pc::Registers r;
    r.ax = 0x0010;
    pc::Intr(0x10, r);
    pc::OutPortW(0x3CE, 0x0F01);
    const auto& rom = pc::CharacterRom();
    for (int y = 0; y < 344; ++y) {
        for (int column = 0; column < 80; ++column) {
            const auto offset = static_cast<uint16_t>(y * 80 + column);
            pc::OutPortW(0x3CE, 0x0100);
            pc::OutPortW(0x3CE, 0xFF08);
            pc::PokeB(0xA000, offset, 0xFF);
            pc::OutPortW(0x3CE, 0x0E00);
            const uint8_t glyph = rom[static_cast<size_t>('A' + column % 26) * 14 + static_cast<size_t>(y % 8)];
            pc::OutPortW(0x3CE, static_cast<uint16_t>(0x08 | (glyph << 8)));
            pc::PeekB(0xA000, offset);
            pc::PokeB(0xA000, offset, 0xFF);
        }
    }
}

void BM_RenderEgaFrame(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega);
    FillEgaScreen();
    pc::Frame frame;
    for (auto _ : state) {
        pc::RenderFrame(frame);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_RenderEgaFrame)->Unit(benchmark::kMillisecond);

void BM_EgaScreenText(benchmark::State& state) {
    test::TestMachine machine(pc::Adapter::Ega);
    FillEgaScreen();
    for (auto _ : state) benchmark::DoNotOptimize(headless::ScreenLines());
}
BENCHMARK(BM_EgaScreenText)->Unit(benchmark::kMillisecond);

}  // namespace
