#pragma once
// The frame every program runs in: its first steps, the error trap around each step that can
// fail, the start of the next program and the main of every executable.
//
// The error trap. A step is a callable; Trap runs it and hands back what it returned. A
// recoverable run-time error (printer, disk drive and file-name trouble the user can put
// right) is reported on the message line and the same step runs again once the user has
// pressed a key; every other error is logged in ERROR.LOG with the step's line and ends the
// run. While the disk-file dialog runs (dialogActive, set by a DialogGuard) in a program that
// has the dialog, a failed step is stepped over instead of retried: a step without a value
// then gives false (true when it ran), a step with a value gives the value-initialised one.
// A step that hands back a reference is always retried, since there is nothing to give.
//
//   RecordFile& f = Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVoidFile(p, kVoids); });
//   const std::int32_t n = Trap(p, __LINE__, [&] { return f.count(); });
//   Trap(p, __LINE__, [&] { p.close(kVoids); });
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "console/errorlog.h"
#include "console/program.h"
#include "platform/errors.h"

namespace lumen {

// The first steps of every program: its name into the block, its error trap in place.
void ProgramPrologue(Program& p, const std::string& name, EditorVersion version,
                     bool hasDiskFileDialog = false);

// Ends the program by starting the next one, programDir + name, with the block. Every channel
// is closed first. The screen is cleared first when clearScreen is set.
[[noreturn]] void StartProgram(Program& p, const std::string& name, bool clearScreen = true);

// Runs a program's routine with the real terminal, clock and program start, the block from
// the environment. For the main of every executable.
using ProgramRoutine = void (*)(Program&);
int RunMain(ProgramRoutine routine, bool needsBlock = true);

// The disk-file dialog's span: failed steps inside it are stepped over. The previous state
// comes back when the guard goes, however the dialog is left.
class DialogGuard {
 public:
  explicit DialogGuard(Program& p) : p_(p), before_(p.dialogActive) { p_.dialogActive = 1; }
  ~DialogGuard() { p_.dialogActive = before_; }
  DialogGuard(const DialogGuard&) = delete;
  DialogGuard& operator=(const DialogGuard&) = delete;

 private:
  Program& p_;
  int before_;
};

// What Trap gives for a step returning R: R itself, or for a step without a value whether it
// ran.
template <class R>
using TrapResult = std::conditional_t<std::is_void_v<R>, bool, R>;

// True when a failed step is stepped over instead of retried.
inline bool StepsOver(const Program& p) { return p.hasDiskFileDialog && p.dialogActive == 1; }

// Runs the step under the error trap; line locates it in the error report.
template <class Step>
TrapResult<std::invoke_result_t<Step&>> Trap(Program& p, int line, Step&& step) {
  using R = std::invoke_result_t<Step&>;
  for (;;) {
    int number = 0;
    try {
      if constexpr (std::is_void_v<R>) {
        step();
        return true;
      } else {
        return step();
      }
    } catch (const platform::RuntimeError& e) {
      number = e.number();
    } catch (const std::bad_alloc&) {
      number = platform::err::OutOfMemory;
    }
    ReportRuntimeError(p, number, line);  // returns only for a recoverable error
    if constexpr (std::is_void_v<R>) {
      if (StepsOver(p)) return false;
    } else if constexpr (!std::is_reference_v<R>) {
      if (StepsOver(p)) return R{};
    }
  }
}

}  // namespace lumen
