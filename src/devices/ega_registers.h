// The EGA registers the drawing and text code programs: the Graphics
// Controller and the Sequencer, each written as one index-and-data word.
#pragma once

#include <cstdint>

#include "platform/pc.h"

constexpr uint16_t GraphicsControllerPort = 0x3CE;
constexpr uint16_t SequencerPort = 0x3C4;

constexpr uint8_t GcSetReset = 0;
constexpr uint8_t GcEnableSetReset = 1;
constexpr uint8_t GcFunctionSelect = 3;
constexpr uint8_t GcReadMapSelect = 4;
constexpr uint8_t GcBitMask = 8;
constexpr uint8_t SeqMapMask = 2;

constexpr uint8_t FunctionReplace = 0x00;
constexpr uint8_t FunctionXor = 0x18;

inline void WriteGraphicsController(uint8_t index, uint8_t value) {
    pc::OutPortW(GraphicsControllerPort, static_cast<uint16_t>(index | (value << 8)));
}

inline void WriteSequencer(uint8_t index, uint8_t value) {
    pc::OutPortW(SequencerPort, static_cast<uint16_t>(index | (value << 8)));
}
