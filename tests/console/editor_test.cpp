// The field editor in both versions, driven by scripted keys.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/editor.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using platform::Key;
namespace k = platform::keys;

// One scripted edit and what it must leave behind. The same row form serves both versions, so a
// field that one version does not take is simply not passed on.
struct EditCase {
  const char* name;
  EditorVersion version;
  std::string shown;  // what the screen holds at the field before editing
  int width;
  // Reaches version A only, whose EditField takes one argument more; the version B rows leave it
  // at 0.
  int decimals;
  bool numeric;
  bool upper;
  std::vector<Key> keys;  // Enter is added at the end
  std::string result;     // inputText
  // Kept apart from result because the two can differ: in version B typing 0.50 gives inputText "
  // .5" with its sign position, while the field shows ".5" from its first column.
  std::string screen;     // the row from the field's first column, width characters
};

// A key is a string, so every character becomes a string of length one; "xy" gives two keys, and
// an empty string gives none.
std::vector<Key> Typed(const std::string& s) {
  std::vector<Key> ks;
  for (char c : s) ks.emplace_back(1, c);
  return ks;
}

// Strings can't spell the cursor keys, so a script that mixes them with text is put together from
// parts, in the order given.
std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class EditCases : public ::testing::TestWithParam<EditCase> {};

// Runs one row through the whole path: keys queued, old text put on the screen, field edited, then
// the text, the screen and the key queue checked. The keys must be queued first, because EditField
// reads them until Enter and throws ScriptExhausted when they run out.
TEST_P(EditCases, GivesTheTypedValue) {
  const EditCase& c = GetParam();
  testing::Bench bench;
  auto p = bench.program();
  p->version = c.version;
  bench.keys.keys(c.keys).key(k::Enter);
  Locate(*p, 5, 10);
  Print(*p, c.shown);
  // Printing moves the cursor past the text, and the field begins where the cursor stands, so it
  // has to go back to column 10.
  Locate(*p, 5, 10);
  if (c.version == EditorVersion::A) {
    EditField(*p, c.width, c.decimals, c.numeric, c.upper);
  } else {
    EditField(*p, c.width, c.numeric, c.upper);
  }
  EXPECT_EQ(p->block.inputText, c.result);
  // Column 10 is index 9 of the row text. The length compared is that of the expected string, so a
  // row has to spell out its trailing blanks to have them checked.
  EXPECT_EQ(p->screen.rowText(5).substr(9, c.screen.size()), c.screen);
  // A key left over would mean that the field closed before its Enter.
  EXPECT_TRUE(bench.keys.exhausted());
}

// The cursor explains most results. In KeysPastTheLastPositionAreIgnored, ABC fills the three
// positions and leaves the cursor past them, D is dropped, Left goes back onto C and E replaces
// it: ABE. In InsOpensAGapAndLosesTheLastCharacter, Right stands on B, Ins pushes BCDE along and E
// falls off: "A BCD". The versions part at End on a full field: A stays on the last position, so Z
// replaces E, while B goes past it and Z is dropped.
const EditCase kEditCases[] = {
    {"BlankNumberStartsAtZero", EditorVersion::A, "     ", 5, 0, true, false, {}, "0    ", "0    "},
    {"RightAlignedNumberMovesLeft", EditorVersion::A, "  12", 4, 0, true, false, {}, "12  ", "12  "},
    {"TypingOverwritesNeverShifts", EditorVersion::A, "ABCDE", 5, 0, false, false,
     Typed("xy"), "xyCDE", "xyCDE"},
    {"BackspaceBlanksWithoutClosingTheGap", EditorVersion::A, "ABCDE", 5, 0, false, false,
     {k::End, k::Left, k::Backspace}, "AB DE", "AB DE"},
    {"DelClosesTheGap", EditorVersion::A, "ABCDE", 5, 0, false, false,
     {k::Right, k::Del}, "ACDE ", "ACDE "},
    {"InsOpensAGapAndLosesTheLastCharacter", EditorVersion::A, "ABCDE", 5, 0, false, false,
     {k::Right, k::Ins}, "A BCD", "A BCD"},
    {"InsPastTheFieldDoesNothing", EditorVersion::A, "ABC", 3, 0, false, false,
     Join({Typed("XYZ"), {k::Ins, k::Del}}), "XYZ", "XYZ"},
    {"KeysPastTheLastPositionAreIgnored", EditorVersion::A, "   ", 3, 0, false, false,
     Join({Typed("ABCD"), {k::Left}, Typed("E")}), "ABE", "ABE"},
    {"CtrlDBlanksTheField", EditorVersion::A, "ABCDE", 5, 0, false, false,
     Join({{k::Right, k::CtrlD}, Typed("Q")}), "Q    ", "Q    "},
    {"CtrlEBlanksToTheEnd", EditorVersion::A, "ABCDE", 5, 0, false, false,
     {k::Right, k::Right, k::CtrlE}, "AB   ", "AB   "},
    {"UpperCaseFlag", EditorVersion::A, "     ", 5, 0, false, true, Typed("abc"), "ABC  ", "ABC  "},
    {"ControlKeysAreIgnoredInText", EditorVersion::A, "    ", 4, 0, false, false,
     Join({Typed("A"), {k::Esc, k::Tab}, Typed("B")}), "AB  ", "AB  "},
    {"RoundsToItsDecimals", EditorVersion::A, "          ", 10, 2, true, false,
     Join({{k::CtrlD}, Typed("1234.567")}), "1234.57   ", "1234.57   "},
    {"NegativeGetsItsDecimals", EditorVersion::A, "          ", 10, 2, true, false,
     Join({{k::CtrlD}, Typed("-5")}), "-5.00     ", "-5.00     "},
    {"ReadingStopsAtAMinusInside", EditorVersion::A, "          ", 10, 2, true, false,
     Join({{k::CtrlD}, Typed("1-2")}), "1.00      ", "1.00      "},
    {"RoundingWorksOnTheTypedDigits", EditorVersion::A, "          ", 10, 2, true, false,
     Join({{k::CtrlD}, Typed("2.675")}), "2.68      ", "2.68      "},
    {"EndStopsAfterTheLastCharacterA", EditorVersion::A, "AB   ", 5, 0, false, false,
     Join({{k::End}, Typed("C")}), "ABC  ", "ABC  "},
    {"EndOnAFullFieldStaysOnTheLastPositionA", EditorVersion::A, "ABCDE", 5, 0, false, false,
     Join({{k::End}, Typed("Z")}), "ABCDZ", "ABCDZ"},
    {"EndStopsAfterTheLastCharacterB", EditorVersion::B, "AB   ", 5, 0, false, false,
     Join({{k::End}, Typed("C")}), "ABC  ", "ABC  "},
    {"EndOnAFullFieldGoesPastItB", EditorVersion::B, "ABCDE", 5, 0, false, false,
     Join({{k::End}, Typed("Z")}), "ABCDE", "ABCDE"},
    {"NumberTextOfVersionB", EditorVersion::B, "     ", 5, 0, true, false, Typed("0.50"),
     " .5", ".5   "},
    {"VersionBKeepsTheScreenAsItIs", EditorVersion::B, "     ", 5, 0, false, false, {},
     "     ", "     "},
    {"VersionBNegativeNumber", EditorVersion::B, "      ", 6, 0, true, false, Typed("-12.25"),
     "-12.25", "-12.25"},
    {"VersionBBackspaceAtTheStartDoesNothingInText", EditorVersion::B, "AB", 2, 0, false, false,
     {k::Backspace}, "AB", "AB"},
    {"BackspaceAtTheStartDoesNothingA", EditorVersion::A, "AB", 2, 0, false, false,
     Join({{k::Backspace}, Typed("Z")}), "ZB", "ZB"},
    {"BackspacePastTheFieldBlanksTheLastPosition", EditorVersion::A, "   ", 3, 0, false, false,
     Join({Typed("ABC"), {k::Backspace}, Typed("Z")}), "ABZ", "ABZ"},
    {"RightNeverMovesOntoTheBracket", EditorVersion::A, "ABC", 3, 0, false, false,
     Join({{k::Right, k::Right, k::Right, k::Right}, Typed("Z")}), "ABZ", "ABZ"},
    {"DelOnTheLastPositionBlanksIt", EditorVersion::A, "ABC", 3, 0, false, false,
     {k::End, k::Del}, "AB ", "AB "},
    {"EndOnABlankFieldStaysAtTheStartB", EditorVersion::B, "    ", 4, 0, false, false,
     Join({{k::Right, k::Right, k::End}, Typed("X")}), "X   ", "X   "},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Field, EditCases, ::testing::ValuesIn(kEditCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(FieldEditor, BracketsStandAroundTheFieldWhileEditing) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.type("AB");  // then the keys run out while the field is open
  Locate(*p, 5, 10);
  // With no Enter in the script the editor asks for a third key and the exception leaves it there,
  // so the screen stays as it was in mid-edit.
  EXPECT_THROW(EditField(*p, 4, 0, false, false), platform::ScriptExhausted);
  // The field covers columns 10 to 13, so its brackets stand in columns 9 and 14; index 8 is the
  // left one.
  EXPECT_EQ(p->screen.rowText(5).substr(8, 6), "[AB  ]");
  EXPECT_EQ(p->screen.cell(5, 10).fg, 0);   // editColor 112: black on light grey
  EXPECT_EQ(p->screen.cell(5, 10).bg, 7);
}

// After Enter both bracket columns must be blank again, and the colors of the field and of later
// printing differ: the field keeps the data color while the normal color is back in force.
TEST(FieldEditor, FinishedFieldStandsInDataColorWithoutBrackets) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.type("AB").key(k::Enter);
  Locate(*p, 5, 10);
  EditField(*p, 4, 0, false, false);
  EXPECT_EQ(p->screen.rowText(5).substr(8, 6), " AB   ");
  EXPECT_EQ(p->screen.cell(5, 10).fg, 15);  // dataColor
  EXPECT_EQ(p->screen.fg(), 7);             // normalColor in force
  // Column 10 plus width 4, which is where the right bracket stood.
  EXPECT_EQ(p->screen.col(), 14);           // just past the field
}

// Each turn edits twice on the same program. The first edit runs out of keys right after the
// refusal, which leaves the message up to be looked at; the second starts with that message still
// flagged in the block, and its first key has to clear it.
TEST(FieldEditor, NumericFieldRefusesOtherKeysWithAMessageTheNextKeyClears) {
  testing::Bench bench;
  auto p = bench.program();
  for (const Key& refused : {Key("a"), k::Esc, k::Tab}) {
    bench.keys.key(refused);
    Locate(*p, 5, 10);
    // Blanks the field again, since the turn before left a 7 in it.
    Print(*p, "    ");
    Locate(*p, 5, 10);
    EXPECT_THROW(EditField(*p, 4, 0, true, false), platform::ScriptExhausted);
    EXPECT_NE(p->screen.rowText(25).find("NUMBERS ONLY, PLEASE.  TRY AGAIN..."), std::string::npos)
        << p->screen.dump();
    EXPECT_EQ(p->block.messageShown, 1);
    bench.keys.type("7").key(k::Enter);
    Locate(*p, 5, 10);
    EditField(*p, 4, 0, true, false);
    EXPECT_EQ(p->screen.rowText(25), std::string(80, ' '));
    EXPECT_EQ(p->block.messageShown, 0);
    EXPECT_EQ(p->block.inputText, "7   ");
  }
}

// The printed number begins with a blank for its sign in column 10, so the editor steps to column
// 11 before it opens the field. The 5 then falls on the 4 and makes 52; without the step it would
// fall on the blank and give 542.
TEST(FieldEditor, VersionBNumberPrintedWithItsSignBlankIsEditedFromItsFirstDigit) {
  testing::Bench bench;
  auto p = bench.program();
  p->version = EditorVersion::B;
  Locate(*p, 5, 10);
  Print(*p, " 42  ");
  Locate(*p, 5, 10);
  bench.keys.type("5").key(k::Enter);
  EditField(*p, 4, true, false);
  EXPECT_EQ(p->block.inputText, " 52");
  // Index 10 is column 11, the first digit's place.
  EXPECT_EQ(p->screen.rowText(5).substr(10, 4), "52  ");
}

// One edit gives two answers: the return value holds the field's characters untouched, and
// inputText holds the number read from them. P12 comes back whole but reads as 0, since reading
// stops at the P; a 7 typed over the P makes 712 in both.
TEST(FieldEditor, AVersionBNumberCanBeHadAsTheFieldShowedIt) {
  struct Case {
    std::string shown, typed, asTyped, number;
  };
  for (const Case& c : {Case{"P12", "", "P12", " 0"}, Case{"12 ", "", "12 ", " 12"},
                        Case{"P12", "7", "712", " 712"}, Case{"   ", "", "   ", " 0"}}) {
    SCOPED_TRACE(c.shown + "/" + c.typed);
    // A new bench for each row, so no screen text, message or key passes from one to the next.
    testing::Bench bench;
    auto p = bench.program();
    p->version = EditorVersion::B;
    Locate(*p, 5, 10);
    Print(*p, c.shown);
    Locate(*p, 5, 10);
    bench.keys.type(c.typed).key(k::Enter);
    EXPECT_EQ(EditNumberFieldAsTyped(*p, 3), c.asTyped);
    EXPECT_EQ(p->block.inputText, c.number);
  }
}

// In a text field of version B the same key is silently ignored; in a number it counts as a wrong
// key and brings up the message. The exception only shows that the field stayed open after the
// refusal.
TEST(FieldEditor, VersionBBackspaceAtTheStartOfANumberIsRefused) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 5, 10);
  Print(*p, "12");
  Locate(*p, 5, 10);
  bench.keys.key(k::Backspace);
  EXPECT_THROW(EditField(*p, 2, true, false), platform::ScriptExhausted);
  EXPECT_EQ(p->block.messageShown, 1);
}

}  // namespace
}  // namespace lumen
