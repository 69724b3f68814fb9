// The programs of the system on a real terminal, where the terminal itself matters: keys typed
// while the terminal is too small to show the menu choose nothing, and the screen of an
// unrecoverable error stays readable once the chain has stopped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::testing::TmuxSession;
using TooSmallOnATerminal = lumen::testing::SampleBooksOnATerminal;

TEST_F(TooSmallOnATerminal, KeysTypedWhileTheMenuCannotBeSeenChooseNothing) {
  TmuxSession& tmux = terminal();
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.resize(70, 20);
  ASSERT_TRUE(tmux.waitFor("Lumen needs a terminal of at least 80 columns and 25 rows."));
  // The journal's letter, the bar moved and Enter: none of them reaches the hidden menu.
  tmux.type("A");
  tmux.sendKeys({"Down", "Enter", "KP2", "KPEnter"});
  tmux.type("Z");
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor("DATA SET A:  GENERAL FUND")) << tmux.dump();
  EXPECT_FALSE(tmux.exited());
  // The bar still stands on the first item, and the keys act again.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")) << tmux.dump();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sample books with a program folder that lacks the output menu, so that choosing it
// stops the journal menu with "File was not found.", as a program that is not installed does.
class StopOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lumen::testing::TmuxAvailable()) GTEST_SKIP() << lumen::testing::kNoTmux;
    books_ = (dir_.path() / "sample").string();
    const std::string make = std::string(LUMEN_BIN_DIR) + "lumen-sample '" + books_ + "' >/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const fs::path programs = dir_.path() / "programs";
    fs::create_directory(programs);
    for (const auto& entry : fs::directory_iterator(LUMEN_BIN_DIR)) {
      if (entry.path().filename() == "JRREPORT") continue;
      fs::create_symlink(entry.path(), programs / entry.path().filename());
    }
    // The settings name that folder for the programs.
    std::string settings = ReadText(books_ + "/lumen.toml");
    std::istringstream lines(settings);
    std::string line;
    std::string changed;
    while (std::getline(lines, line)) {
      if (line.rfind("program_dir", 0) == 0) line = "program_dir = \"" + programs.string() + "/\"";
      changed += line + "\n";
    }
    std::ofstream(books_ + "/lumen.toml") << changed;
  }

  lumen::testing::TempDir dir_;
  std::string books_;
};

TEST_F(StopOnATerminal, TheErrorScreenStaysAfterTheChainHasStopped) {
  // In a shell that goes on after the chain, as the user's shell does.
  TmuxSession tmux({"sh", "-c",
                    "'" LUMEN_BIN_DIR "HEADING'; echo \"STATUS $?\"; echo SHELL-AGAIN; sleep 60"},
                   {.env = {{"LUMEN_CONFIG", books_ + "/lumen.toml"}}});
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("A");
  ASSERT_TRUE(tmux.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")) << tmux.dump();
  tmux.type("3");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();
  tmux.type("C");  // Output Options: the program is not there
  ASSERT_TRUE(tmux.waitFor("SHELL-AGAIN")) << tmux.dump();

  // The terminal is the shell's again, and shows the error screen where it was drawn: the
  // banner from row 10, column 50 on (it runs on into row 11), the instruction on row 12 and
  // the line to write down on row 14.
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0");
  std::vector<std::string> rows = tmux.capture();
  ASSERT_GE(rows.size(), 16u);
  EXPECT_EQ(rows[9], std::string(49, ' ') + " AN UNRECOVERABLE ERROR HAS OCC") << tmux.dump();
  EXPECT_EQ(rows[10], "URED");
  EXPECT_EQ(rows[11],
            "         PLEASE WRITE DOWN THE FOLLOWING MESSAGE ON AN ERROR REPORTING FORM.");
  const std::string& report = rows[13];
  EXPECT_EQ(report.rfind("ERROR NUMBER 53 ON LINE ", 0), 0u) << report;
  const std::string ending = " - JRHOME - File was not found.";
  ASSERT_GE(report.size(), ending.size());
  EXPECT_EQ(report.substr(report.size() - ending.size()), ending) << report;
  // Standard error has the line too, below the screen, and the shell goes on after it.
  EXPECT_EQ(rows[14], report);
  EXPECT_EQ(rows[15], "STATUS 1");

  // The log has the same line behind the date, as before.
  const fs::path log = lumen::testing::FindFile(books_, "ERROR.LOG");
  ASSERT_FALSE(log.empty());
  const std::string logged = ReadText(log);
  ASSERT_EQ(logged.size(), 11 + report.size() + 2) << logged;
  EXPECT_EQ(logged.substr(10, 1), " ");
  EXPECT_EQ(logged.substr(11), report + "\r\n");
}

}  // namespace
