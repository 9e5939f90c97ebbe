// Text in character cells, the window stack, the text cursor and the thin
// wrappers over the keyboard and clock services that the rest of the
// program uses (the video mode, printer and serial port are the devices':
// devices/bios_services.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct WindowRecord {
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    uint16_t size = 0;                  // bytes saved per plane
    std::unique_ptr<uint8_t[]> saved;   // what the window covers, owned from push to pop
};

constexpr int WindowStackSize = 7;     // entry 0 never used; six windows deep

struct ScreenState {
    std::array<WindowRecord, WindowStackSize + 1> WindowStack{};  // last entry: reserve for the overflow report
    int16_t WindowDepth = 0;
    int16_t CursorRow = -1, CursorColumn = -1;
    uint8_t LastKey = 0;     // last byte read by ReadKey
    uint8_t HelpTopic = 1;   // topic F1 shows; set by callers before a menu, prompt or field
    bool StackErrorShown = false;  // the overflow report is up: it may use the reserve entry, once
    bool AnswerExtended = false;   // written by a one-key Prompt: its answer is an extended key's scan code
};

// The screen toolkit's state (owned by screen/).
extern ScreenState Screen;

void WriteText(int16_t row, int16_t column, uint8_t attribute, const std::string& text);
void ClearBox(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attribute);
void ClearWindowInterior();
void DrawFrame(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attribute);
void PushWindow(int16_t top, int16_t left, int16_t bottom, int16_t right, bool framed);
void PopWindow();
void GotoCell(int16_t row, int16_t column);
void HideCursor();   // GotoCell(-11, -11)
// XOR block over the cursor cell in graphics mode; twice leaves the screen as it was.
void ToggleCursorBlock();

void ReadKey();      // waits for one byte, into Screen.LastKey
bool KeyWaiting();

// Real to text as Str(x:width) gives it.
std::string RealText(double x, int width);

