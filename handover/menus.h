#pragma once
// What the menus share around the selector: the data set's title after the first heading, and
// the input and output options menus, whose items carry what they do and whose purchase-order
// item is shown only while there is a purchase-order form.
#include <cstddef>
#include <utility>
#include <vector>

#include "console/block.h"
#include "console/menu.h"

namespace lumen {

// The menu of a program's table, with the data set's title appended to its first heading.
Menu BuildTitledMenu(const HandOverBlock& block, const std::vector<MenuLine>& headings,
                     const std::vector<MenuLine>& items);

// An options menu as shown: its items, each with its menu line as `line` and what it does.
template <class Item>
struct OptionsMenu {
  std::vector<Item> items;
  Menu menu;

  // The item of a choice; none for a choice that names no item.
  const Item* chosen(int choice) const {
    if (choice < 1 || choice > static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(choice - 1)];
  }
};

// The input or output options menu from its table. Without a purchase-order form the
// purchase-order item (numbered from 1) is left out and the items after it move up, so the
// end item takes its place. The data set's title follows the first heading.
template <class Item>
OptionsMenu<Item> BuildOptionsMenu(const HandOverBlock& block,
                                   const std::vector<MenuLine>& headings, std::vector<Item> items,
                                   bool formShown, int purchaseOrderItem) {
  if (!formShown) items.erase(items.begin() + (purchaseOrderItem - 1));
  std::vector<MenuLine> lines;
  for (const Item& item : items) lines.push_back(item.line);
  Menu menu = BuildTitledMenu(block, headings, lines);
  return {std::move(items), std::move(menu)};
}

}  // namespace lumen
