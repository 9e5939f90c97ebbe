// Printer port 0 (interrupt 17h) and the serial ports (interrupt 14h). Bytes
// for printer 0 and for the second serial port, where the plotter hangs, go
// to the host's sinks; the other ports have nothing attached.
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint8_t PrinterReady = 0x90;      // selected, not busy
constexpr uint8_t PrinterTimeOut = 0x01;
constexpr uint8_t PrinterOutOfPaper = 0x29;  // time-out, I/O error, paper out
constexpr uint8_t OutOfPaperCode = 9;
constexpr uint8_t AnswerRetry = 1;
constexpr uint8_t SerialReady = 0x60;       // transmitter empty
constexpr uint8_t SerialTimeOut = 0x80;
constexpr uint16_t PlotterPort = 1;

}  // namespace

void PrinterBios(Registers& r) {
    if (r.dx != 0) {
        r.SetAh(PrinterTimeOut);
        return;
    }
    if (r.Ah() != 0x00) {
        r.SetAh(CurrentHost().PrinterReady() ? PrinterReady : PrinterOutOfPaper);
        return;
    }
    // Retry asks the printer again; ignore drops the byte (abort ends the
    // program inside the handler). A listing is sent a byte at a time, so
    // once the user has chosen to go on without the printer the bytes are
    // dropped quietly until it is ready again: one box for one outage, not
    // one per character.
    while (!CurrentHost().PrinterReady()) {
        if (!Machine.printerIgnored) {
            CriticalError error;
            error.characterDevice = true;
            error.code = OutOfPaperCode;
            if (RaiseCriticalError(error) == AnswerRetry) continue;
            Machine.printerIgnored = true;
        }
        r.SetAh(PrinterOutOfPaper);
        return;
    }
    Machine.printerIgnored = false;
    CurrentHost().PrinterByte(r.Al());
    r.SetAh(PrinterReady);
}

void SerialBios(Registers& r) {
    switch (r.Ah()) {
        case 0x00:
            // The line settings in AL only matter to a real wire; the sink
            // takes the bytes as they are.
            r.SetAh(r.dx == PlotterPort ? SerialReady : SerialTimeOut);
            r.SetAl(0);
            return;
        case 0x01:
            if (r.dx == PlotterPort) {
                CurrentHost().SerialByte(r.Al());
                r.SetAh(SerialReady);
            } else {
                r.SetAh(SerialTimeOut);
            }
            return;
        default:
            return;
    }
}

}  // namespace pc
