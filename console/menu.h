#pragma once
// Menus: a full screen of heading lines and lettered items. The user picks an item by its
// letter, or moves the bar with the arrow keys (or the digit keys laid out as a numeric keypad)
// and presses Enter. The last item is always lettered "Z".
#include <string>
#include <vector>

#include "console/program.h"

namespace lumen {

// One line of a menu table: its text and where it stands.
struct MenuLine {
  std::string text;
  int row;
  int column;
};

struct Menu {
  std::vector<MenuLine> headings;
  std::vector<MenuLine> items;  // texts start with their letter and " - "
};

// The menu from a program's table: item i gets the i-th letter and " - ", the last item "Z".
Menu BuildMenuFromData(const std::vector<MenuLine>& headings, const std::vector<MenuLine>& items);

// Draws the menu, runs the choice and returns with menuChoice set (1 to the item count) and
// the screen cleared.
int SelectMenuChoice(Program& p, const Menu& menu, int helpRow);

}  // namespace lumen
