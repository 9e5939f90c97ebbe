// The error box and the critical-error box. Both are ordinary windows of the
// stack, so whatever they cover comes back untouched when they close.
#include "screen/error_box.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/error_codes.h"
#include "common/program_globals.h"
#include "devices/display.h"
#include "screen/text.h"

ErrorBoxState ErrorBox;
const GlobalReset ErrorBoxReset{ErrorBox};

namespace {

// By the DOS critical-error code (low byte of DI).
constexpr std::array<std::string_view, 13> CriticalTexts{
    "Disk is write protected", "Invalid drive number", "Drive not ready", "Unknown request",
    "CRC error", "Bad length", "Seek error", "Non MSDOS disk", "Sector not found",
    "Printer out of paper", "Write error", "Read error", "General error"};

constexpr size_t BoxTextLimit = 50;
constexpr int16_t BoxTop = 18, BoxBottom = 23;

int16_t Length(const std::string& s) { return static_cast<int16_t>(s.size()); }

uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

// Both boxes take the error colours for their frame and text alike.
void UseBoxAttributes()
{
    Display.TextAttr = Display.SelectAttr;
    Display.MenuAttr = Display.SelectAttr;
}

// The start-up video mode and directory come back before the program ends,
// whichever box ends it.
void RestoreStartState()
{
    RestoreVideoMode();
    pc::ChDir(Display.HomeDirectory);
}

std::string DriveName(uint8_t drive)
{
    if (drive >= 26)
        return "";
    return std::string(1, static_cast<char>('A' + drive)) + ":";
}

// BIOS keyboard read: DOS may not be called again from inside its own
// critical error.
uint8_t BiosReadKey()
{
    pc::Registers r;
    r.SetAh(0x00);
    pc::Intr(0x16, r);
    return r.Al();
}

}  // namespace

ErrorAnswer ShowErrorBox(const ErrorReport& report)
{
    const uint8_t savedText = Display.TextAttr, savedMenu = Display.MenuAttr;
    UseBoxAttributes();
    const int16_t c = static_cast<int16_t>(Display.LastTextColumn / 2);
    const std::string m = ErrorMessage(report.Code).substr(0, BoxTextLimit);
    const std::string d = report.Detail.substr(0, BoxTextLimit);
    const int16_t h = static_cast<int16_t>(std::max({Length(m) + 4, Length(d) + 4, 29}) / 2);

    PushWindow(BoxTop, static_cast<int16_t>(c - h), BoxBottom, static_cast<int16_t>(c + h), true);
    WriteText(19, static_cast<int16_t>(c - 2), Display.TextAttr, "ERROR");
    WriteText(20, static_cast<int16_t>(c - Length(m) / 2), Display.TextAttr, m);
    WriteText(21, static_cast<int16_t>(c - Length(d) / 2), Display.TextAttr, d);
    WriteText(22, static_cast<int16_t>(c - 10), Display.TextAttr, "<C>ontinue or <Q>uit");

    uint8_t key = 0;
    for (;;) {
        ReadKey();
        if (Screen.LastKey == 0) {
            // An extended key's scan code may equal a letter's code (PgDn is
            // 81, "Q"): it is read here so that it cannot answer the box.
            ReadKey();
            continue;
        }
        key = UpperCase(Screen.LastKey);
        if (key == 'C' || key == 'Q')
            break;
    }
    Screen.LastKey = key;
    if (key == 'Q') {
        // The box stays up as the program ends.
        RestoreStartState();
        return ErrorAnswer::Quit;
    }
    PopWindow();
    Display.TextAttr = savedText;
    Display.MenuAttr = savedMenu;
    return ErrorAnswer::Continue;
}

std::string CriticalErrorText(uint8_t code)
{
    return code < CriticalTexts.size() ? std::string(CriticalTexts[code]) : std::string();
}

uint8_t CriticalErrorHandler(const pc::CriticalError& error)
{
    const uint8_t savedText = Display.TextAttr, savedMenu = Display.MenuAttr;
    UseBoxAttributes();
    const int16_t c = static_cast<int16_t>(Display.LastTextColumn / 2);
    const std::string t = CriticalErrorText(error.code);
    const int16_t h = static_cast<int16_t>(std::max(Length(t) + 4, 30) / 2);

    PushWindow(BoxTop, static_cast<int16_t>(c - h), BoxBottom, static_cast<int16_t>(c + h), true);
    WriteText(19, static_cast<int16_t>(c - 4), Display.TextAttr, "I/O ERROR");
    if (!error.characterDevice)
        WriteText(20, static_cast<int16_t>(c - 4), Display.TextAttr, "Drive  " + DriveName(error.drive));
    WriteText(21, static_cast<int16_t>(c - Length(t) / 2), Display.TextAttr, t);
    WriteText(22, static_cast<int16_t>(c - 13), Display.TextAttr, "<A>bort  <R>etry  <I>gnore");

    for (;;) {
        const uint8_t key = UpperCase(BiosReadKey());
        if (key == 'A') {
            // DOS ends the program: the box stays, the machine goes back to
            // how the program found it.
            RestoreStartState();
            pc::SetCriticalHandler(ErrorBox.SavedCriticalVector);
            return 2;
        }
        if (key == 'R' || key == 'I') {
            Display.TextAttr = savedText;
            Display.MenuAttr = savedMenu;
            PopWindow();
            return key == 'R' ? 1 : 0;
        }
    }
}

void InstallCriticalHandler()
{
    ErrorBox.SavedCriticalVector = pc::GetCriticalHandler();
    pc::SetCriticalHandler(&CriticalErrorHandler);
}
