#include "platform/terminal_keys.h"

#include <cstring>
#include <vector>

#include "platform/cp437.h"

namespace lumen::platform {

namespace {

constexpr char32_t kEsc = 0x1B;
// Longer than any key's sequence: what comes beyond it is not kept (the sequence is unknown).
constexpr std::size_t kLongestSequence = 32;

Key Ext(int code) { return ExtendedKey(static_cast<char>(code)); }

// The PC's extended key for the numeric keypad's 5 with NumLock off: no program uses it.
const Key kKeypadCentre = Ext(76);
const Key kShiftTab = Ext(15);
const Key kIgnored{};  // a key the terminal has that the PC lacks: dropped

// Alt with a character of the main keyboard: the PC's extended code (its scan code), or 0.
int AltCode(char32_t c) {
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  static constexpr char kRows[] = "QWERTYUIOP";
  static constexpr char kMiddle[] = "ASDFGHJKL";
  static constexpr char kBottom[] = "ZXCVBNM";
  if (c < 0x80) {
    if (const char* at = std::strchr(kRows, static_cast<int>(c)); at != nullptr && c != 0) {
      return 16 + static_cast<int>(at - kRows);
    }
    if (const char* at = std::strchr(kMiddle, static_cast<int>(c)); at != nullptr && c != 0) {
      return 30 + static_cast<int>(at - kMiddle);
    }
    if (const char* at = std::strchr(kBottom, static_cast<int>(c)); at != nullptr && c != 0) {
      return 44 + static_cast<int>(at - kBottom);
    }
  }
  if (c >= '1' && c <= '9') return 120 + static_cast<int>(c - '1');
  switch (c) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case '[': return 26;
    case ']': return 27;
    case ';': return 39;
    case '\'': return 40;
    case '`': return 41;
    case '\\': return 43;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    default: return 0;
  }
}

// A key held with Shift, Alt or Ctrl, as the terminal's modifier parameter says (1 + Shift 1,
// Alt 2, Ctrl 4, Meta 8). Shift leaves the grey keys as they are and turns F1 to F12 into the
// PC's shifted function keys; Ctrl and Alt give the PC's codes for those combinations, which
// no program uses; a character key held with Ctrl or Alt is dropped.
Key Modified(const Key& base, int modifier) {
  const int bits = modifier > 0 ? modifier - 1 : 0;
  const bool shift = (bits & 1) != 0;
  const bool alt = (bits & (2 | 8)) != 0;
  const bool ctrl = (bits & 4) != 0;
  if (!ctrl && !alt && !shift) return base;
  if (!IsExtended(base)) return (ctrl || alt) ? kIgnored : base;
  const int code = static_cast<unsigned char>(base[1]);
  struct Codes {
    int key, ctrl, alt;
  };
  static constexpr Codes kGrey[] = {
      {72, 141, 152}, {80, 145, 160}, {75, 115, 155}, {77, 116, 157}, {71, 119, 151},
      {79, 117, 159}, {73, 132, 153}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
      {76, 143, 0},
  };
  if (code >= 59 && code <= 68) {  // F1 to F10
    const int i = code - 59;
    return Ext(ctrl ? 94 + i : alt ? 104 + i : 84 + i);
  }
  if (code == 133 || code == 134) {  // F11, F12
    const int i = code - 133;
    return Ext((ctrl ? 137 : alt ? 139 : 135) + i);
  }
  for (const Codes& g : kGrey) {
    if (g.key != code) continue;
    if (ctrl) return Ext(g.ctrl);
    if (alt) return g.alt != 0 ? Ext(g.alt) : kIgnored;
    return base;
  }
  return (ctrl || alt) ? kIgnored : base;
}

// "1;5" as numbers; false for anything but digits and semicolons (private parameters,
// sub-parameters).
bool Parameters(std::string_view text, std::vector<int>* out) {
  out->clear();
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (value < 100000) value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      out->push_back(any ? value : 1);
      value = 0;
      any = false;
    } else {
      return false;
    }
  }
  out->push_back(any ? value : 1);
  return true;
}

// A character sent as its code with modifiers (Esc [ code ; mod u, and xterm's
// Esc [ 27 ; mod ; code ~).
Key CodedCharacter(int code, int modifier) {
  const int bits = modifier > 0 ? modifier - 1 : 0;
  const bool alt = (bits & (2 | 8)) != 0;
  const bool ctrl = (bits & 4) != 0;
  if (code <= 0 || code > 0x10FFFF) return kIgnored;
  const auto c = static_cast<char32_t>(code);
  if (alt) {
    const int a = AltCode(c);
    return a != 0 && !ctrl ? Ext(a) : kIgnored;
  }
  if (ctrl) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Key(1, static_cast<char>(c & 0x1F));
    return kIgnored;
  }
  std::optional<Key> k = CharacterKey(c);
  return k ? *k : kIgnored;
}

}  // namespace

std::optional<Key> CharacterKey(char32_t c) {
  switch (c) {
    case 10:
    case 13: return keys::Enter;
    case 127: return keys::Backspace;
    case 0: return std::nullopt;  // a NUL alone would read as the start of an extended key
    default: break;
  }
  if (c < 0x80) return Key(1, static_cast<char>(c));
  int b = UnicodeToCp437(c);
  if (b > 0) return Key(1, static_cast<char>(b));
  return std::nullopt;
}

KeyDecoder::KeyDecoder(KeyboardFamily family) : family_(family) {
  auto& t = table_;
  // The grey keys, in the cursor modes of every terminal.
  for (const char* intro : {"[", "O"}) {
    const std::string i = intro;
    t[i + "A"] = keys::Up;
    t[i + "B"] = keys::Down;
    t[i + "C"] = keys::Right;
    t[i + "D"] = keys::Left;
    t[i + "H"] = keys::Home;
    t[i + "F"] = keys::End;
    t[i + "E"] = kKeypadCentre;
  }
  t["[G"] = kKeypadCentre;
  t["[1~"] = keys::Home;
  t["[7~"] = keys::Home;
  t["[4~"] = keys::End;
  t["[8~"] = keys::End;
  t["[2~"] = keys::Ins;
  t["[3~"] = keys::Del;
  t["[5~"] = keys::PageUp;
  t["[6~"] = keys::PageDown;
  t["[Z"] = kShiftTab;
  // F1 to F12 are the PC's extended keys 59 to 68, 133 and 134.
  const char* const f1to4[] = {"OP", "OQ", "OR", "OS"};
  const char* const linuxF[] = {"[[A", "[[B", "[[C", "[[D", "[[E"};
  const char* const tildeF[] = {"[11~", "[12~", "[13~", "[14~", "[15~", "[17~",
                                "[18~", "[19~", "[20~", "[21~", "[23~", "[24~"};
  for (int i = 0; i < 4; ++i) t[f1to4[i]] = Ext(59 + i);
  for (int i = 0; i < 5; ++i) t[linuxF[i]] = Ext(59 + i);
  for (int i = 0; i < 12; ++i) t[tildeF[i]] = Ext(i < 10 ? 59 + i : 133 + (i - 10));
  // The numeric keypad in application mode: what its keys give with NumLock on.
  for (char d = '0'; d <= '9'; ++d) t[std::string("O") + static_cast<char>('p' + (d - '0'))] = Key(1, d);
  t["On"] = Key(1, '.');
  t["OM"] = keys::Enter;
  t["Ok"] = Key(1, '+');
  t["Om"] = Key(1, '-');
  t["Oj"] = Key(1, '*');
  t["Oo"] = Key(1, '/');
  t["OX"] = Key(1, '=');
  t["Ol"] = Key(1, ',');
  t["OI"] = keys::Tab;
  t["O "] = Key(1, ' ');
  if (family_ == KeyboardFamily::LinuxConsole) {
    t["OP"] = kIgnored;  // NumLock itself
    t["OQ"] = Key(1, '/');
    t["OR"] = Key(1, '*');
    t["OS"] = Key(1, '-');
    t["Ol"] = Key(1, '+');
  }
}

void KeyDecoder::learn(std::string_view sequence, const Key& key) {
  if (sequence.size() < 2 || sequence[0] != '\x1b') return;
  std::string body(sequence.substr(1));
  if (table_.find(body) == table_.end()) table_[body] = key;
}

void KeyDecoder::emit(const Key& k) {
  if (!k.empty()) out_.push_back(k);
}

void KeyDecoder::start() {
  inSequence_ = true;
  body_.clear();
}

void KeyDecoder::finish(const std::string& body) {
  inSequence_ = false;
  body_.clear();
  if (auto it = table_.find(body); it != table_.end()) {
    emit(it->second);
    return;
  }
  // A known key with modifiers: Esc [ 1 ; 5 A, Esc [ 3 ; 2 ~, Esc O 5 P; or a character sent
  // by its code.
  const char intro = body[0];
  const char final = body.back();
  std::vector<int> params;
  if (body.size() < 3 || !Parameters(std::string_view(body).substr(1, body.size() - 2), &params)) {
    return;  // unknown: dropped whole
  }
  const int modifier = params.size() >= 2 ? params[1] : (intro == 'O' ? params[0] : 1);
  if (intro == '[' && final == 'u') {
    emit(CodedCharacter(params[0], modifier));
    return;
  }
  if (intro == '[' && final == '~' && params[0] == 27 && params.size() == 3) {
    emit(CodedCharacter(params[2], params[1]));
    return;
  }
  std::string base;
  if (final == '~') {
    if (intro != '[') return;
    base = "[" + std::to_string(params[0]) + "~";
  } else if (intro == 'O' || (final >= 'P' && final <= 'S')) {
    base = std::string("O") + final;
  } else {
    base = std::string("[") + final;
  }
  if (auto it = table_.find(base); it != table_.end() && !it->second.empty()) {
    emit(Modified(it->second, modifier));
  }
}

void KeyDecoder::feed(char32_t c) {
  if (!inSequence_) {
    if (c == kEsc) {
      start();
    } else if (c == 0x9B || c == 0x8F) {  // the one-character forms of Esc [ and Esc O
      start();
      body_ = c == 0x9B ? "[" : "O";
    } else if (std::optional<Key> k = CharacterKey(c)) {
      out_.push_back(*k);
    }
    return;
  }
  if (body_.empty()) {
    if (c == '[' || c == 'O') {
      body_ += static_cast<char>(c);
    } else if (c == kEsc) {
      out_.push_back(keys::Esc);  // and a new sequence begins
    } else if (c < 0x20 || c == 0x7F) {
      inSequence_ = false;
      out_.push_back(keys::Esc);
      feed(c);
    } else {
      inSequence_ = false;
      if (c < 0x7F) {
        if (int a = AltCode(c); a != 0) out_.push_back(Ext(a));
      }
    }
    return;
  }
  const bool csi = body_[0] == '[';
  const bool finalCharacter = c >= 0x40 && c <= 0x7E;
  bool continues = false;
  if (csi) {
    if (body_ == "[[") {
      if (finalCharacter) {
        finish(body_ + static_cast<char>(c));
        return;
      }
    } else if (body_ == "[" && c == '[') {
      continues = true;
    } else if (finalCharacter) {
      finish(body_ + static_cast<char>(c));
      return;
    } else {
      continues = c >= 0x20 && c <= 0x3F;
    }
  } else {
    if (c == ' ' && body_ == "O") {
      finish("O ");
      return;
    }
    if (finalCharacter) {
      finish(body_ + static_cast<char>(c));
      return;
    }
    continues = c >= 0x30 && c <= 0x3F;
  }
  if (continues) {
    if (body_.size() < kLongestSequence) body_ += static_cast<char>(c);
    return;
  }
  // A character that cannot be part of a sequence: the broken sequence is dropped and the
  // character counts on its own.
  inSequence_ = false;
  body_.clear();
  feed(c);
}

void KeyDecoder::settle() {
  if (!inSequence_) return;
  inSequence_ = false;
  if (body_.empty()) {
    out_.push_back(keys::Esc);
  } else if (body_ == "[" || body_ == "O") {
    out_.push_back(Ext(AltCode(static_cast<unsigned char>(body_[0]))));  // Alt+[, Alt+O
  }
  body_.clear();
}

std::optional<Key> KeyDecoder::next() {
  if (out_.empty()) return std::nullopt;
  Key k = out_.front();
  out_.pop_front();
  return k;
}

void KeyDecoder::clear() {
  out_.clear();
  body_.clear();
  inSequence_ = false;
}

}  // namespace lumen::platform
