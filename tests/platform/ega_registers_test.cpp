// The EGA's Graphics Controller and Sequencer as the drawing and window code
// use them: write mode 0 with Set/Reset, latches and Bit Mask, the XOR
// function, Map Mask writes and Read Map Select reads.
#include <gtest/gtest.h>

#include <array>

#include "platform/pc.h"
#include "support/interrupt_call.h"
#include "support/test_machine.h"

namespace {

constexpr uint16_t Ega = 0xA000;

void Gc(uint8_t index, uint8_t value) { pc::OutPortW(0x3CE, static_cast<uint16_t>(index | (value << 8))); }
void MapMask(uint8_t mask) { pc::OutPortW(0x3C4, static_cast<uint16_t>(0x02 | (mask << 8))); }

// The byte of each plane at offset, through Read Map Select.
std::array<uint8_t, 4> Planes(uint16_t offset) {
    std::array<uint8_t, 4> bytes{};
    for (uint8_t p = 0; p < 4; ++p) {
        Gc(4, p);
        bytes[p] = pc::PeekB(Ega, offset);
    }
    Gc(4, 0);
    return bytes;
}

// Paints the whole byte at offset in colour, as the toolkit's fills do.
void Fill(uint16_t offset, uint8_t colour) {
    Gc(0, colour);
    Gc(1, 0x0F);
    Gc(8, 0xFF);
    pc::PokeB(Ega, offset, 0xFF);
}

class EgaRegisters : public ::testing::Test {
protected:
    void SetUp() override {
        test::Interrupt(0x10, 0x0010);
    }
    test::TestMachine machine{pc::Adapter::Ega};
};

TEST_F(EgaRegisters, SetResetFillsEveryPlaneByColour) {
    Fill(100, 0x0B);  // light cyan: planes 0, 1, 3
    EXPECT_EQ(Planes(100), (std::array<uint8_t, 4>{0xFF, 0xFF, 0x00, 0xFF}));
}

TEST_F(EgaRegisters, BitMaskKeepsLatchedBitsWhereClear) {
    Fill(200, 0x01);  // blue background
    Gc(0, 0x0E);      // yellow foreground
    Gc(8, 0x3C);
    pc::PeekB(Ega, 200);  // load the latches
    pc::PokeB(Ega, 200, 0xFF);
    // Plane 0 was set everywhere (blue) and yellow has plane 0 clear.
    EXPECT_EQ(Planes(200), (std::array<uint8_t, 4>{0xC3, 0x3C, 0x3C, 0x3C}));
}

TEST_F(EgaRegisters, WithoutAReadTheLatchesOfAnotherByteAreWritten) {
    Fill(300, 0x0F);
    Fill(301, 0x00);
    pc::PeekB(Ega, 300);  // latches now hold the white byte
    Gc(0, 0x04);
    Gc(8, 0x80);
    pc::PokeB(Ega, 301, 0xFF);
    EXPECT_EQ(Planes(301), (std::array<uint8_t, 4>{0x7F, 0x7F, 0xFF, 0x7F}));
}

TEST_F(EgaRegisters, XorFunctionCombinesWithTheLatchesAndTwiceRestores) {
    Fill(400, 0x05);
    Gc(0, 0x03);
    Gc(3, 0x18);
    Gc(8, 0xF0);
    pc::PeekB(Ega, 400);
    pc::PokeB(Ega, 400, 0xFF);
    EXPECT_EQ(Planes(400), (std::array<uint8_t, 4>{0x0F, 0xF0, 0xFF, 0x00}));  // 5 ^ 3 = 6 in the high nibble
    pc::PeekB(Ega, 400);
    pc::PokeB(Ega, 400, 0xFF);
    Gc(3, 0x00);
    EXPECT_EQ(Planes(400), (std::array<uint8_t, 4>{0xFF, 0x00, 0xFF, 0x00}));
}

TEST_F(EgaRegisters, MapMaskWritesOnlyTheChosenPlanes) {
    Fill(500, 0x0F);
    Gc(0, 0x00);
    Gc(1, 0x00);  // CPU data, as the window restore writes saved plane bytes
    Gc(8, 0xFF);
    MapMask(0x04);
    pc::PokeB(Ega, 500, 0x5A);
    MapMask(0x0F);
    EXPECT_EQ(Planes(500), (std::array<uint8_t, 4>{0xFF, 0xFF, 0x5A, 0xFF}));
}

TEST_F(EgaRegisters, SetModeClearsThePlanesAndResetsTheRegisters) {
    Fill(600, 0x0F);
    Gc(3, 0x18);
    Gc(8, 0x01);
    MapMask(0x01);
    test::Interrupt(0x10, 0x0010);
    EXPECT_EQ(Planes(600), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    pc::PokeB(Ega, 600, 0xFF);  // replace, all planes, full mask, CPU data
    EXPECT_EQ(Planes(600), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(EgaWindow, OtherCardsHaveNoMemoryAtA000) {
    test::TestMachine machine{pc::Adapter::Cga};
    pc::PokeB(Ega, 10, 0xFF);
    EXPECT_EQ(pc::PeekB(Ega, 10), 0);
}

}  // namespace
