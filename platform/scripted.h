#pragma once
// The console of a test: keys come from a list the test gives, the screen is only the virtual
// one, the bell is counted. A program that waits for a key the test did not give stops with
// ScriptExhausted, whose text shows the screen at that moment.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace lumen::platform {

class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& screen)
      : std::runtime_error("the program waits for a key the test did not give; screen:\n" +
                           screen) {}
};

class ScriptedConsole : public ConsoleBackend {
 public:
  ScriptedConsole() = default;

  // Keys for the program's waits, in order. Text is split into one key per character.
  ScriptedConsole& type(const std::string& text);
  ScriptedConsole& key(const Key& k);
  ScriptedConsole& keys(const std::vector<Key>& ks);
  // A key that is already waiting when the program next polls the keyboard (a listing's pause
  // check, a report's abort check). Polls see no key otherwise, so the keys for later
  // questions are not taken by a poll.
  ScriptedConsole& keyAtPoll(const Key& k);

  Key waitKey() override;
  Key pollKey() override;
  bool keyTypedAhead() const override { return !script_.empty(); }
  void beep(int hertz, int ticks) override;

  int beeps() const { return beeps_; }
  int polls() const { return polls_; }
  bool exhausted() const { return script_.empty(); }
  std::size_t pending() const { return script_.size(); }

 private:
  struct Entry {
    Key key;
    bool atPoll;
  };
  std::deque<Entry> script_;
  int beeps_ = 0;
  int polls_ = 0;
};

}  // namespace lumen::platform

namespace lumen::platform {

// A program start that only records what would have been started, for tests.
class RecordingStarter : public ProgramStarter {
 public:
  int start(const std::string& path, const StartVariables& variables) override {
    path_ = path;
    variables_ = variables;
    ++starts_;
    return 0;
  }
  const std::string& path() const { return path_; }
  const StartVariables& variables() const { return variables_; }
  // The value the last start gave the variable, or the empty text.
  std::string value(const std::string& name) const {
    for (const auto& [n, v] : variables_) {
      if (n == name) return v;
    }
    return {};
  }
  int starts() const { return starts_; }

 private:
  std::string path_;
  StartVariables variables_;
  int starts_ = 0;
};

}  // namespace lumen::platform
