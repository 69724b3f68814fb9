// HEADING, the master menu: filled from the settings file when started from the shell, the
// block kept when a menu of the system starts it again, its items, the data-set choice and
// the plain-words refusal of bad settings and of a roll-over without its folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "handover/settings.h"
#include "outside/HEADING/heading.h"
#include "tests/menus/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::Shows;

// The settings file named in the environment while the test runs.
class SettingsFile {
 public:
  // The path is made absolute before it goes into the environment, because a run can move the
  // process into the year's books folder, where a bare "lumen.toml" would name another place.
  explicit SettingsFile(const std::string& toml) : path_(fs::absolute("lumen.toml").string()) {
    testing::WriteFile(path_, toml);
    setenv(kSettingsVariable, path_.c_str(), 1);
  }
  // Left set, the variable would reach later tests in the same process, and
  // StartedAgainItKeepsTheBlockItIsHanded counts on there being no settings file.
  ~SettingsFile() { unsetenv(kSettingsVariable); }

 private:
  std::string path_;
};

class Heading : public ::testing::Test {
 protected:
  // The program stays in the fixture after the call, so that a test can still look at its screen;
  // the next Run replaces it.
  Outcome Run(const std::string& keys, const HandOverBlock& block) {
    bench.keys.type(keys);
    program = bench.program(block);
    return bench.run(*program, RunHeading);
  }

  // Declared first and therefore destroyed last: the program and the bench are gone before the
  // folder they worked in.
  testing::TempDir dir;
  testing::Bench bench;
  std::unique_ptr<Program> program;
};

constexpr const char* kInstallation = R"(
title = "CENTRAL SCHOOL DISTRICT"
program_dir = "progs"
books_dir = "books/1990"
user_number = 2
[[data_set]]
suffix = "A"
title = "GENERAL FUND"
[[data_set]]
suffix = "B"
title = "ACTIVITY FUNDS"
)";

TEST_F(Heading, FromTheShellItFillsTheBlockAndWorksInTheYearsBooks) {
  fs::create_directories("progs");
  fs::create_directories("books/1990");
  // Taken before the run, because afterwards the current folder is the books folder itself and the
  // relative name would be looked up inside it.
  const fs::path books = fs::canonical("books/1990");
  SettingsFile settings(kInstallation);
  Outcome out = Run("A", HandOverBlock{});
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_EQ(out.block.handOverCode, "HEADING");
  EXPECT_EQ(out.block.headerTitle, "CENTRAL SCHOOL DISTRICT");
  EXPECT_EQ(out.block.programDir, (dir.path() / "progs").string() + "/");
  EXPECT_EQ(out.block.userNumber, 2);
  EXPECT_EQ(out.block.dataSetCount, 2);
  EXPECT_EQ(out.block.dataSetSuffix, "A");
  EXPECT_EQ(out.block.entryDate, "03-15-91");
  EXPECT_EQ(out.block.programName, "HEADING");
  EXPECT_EQ(fs::current_path(), books);
}

TEST_F(Heading, StartedAgainItKeepsTheBlockItIsHanded) {
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "JRHOME";
  block.lastDiskFile = "REPORT.TXT";
  block.userMonthCode = "SEP";
  block.dataSetSuffix = "B";  // chosen earlier
  Outcome out = Run("B", block);  // no settings file anywhere: none is read
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "LDHOME");
  // The expected block is a copy of the one handed in with three fields changed, so the comparison
  // also fails if the menu touches a field not named here. "B" is the second item, hence
  // menuChoice 2.
  HandOverBlock expected = block;
  expected.handOverCode = "HEADING";
  expected.programName = "HEADING";
  expected.menuChoice = 2;
  EXPECT_EQ(out.block, expected);
}

TEST_F(Heading, TheMenu) {
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "JRHOME";
  Run("", block);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 35, "MASTER MENU"));
  EXPECT_TRUE(Shows(p, 4, 23, "DATA SET A:  CENTRAL SCHOOL DISTRICT"));
  const char* items[] = {"A - Budget Journal",     "B - General Ledger",
                         "C - Payroll Initialization", "D - New Year Roll-Over",
                         "E - Choose Data Set"};
  // Item i stands on row 7 + i: "A" on row 7, "E" on row 11.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Shows(p, 7 + i, 27, items[i]));
  EXPECT_TRUE(Shows(p, 13, 27, "Z - Exit"));

  EXPECT_EQ(Run("C", block).next, "WGSTART");
  // "C" passes the code on as it came, whereas "A" and "B" replace it with "HEADING".
  EXPECT_EQ(Run("C", block).block.handOverCode, "JRHOME");
  EXPECT_EQ(Run("Z", block).kind, Outcome::Returned);  // back to the shell
}

TEST_F(Heading, ChooseDataSet) {
  HandOverBlock block = testing::TestBlock();
  // The table is counted from 1: the first index is the data set, and in the second 1 is the
  // suffix and 2 the title. The count has to be raised as well.
  block.dataSets[2][1] = "B";
  block.dataSets[2][2] = "ACTIVITY FUNDS";
  block.dataSetCount = 2;
  Run("E", block);
  EXPECT_TRUE(Shows(*program, 5, 20, "A - Data set A   CENTRAL SCHOOL DISTRICT"));
  EXPECT_TRUE(Shows(*program, 6, 20, "B - Data set B   ACTIVITY FUNDS"));
  EXPECT_TRUE(Shows(*program, 8, 20, "Z - Keep data set A"));

  // "E" opens the choice, "B" takes the second data set and returns to the menu, and "A" starts
  // the journal with it. Run does not alter the block it is given, so the "EZA" run below begins
  // with data set A again.
  Outcome out = Run("EBA", block);
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_EQ(out.block.dataSetSuffix, "B");
  EXPECT_EQ(out.block.dataSetTitle, "ACTIVITY FUNDS");
  out = Run("EZA", block);
  EXPECT_EQ(out.block.dataSetSuffix, "A");
}

TEST_F(Heading, TheRollOverWaitsForTheNewYearsFolder) {
  HandOverBlock block = testing::TestBlock();
  fs::create_directory("1990");
  block.oldYearDir = (dir.path() / "1990").string() + "/";
  block.newYearDir = (dir.path() / "1991").string() + "/";
  Run("D", block);
  EXPECT_TRUE(Shows(*program, 2, 1, " THE NEW YEAR ROLL-OVER CANNOT START "));
  // The front of the path depends on the temporary folder, so only its end is looked for.
  EXPECT_NE(program->screen.dump().find("1991/, which does not exist"), std::string::npos);
  EXPECT_EQ(Run("D\rZ", block).kind, Outcome::Returned);
  // Only the folder has changed since the refusal; the same block and key now start the roll-over.
  fs::create_directory("1991");
  EXPECT_EQ(Run("D", block).next, "LDROLL");
}

TEST_F(Heading, ABadSettingIsSaidPlainlyAndNothingStarts) {
  SettingsFile settings("fiscal_start_month = 13\n");
  const fs::path before = fs::current_path();
  // With no key typed the run stops at the notice, which leaves it on the screen to be read. The
  // second run below answers it with Enter and ends without a program started or a change of
  // folder.
  Run("", HandOverBlock{});
  EXPECT_TRUE(Shows(*program, 2, 1, " THE SETTINGS NEED A CORRECTION "));
  EXPECT_NE(program->screen.dump().find("fiscal_start_month (line 1) is 13"), std::string::npos);
  Outcome out = Run("\r", HandOverBlock{});
  EXPECT_EQ(out.kind, Outcome::Returned);
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace lumen
