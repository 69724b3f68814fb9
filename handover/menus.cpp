/*
 * Appends the data set's title with no separator, so any space between must come from the heading
 * table.
 */
#include "handover/menus.h"

namespace lumen {

Menu BuildTitledMenu(const HandOverBlock& block, const std::vector<MenuLine>& headings,
                     const std::vector<MenuLine>& items) {
  Menu menu = BuildMenuFromData(headings, items);
  if (!menu.headings.empty()) menu.headings[0].text += block.dataSetTitle;
  return menu;
}

}  // namespace lumen
