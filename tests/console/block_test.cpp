// The hand-over block: every variable, the reserved places included, survives the start of
// the next program, byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "console/block.h"
#include "console/frame.h"
#include "console/program.h"
#include "platform/scripted.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

// A block in which every variable holds a value of its own, with bytes a text must carry
// through: NUL, Esc, the high half of the character set.
HandOverBlock EveryVariableSet() {
  HandOverBlock b;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 3; ++c) b.dataSets[r][c] = "R" + std::to_string(r) + "C" + std::to_string(c);
  b.userRights = "YYNY";
  b.dataSetSuffix = "B";
  b.dataSetTitle = "NORTH COUNTY SCHOOLS";
  b.dataSetCount = 7;
  b.headerMonth = "OCT";
  b.userMonthCode = "NOV";
  b.userFiscalMonth = 5;
  b.programDir = "/opt/lumen/bin/";
  b.usersDir = "/srv/users/";
  b.headerTitle = "DISTRICT BOOKS";
  b.oldYearDir = "/srv/1990/";
  b.newYearDir = "/srv/1991/";
  b.normalColor = 23;
  b.reserved15 = -12345;
  b.dataColor = 30;
  b.editColor = 112;
  b.menuBarColor = 241;
  b.alertColor = 206;
  b.printerDevice = "LPT1";
  b.printerWidth = "N";
  b.printerResetCodes = std::string("\x1b@\0\x12", 4);
  b.printerCompressCodes = "\x0f";
  b.printerInitCodes = std::string("\x1b\x40\xff\x00", 4);
  b.reserved25 = {0, 1, 0xFE, 0xFF, 0x7F, 0x80};
  b.lastDiskFile = "REPORT.TXT";
  b.entryDate = "10-31-90";
  b.fiscalStartMonth = 7;
  b.userNumber = 12;
  b.reserved30 = {9, 8, 7, 0, 0, 0xAA, 0xBB, 0xCC};
  b.inputText = "typed text   ";
  b.messageShown = 1;
  b.errorFlag = 1;
  b.menuChoice = 11;
  b.handOverCode = "ACCT DESCRIPT";
  b.programName = "JRREPORT";
  b.reserved37 = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1};
  return b;
}

TEST(HandOverBlock, RoundTripsThroughItsBytes) {
  HandOverBlock b = EveryVariableSet();
  auto back = DeserializeBlock(SerializeBlock(b));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(*back == b);
}

TEST(HandOverBlock, DamagedBytesAreRefused) {
  std::string bytes = SerializeBlock(EveryVariableSet());
  EXPECT_FALSE(DeserializeBlock(bytes.substr(0, bytes.size() - 1)).has_value());
  EXPECT_FALSE(DeserializeBlock(bytes + "x").has_value());
  EXPECT_FALSE(DeserializeBlock("").has_value());
  std::string huge = bytes;
  huge[8] = '\xff';  // a length far past the end
  huge[11] = '\x7f';
  EXPECT_FALSE(DeserializeBlock(huge).has_value());
}

TEST(HandOverBlock, SurvivesARealProgramStart) {
  testing::TempDir dir;
  std::string echo = dir.file("echo.bin");
  HandOverBlock b = EveryVariableSet();
  b.programDir = LUMEN_TEST_BIN_DIR;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("LUMEN_TEST_ECHO", echo.c_str(), 1);
    platform::ScriptedConsole keys;
    platform::FixedClock clock;
    platform::ExecStarter starter(nullptr);
    Program p(keys, clock, starter, b);
    try {
      StartProgram(p, "lumen_blockecho", false);
    } catch (...) {
    }
    _exit(99);  // the start failed
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  auto received = DeserializeBlock(testing::ReadFile(echo));
  ASSERT_TRUE(received.has_value());
  EXPECT_TRUE(*received == b);
}

TEST(StartProgram, ClosesTheFilesAndHandsOnAnUnchangedBlock) {
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock b = EveryVariableSet();
  b.programDir = "/opt/lumen/bin/";
  testing::Outcome out = bench.run(
      [](Program& p) {
        p.open(4, "EXP.ACB", 113);
        StartProgram(p, "JRENTER");
      },
      b);
  ASSERT_EQ(out.kind, testing::Outcome::Started);
  EXPECT_EQ(out.next, "JRENTER");
  EXPECT_EQ(bench.starter.path(), "/opt/lumen/bin/JRENTER");
  EXPECT_TRUE(out.block == b);
  // The start sets the one variable of the block and nothing else.
  ASSERT_EQ(bench.starter.variables().size(), 1u);
  EXPECT_EQ(bench.starter.variables()[0].first, "LUMEN_HANDOVER");
}

TEST(HandOverBlock, ItsTextIsTheHexadecimalOfItsBytes) {
  const HandOverBlock b = EveryVariableSet();
  const std::string text = BlockText(b);
  EXPECT_EQ(text.rfind("4C554D454E484231", 0), 0u);  // the bytes begin "LUMENHB1"
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  auto back = BlockFromText(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(*back == b);
  // Text that is no whole block: nothing, never a block half filled.
  for (const std::string& bad : {text.substr(0, text.size() - 1), text.substr(0, text.size() - 2),
                                 text + "00", std::string("XY") + text.substr(2), std::string()}) {
    EXPECT_FALSE(BlockFromText(bad).has_value()) << bad.size();
  }
}

}  // namespace
}  // namespace lumen
