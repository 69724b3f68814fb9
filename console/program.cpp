#include "console/program.h"

#include <cstdio>
#include <iostream>
#include <new>

#include "console/console.h"
#include "console/errorlog.h"
#include "platform/errors.h"
#include "platform/terminal.h"

namespace lumen {

using platform::RuntimeError;

Program::Program(platform::ConsoleBackend& console_, platform::Clock& clock_,
                 platform::ProgramStarter& starter_, HandOverBlock block_,
                 platform::FileSystem& files_)
    : block(std::move(block_)), console(console_), clock(clock_), starter(starter_),
      files(files_) {
  console.attach(&screen);
}

Program::~Program() {
  for (auto& ch : channels_) {
    if (!ch) continue;
    try {
      ch->close();
    } catch (...) {
      // Nothing to report to any more.
    }
    ch.reset();
  }
}

RecordFile& Program::open(int channel, const std::string& name, std::size_t recordLength) {
  close(channel);
  auto file = std::make_unique<RecordFile>(name, recordLength, files);
  RecordFile& ref = *file;
  channels_.at(static_cast<std::size_t>(channel)) = std::move(file);
  return ref;
}

RecordFile& Program::recordFile(int channel) {
  auto* f = dynamic_cast<RecordFile*>(channels_.at(static_cast<std::size_t>(channel)).get());
  if (f == nullptr) throw RuntimeError(platform::err::BadFileNumber);
  return *f;
}

TextChannel& Program::textChannel(int channel) {
  auto* f = dynamic_cast<TextChannel*>(channels_.at(static_cast<std::size_t>(channel)).get());
  if (f == nullptr) throw RuntimeError(platform::err::BadFileNumber);
  return *f;
}

void Program::setChannel(int channel, std::unique_ptr<Channel> ch) {
  close(channel);
  channels_.at(static_cast<std::size_t>(channel)) = std::move(ch);
}

bool Program::isOpen(int channel) const {
  return channels_.at(static_cast<std::size_t>(channel)) != nullptr;
}

void Program::close(int channel) {
  auto& ch = channels_.at(static_cast<std::size_t>(channel));
  if (!ch) return;
  // A close that fails (a printer job refused) keeps the channel, so the retry closes again.
  ch->close();
  ch.reset();
}

void Program::closeAll() {
  for (int c = 1; c < kChannels; ++c) close(c);
}

bool Program::attempt(int line, const std::function<void()>& step) {
  for (;;) {
    int number = 0;
    try {
      step();
      return true;
    } catch (const RuntimeError& e) {
      number = e.number();
    } catch (const std::bad_alloc&) {
      number = platform::err::OutOfMemory;
    }
    ReportRuntimeError(*this, number, line);  // returns only for a recoverable error
    if (hasDiskFileDialog && dialogActive == 1) return false;
  }
}

void ProgramPrologue(Program& p, const std::string& name, EditorVersion version,
                     bool hasDiskFileDialog) {
  p.hasDiskFileDialog = hasDiskFileDialog;
  p.dialogActive = 0;
  p.version = version;
  p.block.programName = name;
}

void StartProgram(Program& p, const std::string& name, bool clearScreen) {
  if (clearScreen) ClearScreen(p);
  p.attempt(__LINE__, [&] { p.closeAll(); });
  std::string path = p.block.programDir + name;
  for (;;) {
    int e = p.starter.start(path, SerializeBlock(p.block));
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
  }
  terminal->release();
  // The error screen goes with the terminal; the shell keeps the line to write down.
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

}  // namespace lumen
