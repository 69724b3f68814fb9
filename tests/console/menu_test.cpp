// The menu selector: letters, the bar and its keys, the "Z" item.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/menu.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using platform::Key;
namespace k = platform::keys;

// Eleven items in rows 5 to 15, because the count matters: ten take A to J, and the eleventh would
// be K if the last item did not get Z.
Menu ElevenItems() {
  std::vector<MenuLine> items;
  for (int i = 0; i < 11; ++i) items.push_back({"Item " + std::to_string(i + 1), 5 + i, 20});
  return BuildMenuFromData({{" TEST MENU", 3, 30}}, items);
}

TEST(MenuSelector, ItemsAreLetteredAndTheLastIsZ) {
  Menu m = ElevenItems();
  EXPECT_EQ(m.items[0].text, "A - Item 1");
  EXPECT_EQ(m.items[9].text, "J - Item 10");
  EXPECT_EQ(m.items[10].text, "Z - Item 11");
}

// The choice counts from 1 in the order of the items, so Z in this menu is 11 and not 26.
struct ChoiceCase {
  const char* name;
  std::vector<Key> keys;
  int choice;
};

class MenuChoices : public ::testing::TestWithParam<ChoiceCase> {};

// The choice is both returned and left in the block, and the two must agree. The exhausted check
// shows that a letter chooses at once: nothing waits for an Enter.
TEST_P(MenuChoices, ChooseTheItem) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.keys(GetParam().keys);
  EXPECT_EQ(SelectMenuChoice(*p, ElevenItems(), 20), GetParam().choice);
  EXPECT_EQ(p->block.menuChoice, GetParam().choice);
  EXPECT_TRUE(bench.keys.exhausted());
}

// The bar starts on item 1. KeypadDigits goes 2, 3 and back to 2, then 5, 0, 3 and 9 do nothing.
// KeypadEndHomeAndSideways goes 11, 1, 2, 3, 2. In EleventhLetterDoesNothing the K is passed over
// and z takes item 11.
const ChoiceCase kChoices[] = {
    {"EnterAtOnceChoosesTheFirst", {k::Enter}, 1},
    {"EleventhLetterDoesNothing", {Key("K"), Key("z")}, 11},
    {"CapitalZChoosesTheLast", {Key("Z")}, 11},
    {"LowerCaseLetterChoosesAtOnce", {Key("j")}, 10},
    {"UpFromTheFirstWrapsToTheLast", {k::Up, k::Enter}, 11},
    {"DownFromTheLastWrapsToTheFirst", {k::End, k::Down, k::Enter}, 1},
    {"LeftAndRightMoveLikeUpAndDown", {k::Right, k::Right, k::Left, k::Enter}, 2},
    {"HomeAndEnd", {k::End, k::Home, k::Enter}, 1},
    {"KeypadDigits", {Key("2"), Key("2"), Key("8"), Key("5"), Key("0"), Key("3"), Key("9"), k::Enter}, 2},
    {"KeypadEndHomeAndSideways", {Key("1"), Key("7"), Key("6"), Key("6"), Key("4"), k::Enter}, 2},
    {"BlankTabAndBackspace", {Key(" "), Key("\t"), Key("\b"), k::Enter}, 2},
    {"OtherKeysAreIgnored", {k::Ins, k::Esc, Key("!"), k::Enter}, 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, MenuChoices, ::testing::ValuesIn(kChoices),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The only item is also the last, so it gets Z and there is no A. The A is read and ignored; the z
// then chooses item 1.
TEST(MenuSelector, OneItemMenuTakesOnlyZOrEnter) {
  Menu m = BuildMenuFromData({}, {{"Only", 5, 20}});
  EXPECT_EQ(m.items[0].text, "Z - Only");
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.type("A").type("z");
  EXPECT_EQ(SelectMenuChoice(*p, m, 20), 1);
  EXPECT_TRUE(bench.keys.exhausted());
}

TEST(MenuSelector, DrawsTheMenuAndTheBar) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.key(k::Down);
  // One Down and no choice: the exception leaves the menu on the screen with the bar on item 2.
  EXPECT_THROW(SelectMenuChoice(*p, ElevenItems(), 20), platform::ScriptExhausted);
  const auto& s = p->screen;
  EXPECT_EQ(s.rowText(1).substr(56, 23), "LUMEN SCHOOL ACCOUNTING");  // ends in column 79
  EXPECT_EQ(s.rowText(2).substr(76, 3), "MAR");
  EXPECT_EQ(s.rowText(3).substr(29, 10), " TEST MENU");
  EXPECT_EQ(s.rowText(6).substr(19, 11), "B - Item 2 ");
  // The 20 given to SelectMenuChoice is the row of this hint, which runs on into the row below.
  EXPECT_EQ(s.rowText(20).substr(11, 54), "Select your choice by pressing a letter key or use the");
  EXPECT_EQ(s.rowText(21).substr(8, 60), "arrow keys and press <enter> when the correct one is marked.");
  // The bar: four cells from one column left of the item, in menuBarColor (113), on item 2.
  for (int c = 19; c <= 22; ++c) {
    EXPECT_EQ(s.cell(6, c).bg, 7) << c;
    EXPECT_EQ(s.cell(6, c).fg, 1) << c;
    EXPECT_EQ(s.cell(5, c).bg, 0) << c;  // drawn off item 1 in normalColor
  }
  // The first column past the bar keeps the normal background, so the bar is exactly four cells
  // wide.
  EXPECT_EQ(s.cell(6, 23).bg, 0);
  // The cursor rests on the item's letter in column 20, inside the bar and not at its left end.
  EXPECT_EQ(s.row(), 6);
  EXPECT_EQ(s.col(), 20);
}

// Whatever comes next finds an empty screen with the normal colors in force, and needs no clearing
// of its own.
TEST(MenuSelector, ScreenIsBlankAfterTheChoice) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.type("b");
  SelectMenuChoice(*p, ElevenItems(), 20);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(p->screen.rowText(r), std::string(80, ' '));
  EXPECT_EQ(p->screen.fg(), 7);
  EXPECT_EQ(p->screen.bg(), 0);
}

}  // namespace
}  // namespace lumen
