// The mouse driver (interrupt 33h, functions 0, 3, 4, 7, 8 and 0Fh). The
// host reports the pointer in screen pixels; the driver holds it in eighths
// of a pixel, the units the programs set their ranges in.
#include <algorithm>
#include <utility>

#include "platform/frame.h"
#include "platform/host.h"
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr int UnitsPerPixel = 8;

void Clamp() {
    MouseDriver& m = Machine.mouse;
    m.x = std::clamp(m.x, m.minX, m.maxX);
    m.y = std::clamp(m.y, m.minY, m.maxY);
}

void SetRange(int& minimum, int& maximum, uint16_t cx, uint16_t dx) {
    int low = static_cast<int16_t>(cx), high = static_cast<int16_t>(dx);
    if (low > high) std::swap(low, high);
    minimum = low;
    maximum = high;
    Clamp();
}

}  // namespace

void ResetMouseDriver() {
    MouseDriver& m = Machine.mouse;
    const bool left = m.left, right = m.right;
    m = MouseDriver{};
    m.left = left;
    m.right = right;
    // Until the program sets its own ranges the pointer covers the picture.
    const Picture picture = CurrentPicture();
    m.maxX = UnitsPerPixel * (PictureWidth(picture) - 1);
    m.maxY = UnitsPerPixel * (PictureHeight(picture) - 1);
    m.x = m.maxX / 2;
    m.y = m.maxY / 2;
}

void SetMouse(int pixelX, int pixelY, bool leftDown, bool rightDown) {
    MouseDriver& m = Machine.mouse;
    m.x = UnitsPerPixel * pixelX;
    m.y = UnitsPerPixel * pixelY;
    m.left = leftDown;
    m.right = rightDown;
    Clamp();
}

void SetMouseButtons(bool leftDown, bool rightDown) {
    Machine.mouse.left = leftDown;
    Machine.mouse.right = rightDown;
}

void MouseInterrupt(Registers& r) {
    if (!Machine.config.mousePresent) {
        // No driver installed: nothing answers, so a reset leaves AX 0.
        return;
    }
    MouseDriver& m = Machine.mouse;
    switch (r.ax) {
        case 0x00:
            ResetMouseDriver();
            r.ax = 0xFFFF;
            r.bx = 2;
            return;
        case 0x03:
            CurrentHost().AwaitInput(InputRequest::MouseRead);
            r.bx = static_cast<uint16_t>((m.left ? 1 : 0) | (m.right ? 2 : 0));
            r.cx = static_cast<uint16_t>(m.x);
            r.dx = static_cast<uint16_t>(m.y);
            return;
        case 0x04:
            m.x = static_cast<int16_t>(r.cx);
            m.y = static_cast<int16_t>(r.dx);
            Clamp();
            return;
        case 0x07:
            SetRange(m.minX, m.maxX, r.cx, r.dx);
            return;
        case 0x08:
            SetRange(m.minY, m.maxY, r.cx, r.dx);
            return;
        case 0x0F:
            // The host reports where the pointer is, not how far it moved,
            // so the mickey ratio has nothing to scale.
            return;
        default:
            return;
    }
}

}  // namespace pc
