// The side menu of the sketch and the result pictures: the view keys, the
// node and element number toggles and the family filter.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The first three items of every menu that uses it.
constexpr std::string_view NodeLabelItem{"<N>ode label"};
constexpr std::string_view ElementLabelItem{"<E>lem label"};
constexpr std::string_view FamilyItem{"<F>amily Def"};

constexpr int16_t ViewMenuEsc = 27;
constexpr int16_t ViewMenuViewChanged = 0;

// Where the menu's prompts open: the row below the menu's last item.
constexpr int16_t ViewMenuPromptRow(int16_t top, int16_t count) { return static_cast<int16_t>(top + count + 2); }

// Shows the menu at text row top, column 2, on window level 3, and acts on
// what was chosen. Returns ViewMenuEsc, ViewMenuViewChanged after a view key
// (the caller redraws), or the item number (items 1 to 3 are handled here).
int16_t ViewMenu(int16_t top, int16_t count, std::span<const std::string_view> items);

// "New Family No > " at row, column 1: "A..." for all families, else the
// number (one that does not convert is 0, all); ESC keeps the filter. The
// filter is shown in the side panel either way.
void PromptFamily(int16_t row);
// "New Property No > ": the property new sketch elements get, unless the
// answer is 0 or ESC; shown in the side panel.
void PromptProperty(int16_t row);
