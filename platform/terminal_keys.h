#pragma once
// The keys of a real terminal as the programs know them from the PC keyboard.
//
// A terminal sends most keys as one character and the others (arrows, function keys, the
// numeric keypad in application mode, keys held with Alt or Ctrl) as escape sequences: Esc,
// then "[" or "O" and a few more characters. The decoder turns both into the system's keys:
//   - the numeric keypad gives what it gives on the PC with NumLock on: the digits, ".",
//     "+", "-", "*", "/" and, for its Enter, the Enter key, in every form the common
//     terminals send it (xterm, GNOME and other VTE terminals, tmux, screen, the Linux console);
//   - arrows, Home, End, Ins, Del, PgUp, PgDn and F1 to F12 are the PC's extended keys;
//     held with Ctrl or Alt they are the PC's extended keys for those combinations, which the
//     programs ignore;
//   - Alt and a letter or digit (Esc and the character, sent together) is the PC's extended
//     key for that combination, never the letter;
//   - a lone Esc is the Esc key once nothing follows it within the escape delay; an Esc that
//     is followed by another Esc or a control character is the Esc key too, so Esc typed ahead
//     twice or followed by Enter stays two keys;
//   - a sequence the decoder does not know is dropped whole, as the PC ignores extended keys
//     it has no use for: none of its characters reaches a program.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace lumen::platform {

// The terminals agree on nearly every sequence. The Linux console's keypad in application
// mode is the exception: it sends Esc O Q, R, S and l for "/", "*", "-" and "+", which the
// others use for F2 to F4 and the keypad comma.
enum class KeyboardFamily { Common, LinuxConsole };

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyboardFamily family = KeyboardFamily::Common);

  // A sequence from the terminal's own description for one of the keys, used when the
  // built-in table does not know it already. `sequence` starts with Esc.
  void learn(std::string_view sequence, const Key& key);

  // One character as the terminal sent it (a Unicode code point; bytes 0 to 127 as they are).
  void feed(char32_t c);
  // Nothing more came within the escape delay: an unfinished Esc alone is the Esc key, Esc
  // and "[" or "O" is Alt with that character, and any other unfinished sequence is dropped.
  void settle();
  // True while an escape sequence is unfinished: the caller waits the escape delay for the
  // rest of it before it calls settle().
  bool inSequence() const { return inSequence_; }

  // The next key decoded, in the order typed.
  std::optional<Key> next();
  // Forgets every key decoded and not taken, and any unfinished sequence.
  void clear();

 private:
  void emit(const Key& k);
  void finish(const std::string& body);
  void start();

  KeyboardFamily family_;
  std::map<std::string, Key, std::less<>> table_;  // the sequence after Esc; empty = ignored
  bool inSequence_ = false;
  std::string body_;  // what came after the Esc so far
  std::deque<Key> out_;
};

// The key of one character typed: Enter for carriage return and line feed, Backspace for
// DEL, the PC character of an accented letter; nothing for a NUL or a character the PC does
// not have.
std::optional<Key> CharacterKey(char32_t c);

}  // namespace lumen::platform
