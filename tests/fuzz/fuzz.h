#pragma once
// Fuzzing: every target is one function from the bytes of an input to a run of the code under
// test, which must end without a crash, a sanitizer report or a hang, and without breaking the
// property the target checks. The same functions serve the fuzz drivers (built with clang's
// libFuzzer, tests/fuzz/driver.cpp) and the ordinary suite, which replays every input that
// ever failed (tests/fuzz/regressions/<target>/) through them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scripted.h"

namespace lumen::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // the fuzz executable is "fuzz_" + name; its cases live under this name
  Entry entry;
};

// Every target, in the order the fuzz stage runs them.
const std::vector<Target>& Targets();
// The target of that name, or nullptr.
const Target* FindTarget(std::string_view name);

// A property the input broke. By default the message goes to stderr and the run aborts, so
// the fuzzer keeps the input; the replay in the suite records it as a test failure instead.
void Fault(const std::string& what);
using FaultHandler = std::function<void(const std::string&)>;
// Replaces the handler; an empty one restores the abort.
void SetFaultHandler(FaultHandler handler);
inline void Expect(bool ok, const std::string& what) {
  if (!ok) Fault(what);
}

// The bytes of an input read piece by piece: past the end every number is 0 and every piece
// is empty, so any input at all reads as something.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::size_t left() const { return size_ - at_; }
  std::uint8_t byte();
  std::uint16_t u16();
  std::uint32_t u32();
  double real();  // 8 bytes as a real, in the books' own encoding
  // The next n bytes (fewer at the end).
  std::string bytes(std::size_t n);
  // The bytes up to a NUL (which is taken), or to the end.
  std::string text();
  std::string rest();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The most keys one run is given: a run that has used them all waits for a key that does not
// come, and the scripted console ends it.
inline constexpr std::size_t kKeyLimit = 400;

// Keys from bytes: a NUL and the byte after it are one extended key (NUL "H" is the up arrow),
// a byte 0x01 makes the next key one that is already waiting when the program polls (a
// report's Esc), every other byte is the key of that character.
void TypeKeys(platform::ScriptedConsole& keys, std::string_view bytes,
              std::size_t limit = kKeyLimit);

// The targets.
void FuzzBlockTransport(const std::uint8_t* data, std::size_t size);
void FuzzRecordLayouts(const std::uint8_t* data, std::size_t size);
void FuzzNumbers(const std::uint8_t* data, std::size_t size);
void FuzzSettings(const std::uint8_t* data, std::size_t size);
void FuzzFieldEditor(const std::uint8_t* data, std::size_t size);
void FuzzMenuSelector(const std::uint8_t* data, std::size_t size);
void FuzzMenus(const std::uint8_t* data, std::size_t size);
void FuzzJradd(const std::uint8_t* data, std::size_t size);
void FuzzJrtally(const std::uint8_t* data, std::size_t size);
void FuzzJrsums(const std::uint8_t* data, std::size_t size);
void FuzzJredit(const std::uint8_t* data, std::size_t size);
void FuzzJrlist(const std::uint8_t* data, std::size_t size);

// The record layouts of FuzzRecordLayouts: the input's first byte n selects the n-th.
std::vector<std::string> RecordLayoutNames();

}  // namespace lumen::fuzz
