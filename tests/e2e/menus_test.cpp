// The main road through the menus on a real terminal, on the sample books: the master menu,
// the Budget Journal with its month change, the journal menu with the chosen month, the input
// menu and back, and out to the shell.
#include <gtest/gtest.h>

#include <filesystem>

#include "handover/records.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::testing::ReadFirst;
using MenusOnATerminal = lumen::testing::SampleBooksOnATerminal;

TEST_F(MenusOnATerminal, FromTheMasterMenuThroughTheJournalAndBack) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor("DATA SET A:  GENERAL FUND")) << tmux.dump();

  tmux.type("A");  // Budget Journal: the month change comes first
  ASSERT_TRUE(tmux.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(4, "    1  JULY")) << tmux.dump();
  enter("3");
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();
  EXPECT_TRUE(tmux.waitForRow(2, "SEP"));
  EXPECT_TRUE(tmux.waitForRow(3, "CENTRAL SCHOOL DISTRICT"));

  tmux.type("B");  // Input Options
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));  // through the journal menu and the master menu
  EXPECT_EQ(status, 0);

  // The month went into the data set's settings and the user's record.
  bool found = false;
  for (const auto& entry : fs::recursive_directory_iterator(books())) {
    if (entry.path().filename() != "PASSINFO.A") continue;
    found = true;
    const auto settings = ReadFirst<lumen::PassInfoRecord>(entry.path());
    EXPECT_EQ(settings.monthCode(), "SEP");
    EXPECT_EQ(settings.fiscalMonth(), 3);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(ReadFirst<lumen::UserRecord>(books() + "/USERS.DAT").monthCode(), "SEP");
}

}  // namespace
