#pragma once
// A real terminal for end-to-end tests: a tmux server of the test's own (a private socket in
// a temporary folder, so the user's tmux is never touched) with one 80 by 25 window running
// the program under test. Tests type keys into it and read the screen back.
//
//   if (!lumen::testing::TmuxAvailable()) GTEST_SKIP() << lumen::testing::kNoTmux;
//   lumen::testing::TmuxSession tmux({LUMEN_BIN_DIR "JRHOME"}, {.workdir = dir});
//   ASSERT_TRUE(tmux.waitFor("MAIN MENU"));
//   tmux.sendKeys({"Down", "Enter"});
//   tmux.type("1234");
//   ASSERT_TRUE(tmux.waitForExit());
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumen::testing {

// True when a tmux program is on the PATH.
bool TmuxAvailable();
inline constexpr const char* kNoTmux =
    "tmux is not installed; the end-to-end tests need it to run the programs in a terminal";

struct TmuxOptions {
  // The program's working directory; the test's own when empty.
  std::string workdir;
  // Variables set for the program, on top of the test's environment (which loses TMUX and
  // the variables the programs hand each other). LANG and LC_ALL are C.UTF-8 unless given.
  std::map<std::string, std::string> env;
  int cols = 80;
  int rows = 25;
  // The terminal type the program sees; tmux-256color when the machine knows it.
  std::string term;
};

// One cell of the screen with its look, as the terminal shows it.
struct StyledCell {
  std::string text;  // the character, in UTF-8
  int fg = -1;       // the terminal's colour number: 0-7, 8-15 the bright ones; -1 default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  // Starts the command (program and arguments, run without a shell) in a new window.
  // Throws std::runtime_error when tmux cannot start it.
  explicit TmuxSession(const std::vector<std::string>& command, const TmuxOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by their tmux names, one after another: Up Down Left Right Home End IC DC PPage
  // NPage BSpace Enter Escape Tab C-d C-e F1 ... A name that is no key is sent as its text.
  void sendKeys(const std::vector<std::string>& names);
  // Text typed exactly as it stands.
  void type(const std::string& text);

  // The rows of the screen as text (UTF-8), blanks at the end of a row removed; always as
  // many rows as the window has.
  std::vector<std::string> capture();
  // The screen with colours and attributes, cell by cell: [row][column], from 0.
  std::vector<std::vector<StyledCell>> captureStyled();
  // The screen with row numbers, for failure messages.
  std::string dump();

  // Waits until some row shows the text.
  ::testing::AssertionResult waitFor(const std::string& text,
                                   std::chrono::milliseconds timeout = kDefaultTimeout);
  // Waits until row (from 1) shows the text.
  ::testing::AssertionResult waitForRow(int row, const std::string& text,
                                      std::chrono::milliseconds timeout = kDefaultTimeout);
  // Waits until the screen satisfies the condition, described by what for the failure.
  ::testing::AssertionResult waitUntil(const std::function<bool(const std::vector<std::string>&)>& ok,
                                     const std::string& what,
                                     std::chrono::milliseconds timeout = kDefaultTimeout);
  // Waits until the command has ended; its exit status goes to *status (128 + the signal's
  // number when a signal ended it).
  ::testing::AssertionResult waitForExit(std::chrono::milliseconds timeout = kDefaultTimeout,
                                       int* status = nullptr);
  bool exited();

  // A tmux format of the window, e.g. "#{cursor_x},#{cursor_y}", "#{cursor_flag}",
  // "#{alternate_on}", "#{pane_pid}".
  std::string query(const std::string& format);
  // The cursor as tmux sees it: row and column from 1, and whether it is shown.
  struct Cursor {
    int row;
    int col;
    bool visible;
  };
  Cursor cursor();

  // Gives the window another size.
  void resize(int cols, int rows);

 private:
  std::string tmux(const std::vector<std::string>& args, bool check = true);

  std::string dir_;
  std::string socket_;
  std::string target_ = "lumen";
  int rows_;
};

}  // namespace lumen::testing
