/*
 * Runs a tmux server for one test by starting the tmux client anew for each request and reading
 * what it prints. The constructor writes a configuration into a fresh temporary folder and starts
 * the session on a socket there; keys, captures, queries and resizes then reach that server
 * through the same socket, until the destructor kills it and removes the folder. The waits poll:
 * they ask for the state, test it and sleep 20 ms until a deadline passes. Captures are padded or
 * cut to rows_, so that number has to change together with the window.
 */
#include "tests/support/tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace lumen::testing {

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty entry in PATH stands for the current directory.
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Looks for a compiled entry filed under the first letter of its name, as in
// /usr/share/terminfo/t/tmux-256color.
bool TerminfoKnows(const std::string& name) {
  std::vector<std::string> dirs;
  if (const char* t = std::getenv("TERMINFO")) dirs.push_back(t);
  if (const char* h = std::getenv("HOME")) dirs.push_back(std::string(h) + "/.terminfo");
  for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                        "/usr/lib/terminfo"}) {
    dirs.push_back(d);
  }
  for (const std::string& d : dirs) {
    // With an error code, a folder that cannot be read counts as not having the entry instead of
    // throwing.
    std::error_code ec;
    if (fs::exists(d + "/" + name.substr(0, 1) + "/" + name, ec)) return true;
  }
  return false;
}

// The test's environment for tmux and the program, without what would tie them to the
// user's own tmux or to a chain of programs the test itself runs in.
std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
  // LINES and COLUMNS would give the program the size of the test's own terminal instead of the
  // window's.
  static const std::set<std::string> dropped = {
      "TMUX", "TMUX_PANE", "LINES", "COLUMNS", "LUMEN_SHELL_TTY", "LUMEN_TYPEAHEAD",
      "LUMEN_HANDOVER"};
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    // Only the first equals sign splits the entry, so a value may contain more of them.
    std::size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string name = entry.substr(0, eq);
    if (dropped.count(name) == 0) vars[name] = entry.substr(eq + 1);
  }
  // Later assignments win: the locale replaces the inherited one, and the caller's variables
  // replace both and can even bring back a dropped name.
  vars["LANG"] = "C.UTF-8";
  vars["LC_ALL"] = "C.UTF-8";
  for (const auto& [name, value] : extra) vars[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// The status is the exit code, or 128 plus the signal's number; the output holds standard output
// and standard error together, in the order they were written.
struct RunResult {
  int status = -1;
  std::string output;
};

// Runs a program without a shell and collects what it prints.
RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int pipefd[2];
  // Both ends close by themselves when the child starts its program; only the copies made on 1 and
  // 2 stay open there.
  if (pipe2(pipefd, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);

  std::vector<char*> argv;
  // The pointers borrow from args and env, so those strings must stay unchanged until the spawn
  // has returned.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_t pid = -1;
  // The error comes back as the return value, not through errno, which is why rc goes to strerror.
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its writing end, or the read loop below would never see the end of
  // the output.
  close(pipefd[1]);
  RunResult result;
  if (rc != 0) {
    close(pipefd[0]);
    throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
  }
  // The output is drained before waiting for the child. The other way round, a child that filled
  // the pipe would block on writing while the parent blocked on waiting.
  char buf[4096];
  while (true) {
    ssize_t n = read(pipefd[0], buf, sizeof buf);
    if (n > 0) {
      result.output.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(pipefd[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by signal 9 gives 137, as a shell would report it.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// A newline at the very end makes no extra line: "a", an empty line and "b", each ended by a
// newline, give three entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A single quote cannot stand inside single quotes, so each one closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Applies one "select graphic rendition" sequence to the look in force.
void ApplySgr(const std::string& params, StyledCell& look) {
  // An empty item counts as 0, and so does an empty list, so a bare sequence resets the look.
  // "0;1;31" resets, turns on bold and sets foreground 1.
  std::vector<int> p;
  std::stringstream in(params);
  std::string item;
  while (std::getline(in, item, ';')) p.push_back(item.empty() ? 0 : std::atoi(item.c_str()));
  if (p.empty()) p.push_back(0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    int n = p[i];
    if (n == 0) {
      look = StyledCell{};
    } else if (n == 1) {
      look.bold = true;
    } else if (n == 5) {
      look.blink = true;
    } else if (n == 7) {
      look.reverse = true;
    } else if (n == 22) {
      look.bold = false;
    } else if (n == 25) {
      look.blink = false;
    } else if (n == 27) {
      look.reverse = false;
    } else if (n >= 30 && n <= 37) {
      look.fg = n - 30;
    } else if (n >= 40 && n <= 47) {
      look.bg = n - 40;
    } else if (n >= 90 && n <= 97) {
      // The bright colours follow the eight plain ones: 91 becomes 9.
      look.fg = n - 90 + 8;
    } else if (n >= 100 && n <= 107) {
      look.bg = n - 100 + 8;
    } else if (n == 39) {
      look.fg = -1;
    } else if (n == 49) {
      look.bg = -1;
    } else if ((n == 38 || n == 48) && i + 1 < p.size()) {
      // The numbers after 38 or 48 belong to the colour and must be skipped. In "38;5;7" the
      // foreground becomes 7; read as codes of their own, 5 would turn on blinking and 7 reverse.
      int& colour = n == 38 ? look.fg : look.bg;
      if (p[i + 1] == 5 && i + 2 < p.size()) {
        colour = p[i + 2];
        i += 2;
      } else if (p[i + 1] == 2 && i + 4 < p.size()) {
        colour = -2;  // a direct colour; no test needs its value
        i += 4;
      }
    }
  }
}

}  // namespace

bool TmuxAvailable() { return OnPath("tmux"); }

TmuxSession::TmuxSession(const std::vector<std::string>& command, const TmuxOptions& options)
    : rows_(options.rows) {
  if (command.empty()) throw std::invalid_argument("no command for the terminal");
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/lumen-tmux-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  dir_ = pattern;
  socket_ = dir_ + "/socket";

  std::string term = options.term;
  if (term.empty()) term = TerminfoKnows("tmux-256color") ? "tmux-256color" : "screen";
  {
    // The inner block closes the file, so that its text is on disk before tmux reads it.
    std::ofstream conf(dir_ + "/tmux.conf");
    // remain-on-exit keeps the pane after the program ends; exited(), waitForExit() and a last
    // look at the screen depend on it. With the status line off, the program gets every row of the
    // window.
    conf << "set -g default-terminal \"" << term << "\"\n"
         << "set -g default-size " << options.cols << "x" << options.rows << "\n"
         << "set -g remain-on-exit on\n"
         << "set -g status off\n"
         << "set -g escape-time 0\n"
         << "set -g history-limit 0\n";
  }

  std::string workdir = options.workdir.empty() ? fs::current_path().string() : options.workdir;
  std::vector<std::string> args = {"new-session", "-d", "-s", target_,
                                   "-x", std::to_string(options.cols),
                                   "-y", std::to_string(options.rows),
                                   "-c", workdir, "--"};
  if (command.size() == 1) {
    // tmux hands a single word to the shell; exec keeps the program the window's process.
    args.push_back("exec " + ShellQuoted(command[0]));
  } else {
    // tmux starts several words directly, without a shell, so they need no quoting.
    args.insert(args.end(), command.begin(), command.end());
  }
  std::vector<std::string> full = {"tmux", "-S", socket_, "-f", dir_ + "/tmux.conf"};
  full.insert(full.end(), args.begin(), args.end());
  // This call starts the server, which takes its configuration and environment from it. Variables
  // for the program must therefore go in here; later calls only talk to the running server.
  RunResult r = Run(full, Environment(options.env));
  if (r.status != 0) {
    // The destructor does not run for an object whose constructor throws, so the folder is removed
    // here.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    throw std::runtime_error("tmux could not start the program: " + r.output);
  }
  // The size is read back instead of assumed; a window of another size gets one resize and a
  // second check, since tests rely on exact rows and columns.
  std::string size = query("#{window_width}x#{window_height}");
  std::string want = std::to_string(options.cols) + "x" + std::to_string(options.rows);
  if (size != want) {
    resize(options.cols, options.rows);
    size = query("#{window_width}x#{window_height}");
    if (size != want) throw std::runtime_error("the tmux window is " + size + ", not " + want);
  }
}

TmuxSession::~TmuxSession() {
  // An exception must not leave a destructor, and starting tmux can throw even with the status
  // check off. The server is stopped before the folder that holds its socket goes.
  try {
    tmux({"kill-server"}, false);
  } catch (...) {
  }
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, bool check) {
  std::vector<std::string> full = {"tmux", "-S", socket_};
  full.insert(full.end(), args.begin(), args.end());
  RunResult r = Run(full, Environment({}));
  if (check && r.status != 0) {
    std::string line;
    for (const std::string& a : args) line += " " + a;
    throw std::runtime_error("tmux" + line + " failed: " + r.output);
  }
  return r.output;
}

void TmuxSession::sendKeys(const std::vector<std::string>& names) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), names.begin(), names.end());
  tmux(args);
}

void TmuxSession::type(const std::string& text) {
  if (text.empty()) return;
  // With -l the text is not looked up as key names, so "Enter" types five letters; the double dash
  // lets the text begin with a dash.
  tmux({"send-keys", "-t", target_, "-l", "--", text});
}

std::vector<std::string> TmuxSession::capture() {
  std::vector<std::string> rows = Lines(tmux({"capture-pane", "-p", "-t", target_}));
  // Missing rows become empty strings and surplus ones are cut, so a test can index any row of the
  // window.
  rows.resize(static_cast<std::size_t>(rows_));
  for (std::string& r : rows) {
    while (!r.empty() && r.back() == ' ') r.pop_back();
  }
  return rows;
}

std::vector<std::vector<StyledCell>> TmuxSession::captureStyled() {
  // -e adds colours and attributes as escape sequences, and -N keeps the blanks at the end of a
  // row, which may carry a background colour.
  std::string text = tmux({"capture-pane", "-p", "-e", "-N", "-t", target_});
  std::vector<std::vector<StyledCell>> rows(1);
  // The look carries on from cell to cell and across newlines until another sequence changes it.
  StyledCell look;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      // The sequence runs to its first byte from 0x40 to 0x7e. Only one ending in "m" changes the
      // look; others are skipped. If the text stops before such a byte, i moves past the end and
      // the loop finishes.
      std::size_t end = i + 2;
      while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7e)) ++end;
      if (end < text.size() && text[end] == 'm') ApplySgr(text.substr(i + 2, end - i - 2), look);
      i = end + 1;
    } else if (c == 0x1b) {
      i += 2;
    } else {
      // The first byte tells the length of the UTF-8 character: 0xe2 starts one of three bytes. A
      // continuation byte met on its own is taken as one byte, so the loop still advances.
      std::size_t len = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
      StyledCell cell = look;
      cell.text = text.substr(i, len);
      rows.back().push_back(cell);
      i += len;
    }
  }
  // The newline after the last row has opened one more empty row, which this cuts off.
  rows.resize(static_cast<std::size_t>(rows_));
  return rows;
}

std::string TmuxSession::dump() {
  std::vector<std::string> rows = capture();
  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += (r + 1 < 10 ? " " : "") + std::to_string(r + 1) + "|" + rows[r] + "\n";
  }
  Cursor c = cursor();
  out += "cursor at row " + std::to_string(c.row) + ", column " + std::to_string(c.col) +
         (c.visible ? " (shown)" : " (hidden)") + "\n";
  return out;
}

::testing::AssertionResult TmuxSession::waitUntil(
    const std::function<bool(const std::vector<std::string>&)>& ok, const std::string& what,
    std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // Whether the program has ended is asked before the capture, so once it has, the capture holds
    // its final screen. Asked afterwards, output written in between could be missed. The condition
    // is also tested before the deadline, so even a timeout of zero gets one try.
    bool ended = exited();
    if (ok(capture())) return ::testing::AssertionSuccess();
    if (ended || Clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << (ended ? "the program ended" : "timed out") << " waiting for " << what
             << "; the terminal shows:\n"
             << dump();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

::testing::AssertionResult TmuxSession::waitFor(const std::string& text,
                                              std::chrono::milliseconds timeout) {
  // Each row is searched by itself, so text that wraps onto the next row is not found.
  return waitUntil(
      [&](const std::vector<std::string>& rows) {
        for (const std::string& r : rows) {
          if (r.find(text) != std::string::npos) return true;
        }
        return false;
      },
      "\"" + text + "\"", timeout);
}

::testing::AssertionResult TmuxSession::waitForRow(int row, const std::string& text,
                                                 std::chrono::milliseconds timeout) {
  return waitUntil(
      [&](const std::vector<std::string>& rows) {
        // A row outside the window never matches, so the wait runs until the timeout or the
        // program's end.
        return row >= 1 && row <= static_cast<int>(rows.size()) &&
               rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
      },
      "\"" + text + "\" on row " + std::to_string(row), timeout);
}

bool TmuxSession::exited() { return query("#{pane_dead}") == "1"; }

::testing::AssertionResult TmuxSession::waitForExit(std::chrono::milliseconds timeout,
                                                  int* status) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // "1:3:" means ended with exit status 3, and "1::15" ended by signal 15, which gives 143. A
    // signal that is empty or 0 leaves the exit status to count.
    std::stringstream fields(query("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}"));
    std::string dead, code, signal;
    std::getline(fields, dead, ':');
    std::getline(fields, code, ':');
    std::getline(fields, signal);
    if (dead == "1") {
      if (status != nullptr) {
        *status = !signal.empty() && signal != "0" ? 128 + std::atoi(signal.c_str())
                                                   : std::atoi(code.c_str());
      }
      return ::testing::AssertionSuccess();
    }
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "the program is still running; the terminal shows:\n"
                                         << dump();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string TmuxSession::query(const std::string& format) {
  // The line end tmux prints is removed so that callers can compare the answer directly, as
  // exited() does with "1".
  std::string out = tmux({"display-message", "-p", "-t", target_, format});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TmuxSession::Cursor TmuxSession::cursor() {
  std::stringstream in(query("#{cursor_y} #{cursor_x} #{cursor_flag}"));
  int y = 0, x = 0, flag = 0;
  in >> y >> x >> flag;
  // tmux counts from 0 and the tests from 1: "24 0 1" becomes row 25, column 1, shown.
  return {y + 1, x + 1, flag != 0};
}

void TmuxSession::resize(int cols, int rows) {
  tmux({"resize-window", "-t", target_, "-x", std::to_string(cols), "-y", std::to_string(rows)});
  // Reached only when tmux accepted the size, since a failure throws above; rows_ then still
  // matches the old window.
  rows_ = rows;
}

}  // namespace lumen::testing
