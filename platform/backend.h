#pragma once
// What a program needs of the machine it runs on: a console (screen rendering, keys, bell),
// a clock, a way to start the next program, and the printer. The real ones run on a Linux
// terminal; the scripted ones let tests drive a program in-process.
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"

namespace lumen::platform {

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // The screen this backend shows; set once before the first key or output.
  virtual void attach(const VirtualScreen* screen) { screen_ = screen; }
  // Brings the terminal up to date and waits for one key.
  virtual Key waitKey() = 0;
  // Brings the terminal up to date and returns the key waiting, or the empty text.
  virtual Key pollKey() = 0;
  // Output happened; the backend may render when enough time has passed.
  virtual void changed() {}
  // Whether output drawn now would reach the user's eyes before it is drawn over: a terminal
  // shows a picture only every few hundredths of a second, a test's screen is read whole.
  virtual bool frameDue() const { return true; }
  // Whether the next key is already there, typed ahead, so that waiting for it takes no time.
  virtual bool keyTypedAhead() const { return false; }
  // The bell. The system asks for a tone of a given pitch and length in clock ticks.
  virtual void beep(int hertz, int ticks) = 0;
  // The program is about to end by starting another: leave the terminal as it is for the next
  // program (no flash of the shell's screen) but render what is pending.
  virtual void handOver() {}
  // The chain of programs ends here: give the shell back its terminal.
  virtual void release() {}
  // The chain stops on an unrecoverable error: give the shell back its terminal and leave the
  // program's last screen on the terminal's own screen, for the user to read and write down;
  // the shell's prompt follows it. The attached screen must still exist.
  virtual void releaseKeepingScreen() { release(); }
  // Forgets every key typed and not yet taken: a prompt that asks for a key once something is
  // put right takes only a key pressed after it appeared.
  virtual void discardTypedKeys() {}

 protected:
  const VirtualScreen* screen_ = nullptr;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date as "MM-DD-YYYY".
  virtual std::string today() = 0;
};

// The system clock.
class SystemClock : public Clock {
 public:
  std::string today() override;
};

// A clock that shows a date set by a test.
class FixedClock : public Clock {
 public:
  explicit FixedClock(std::string date = "01-15-2027") : date_(std::move(date)) {}
  std::string today() override { return date_; }
  void set(std::string date) { date_ = std::move(date); }

 private:
  std::string date_;
};

// Environment variables for the next program: names and their values.
using StartVariables = std::vector<std::pair<std::string, std::string>>;

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program at path with the given variables set in its environment, on top of
  // this process's own; the current program ends. Returns only when the start failed, with
  // the errno of the failure.
  virtual int start(const std::string& path, const StartVariables& variables) = 0;
};

// Replaces the running process by the next program (execv).
class ExecStarter : public ProgramStarter {
 public:
  explicit ExecStarter(ConsoleBackend* console) : console_(console) {}
  int start(const std::string& path, const StartVariables& variables) override;

 private:
  ConsoleBackend* console_;
};

}  // namespace lumen::platform
