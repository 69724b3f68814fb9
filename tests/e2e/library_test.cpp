// The shared library on the real terminal: a lettered menu chosen with the arrow keys and
// Enter, and a field edited with Home, End, Ins, Del and Backspace, read back from the pane.
#include <gtest/gtest.h>

#include "tests/support/tmux.h"

namespace {

TEST(LibraryOnATerminal, MenuWithArrowsAndFieldEditing) {
  if (!lumen::testing::TmuxAvailable()) GTEST_SKIP() << lumen::testing::kNoTmux;
  lumen::testing::TmuxSession tmux({LUMEN_TEST_BIN_DIR "lumen_libdemo"});
  ASSERT_TRUE(tmux.waitFor("Z - Last item"));
  ASSERT_TRUE(tmux.waitForRow(1, "LUMEN LIBRARY DEMO"));
  EXPECT_TRUE(tmux.waitForRow(6, "A - First item"));
  EXPECT_TRUE(tmux.waitForRow(21, "arrow keys and press <enter> when the correct one is marked."));

  tmux.sendKeys({"Down", "Down", "Up", "Enter"});
  ASSERT_TRUE(tmux.waitFor("CHOSE ITEM 2")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(5, "[ABCDEFGH  ]"));

  tmux.sendKeys({"End"});
  tmux.type("i");
  tmux.sendKeys({"Home", "DC", "IC"});
  tmux.type("x");
  tmux.sendKeys({"Right", "Right", "BSpace", "Enter"});
  ASSERT_TRUE(tmux.waitFor("FIELD=[XB DEFGHI ]")) << tmux.dump();
  tmux.type("q");
  int status = -1;
  ASSERT_TRUE(tmux.waitForExit(lumen::testing::TmuxSession::kDefaultTimeout, &status));
  EXPECT_EQ(status, 0);
}

}  // namespace
