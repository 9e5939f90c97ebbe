// The pop-up menu. Menus nest by window level: a menu of level k owns entry k
// of the window stack, so calling it again finds it still on the screen and
// a submenu left above it is taken away.
#include "screen/menu.h"

#include <algorithm>

#include "devices/display.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/text.h"

namespace {

void WriteItem(int16_t top, int16_t left, std::span<const std::string_view> items, int16_t i, uint8_t attribute)
{
    WriteText(static_cast<int16_t>(top + i), static_cast<int16_t>(left + 1), attribute,
              std::string(items[static_cast<size_t>(i - 1)]));
}

// The hot letter is the one between the angle brackets; it matches in upper
// or lower case.
bool IsHotLetter(std::string_view item, uint8_t key)
{
    if (item.size() < 2)
        return false;
    const uint8_t hot = static_cast<uint8_t>(item[1]);
    return hot == key || hot + 32 == key;
}

}  // namespace

void Menu(int16_t level, std::string_view title, std::string_view footer, int16_t top, int16_t left,
          int16_t count, std::span<const std::string_view> items, int16_t& choice)
{
    count = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(std::max<int16_t>(count, 0)), items.size()));
    if (count == 0)
        return;
    if (choice < 1 || choice > count)
        choice = 1;
    const int16_t w = static_cast<int16_t>(items[0].size() + 2);
    HideCursor();
    const uint8_t savedText = Display.TextAttr;
    Display.TextAttr = Display.MenuAttr;

    if (Screen.WindowDepth == level + 1)
        PopWindow();
    if (level > Screen.WindowDepth) {
        const int16_t bottom = static_cast<int16_t>(top + count + 1);
        PushWindow(top, left, bottom, static_cast<int16_t>(left + w - 1), true);
        WriteText(top, static_cast<int16_t>(left + (w - static_cast<int16_t>(title.size())) / 2), Display.MenuAttr,
                  std::string(title));
        WriteText(bottom, static_cast<int16_t>(left + (w - static_cast<int16_t>(footer.size())) / 2),
                  Display.MenuAttr, std::string(footer));
        for (int16_t i = 1; i <= count; ++i)
            WriteItem(top, left, items, i, Display.MenuAttr);
        WriteItem(top, left, items, choice, Display.SelectAttr);
    }

    for (;;) {
        ReadKey();
        const uint8_t key = Screen.LastKey;
        if (IsKeyOf(MenuExitKeys, key) || key == KeyEnter)
            break;
        if (key != 0) {
            for (int16_t i = 1; i <= count; ++i) {
                if (IsHotLetter(items[static_cast<size_t>(i - 1)], key)) {
                    WriteItem(top, left, items, choice, Display.MenuAttr);
                    choice = i;
                    WriteItem(top, left, items, choice, Display.SelectAttr);
                    Display.TextAttr = savedText;
                    return;
                }
            }
            continue;
        }
        ReadKey();
        WriteItem(top, left, items, choice, Display.MenuAttr);
        switch (Screen.LastKey) {
        case ScanF1:
            ShowHelp(Screen.HelpTopic);
            break;
        case ScanUp:
            --choice;
            break;
        case ScanDown:
            ++choice;
            break;
        default:
            break;
        }
        if (choice < 1)
            choice = count;
        if (choice > count)
            choice = 1;
        WriteItem(top, left, items, choice, Display.SelectAttr);
    }
    Display.TextAttr = savedText;
}
