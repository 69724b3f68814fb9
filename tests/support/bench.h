#pragma once
// A test bench for running one program in-process: scripted keys, a fixed date, a program
// start that records the next program, and a fresh temporary directory as the current one.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/block.h"
#include "console/program.h"
#include "platform/faulty_files.h"
#include "platform/scripted.h"

namespace lumen::testing {

// A temporary directory that is the current directory while it lives.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// How a program run ended.
struct Outcome {
  enum Kind { Started, Stopped, Returned, ScriptExhausted };
  Kind kind = Returned;
  std::string next;     // the program started
  std::string message;  // the error line, or the screen when the keys ran out
  HandOverBlock block;  // the block as it was handed on (or as it was left)
  std::string screen;   // the screen at the end
};

// A block with ordinary settings for tests: colours, a printer, one data set "A".
HandOverBlock TestBlock();

class Bench {
 public:
  Bench() = default;
  platform::ScriptedConsole keys;
  platform::FixedClock clock{"03-15-1991"};
  platform::RecordingStarter starter;
  // The program's files: the real disk, failing where a test asks it to.
  platform::FaultyFiles files;

  // A program object on this bench; the caller runs code against it.
  std::unique_ptr<Program> program(const HandOverBlock& block = TestBlock());
  // Runs a routine to its end on a fresh program.
  Outcome run(const std::function<void(Program&)>& routine, const HandOverBlock& block = TestBlock());
  // Runs code against an existing program and reports how it ended.
  Outcome run(Program& p, const std::function<void(Program&)>& routine);
};

// The run-time error number a step fails with, or 0 when it does not fail.
int ErrorOf(const std::function<void()>& step);

// Reads a whole file as bytes; empty when missing.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace lumen::testing
