// The adapter I/O ports the programs drive: EGA Sequencer and Graphics
// Controller, the Hercules 6845, mode, configuration and status ports, and
// the colour status port. Ports nothing answers on read as FFh.
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint16_t SequencerIndex = 0x3C4, SequencerData = 0x3C5;
constexpr uint16_t GraphicsIndex = 0x3CE, GraphicsData = 0x3CF;
constexpr uint16_t CrtcIndex = 0x3B4, CrtcData = 0x3B5;
constexpr uint16_t HerculesMode = 0x3B8, HerculesStatus = 0x3BA, HerculesConfig = 0x3BF;
constexpr uint16_t ColourStatus = 0x3DA;
constexpr uint8_t NothingAnswers = 0xFF;

bool Fitted(Adapter adapter) { return Machine.config.adapter == adapter; }

bool ColourCardFitted() { return Fitted(Adapter::Cga) || Fitted(Adapter::Ega); }

}  // namespace

uint8_t InPort(uint16_t port) {
    switch (port) {
        case SequencerData:
            if (!Fitted(Adapter::Ega)) return NothingAnswers;
            return Machine.ega.sequencerIndex < Machine.ega.sequencer.size()
                       ? Machine.ega.sequencer[Machine.ega.sequencerIndex] : NothingAnswers;
        case GraphicsData:
            if (!Fitted(Adapter::Ega)) return NothingAnswers;
            return Machine.ega.graphicsIndex < Machine.ega.graphics.size()
                       ? Machine.ega.graphics[Machine.ega.graphicsIndex] : NothingAnswers;
        case HerculesStatus: {
            if (!Fitted(Adapter::Hercules)) return NothingAnswers;
            // Retrace (bit 7, low while it lasts) and horizontal sync (bit 0)
            // change from one read to the next, as a program polling them sees.
            const uint8_t reads = ++Machine.hercules.statusReads;
            return static_cast<uint8_t>(0x70 | ((reads & 1) ? 0x80 : 0x00) | ((reads & 1) ? 0x00 : 0x01));
        }
        case ColourStatus: {
            if (!ColourCardFitted()) return NothingAnswers;
            // Display enable (bit 0) and vertical retrace (bit 3) alternate,
            // so a wait for the start of a retrace ends after a read or two.
            const uint8_t reads = ++Machine.colourStatusReads;
            return (reads & 1) ? 0x09 : 0x00;
        }
        default:
            return NothingAnswers;
    }
}

void OutPort(uint16_t port, uint8_t value) {
    switch (port) {
        case SequencerIndex:
            if (Fitted(Adapter::Ega)) Machine.ega.sequencerIndex = value;
            return;
        case SequencerData:
            if (Fitted(Adapter::Ega) && Machine.ega.sequencerIndex < Machine.ega.sequencer.size())
                Machine.ega.sequencer[Machine.ega.sequencerIndex] = value;
            return;
        case GraphicsIndex:
            if (Fitted(Adapter::Ega)) Machine.ega.graphicsIndex = value;
            return;
        case GraphicsData:
            if (Fitted(Adapter::Ega) && Machine.ega.graphicsIndex < Machine.ega.graphics.size())
                Machine.ega.graphics[Machine.ega.graphicsIndex] = value;
            return;
        case CrtcIndex:
            if (Fitted(Adapter::Hercules)) Machine.hercules.crtcIndex = value;
            return;
        case CrtcData:
            if (Fitted(Adapter::Hercules) && Machine.hercules.crtcIndex < Machine.hercules.crtc.size())
                Machine.hercules.crtc[Machine.hercules.crtcIndex] = value;
            return;
        case HerculesMode:
            if (Fitted(Adapter::Hercules)) Machine.hercules.modeControl = value;
            return;
        case HerculesConfig:
            if (Fitted(Adapter::Hercules)) Machine.hercules.configuration = value;
            return;
        default:
            return;
    }
}

void OutPortW(uint16_t port, uint16_t value) {
    OutPort(port, static_cast<uint8_t>(value & 0xFF));
    OutPort(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace pc
