// The screen routines: colours, the header, the message line, the pause keys and the idioms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "platform/screen.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

namespace k = platform::keys;

// The low four bits are the foreground and the next four the background. Bit 7 counts twice: it
// adds 16 to the foreground and stays in the background, so 0x8E gives 14 + 16 = 30 on 8.
TEST(Colors, PackedAttributeGivesForegroundAndBackground) {
  struct Row {
    int attribute, fg, bg;
  };
  testing::Bench bench;
  auto p = bench.program();
  for (Row r : {Row{7, 7, 0}, Row{0x1F, 15, 1}, Row{112, 0, 7}, Row{0x8E, 30, 8}, Row{255, 31, 15}}) {
    SetColorAttribute(*p, r.attribute);
    EXPECT_EQ(p->screen.fg(), r.fg) << r.attribute;
    EXPECT_EQ(p->screen.bg(), r.bg) << r.attribute;
  }
}

TEST(ScreenHeader, TitleEndsInColumn79AndMonthAtColumn77) {
  testing::Bench bench;
  auto p = bench.program();
  ShowScreenHeader(*p);
  // The title is 23 characters long, so 56 blanks before it put its last letter in column 79 and
  // leave column 80 blank.
  EXPECT_EQ(p->screen.rowText(1), std::string(56, ' ') + "LUMEN SCHOOL ACCOUNTING ");
  EXPECT_EQ(p->screen.rowText(2).substr(76), "MAR ");
  // The header leaves the cursor below its two rows, where a program's own output can begin.
  EXPECT_EQ(p->screen.row(), 3);
  EXPECT_EQ(p->screen.col(), 1);
}

TEST(ScreenHeader, EmptyTitlePrintsNothingOnRowOne) {
  testing::Bench bench;
  HandOverBlock b = testing::TestBlock();
  b.headerTitle.clear();
  auto p = bench.program(b);
  ShowScreenHeader(*p);
  EXPECT_EQ(p->screen.rowText(1), std::string(80, ' '));
}

// The message is drawn with a blank on each side, and the whole is centred. With 35 letters it is
// 37 wide, and (80 - 37) / 2 = 21.5 goes to column 22; with 36 letters it is 38 wide and starts at
// column 21 exactly.
TEST(MessageLine, MessagesAreCentredWithAHalfGoingToTheEvenColumn) {
  testing::Bench bench;
  auto p = bench.program();
  // A place away from the message line, to show further down that the message puts the cursor back
  // where it was.
  Locate(*p, 8, 30);
  ShowMessage(*p, std::string(35, 'm'));
  std::string row = p->screen.rowText(25);
  EXPECT_EQ(row.substr(21, 37), " " + std::string(35, 'm') + " ");  // message at 23 to 57
  EXPECT_EQ(row[20], ' ');
  // Column 22 holds the leading blank, so the alert colour covers the margin and not just the
  // letters.
  EXPECT_EQ(p->screen.cell(25, 22).bg, 4);  // alertColor 78: yellow on red
  EXPECT_EQ(p->block.messageShown, 1);
  EXPECT_EQ(bench.keys.beeps(), 1);
  EXPECT_EQ(p->screen.row(), 8);
  EXPECT_EQ(p->screen.col(), 30);
  // Shown over the first message without clearing it; the wider text covers the old one
  // completely.
  ShowMessage(*p, std::string(36, 'n'));
  EXPECT_EQ(p->screen.rowText(25).substr(20, 38), " " + std::string(36, 'n') + " ");
  ClearMessageLine(*p);
  EXPECT_EQ(p->screen.rowText(25), std::string(80, ' '));
  EXPECT_EQ(p->block.messageShown, 0);
  EXPECT_EQ(p->screen.fg(), 0);  // editColor is in force afterwards
  EXPECT_EQ(p->screen.bg(), 7);
}

TEST(PauseKeys, NoKeyReturnsAtOnceAndDrawsNothing) {
  testing::Bench bench;
  auto p = bench.program();
  // Keys queued by type are not seen by the poll, so the check finds no key waiting and all five
  // stay for a later read.
  bench.keys.type("later");
  EXPECT_EQ(CheckPauseKey(*p), "");
  EXPECT_EQ(p->screen.rowText(25), std::string(80, ' '));
  EXPECT_EQ(bench.keys.pending(), 5u);
}

TEST(PauseKeys, EscDuringThePauseStopsTheListing) {
  testing::Bench bench;
  auto p = bench.program();
  // The key at the poll starts the pause, and the Esc queued after it is read during the pause and
  // ends the listing.
  bench.keys.keyAtPoll("x").key(k::Esc);
  EXPECT_EQ(CheckPauseKey(*p), k::Esc);
  // Esc at the poll itself is enough: no second key is queued here.
  bench.keys.keyAtPoll(k::Esc);
  EXPECT_EQ(CheckPauseKey(*p), k::Esc);
}

TEST(PauseKeys, PauseHintFromRowZeroWritesBackTheTopLeft) {
  testing::Bench bench;
  auto p = bench.program();
  // Row and column 0 are no place on the screen. The hint takes them as 1, 1, and writes that back
  // to the caller's variables as well as moving the cursor there.
  int row = 0, col = 0;
  ShowPauseHint(*p, row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(p->screen.row(), 1);
  EXPECT_EQ(p->screen.col(), 1);
  EXPECT_EQ(p->screen.rowText(25).substr(16, 50), " Press a key to pause or the <Esc> key to quit... ");
  EXPECT_EQ(p->screen.cell(25, 17).bg, 7);  // in editColor
}

TEST(Idioms, SingleKeyQuestionTakesOnlyItsKeys) {
  testing::Bench bench;
  auto p = bench.program();
  // The first three keys are passed over, Enter included, as it is no default answer. The small
  // "n" is accepted and comes back as a capital.
  bench.keys.keys({"x", k::Up, k::Enter, "n"});
  EXPECT_EQ(SingleKeyQuestion(*p, " ANY MORE (Y/N)  ?", "YN"), 'N');
  EXPECT_TRUE(bench.keys.exhausted());
  EXPECT_EQ(p->screen.rowText(1).substr(0, 18), " ANY MORE (Y/N)  ?");
}

TEST(Idioms, EnterPauseEchoesAndIgnoresWhatWasTyped) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 10, 1);
  // The pause echoes "ab", Up changes nothing, and Backspace wipes the "b", so one letter and a
  // blank follow the prompt. Only Enter ends it.
  bench.keys.type("ab").key(k::Up).key(k::Backspace).key(k::Enter);
  EnterPause(*p);
  EXPECT_EQ(p->screen.rowText(10).substr(0, 28), " PRESS RETURN TO CONTINUE a ");
  EXPECT_TRUE(bench.keys.exhausted());
}

TEST(Idioms, NoticeAndReturnToMenu) {
  testing::Bench bench;
  testing::Outcome out = bench.run([&](Program& p) {
    Locate(p, 5, 1);
    // The key is queued before the call because the call ends in the start of the next program.
    // The bench records that start, so its name and path can be checked below.
    bench.keys.key(k::Enter);
    NoticeAndReturnToMenu(p, " NO ENCUMBRANCES ", "JRREPORT");
  });
  EXPECT_EQ(out.kind, testing::Outcome::Started);
  EXPECT_EQ(out.next, "JRREPORT");
  EXPECT_EQ(bench.starter.path(), "JRREPORT");
}

TEST(VirtualScreen, RowsOneTo24ScrollAndRow25Stays) {
  platform::VirtualScreen s;
  s.locate(25, 1);
  s.write("message");
  s.locate(1, 1);
  s.write("top");
  s.locate(24, 1);
  s.write("bottom");
  // A new line on row 24 moves rows 1 to 24 up by one: "bottom" goes to row 23, "top" is lost, and
  // the cursor stays on row 24. Row 25 takes no part, so a message there survives a listing.
  s.newline();
  EXPECT_EQ(s.rowText(23).substr(0, 6), "bottom");
  EXPECT_EQ(s.rowText(24), std::string(80, ' '));
  EXPECT_EQ(s.rowText(1).substr(0, 3), "   ");
  EXPECT_EQ(s.rowText(25).substr(0, 7), "message");
  EXPECT_EQ(s.row(), 24);
}

// Text past column 80 goes on at column 1 of the next row; past row 24 the rows scroll, and on
// row 25 it goes on at the start of the same row.
TEST(VirtualScreen, TextPastTheEndOfARowGoesOnBelow) {
  struct Case {
    const char* name;
    int row, col;
    std::string text;
    std::vector<std::pair<int, std::string>> rows;  // row and its text from column 1
    int endRow, endCol;
  };
  const std::string long200 = std::string(80, 'a') + std::string(80, 'b') + std::string(40, 'c');
  // The expected rows are given at their full 80 columns, so stray characters fail too. In the
  // first case six letters fill columns 75 to 80 of row 3 and four go on below, leaving the cursor
  // at row 4, column 5. A row filled exactly moves the cursor on at once, without waiting for
  // another character.
  const std::vector<Case> cases = {
      {"into the next row", 3, 75, "ABCDEFGHIJ",
       {{3, std::string(74, ' ') + "ABCDEF"}, {4, "GHIJ" + std::string(76, ' ')}}, 4, 5},
      {"a row filled exactly", 5, 1, std::string(80, 'x'), {{5, std::string(80, 'x')}}, 6, 1},
      {"over several rows", 1, 1, long200,
       {{1, std::string(80, 'a')}, {2, std::string(80, 'b')}, {3, std::string(40, 'c') + std::string(40, ' ')}},
       3, 41},
      {"past row 24 the rows scroll", 24, 79, "XYZ",
       {{23, std::string(78, ' ') + "XY"}, {24, "Z" + std::string(79, ' ')}}, 24, 2},
      {"row 25 starts again at column 1", 25, 78, "MNOP",
       {{25, "P" + std::string(76, ' ') + "MNO"}}, 25, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VirtualScreen s;
    s.setColor(14, 1);
    s.locate(c.row, c.col);
    s.write(c.text);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(s.rowText(row), text) << "row " << row;
    EXPECT_EQ(s.row(), c.endRow);
    EXPECT_EQ(s.col(), c.endCol);
    // Every character written takes the colour in force.
    const int lastRow = c.rows.back().first;
    // The search counts from 0 and the screen from 1, hence the + 1. The last listed row is taken
    // because, where text wraps to another row, its end lies there.
    EXPECT_EQ(s.cell(lastRow, c.rows.back().second.find_first_not_of(' ') + 1).fg, 14);
    EXPECT_EQ(s.cell(lastRow, c.rows.back().second.find_first_not_of(' ') + 1).bg, 1);
  }
}

TEST(AtColumn, MovesRightOrToTheNextLine) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 3, 5);
  AtColumn(*p, 10);
  EXPECT_EQ(p->screen.col(), 10);
  EXPECT_EQ(p->screen.row(), 3);
  // Column 4 lies left of the cursor at column 10, so it is reached on the next row instead of by
  // moving back.
  AtColumn(*p, 4);
  EXPECT_EQ(p->screen.row(), 4);
  EXPECT_EQ(p->screen.col(), 4);
}

}  // namespace
}  // namespace lumen
