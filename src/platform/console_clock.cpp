// The DOS console and clock functions of interrupt 21h the programs use:
// 07h direct input without echo, 0Bh input status, 2Ah date, 2Ch time.
#include "platform/host.h"
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

namespace {

// 0 = Sunday, as DOS answers in AL.
uint8_t DayOfWeek(int year, int month, int day) {
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) return 0;
    if (month < 3) --year;
    return static_cast<uint8_t>((year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7);
}

}  // namespace

void DosConsoleAndClock(Registers& r) {
    switch (r.Ah()) {
        case 0x07:
            r.SetAl(TakeKey());
            return;
        case 0x0B:
            if (!KeyQueued()) CurrentHost().AwaitInput(InputRequest::KeyTest);
            r.SetAl(KeyQueued() ? 0xFF : 0x00);
            return;
        case 0x2A: {
            const DateTime now = CurrentHost().Now();
            r.cx = static_cast<uint16_t>(now.year);
            r.SetDh(static_cast<uint8_t>(now.month));
            r.SetDl(static_cast<uint8_t>(now.day));
            r.SetAl(DayOfWeek(now.year, now.month, now.day));
            return;
        }
        case 0x2C: {
            const DateTime now = CurrentHost().Now();
            r.SetCh(static_cast<uint8_t>(now.hour));
            r.SetCl(static_cast<uint8_t>(now.minute));
            r.SetDh(static_cast<uint8_t>(now.second));
            r.SetDl(static_cast<uint8_t>(now.hundredths));
            return;
        }
        default:
            return;
    }
}

}  // namespace pc
