// The error box and the critical-error box. Both are ordinary windows of the
// stack, so whatever they cover comes back untouched when they close.
#include "screen/error_box.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "devices/display.h"
#include "screen/text.h"

ErrorBoxState ErrorBox;

void ResetErrorBoxState() { ErrorBox = ErrorBoxState{}; }

namespace {

struct ErrorText {
    int16_t code;
    std::string_view text;
};

// The texts are shown exactly as they stand, trailing blanks included.
constexpr auto ErrorTexts = std::to_array<ErrorText>({
    {2, "File not found "},
    {3, "Path not found "},
    {4, "Too many files open "},
    {5, "File access denied "},
    {6, "Invalid file handle "},
    {12, "Invalid file access code "},
    {15, "Invalid drive number "},
    {16, "Cannot delete directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not opened"},
    {104, "File write only"},
    {105, "File read only"},
    {106, "Invalid numeric format"},
    {2000, "Zero length Element"},
    {2001, "Manual file missing"},
    {2002, "Loaded element out of range"},
    {2003, "Node out of range"},
    {2004, "Load case combination error"},
    {2005, "Load dimensions out of range"},
    {2006, "Co-ordinates out of range"},
    {2007, "Graphics card does not exist"},
    {2008, "Data error"},
    {2009, "Analysis not carried out"},
    {2010, "File does not exist"},
    {2011, "Directory already exists"},
    {2012, "Directory does not exist"},
    {2013, "Zero property value"},
    {2014, "Cant find specified Section file"},
    {2015, "File name not specified"},
    {2016, "Graphics Font file missing"},
    {2017, "Wrong element type in file"},
    {2018, "Co-ordinate file missing"},
    {2019, "Property No out of range"},
    {2020, "Choice not available"},
    {2021, "Element file missing"},
    {2022, "Duplicate Node No"},
    {2023, "Boundary node out of range"},
    {2024, "Loaded node out of range"},
    {2025, "Help File missing"},
    {2026, "No Co-ordinates specified"},
    {2027, "No Elements specified"},
    {2028, "No Properties specified"},
    {2029, "No Boundary Conditions specified"},
    {2030, "No Element Loads specified"},
    {2031, "No Node Loads specified"},
    {2032, "Not enough memory for solution"},
    {2033, "Too many load cases"},
    {2034, "Invalid coefficients"},
    {2035, "Equation length error"},
    {2036, "Pivot is zero"},
    {2037, "Ill conditioned matrix"},
    {2038, "Badly conditioned matrix"},
    {2040, "Family No out of range"},
    {2041, "Invalid filename"},
});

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

std::string ErrorMessage(int16_t code)
{
    for (const ErrorText& entry : ErrorTexts)
        if (entry.code == code)
            return std::string(entry.text);
    return "Error Code " + std::to_string(code) + " ";
}

void ReportError(int16_t code, const std::string& detail)
{
    if (code == 0)
        return;
    const uint8_t savedText = Display.TextAttr, savedMenu = Display.MenuAttr;
    UseBoxAttributes();
    const int16_t c = static_cast<int16_t>(Display.LastTextColumn / 2);
    const std::string m = ErrorMessage(code).substr(0, BoxTextLimit);
    const std::string d = detail.substr(0, BoxTextLimit);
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
        RestoreStartState();
        throw pc::ProgramEnd{0};
    }
    PopWindow();
    Display.TextAttr = savedText;
    Display.MenuAttr = savedMenu;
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
