// The screen routines: colours, the header, the message line, the pause keys and the idioms.
#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/screen.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

namespace k = platform::keys;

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
  EXPECT_EQ(p->screen.rowText(1), std::string(56, ' ') + "LUMEN SCHOOL ACCOUNTING ");
  EXPECT_EQ(p->screen.rowText(2).substr(76), "MAR ");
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

TEST(MessageLine, MessagesAreCentredWithAHalfGoingToTheEvenColumn) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 8, 30);
  ShowMessage(*p, std::string(35, 'm'));
  std::string row = p->screen.rowText(25);
  EXPECT_EQ(row.substr(21, 37), " " + std::string(35, 'm') + " ");  // message at 23 to 57
  EXPECT_EQ(row[20], ' ');
  EXPECT_EQ(p->screen.cell(25, 22).bg, 4);  // alertColor 78: yellow on red
  EXPECT_EQ(p->block.messageShown, 1);
  EXPECT_EQ(bench.keys.beeps(), 1);
  EXPECT_EQ(p->screen.row(), 8);
  EXPECT_EQ(p->screen.col(), 30);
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
  bench.keys.type("later");
  EXPECT_EQ(CheckPauseKey(*p), "");
  EXPECT_EQ(p->screen.rowText(25), std::string(80, ' '));
  EXPECT_EQ(bench.keys.pending(), 5u);
}

TEST(PauseKeys, EscDuringThePauseStopsTheListing) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.keyAtPoll("x").key(k::Esc);
  EXPECT_EQ(CheckPauseKey(*p), k::Esc);
  bench.keys.keyAtPoll(k::Esc);
  EXPECT_EQ(CheckPauseKey(*p), k::Esc);
}

TEST(PauseKeys, PauseHintFromRowZeroWritesBackTheTopLeft) {
  testing::Bench bench;
  auto p = bench.program();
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
  bench.keys.keys({"x", k::Up, k::Enter, "n"});
  EXPECT_EQ(SingleKeyQuestion(*p, " ANY MORE (Y/N)  ?", "YN"), 'N');
  EXPECT_TRUE(bench.keys.exhausted());
  EXPECT_EQ(p->screen.rowText(1).substr(0, 18), " ANY MORE (Y/N)  ?");
}

TEST(Idioms, EnterPauseEchoesAndIgnoresWhatWasTyped) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 10, 1);
  bench.keys.type("ab").key(k::Up).key(k::Backspace).key(k::Enter);
  EnterPause(*p);
  EXPECT_EQ(p->screen.rowText(10).substr(0, 28), " PRESS RETURN TO CONTINUE a ");
  EXPECT_TRUE(bench.keys.exhausted());
}

TEST(Idioms, NoticeAndReturnToMenu) {
  testing::Bench bench;
  testing::Outcome out = bench.run([&](Program& p) {
    Locate(p, 5, 1);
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
  s.newline();
  EXPECT_EQ(s.rowText(23).substr(0, 6), "bottom");
  EXPECT_EQ(s.rowText(24), std::string(80, ' '));
  EXPECT_EQ(s.rowText(1).substr(0, 3), "   ");
  EXPECT_EQ(s.rowText(25).substr(0, 7), "message");
  EXPECT_EQ(s.row(), 24);
}

TEST(AtColumn, MovesRightOrToTheNextLine) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 3, 5);
  AtColumn(*p, 10);
  EXPECT_EQ(p->screen.col(), 10);
  EXPECT_EQ(p->screen.row(), 3);
  AtColumn(*p, 4);
  EXPECT_EQ(p->screen.row(), 4);
  EXPECT_EQ(p->screen.col(), 4);
}

}  // namespace
}  // namespace lumen
