/*
 * Forks a program onto a pseudo-terminal and follows it to its end. The constructor starts the
 * child, waitFor alternates between checking for its end and reading its output, and kill stops
 * it. Both go through reap, which alone records the wait status that succeeded, killed and
 * describe interpret. Output passes through drain into a tail of bounded size.
 */
#include "tests/support/process.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/terminal.h"

namespace lumen::testing {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::size_t kTailKept = 8192;
}  // namespace

ProcessOnAPty::ProcessOnAPty(const std::string& program, const HandOverBlock& block,
                             const std::string& keys) {
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  const platform::StartVariables variables = HandOverVariables(block);
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) {
    ended_ = true;
    tail_ = std::string("forkpty: ") + std::strerror(errno);
    return;
  }
  if (pid_ == 0) {
    setenv("TERM", "xterm", 1);
    unsetenv(platform::kShellTtyVariable);
    // This runs in the child, so getpid gives the child's own id, and an exec keeps that id.
    setenv(platform::kTypeAheadVariable, platform::TypeAheadText(getpid(), keys).c_str(), 1);
    platform::ExecStarter starter(nullptr);
    starter.start(program, variables);
    // Reached only when the start comes back. Leaving by _exit keeps the child from running the
    // exit handlers it inherited from the test process.
    _exit(127);
  }
}

ProcessOnAPty::~ProcessOnAPty() {
  kill();
  if (master_ >= 0) close(master_);
}

void ProcessOnAPty::drain(int timeoutMs) {
  if (master_ < 0) return;
  char buffer[65536];
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return;
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return;  // the terminal's last user closed it; the process is reaped below
  tail_.append(buffer, static_cast<std::size_t>(n));
  if (tail_.size() > kTailKept) tail_.erase(0, tail_.size() - kTailKept);
}

void ProcessOnAPty::reap(bool block) {
  if (ended_ || pid_ <= 0) return;
  int status = 0;
  pid_t r;
  do {
    // With WNOHANG the result is 0 while the child still runs, which leaves ended_ false for the
    // next round.
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) {
    ended_ = true;
    status_ = status;
  }
}

bool ProcessOnAPty::waitFor(std::chrono::milliseconds limit, const std::function<bool()>& until) {
  const auto deadline = Clock::now() + limit;
  while (!ended_) {
    reap(false);
    if (ended_) break;
    if (until && until()) return false;
    if (Clock::now() >= deadline) return false;
    drain(1);
  }
  // What it drew last, before its terminal closed.
  for (int i = 0; i < 64 && master_ >= 0; ++i) {
    pollfd fd{master_, POLLIN, 0};
    // Once the child's side is closed, poll can report the hang-up at once each time; the limit of
    // 64 rounds then ends the loop.
    if (poll(&fd, 1, 0) <= 0) break;
    drain(0);
  }
  return true;
}

void ProcessOnAPty::kill() {
  // A reaped process id may already belong to another process, so nothing is signalled after the
  // end is recorded.
  if (ended_ || pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  reap(true);
}

bool ProcessOnAPty::succeeded() const {
  // The test of pid_ rules out a failed fork, where status_ is still 0 and would read as a normal
  // exit.
  return ended_ && pid_ > 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

bool ProcessOnAPty::killed() const {
  return ended_ && pid_ > 0 && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}

std::string ProcessOnAPty::describe() const {
  std::string how = !ended_ ? "still running"
                    : WIFEXITED(status_) ? "exit status " + std::to_string(WEXITSTATUS(status_))
                    : WIFSIGNALED(status_) ? "signal " + std::to_string(WTERMSIG(status_))
                                          : "status " + std::to_string(status_);
  return how + "; the terminal showed last:\n" + tail_;
}

}  // namespace lumen::testing
