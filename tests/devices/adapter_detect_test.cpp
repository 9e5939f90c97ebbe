// Detection decides from what the machine answers: the start-up mode, the
// Hercules retrace bit and memory, the equipment word, the EGA information call.
#include <gtest/gtest.h>

#include "devices/display.h"
#include "platform/pc.h"
#include "screen/text.h"
#include "support/test_machine.h"

namespace {

constexpr uint16_t BiosData = 0x0040;
constexpr uint16_t EquipmentWord = 0x10;
constexpr uint16_t ModeByte = 0x49;

TEST(AdapterDetect, EachCardIsFoundAsItself) {
    const struct {
        pc::Adapter adapter;
        uint8_t kind;
        uint8_t mode;
    } cases[] = {{pc::Adapter::Hercules, DisplayHercules, 7},
                 {pc::Adapter::Ega, DisplayEga, 3},
                 // A CGA BIOS leaves the EGA information registers alone: BH
                 // stays 0 but the switch setting 0 is below 5, so it is a CGA.
                 {pc::Adapter::Cga, DisplayCga, 3}};
    for (const auto& c : cases) {
        test::TestMachine machine(c.adapter);
        DetectDisplay();
        EXPECT_EQ(Display.DisplayKind, c.kind);
        EXPECT_EQ(Display.SavedVideoMode, c.mode);
    }
}

TEST(AdapterDetect, MonochromeModeWithoutMovingRetraceIsNotHercules) {
    test::TestMachine machine(pc::Adapter::Cga);
    pc::PokeB(BiosData, ModeByte, 7);
    DetectDisplay();
    EXPECT_EQ(Display.SavedVideoMode, 7);
    EXPECT_EQ(Display.DisplayKind, DisplayNone);
}

TEST(AdapterDetect, EquipmentWordMustReportMonochromeStart) {
    test::TestMachine machine(pc::Adapter::Hercules);
    const uint8_t equipment = pc::PeekB(BiosData, EquipmentWord);
    pc::PokeB(BiosData, EquipmentWord, static_cast<uint8_t>((equipment & ~0x30) | 0x20));
    DetectDisplay();
    EXPECT_EQ(Display.DisplayKind, DisplayNone);
}

// No card to draw on: the report says so and, after "<C>ontinue", the program
// carries on in the text mode it found.
TEST(AdapterDetect, NoUsableCardIsReportedAndTextModeKept) {
    test::TestMachine machine(pc::Adapter::Hercules);
    const uint8_t equipment = pc::PeekB(BiosData, EquipmentWord);
    pc::PokeB(BiosData, EquipmentWord, static_cast<uint8_t>(equipment & ~0x30));
    machine.Type("c");
    InitDisplay();
    EXPECT_TRUE(machine.host.keys.empty()) << "the report must have asked for a key";
    EXPECT_EQ(Display.DisplayKind, DisplayNone);
    EXPECT_FALSE(Display.GraphicsActive);
    EXPECT_EQ(Display.LastTextRow, 24);
    EXPECT_EQ(Display.LastTextColumn, 79);
    EXPECT_EQ(Display.TextSegment, 0xB000);
    EXPECT_EQ(Screen.WindowDepth, 0);
    WriteText(0, 0, 0x07, "ok");
    EXPECT_EQ(pc::PeekB(0xB000, 0), 'o');
}

}  // namespace
