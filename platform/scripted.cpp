/*
 * Feeds a program its keys from one queue, filled by chainable calls and emptied from the front by
 * waits and polls.
 */
#include "platform/scripted.h"

namespace lumen::platform {

ScriptedConsole& ScriptedConsole::type(const std::string& text) {
  for (char c : text) script_.push_back({Key(1, c), false});
  return *this;
}

ScriptedConsole& ScriptedConsole::key(const Key& k) {
  script_.push_back({k, false});
  return *this;
}

ScriptedConsole& ScriptedConsole::keys(const std::vector<Key>& ks) {
  for (const Key& k : ks) key(k);
  return *this;
}

ScriptedConsole& ScriptedConsole::keyAtPoll(const Key& k) {
  script_.push_back({k, true});
  return *this;
}

Key ScriptedConsole::waitKey() {
  if (script_.empty()) throw ScriptExhausted(screen_ != nullptr ? screen_->dump() : "(none)");
  // A wait takes the front key even when it was queued for a poll.
  Key k = script_.front().key;
  script_.pop_front();
  return k;
}

Key ScriptedConsole::pollKey() {
  ++polls_;
  // Only the front entry counts: after type("A") and keyAtPoll(k), polls return an empty key until
  // a wait has taken A.
  if (script_.empty() || !script_.front().atPoll) return {};
  Key k = script_.front().key;
  script_.pop_front();
  return k;
}

void ScriptedConsole::beep(int, int) { ++beeps_; }

}  // namespace lumen::platform
