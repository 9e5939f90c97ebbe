// The field editor of prompts and table cells. It works on a copy and hands
// the text back only when the edit ends, so the caller decides what ESC means.
#include <algorithm>

#include "devices/display.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr size_t MaxFieldText = 255;

// p is the 1-based cursor position in e.
void DeleteAt(std::string& e, int p)
{
    if (p >= 1 && p <= static_cast<int>(e.size()))
        e.erase(static_cast<size_t>(p - 1), 1);
}

void InsertBlankAt(std::string& e, int p)
{
    if (p >= 1 && p <= static_cast<int>(e.size()) + 1 && e.size() < MaxFieldText)
        e.insert(static_cast<size_t>(p - 1), 1, ' ');
}

uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

}  // namespace

void EditField(int16_t mode, std::string& text, int16_t row, int16_t column, int16_t width)
{
    width = std::max<int16_t>(width, 1);
    std::string e = text;
    int p = 1;   // cursor
    int o = 1;   // first character shown

    for (;;) {
        std::string shown;
        if (o <= static_cast<int>(e.size()))
            shown = e.substr(static_cast<size_t>(o - 1), static_cast<size_t>(width));
        shown.resize(static_cast<size_t>(width), ' ');
        HideCursor();
        WriteText(row, column, Display.TextAttr, shown);
        GotoCell(row, static_cast<int16_t>(column + p - o));

        ReadKey();
        const uint8_t key = Screen.LastKey;
        if (mode == 1 && key == 0 && e == text) {
            // The scan code is left for the table to move to another cell.
            HideCursor();
            return;
        }
        if (key == 0) {
            ReadKey();
            switch (Screen.LastKey) {
            case ScanF1:
                ShowHelp(Screen.HelpTopic);
                break;
            case ScanRight:
                ++p;
                break;
            case ScanLeft:
                --p;
                break;
            case ScanHome:
                p = 1;
                break;
            case ScanEnd:
                p = static_cast<int>(e.size());
                break;
            case ScanDel:
                DeleteAt(e, p);
                break;
            case ScanUp:
            case ScanDown:
            case ScanIns:
                InsertBlankAt(e, p);
                break;
            default:
                break;
            }
        } else if (mode == 1 && IsKeyOf(CellCommandKeys, key) && (e.empty() || e[0] != '\\')) {
            text = e;
            Screen.LastKey = UpperCase(key);
            HideCursor();
            return;
        } else if (key == KeyEsc || key == KeyEnter) {
            text = e;
            HideCursor();
            return;
        } else if (key == KeyBackspace) {
            --p;
            DeleteAt(e, p);
        } else if (key == KeyCtrlV) {
            InsertBlankAt(e, p);
        } else if (key == KeyCtrlG) {
            DeleteAt(e, p);
        } else if (key >= 31 && key <= 128) {
            const char c = static_cast<char>(key);
            if (p == 1)
                e.assign(1, c);
            else if (p <= static_cast<int>(e.size()))
                e[static_cast<size_t>(p - 1)] = c;
            else if (e.size() < MaxFieldText)
                e += c;
            ++p;
        }

        if (p < 1)
            p = 1;
        if (p > static_cast<int>(e.size()) + 1)
            p = static_cast<int>(e.size()) + 1;
        if (p > o + width - 1)
            ++o;
        if (p < o)
            --o;
    }
}
