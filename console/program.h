#pragma once
// The running program: its hand-over block, its screen and keyboard, its open channels and
// the machine's services. One object per run; no global state, so a test can run a program
// in-process, several times over. The frame around it (the error trap, the start of the next
// program, the main of an executable) is in console/frame.h.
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
  // The seven report-writing programs have the disk-file dialog; while it runs (dialogActive,
  // set by the DialogGuard of console/frame.h), a recoverable error skips the failed step
  // instead of retrying it.
  bool hasDiskFileDialog = false;
  int dialogActive = 0;
  // Work a program holds back while its answers come typed ahead, done by WaitKey before it
  // waits for a key that is not there yet: a stop then finds done everything answered before
  // the program last waited for the user.
  std::function<void()> beforeWaiting;

  // Channels 1 to 15.
  static constexpr int kChannels = 16;
  RecordFile& open(int channel, const std::string& name, std::size_t recordLength);
  RecordFile& recordFile(int channel);
  // Asked for every field a report prints, so the report streams are kept at hand.
  TextChannel& textChannel(int channel) {
    const auto i = static_cast<std::size_t>(channel);
    if (i < kChannels && texts_[i] != nullptr) return *texts_[i];
    return missingTextChannel(channel);
  }
  void setChannel(int channel, std::unique_ptr<Channel> ch);
  bool isOpen(int channel) const;
  void close(int channel);
  void closeAll();

 private:
  [[noreturn]] TextChannel& missingTextChannel(int channel);
  std::array<std::unique_ptr<Channel>, kChannels> channels_;
  std::array<TextChannel*, kChannels> texts_{};  // the channels that are report streams
};

}  // namespace lumen
