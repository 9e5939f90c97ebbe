// The keyboard: a queue of bytes the host types into, read through the BIOS
// keyboard service (interrupt 16h) and the DOS console functions.
#include "platform/host.h"
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

void PushKey(uint8_t byte) {
    KeyboardQueue& q = Machine.keyboard;
    if (q.count == q.bytes.size()) return;  // a full buffer drops the key, as the BIOS did (with a beep)
    q.bytes[(q.head + q.count) % q.bytes.size()] = byte;
    ++q.count;
}

void PushExtendedKey(uint8_t scan) {
    // Both bytes or neither, so that a full queue never leaves a lone 0.
    if (Machine.keyboard.count + 2 > Machine.keyboard.bytes.size()) return;
    PushKey(0);
    PushKey(scan);
}

bool KeyQueued() { return Machine.keyboard.count > 0; }

uint8_t TakeKey() {
    KeyboardQueue& q = Machine.keyboard;
    while (q.count == 0) CurrentHost().AwaitInput(InputRequest::KeyRead);
    const uint8_t byte = q.bytes[q.head];
    q.head = (q.head + 1) % q.bytes.size();
    --q.count;
    return byte;
}

// Function 0 answers AL = character, AH = scan code; an extended key (0 and
// its scan code in the queue) comes back as AL 0 and AH the scan code.
void KeyboardBios(Registers& r) {
    if (r.Ah() != 0x00) return;
    const uint8_t byte = TakeKey();
    if (byte == 0) {
        const uint8_t scan = TakeKey();
        r.SetAl(0);
        r.SetAh(scan);
    } else {
        r.SetAl(byte);
        r.SetAh(0);
    }
}

}  // namespace pc
