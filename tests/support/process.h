#pragma once
// A program of the system run as a whole process, as a user's terminal runs it: on a
// pseudo-terminal of 80 by 25 with the real terminal backend, its keys typed ahead, the hand-over
// block handed to it the way a program start hands it on. Whatever the program draws is read
// as a terminal would read it (a program whose terminal is not read stops at its next line), and
// its last part is kept for a failure's message. The process can be stopped at any moment with
// SIGKILL, as a power cut or a closed window stops it, and is always reaped.
//
//   ProcessOnAPty run(binDir + "JRTALLY", block, "B");
//   if (!run.waitFor(std::chrono::milliseconds(40))) run.kill();
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "console/block.h"

namespace lumen::testing {

class ProcessOnAPty {
 public:
  ProcessOnAPty(const std::string& program, const HandOverBlock& block, const std::string& keys);
  ~ProcessOnAPty();
  ProcessOnAPty(const ProcessOnAPty&) = delete;
  ProcessOnAPty& operator=(const ProcessOnAPty&) = delete;

  // Reads what the program draws until it has ended (true) or the time is up (false). With a
  // `until` test, also stops waiting (false) as soon as the test holds; it is asked about every
  // millisecond while the program runs.
  bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& until = nullptr);
  // Ends the process at once with SIGKILL (when it still runs) and reaps it.
  void kill();

  bool ended() const { return ended_; }
  // Ended on its own with exit status 0 (a program that starts the next one ends so once the
  // next one, a stand-in, has ended).
  bool succeeded() const;
  bool killed() const;
  // What the terminal showed last, and how the process ended, for a failure's message.
  std::string describe() const;

 private:
  void reap(bool block);
  void drain(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string tail_;
};

}  // namespace lumen::testing
