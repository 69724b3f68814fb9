// The library's own readers of outside bytes: the hand-over block as it arrives from the
// program before, the number texts and masks, the settings file, the field editor and the
// menu selector on any keys.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "console/block.h"
#include "console/console.h"
#include "console/editor.h"
#include "console/menu.h"
#include "console/numbers.h"
#include "handover/settings.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/bench.h"

namespace lumen::fuzz {

// Any bytes, as bytes and as the text of the variable: a block that is read back is written
// again to the same bytes, and read from those to the same block.
void FuzzBlockTransport(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<HandOverBlock> block = DeserializeBlock(bytes)) {
    Expect(SerializeBlock(*block) == bytes, "a block read from bytes is written as other bytes");
    std::optional<HandOverBlock> again = BlockFromText(BlockText(*block));
    Expect(again.has_value() && *again == *block, "a block does not survive its own text");
  }
  if (std::optional<HandOverBlock> block = BlockFromText(bytes)) {
    std::optional<HandOverBlock> again = DeserializeBlock(SerializeBlock(*block));
    Expect(again.has_value() && *again == *block, "a block read from text does not survive");
  }
}

// A selector, then masks, values and texts: nothing here may fail, except a real out of the
// integer range, which is error 6.
void FuzzNumbers(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const int decimals = in.byte() % 12;
  const double value = in.real();
  const long long whole = static_cast<long long>(in.u32()) - 0x80000000LL;
  std::vector<double> values;
  for (int n = in.byte() % 4; n > 0; --n) values.push_back(in.real());
  const std::string mask = in.text();
  const std::string typed = in.rest();

  (void)FormatWithMask(mask, values);
  (void)FormatWithMask(mask, {value});
  (void)NumberText(value);
  (void)PrintedPlain(value);
  (void)RoundedUnits(value, decimals);
  (void)FittedMask(value, decimals);
  (void)FormatFitted(value, decimals);
  (void)MoveToColumn(static_cast<int>(whole % 200), decimals * 10);
  try {
    (void)RealToInteger(value);
  } catch (const platform::RuntimeError& e) {
    Expect(e.number() == 6, "a real out of range is not error 6");
  }
  const double read = ReadNumber(typed);
  Expect(!std::isnan(read), "a typed text reads as not a number");
  (void)ReadNumber(mask);
  // A whole number written in its sign form reads back as itself.
  Expect(ReadNumber(NumberText(whole)) == static_cast<double>(whole),
         "the sign form of " + std::to_string(whole) + " reads back as another number");
}

// The settings file's text: whatever it holds, the loader answers with a block or with
// problems in words, never a crash or an abort of the parser.
void FuzzSettings(const std::uint8_t* data, std::size_t size) {
  testing::TempDir dir;
  {
    std::ofstream out("lumen.toml", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::create_directory("books");
  Installation in = LoadSettings((dir.path() / "lumen.toml").string(),
                                 (dir.path() / "programs").string() + "/", "03-15-1991");
  if (in.problems.empty()) {
    // What the loader accepted can be handed on.
    std::optional<HandOverBlock> back = BlockFromText(BlockText(in.block));
    Expect(back.has_value() && *back == in.block, "accepted settings do not survive hand-over");
  }
}

// A field's width, decimals, version and kind, what the screen shows there, then the keys.
// The editor ends at Enter or when the keys run out; it never writes outside the screen.
void FuzzFieldEditor(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const std::uint8_t form = in.byte();
  const int decimals = in.byte() % 6;
  const int row = 1 + in.byte() % 25;
  const int column = 1 + in.byte() % 80;
  // Fields stand on the screen whole, as every program places them.
  const int width = 1 + in.byte() % (81 - column);
  const std::string shown = in.text();
  testing::Bench bench;
  TypeKeys(bench.keys, in.rest());
  auto p = bench.program();
  p->version = (form & 1) ? EditorVersion::B : EditorVersion::A;
  const bool numeric = form & 2;
  const bool upper = form & 4;
  try {
    Locate(*p, row, column);
    Print(*p, shown.substr(0, 80));
    Locate(*p, row, column);
    if (form & 8) {
      if (p->version == EditorVersion::A) {
        EditField(*p, width, decimals, numeric, upper);
      } else {
        EditField(*p, width, numeric, upper);
      }
    } else if (form & 16) {
      EditNumberFieldAsTyped(*p, width);
    } else {
      EditTextField(*p, width, upper);
    }
  } catch (const platform::ScriptExhausted&) {
  }
}

// A menu of up to 26 items at places the bytes give, and the keys; a choice made is one of
// the items.
void FuzzMenuSelector(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const int count = 1 + in.byte() % 26;
  const int helpRow = 1 + in.byte() % 25;
  std::vector<MenuLine> items;
  for (int i = 0; i < count; ++i) {
    const int row = 1 + in.byte() % 25;
    const int column = 1 + in.byte() % 80;
    items.push_back({"ITEM " + std::to_string(i + 1), row, column});
  }
  testing::Bench bench;
  TypeKeys(bench.keys, in.rest());
  auto p = bench.program();
  try {
    const int choice =
        SelectMenuChoice(*p, BuildMenuFromData({{" FUZZ MENU", 2, 30}}, items), helpRow);
    Expect(choice >= 1 && choice <= count, "the menu chose an item it does not have");
    Expect(p->block.menuChoice == choice, "menuChoice is not the choice returned");
  } catch (const platform::ScriptExhausted&) {
  }
}

}  // namespace lumen::fuzz
