// The main road through the menus on a real terminal, on the sample books: the master menu,
// the Budget Journal with its month change, the journal menu with the chosen month, the input
// menu and back, and out to the shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// tmux.h names gtest's ::testing unqualified, so it comes before lumen::testing exists.
#include "tests/support/tmux.h"

#include "console/recordfile.h"
#include "handover/records.h"
#include "tests/support/bench.h"

namespace {

namespace fs = std::filesystem;

TEST(MenusOnATerminal, FromTheMasterMenuThroughTheJournalAndBack) {
  if (!lumen::test::TmuxAvailable()) GTEST_SKIP() << lumen::test::kNoTmux;
  lumen::testing::TempDir dir;
  const std::string books = (dir.path() / "sample").string();
  const std::string make = std::string(LUMEN_BIN_DIR) + "lumen-sample '" + books + "' >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);

  lumen::test::TmuxSession tmux({LUMEN_BIN_DIR "HEADING"},
                                {.env = {{"LUMEN_CONFIG", books + "/lumen.toml"}}});
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor("DATA SET A:  GENERAL FUND")) << tmux.dump();

  tmux.type("A");  // Budget Journal: the month change comes first
  ASSERT_TRUE(tmux.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(4, "    1  JULY")) << tmux.dump();
  tmux.type("3");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();
  EXPECT_TRUE(tmux.waitForRow(2, "SEP"));
  EXPECT_TRUE(tmux.waitForRow(3, "CENTRAL SCHOOL DISTRICT"));

  tmux.type("B");  // Input Options
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  tmux.type("Z");  // back to the journal menu, without a second month change
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();
  tmux.type("Z");  // Return to Master Menu
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("Z");  // Exit
  int status = -1;
  ASSERT_TRUE(tmux.waitForExit(lumen::test::TmuxSession::kDefaultTimeout, &status));
  EXPECT_EQ(status, 0);

  // The month went into the data set's settings and the user's record.
  bool found = false;
  for (const auto& entry : fs::recursive_directory_iterator(books)) {
    if (entry.path().filename() != "PASSINFO.A") continue;
    found = true;
    lumen::RecordFile f(entry.path().string(), lumen::PassInfoRecord::kLength);
    lumen::PassInfoRecord settings(f.read(1));
    EXPECT_EQ(settings.monthCode(), "SEP");
    EXPECT_EQ(settings.fiscalMonth(), 3);
  }
  EXPECT_TRUE(found);
  lumen::RecordFile users(books + "/USERS.DAT", lumen::UserRecord::kLength);
  EXPECT_EQ(lumen::UserRecord(users.read(1)).monthCode(), "SEP");
}

}  // namespace
