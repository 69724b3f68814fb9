/*
 * Builds lettered menus and runs the full-screen choice among their items. The letters are put
 * into the item texts when the menu is built, while the selection loop works out the choice from
 * the key and the item count without reading those texts, so the two numberings must stay in step.
 * Positions are 1-based throughout the loop, and the result goes both to the caller and into the
 * program's block.
 */
#include "console/menu.h"

#include "console/console.h"

namespace lumen {

Menu BuildMenuFromData(const std::vector<MenuLine>& headings,
                       const std::vector<MenuLine>& items) {
  Menu menu;
  menu.headings = headings;
  for (std::size_t i = 0; i < items.size(); ++i) {
    char letter = static_cast<char>('A' + (i % 26));
    menu.items.push_back({std::string(1, letter) + " - " + items[i].text, items[i].row,
                          items[i].column});
  }
  // Only the letter is replaced, so three items read A, B and Z; the prefix added above guarantees
  // that there is a first character.
  if (!menu.items.empty()) menu.items.back().text[0] = 'Z';
  return menu;
}

namespace {

// Repaints just the blank left of the item and its first three characters, such as "A -", then
// puts the cursor back on the letter. The given attribute stays set afterwards.
void DrawBar(Program& p, const MenuLine& item, int attribute) {
  Locate(p, item.row, item.column - 1);
  ShowCursor(p, false);
  SetColorAttribute(p, attribute);
  PrintLine(p, " " + item.text.substr(0, 3));
  Locate(p, item.row, item.column);
  ShowCursor(p, true);
}

enum class Move { None, Up, Down, Home, End };

}  // namespace

int SelectMenuChoice(Program& p, const Menu& menu, int helpRow) {
  const int count = static_cast<int>(menu.items.size());
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowCursor(p, false);
  ShowScreenHeader(p);
  for (const MenuLine& h : menu.headings) {
    Locate(p, h.row, h.column);
    PrintLine(p, h.text);
  }
  for (const MenuLine& item : menu.items) {
    Locate(p, item.row, item.column);
    PrintLine(p, item.text);
  }
  SetColorAttribute(p, p.block.dataColor);
  Locate(p, helpRow, 12);
  PrintLine(p, "Select your choice by pressing a letter key or use the");
  Locate(p, p.screen.row(), 9);
  ShowCursor(p, true);
  Print(p, "arrow keys and press <enter> when the correct one is marked.");
  Locate(p, 1, 1);
  int current = 1;
  if (count > 0) DrawBar(p, menu.items[0], p.block.menuBarColor);
  int choice = 0;
  // Zero means no choice yet, which works because items count from 1.
  while (choice == 0) {
    Key key = WaitKey(p);
    Move move = Move::None;
    if (platform::IsExtended(key)) {
      // An extended key carries its scan code in the second character; left and right act as up
      // and down.
      switch (key[1]) {
        case 'H': case 'K': move = Move::Up; break;
        case 'P': case 'M': move = Move::Down; break;
        case 'G': move = Move::Home; break;
        case 'O': move = Move::End; break;
        default: break;
      }
    } else if (key.size() == 1) {
      char c = key[0];
      if (c == '\r') {
        choice = current;
      } else if (c == ' ' || c == '\t') {
        move = Move::Down;
      } else if (c == '\b') {
        move = Move::Up;
      } else if (c >= '1' && c <= '9') {
        switch (c) {
          case '1': move = Move::End; break;
          case '2': case '6': move = Move::Down; break;
          case '4': case '8': move = Move::Up; break;
          case '7': move = Move::Home; break;
          default: break;
        }
      } else {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
          int n = c - 'A' + 1;
          // The last item answers only to Z: with five items, A to D give 1 to 4, E does nothing
          // and Z gives 5.
          if (n < count) {
            choice = n;
          } else if (c == 'Z' && count > 0) {
            choice = count;
          }
        }
      }
    }
    if (move != Move::None && count > 0) {
      int next = current;
      switch (move) {
        // Both directions wrap: with five items, up from 1 goes to 5 and down from 5 to 1.
        case Move::Up: next = current == 1 ? count : current - 1; break;
        case Move::Down: next = current == count ? 1 : current + 1; break;
        case Move::Home: next = 1; break;
        case Move::End: next = count; break;
        case Move::None: break;
      }
      // The old bar must be painted over before current changes, or two items would look marked.
      DrawBar(p, menu.items[static_cast<std::size_t>(current - 1)], p.block.normalColor);
      current = next;
      DrawBar(p, menu.items[static_cast<std::size_t>(current - 1)], p.block.menuBarColor);
    }
  }
  p.block.menuChoice = static_cast<std::int16_t>(choice);
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  return choice;
}

}  // namespace lumen
