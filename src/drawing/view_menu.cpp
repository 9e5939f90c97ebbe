/*
 * Runs one round of the side menu and reports to the caller what was done. ViewMenu looks at the
 * key first and at the highlighted item second. The prompts store an accepted answer in the shared
 * Drawing state and then refresh the side panel, also after ESC.
 */
#include "drawing/view_menu.h"

#include <string>

#include "common/pascal_text.h"
#include "drawing/drawing_state.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t ViewMenuLevel = 3;
constexpr int16_t ViewMenuColumn = 2;
constexpr std::string_view ViewKeys{"+,-./0123456789"};

// The filter typed at the family prompt: "A..." for all, else the number
// (a number that does not convert reads as 0, that is all families).
int16_t FamilyFromAnswer(const std::string& answer)
{
    // Only the first letter counts, so "abc" also means all families.
    if (!answer.empty() && (answer[0] == 'A' || answer[0] == 'a')) return 0;
    int16_t family = 0;
    if (ValInteger(answer, family) != 0) return 0;
    return family;
}

}  // namespace

int16_t ViewMenu(int16_t top, int16_t count, std::span<const std::string_view> items)
{
    // The pictures share the highlighted item but not their item counts.
    if (Drawing.ViewMenuChoice < 1 || Drawing.ViewMenuChoice > count) Drawing.ViewMenuChoice = 1;
    Menu(ViewMenuLevel, "", "<ESC>", top, ViewMenuColumn, count, items, Drawing.ViewMenuChoice);
    const uint8_t key = Screen.LastKey;
    if (key == KeyEsc) return ViewMenuEsc;
    // Tested before the item, so "3" turns the view and does not run item 3.
    if (IsKeyOf(ViewKeys, key)) {
        ApplyViewKey(key);
        return ViewMenuViewChanged;
    }
    switch (Drawing.ViewMenuChoice) {
    case 1:
        Drawing.NodeLabelsOn = !Drawing.NodeLabelsOn;
        DrawNodeLabels(TargetScreen);
        break;
    case 2:
        Drawing.ElementLabelsOn = !Drawing.ElementLabelsOn;
        DrawElementLabels(TargetScreen);
        break;
    // With top 5 and count 6 the prompt opens at row 13.
    case 3: PromptFamily(ViewMenuPromptRow(top, count)); break;
    default:
        // Items from 4 up are left to the caller, who gets the number below.
        break;
    }
    return Drawing.ViewMenuChoice;
}

void PromptFamily(int16_t row)
{
    std::string answer;
    Prompt(0, row, 1, "New Family No > ", answer);
    if (Screen.LastKey != KeyEsc) Drawing.FamilyFilter = FamilyFromAnswer(answer);
    ShowFamilyFilter(TargetScreen);
}

void PromptProperty(int16_t row)
{
    std::string answer;
    Prompt(0, row, 1, "New Property No > ", answer);
    int16_t property = 0;
    // Text that does not convert keeps the old property, unlike the family prompt, where it
    // becomes 0.
    if (Screen.LastKey != KeyEsc && ValInteger(answer, property) == 0 && property != 0)
        Drawing.CurrentProperty = property;
    ShowCurrentProperty();
}
