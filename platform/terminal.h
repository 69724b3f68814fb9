#pragma once
// The console on a real terminal: the virtual screen drawn with ncurses, the terminal's keys
// turned into the system's keys.
//
// The programs of the system form a chain: each one ends by starting the next in its place
// (execv), so the terminal passes from program to program without the shell's screen showing
// in between and without losing a key typed ahead. The first program of the chain notes the
// terminal modes the shell had and hands them down in kShellTtyVariable; whichever program
// ends the chain (release, a fatal error, a hang-up, an interrupt or a termination signal)
// gives the shell exactly those modes back, leaves the alternate screen and shows the cursor.
//
// One terminal backend exists in a process at a time: the signal handlers that restore the
// terminal are the process's own.
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace lumen::platform {

// The shell's terminal modes, from the first program of the chain to the others. Its value is
// the process id and the fields of the termios structure, all but the first in hexadecimal,
// separated by colons:
//   PID:IFLAG:OFLAG:CFLAG:LFLAG:LINE:ISPEED:OSPEED:CC0:...:CC31
// or "PID:-" when the chain started without a terminal on standard input. A value with
// another process id was left by some other chain (an enclosing one, whose shell-out started
// this program), so this program is the first of its own chain.
inline constexpr const char* kShellTtyVariable = "LUMEN_SHELL_TTY";

// The keys typed ahead that a program had taken from the terminal but not used when it
// started the next one: "PID:" and the bytes of the keys in hexadecimal (an extended key is
// its two bytes, NUL and name). The next program reads them before the terminal's own.
inline constexpr const char* kTypeAheadVariable = "LUMEN_TYPEAHEAD";
// The value of kTypeAheadVariable for the program of process pid: the keys' bytes as they are.
std::string TypeAheadText(int pid, std::string_view keyBytes);

// The message shown instead of the screen while the terminal is too small. Keys typed
// meanwhile are thrown away; once the terminal is large enough the screen comes back as it was.
inline constexpr const char* kTerminalTooSmall =
    "Lumen needs a terminal of at least 80 columns and 25 rows.";

class TerminalBackend : public ConsoleBackend {
 public:
  // Starts ncurses on the terminal of standard input and output. Throws std::runtime_error
  // when there is no usable terminal.
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void attach(const VirtualScreen* screen) override;
  Key waitKey() override;
  Key pollKey() override;
  void changed() override;
  bool frameDue() const override;
  bool keyTypedAhead() const override;
  void beep(int hertz, int ticks) override;
  void handOver() override;
  void release() override;
  void releaseKeepingScreen() override;
  void discardTypedKeys() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The console of a program run by a person.
std::unique_ptr<ConsoleBackend> MakeTerminalBackend();

}  // namespace lumen::platform
