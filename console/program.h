#pragma once
// The running program: its hand-over block, its screen and keyboard, its open channels and
// the machine's services. One object per run; no global state, so a test can run a program
// in-process, several times over.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/block.h"
#include "console/recordfile.h"
#include "platform/backend.h"

namespace lumen {

// The two versions of the library differ in the field editor only.
enum class EditorVersion { A, B };

// How a run ended, carried out of the program's routine to its caller.
struct ProgramExit {
  enum Kind { Started, Stopped };
  Kind kind;
  std::string next;        // the program started (Started)
  std::string reportLine;  // the error line (Stopped)
};

class Program {
 public:
  Program(platform::ConsoleBackend& console, platform::Clock& clock,
          platform::ProgramStarter& starter, HandOverBlock block,
          platform::FileSystem& files = platform::LocalFiles());
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HandOverBlock block;
  platform::VirtualScreen screen;
  platform::ConsoleBackend& console;
  platform::Clock& clock;
  platform::ProgramStarter& starter;
  // Every file of the run, the books, the reports and the error log, is reached through this.
  platform::FileSystem& files;

  EditorVersion version = EditorVersion::A;
  // The seven report-writing programs have the disk-file dialog; while it runs, a recoverable
  // error skips the failed step instead of retrying it.
  bool hasDiskFileDialog = false;
  int dialogActive = 0;

  // Channels 1 to 15.
  static constexpr int kChannels = 16;
  RecordFile& open(int channel, const std::string& name, std::size_t recordLength);
  RecordFile& recordFile(int channel);
  TextChannel& textChannel(int channel);
  void setChannel(int channel, std::unique_ptr<Channel> ch);
  bool isOpen(int channel) const;
  void close(int channel);
  void closeAll();

  // The error trap around one step that can fail. A recoverable error is reported and the
  // step is tried again (or, while the disk-file dialog runs, skipped: the result is false);
  // an unrecoverable one is logged and ends the run.
  bool attempt(int line, const std::function<void()>& step);

 private:
  std::array<std::unique_ptr<Channel>, kChannels> channels_;
};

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

}  // namespace lumen
