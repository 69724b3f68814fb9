// The keys of a terminal turned into the PC's keys: every key of the numeric keypad in the
// forms the common terminals send, the grey keys with and without Shift, Ctrl and Alt, Alt
// and a letter, a lone Esc, and sequences nobody knows, which never leak a character.
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumen::platform {
namespace {

using Keys = std::vector<Key>;

// Everything the terminal sends at once, then the escape delay passing without more.
Keys Decode(const std::u32string& sent, KeyboardFamily family = KeyboardFamily::Common) {
  KeyDecoder d(family);
  for (char32_t c : sent) d.feed(c);
  d.settle();
  Keys out;
  while (std::optional<Key> k = d.next()) out.push_back(*k);
  return out;
}

Key Ch(char c) { return Key(1, c); }
Key Ext(int code) { return ExtendedKey(static_cast<char>(code)); }

std::string Show(const Keys& keys) {
  std::string out;
  for (const Key& k : keys) {
    if (IsExtended(k)) {
      out += "<ext " + std::to_string(static_cast<unsigned char>(k[1])) + ">";
    } else {
      out += "<" + std::to_string(static_cast<unsigned char>(k[0])) + ">";
    }
  }
  return out;
}

struct Case {
  std::u32string sent;
  Keys expected;
};

void Check(const std::vector<Case>& cases, KeyboardFamily family) {
  for (const Case& c : cases) {
    std::string sent;
    for (char32_t ch : c.sent) {
      sent += ch == 0x1B ? std::string("ESC") : ch < 0x20 ? "^" + std::to_string(ch)
                                                          : std::string(1, static_cast<char>(ch));
      sent += ' ';
    }
    Keys got = Decode(c.sent, family);
    EXPECT_EQ(got, c.expected) << "sent " << sent << "got " << Show(got);
  }
}

TEST(KeyDecoder, TheKeypadInApplicationModeTypesWhatItTypesWithNumLockOn) {
  // xterm, GNOME and other VTE terminals, tmux and screen.
  std::vector<Case> cases;
  for (int d = 0; d <= 9; ++d) {
    cases.push_back({U"\x1bO" + std::u32string(1, U'p' + d), {Ch(static_cast<char>('0' + d))}});
  }
  cases.insert(cases.end(), {
                                {U"\x1bOn", {Ch('.')}},
                                {U"\x1bOM", {keys::Enter}},
                                {U"\x1bOk", {Ch('+')}},
                                {U"\x1bOm", {Ch('-')}},
                                {U"\x1bOj", {Ch('*')}},
                                {U"\x1bOo", {Ch('/')}},
                                // An amount typed on the keypad in one burst.
                                {U"\x1bOq\x1bOr\x1bOn\x1bOu\x1bOM",
                                 {Ch('1'), Ch('2'), Ch('.'), Ch('5'), keys::Enter}},
                                // The main keyboard's digits between the keypad's.
                                {U"1\x1bOq2", {Ch('1'), Ch('1'), Ch('2')}},
                                // Xterm's F1 to F4 share the introducer.
                                {U"\x1bOP", {Ext(59)}},
                                {U"\x1bOS", {Ext(62)}},
                            });
  Check(cases, KeyboardFamily::Common);
}

TEST(KeyDecoder, TheLinuxConsolesKeypadHasItsOwnOperatorKeys) {
  Check({
            {U"\x1bOp", {Ch('0')}},
            {U"\x1bOy", {Ch('9')}},
            {U"\x1bOn", {Ch('.')}},
            {U"\x1bOM", {keys::Enter}},
            {U"\x1bOl", {Ch('+')}},
            {U"\x1bOS", {Ch('-')}},
            {U"\x1bOR", {Ch('*')}},
            {U"\x1bOQ", {Ch('/')}},
            {U"\x1bOP", {}},  // NumLock itself
            {U"\x1b[[A", {Ext(59)}},
            {U"\x1b[[E", {Ext(63)}},
        },
        KeyboardFamily::LinuxConsole);
}

TEST(KeyDecoder, GreyKeysAndFunctionKeysInEveryTerminalsForm) {
  Check({
            {U"\x1b[A", {keys::Up}},
            {U"\x1bOB", {keys::Down}},
            {U"\x1b[C", {keys::Right}},
            {U"\x1bOD", {keys::Left}},
            {U"\x1b[H", {keys::Home}},
            {U"\x1b[1~", {keys::Home}},
            {U"\x1b[7~", {keys::Home}},
            {U"\x1bOF", {keys::End}},
            {U"\x1b[4~", {keys::End}},
            {U"\x1b[8~", {keys::End}},
            {U"\x1b[2~", {keys::Ins}},
            {U"\x1b[3~", {keys::Del}},
            {U"\x1b[5~", {keys::PageUp}},
            {U"\x1b[6~", {keys::PageDown}},
            {U"\x1b[11~", {Ext(59)}},
            {U"\x1b[15~", {Ext(63)}},
            {U"\x1b[21~", {Ext(68)}},
            {U"\x1b[24~", {Ext(134)}},
            // The keypad's 5 with NumLock off: the PC's centre key, which no program uses.
            {U"\x1b[E", {Ext(76)}},
            {U"\x1b[G", {Ext(76)}},
            // Shift leaves the grey keys alone and shifts the function keys; Ctrl and Alt
            // give the PC's own codes for those combinations.
            {U"\x1b[1;2A", {keys::Up}},
            {U"\x1b[1;2P", {Ext(84)}},
            {U"\x1b[1;5A", {Ext(141)}},
            {U"\x1b[1;3D", {Ext(155)}},
            {U"\x1b[3;5~", {Ext(147)}},
            {U"\x1b[15;5~", {Ext(98)}},
            {U"\x1bO5P", {Ext(94)}},
            {U"\x1b[Z", {Ext(15)}},
            // The one-character introducer of the 8-bit form.
            {U"\x9b" U"A", {keys::Up}},
        },
        KeyboardFamily::Common);
}

TEST(KeyDecoder, EscAloneAltWithALetterAndCharacters) {
  Check({
            {U"\x1b", {keys::Esc}},
            {U"\x1b\x1b", {keys::Esc, keys::Esc}},
            {U"\x1b\r", {keys::Esc, keys::Enter}},
            {U"\x1b\x1b[A", {keys::Esc, keys::Up}},
            // Alt and a letter (either case) or a digit: the PC's extended key, not the letter.
            {U"\x1b" U"a", {Ext(30)}},
            {U"\x1b" U"A", {Ext(30)}},
            {U"\x1bq", {Ext(16)}},
            {U"\x1bm", {Ext(50)}},
            {U"\x1b" U"1", {Ext(120)}},
            {U"\x1b" U"0", {Ext(129)}},
            {U"\x1b[", {Ext(26)}},
            {U"\x1bO", {Ext(24)}},
            {U"\x1b[97;3u", {Ext(30)}},
            {U"\x1b[13u", {keys::Enter}},
            {U"\x1b[27;5;100~", {Ch('\x04')}},
            {U"\r", {keys::Enter}},
            {U"\n", {keys::Enter}},
            {U"\x7f", {keys::Backspace}},
            {U"\b", {keys::Backspace}},
            {U"\t", {keys::Tab}},
            {U"\x04", {keys::CtrlD}},
            {U"\u00e9", {Ch('\x82')}},  // the PC's e acute
            {U"\u20ac", {}},             // no euro sign on the PC
            {std::u32string(1, U'\0'), {}},
        },
        KeyboardFamily::Common);
}

TEST(KeyDecoder, SequencesNobodyKnowsAreDroppedWhole) {
  Check({
            {U"\x1b[99~", {}},
            {U"\x1b[?1;2c", {}},
            {U"\x1b[200~", {}},
            {U"\x1bO~", {}},
            {U"\x1b[1;5", {}},                      // unfinished
            {U"\x1b[99~x", {Ch('x')}},              // the next key after it counts
            {U"\x1b[12\r", {keys::Enter}},          // broken off by a key that is no part
            {U"\x1b[1\x1bOq", {Ch('1')}},           // broken off by the next sequence
            {U"\x1b[" + std::u32string(100, U'1') + U"~", {}},
        },
        KeyboardFamily::Common);
}

TEST(KeyDecoder, TheTerminalsOwnSequencesAddToTheTable) {
  KeyDecoder d;
  d.learn("\x1b[25~", keys::Home);
  d.learn("\x1bOp", keys::Up);  // known already: the keypad's 0 stays 0
  for (char32_t c : U"\x1b[25~\x1bOp") {
    if (c != 0) d.feed(c);
  }
  EXPECT_EQ(d.next(), keys::Home);
  EXPECT_EQ(d.next(), Ch('0'));
  EXPECT_EQ(d.next(), std::nullopt);
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceOnlyAfterAnEsc) {
  KeyDecoder d;
  d.feed(U'a');
  EXPECT_FALSE(d.inSequence());
  d.feed(0x1B);
  EXPECT_TRUE(d.inSequence());
  d.feed(U'O');
  EXPECT_TRUE(d.inSequence());
  d.feed(U'q');
  EXPECT_FALSE(d.inSequence());
  EXPECT_EQ(d.next(), Ch('a'));
  EXPECT_EQ(d.next(), Ch('1'));
  d.feed(0x1B);
  d.clear();
  EXPECT_FALSE(d.inSequence());
  EXPECT_EQ(d.next(), std::nullopt);
}

}  // namespace
}  // namespace lumen::platform
