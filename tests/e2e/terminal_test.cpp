// The terminal backend on a real terminal: the keys a person types, the PC characters and
// colours on the screen, and the shell's terminal given back whichever way a chain of
// programs ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tmux.h"

namespace lumen::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kDemo = LUMEN_TEST_BIN_DIR "lumen_termdemo";

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << kNoTmux;
    char pattern[] = "/tmp/lumen-term-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The demo inside a shell that notes the terminal's modes before and after it. Esc starts
  // the demo's second program, as Esc takes a user back to a menu.
  std::vector<std::string> framed() const {
    return {"sh", "-c",
            "trap : INT; echo SHELL-SCREEN; stty -g > before; '" + kDemo +
                "' esc; echo $? > status; stty -g > after; echo SHELL-AGAIN; sleep 60"};
  }

  std::string dir_;
};

TEST_F(TerminalTest, KeysArriveAsTheProgramsKnowThem) {
  TmuxSession tmux({kDemo});
  ASSERT_TRUE(tmux.waitFor("LUMEN TERMINAL DEMO"));
  struct Case {
    std::string tmuxKey;
    std::string shown;
  };
  const Case cases[] = {
      {"Up", "UP"},         {"Down", "DOWN"},         {"Left", "LEFT"},
      {"Right", "RIGHT"},   {"Home", "HOME"},         {"End", "END"},
      {"IC", "INS"},        {"DC", "DEL"},            {"PPage", "PGUP"},
      {"NPage", "PGDN"},    {"Escape", "ESC"},        {"Enter", "ENTER"},
      {"C-j", "ENTER"},     {"BSpace", "BACKSPACE"},  {"C-h", "BACKSPACE"},
      {"Tab", "TAB"},       {"C-d", "CTRL-D"},        {"C-e", "CTRL-E"},
      {"C-z", "CHR 26"},    {"a", "'a'"},             {"F1", "EXT 59"},
      {"F12", "EXT 134"},   {"C-Up", "EXT 141"},      {"S-Up", "UP"},
      // The numeric keypad, which the terminal sends in its application mode, gives what it
      // gives on the PC with NumLock on.
      {"KP0", "'0'"},       {"KP5", "'5'"},           {"KP9", "'9'"},
      {"KP.", "'.'"},       {"KPEnter", "ENTER"},     {"KP+", "'+'"},
      {"KP-", "'-'"},       {"KP*", "'*'"},           {"KP/", "'/'"},
      // Alt and a letter is the PC's extended key for it, which no program takes as the letter.
      {"M-a", "EXT 30"},    {"M-z", "EXT 44"},
  };
  for (const Case& c : cases) {
    tmux.sendKeys({c.tmuxKey});
    ASSERT_TRUE(tmux.waitForRow(10, "KEY: " + c.shown)) << "after " << c.tmuxKey;
    // Another key in between, so that the next case cannot pass on this one's row.
    tmux.sendKeys({"x"});
    ASSERT_TRUE(tmux.waitForRow(10, "KEY: 'x'"));
  }

  // Esc and a letter sent together are what a terminal sends for Alt and the letter.
  tmux.sendKeys({"Escape", "a"});
  ASSERT_TRUE(tmux.waitForRow(11, "'x' EXT 30"));
  // An Esc followed at once by another Esc or a control key is two keys, not the start of an
  // escape sequence.
  tmux.sendKeys({"Escape", "Tab", "Escape", "Escape"});
  ASSERT_TRUE(tmux.waitForRow(11, "EXT 30 ESC TAB ESC ESC"));
  // And a lone Esc, with nothing after it, still counts as Esc.
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForRow(10, "KEY: 'x'"));
  tmux.sendKeys({"Escape"});
  EXPECT_TRUE(tmux.waitForRow(10, "KEY: ESC"));

  tmux.type("q");
  int status = -1;
  ASSERT_TRUE(tmux.waitForExit(TmuxSession::kDefaultTimeout, &status));
  EXPECT_EQ(status, 0);
}

TEST_F(TerminalTest, ShowsThePcCharactersColoursAndCursor) {
  TmuxSession tmux({kDemo});
  ASSERT_TRUE(tmux.waitFor("LUMEN TERMINAL DEMO"));
  std::vector<std::string> rows = tmux.capture();
  EXPECT_EQ(rows[3], "GLYPHS: \u2191\u2193\u2192\u2190 \u2554\u2550\u2557 \u2502 "
                     "\u255A\u2550\u255D \u2591\u2592\u2593\u2588 \u00E9\u00DF\u00A3 [ ][ ]");

  // Colours in the PC's order, the bright ones and blinking as the terminal numbers them.
  struct Case {
    std::string text;
    int fg;
    int bg;
    bool blink;
  };
  const Case cases[] = {
      {"BLUE-ON-GREY", 4, 7, false},     {"RED-ON-CYAN", 1, 6, false},
      {"BROWN-ON-BLACK", 3, 0, false},   {"YELLOW-ON-RED", 11, 1, false},
      {"WHITE-ON-LBLUE", 15, 12, false}, {"BLINK-GREEN", 2, 0, true},
  };
  std::vector<std::vector<StyledCell>> styled = tmux.captureStyled();
  const std::vector<StyledCell>& row6 = styled[5];
  std::string text;
  for (const StyledCell& c : row6) text += c.text;
  for (const Case& c : cases) {
    std::size_t at = text.find(c.text);
    ASSERT_NE(at, std::string::npos) << c.text << " missing from: " << text;
    for (std::size_t i = at; i < at + c.text.size(); ++i) {
      EXPECT_EQ(row6[i].fg, c.fg) << c.text;
      EXPECT_EQ(row6[i].bg, c.bg) << c.text;
      EXPECT_EQ(row6[i].blink, c.blink) << c.text;
    }
  }

  TmuxSession::Cursor cursor = tmux.cursor();
  EXPECT_EQ(cursor.row, 12);
  EXPECT_EQ(cursor.col, 5);
  EXPECT_TRUE(cursor.visible);
  tmux.type("h");
  ASSERT_TRUE(tmux.waitForRow(10, "KEY: 'h'"));
  EXPECT_FALSE(tmux.cursor().visible);
  tmux.type("q");
  ASSERT_TRUE(tmux.waitForExit());
}

TEST_F(TerminalTest, ATooSmallTerminalGetsAMessageUntilItGrows) {
  TmuxSession tmux({kDemo});
  ASSERT_TRUE(tmux.waitFor("LUMEN TERMINAL DEMO"));
  tmux.resize(70, 20);
  ASSERT_TRUE(tmux.waitFor("Lumen needs a terminal of at least 80 columns and 25 rows."));
  EXPECT_EQ(tmux.capture()[0], "Lumen needs a terminal of at least 80 columns and 25 rows.");

  // Larger than needed: the screen in the top-left corner, nothing beside or below it.
  tmux.resize(100, 30);
  ASSERT_TRUE(tmux.waitForRow(1, "LUMEN TERMINAL DEMO"));
  std::vector<std::string> rows = tmux.capture();
  EXPECT_EQ(rows[0], "LUMEN TERMINAL DEMO");
  EXPECT_EQ(rows[24], " q QUITS, n STARTS THE NEXT PROGRAM, h HIDES THE CURSOR");
  for (int r = 25; r < 30; ++r) EXPECT_EQ(rows[r], "") << "row " << r + 1;
  for (const std::string& r : rows) EXPECT_EQ(r.find("Lumen needs"), std::string::npos);
  tmux.type("q");
  ASSERT_TRUE(tmux.waitForExit());
}

TEST_F(TerminalTest, TheShellGetsItsTerminalBackAfterAChain) {
  TmuxSession tmux(framed(), {.workdir = dir_});
  ASSERT_TRUE(tmux.waitForRow(2, "PROGRAM 1"));
  EXPECT_EQ(tmux.query("#{alternate_on}"), "1");

  // The next program takes over the screen, and the keys typed right behind the one that
  // started it reach it, even the one the terminal had to read to tell that Esc was alone.
  tmux.sendKeys({"Escape", "Tab", "Escape", "Enter", "y"});
  ASSERT_TRUE(tmux.waitForRow(2, "PROGRAM 2"));
  ASSERT_TRUE(tmux.waitForRow(11, "KEYS: TAB ESC ENTER 'y'"));
  EXPECT_EQ(tmux.query("#{alternate_on}"), "1");
  tmux.type("h");  // leave the cursor hidden: the shell must get it back shown
  ASSERT_TRUE(tmux.waitForRow(10, "KEY: 'h'"));

  tmux.type("q");
  ASSERT_TRUE(tmux.waitFor("SHELL-AGAIN"));
  EXPECT_EQ(read("status"), "0\n");
  EXPECT_FALSE(read("before").empty());
  EXPECT_EQ(read("after"), read("before"));
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0");
  EXPECT_TRUE(tmux.cursor().visible);
  std::vector<std::string> rows = tmux.capture();
  EXPECT_EQ(rows[0], "SHELL-SCREEN");
}

TEST_F(TerminalTest, AnInterruptGivesTheShellItsTerminalBack) {
  TmuxSession tmux(framed(), {.workdir = dir_});
  ASSERT_TRUE(tmux.waitForRow(2, "PROGRAM 1"));
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForRow(2, "PROGRAM 2"));
  tmux.sendKeys({"C-c"});
  ASSERT_TRUE(tmux.waitFor("SHELL-AGAIN"));
  EXPECT_EQ(read("status"), "130\n");  // ended by the interrupt
  EXPECT_EQ(read("after"), read("before"));
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0");
  EXPECT_TRUE(tmux.cursor().visible);
}

TEST_F(TerminalTest, AJobWritingForEveryRecordShowsItsLastLine) {
  TmuxSession tmux({kDemo});
  ASSERT_TRUE(tmux.waitFor("LUMEN TERMINAL DEMO"));
  tmux.type("p");
  ASSERT_TRUE(tmux.waitForRow(13, "DONE 100000", 60s));
  tmux.type("q");
  ASSERT_TRUE(tmux.waitForExit());
}

}  // namespace
}  // namespace lumen::testing
