#include "console/frame.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "console/console.h"
#include "platform/terminal.h"

namespace lumen {

using platform::RuntimeError;

void ProgramPrologue(Program& p, const std::string& name, EditorVersion version,
                     bool hasDiskFileDialog) {
  p.hasDiskFileDialog = hasDiskFileDialog;
  p.dialogActive = 0;
  p.version = version;
  p.block.programName = name;
}

void StartProgram(Program& p, const std::string& name, bool clearScreen) {
  if (clearScreen) ClearScreen(p);
  Trap(p, __LINE__, [&] { p.closeAll(); });
  std::string path = p.block.programDir + name;
  for (;;) {
    int e = p.starter.start(path, HandOverVariables(p.block));
    if (e == 0) throw ProgramExit{ProgramExit::Started, name, {}};
    // The next program cannot be started: a run-time error of this one.
    int number = platform::FileErrorNumber(e);
    ReportRuntimeError(p, number, __LINE__);
  }
}

int RunMain(ProgramRoutine routine, bool needsBlock) {
  std::optional<HandOverBlock> block = BlockFromEnvironment();
  if (!block && needsBlock) {
    std::fprintf(stderr,
                 "This program is part of Lumen and is started from the master menu "
                 "(HEADING), not from the shell.\n");
    return 2;
  }
  std::unique_ptr<platform::ConsoleBackend> terminal;
  try {
    terminal = platform::MakeTerminalBackend();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Lumen cannot use this terminal: %s\n", e.what());
    return 2;
  }
  platform::SystemClock clock;
  platform::ExecStarter starter(terminal.get());
  int status = 0;
  std::string message;
  {
    Program p(*terminal, clock, starter, block.value_or(HandOverBlock{}));
    auto stopped = [&](const ProgramExit& exit) {
      if (exit.kind == ProgramExit::Stopped) {
        status = 1;
        message = exit.reportLine;
      }
    };
    try {
      try {
        routine(p);
      } catch (const RuntimeError& e) {
        // A failure outside every step of the error trap still ends the run properly.
        StopWithRuntimeError(p, e.number(), 0);
      } catch (const std::bad_alloc&) {
        StopWithRuntimeError(p, platform::err::OutOfMemory, 0);
      }
    } catch (const ProgramExit& exit) {
      stopped(exit);
    }
    // The error screen stays in front of the user once the shell has its terminal back.
    if (status != 0) terminal->releaseKeepingScreen();
  }
  terminal->release();
  // The report line goes to standard error as well, where a log of the session keeps it.
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

}  // namespace lumen
