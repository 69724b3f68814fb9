#include "platform/terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/hex.h"
#include "platform/terminal_keys.h"

// ncurses last, and as functions only: its macros (clear, erase, move, refresh...) would
// otherwise rename the members of the screen and of other classes.
#define NCURSES_NOMACROS
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace lumen::platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Output between key waits reaches the terminal at most this often, so that a job rewriting
// a progress line for every record runs at the speed of its files.
constexpr auto kRenderInterval = std::chrono::milliseconds(40);
// A report asks for a key after every line it prints; the terminal itself is asked at most this
// often, so a long job spends nothing on idle key checks while an Esc is still seen at once.
constexpr auto kKeyCheckInterval = std::chrono::milliseconds(4);

// The steady clock to within a tick of the kernel (a few milliseconds), read from memory without
// asking the hardware: for the checks made once a record or once a printed line.
SteadyClock::time_point CoarseNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return SteadyClock::time_point(std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

// How long a lone Esc waits for the rest of an escape sequence. Keys of a terminal arrive
// in one burst, a person's next key never this fast.
constexpr int kEscapeDelayMs = 25;

// ---------------------------------------------------------------------------------------
// What the signal handlers need to give the shell its terminal back. A handler may use only
// what is safe in a signal, so everything is prepared beforehand, in plain storage.

struct RestoreData {
  volatile sig_atomic_t armed = 0;
  int ttyFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  bool haveModes = false;
  termios modes{};
  char text[512] = {};
  std::size_t length = 0;
};

RestoreData g_restore;  // one terminal per process
constexpr int kRestoreSignals[] = {SIGHUP, SIGINT, SIGTERM};
struct sigaction g_previousActions[std::size(kRestoreSignals)];
bool g_atExitRegistered = false;

// Writes all of the bytes, or as many as the terminal takes before it is gone. Safe in a
// signal handler.
void WriteAll(int fd, const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = write(fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the terminal is gone
    }
  }
}

void RestoreTerminalNow() {
  if (!g_restore.armed) return;
  g_restore.armed = 0;
  WriteAll(g_restore.outFd, g_restore.text, g_restore.length);
  if (g_restore.haveModes) tcsetattr(g_restore.ttyFd, TCSANOW, &g_restore.modes);
}

extern "C" void RestoreTerminalOnSignal(int sig) {
  int savedErrno = errno;
  RestoreTerminalNow();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  errno = savedErrno;
  // Delivered when the handler returns: the program ends as the signal says.
  raise(sig);
}

extern "C" void RestoreTerminalAtExit() { RestoreTerminalNow(); }

// A terminfo string without its padding ("$<5>"), which only a delay routine understands.
std::string WithoutPadding(const char* cap) {
  std::string out;
  if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return out;
  for (const char* p = cap; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string Capability(const char* name) {
  return WithoutPadding(tigetstr(const_cast<char*>(name)));
}

// ---------------------------------------------------------------------------------------
// The shell's terminal modes as they travel down the chain.

std::string EncodeModes(pid_t pid, const termios* t) {
  std::string out = std::to_string(pid);
  if (t == nullptr) return out + ":-";
  auto field = [&](unsigned long v) { out += ":" + HexNumber(v); };
  field(t->c_iflag);
  field(t->c_oflag);
  field(t->c_cflag);
  field(t->c_lflag);
  field(t->c_line);
  field(cfgetispeed(t));
  field(cfgetospeed(t));
  for (int i = 0; i < NCCS; ++i) field(t->c_cc[i]);
  return out;
}

// Reads a value of kShellTtyVariable. False when it is malformed or was left by another
// process; *have is false when the chain began without terminal modes to restore.
bool DecodeModes(const char* text, pid_t pid, bool* have, termios* t) {
  if (text == nullptr) return false;
  std::string_view s(text);
  std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || s.substr(0, colon) != std::to_string(pid)) return false;
  std::string_view rest = s.substr(colon + 1);
  if (rest == "-") {
    *have = false;
    return true;
  }
  constexpr int kFields = 7 + NCCS;
  unsigned long values[kFields];
  int count = 0;
  while (true) {
    std::size_t next = rest.find(':');
    std::string_view item = rest.substr(0, next);
    std::optional<std::uint64_t> v = HexNumberValue(item);
    if (!v || count == kFields) return false;
    values[count++] = static_cast<unsigned long>(*v);
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  if (count != kFields) return false;
  termios modes{};
  modes.c_iflag = static_cast<tcflag_t>(values[0]);
  modes.c_oflag = static_cast<tcflag_t>(values[1]);
  modes.c_cflag = static_cast<tcflag_t>(values[2]);
  modes.c_lflag = static_cast<tcflag_t>(values[3]);
  modes.c_line = static_cast<cc_t>(values[4]);
  cfsetispeed(&modes, static_cast<speed_t>(values[5]));
  cfsetospeed(&modes, static_cast<speed_t>(values[6]));
  for (int i = 0; i < NCCS; ++i) modes.c_cc[i] = static_cast<cc_t>(values[7 + i]);
  *t = modes;
  *have = true;
  return true;
}

// ---------------------------------------------------------------------------------------
// Keys typed ahead, from one program of the chain to the next.

std::string EncodeKeys(pid_t pid, const std::deque<Key>& keys) {
  std::string bytes;
  for (const Key& k : keys) bytes += k;
  return TypeAheadText(pid, bytes);
}

std::deque<Key> DecodeKeys(const char* text, pid_t pid) {
  std::deque<Key> keys;
  if (text == nullptr) return keys;
  std::string_view s(text);
  std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || s.substr(0, colon) != std::to_string(pid)) return keys;
  std::optional<std::string> decoded = HexBytes(s.substr(colon + 1));
  if (!decoded) return keys;
  const std::string& bytes = *decoded;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' && i + 1 < bytes.size()) {
      keys.push_back(ExtendedKey(bytes[i + 1]));
      ++i;
    } else if (bytes[i] != '\0') {
      keys.push_back(Key(1, bytes[i]));
    }
  }
  return keys;
}

// ---------------------------------------------------------------------------------------
// Colours. The PC numbers its eight colours black, blue, green, cyan, red, magenta, brown,
// light grey; curses numbers them black, red, green, yellow, blue, magenta, cyan, white.

constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short CursesColour(int pc) {
  return static_cast<short>(kPcToCurses[pc & 7] + ((pc & 8) != 0 ? 8 : 0));
}

enum class Palette {
  Sixteen,  // sixteen foregrounds on sixteen backgrounds, one colour pair each
  Eight,    // bright foregrounds as bold, bright backgrounds folded onto the dark ones
  None,     // no colours: light backgrounds in reverse video
};

// The line-drawing set of a terminal that cannot show the glyphs themselves.
wchar_t AlternateCharacter(char32_t g) {
  switch (g) {
    case 0x2502: case 0x2551: return L'x';
    case 0x2500: case 0x2550: return L'q';
    case 0x250C: case 0x2552: case 0x2553: case 0x2554: return L'l';
    case 0x2510: case 0x2555: case 0x2556: case 0x2557: return L'k';
    case 0x2514: case 0x2558: case 0x2559: case 0x255A: return L'm';
    case 0x2518: case 0x255B: case 0x255C: case 0x255D: return L'j';
    case 0x251C: case 0x255E: case 0x255F: case 0x2560: return L't';
    case 0x2524: case 0x2561: case 0x2562: case 0x2563: return L'u';
    case 0x2534: case 0x2567: case 0x2568: case 0x2569: return L'v';
    case 0x252C: case 0x2564: case 0x2565: case 0x2566: return L'w';
    case 0x253C: case 0x256A: case 0x256B: case 0x256C: return L'n';
    case 0x2591: return L'h';
    case 0x2592: case 0x2593: return L'a';
    case 0x2588: case 0x2584: case 0x258C: case 0x2590: case 0x2580: case 0x25A0: return L'0';
    case 0x2191: case 0x25B2: return L'-';
    case 0x2193: case 0x25BC: return L'.';
    case 0x2192: case 0x25BA: return L'+';
    case 0x2190: case 0x25C4: return L',';
    case 0x00B0: return L'f';
    case 0x00B1: return L'g';
    case 0x2264: return L'y';
    case 0x2265: return L'z';
    case 0x03C0: return L'{';
    case 0x00A3: return L'}';
    case 0x2022: case 0x2219: case 0x00B7: return L'~';
    default: return 0;
  }
}

// The screen as lines of text for the terminal's own screen, once curses has let it go: the
// screen cleared, each row up to its last character that is not a blank, the colours as
// escape sequences when the terminal has colours. The cursor ends on the line after the last
// row shown, where the shell's prompt follows.
std::string ScreenAsText(const VirtualScreen& screen, const std::array<wchar_t, 256>& glyph,
                         const std::array<attr_t, 256>& glyphAttr, bool colours) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour number to ANSI
  auto blank = [](const Cell& c) { return c.ch == ' ' || c.ch == 0 || c.ch == 255; };
  int lastRow = 0;
  for (int r = 1; r <= VirtualScreen::kRows; ++r) {
    for (int c = 1; c <= VirtualScreen::kCols; ++c) {
      if (!blank(screen.cell(r, c))) lastRow = r;
    }
  }
  std::string out = "\x1b[H\x1b[2J";
  for (int r = 1; r <= lastRow; ++r) {
    int lastCol = 0;
    for (int c = 1; c <= VirtualScreen::kCols; ++c) {
      if (!blank(screen.cell(r, c))) lastCol = c;
    }
    int fg = -1;
    int bg = -1;
    for (int c = 1; c <= lastCol; ++c) {
      const Cell& cell = screen.cell(r, c);
      if (colours && (cell.fg != fg || cell.bg != bg)) {
        fg = cell.fg;
        bg = cell.bg;
        const int f = fg & 15;
        const int b = bg & 15;
        out += "\x1b[0";
        out += (f & 8) != 0 ? ";9" : ";3";
        out += static_cast<char>('0' + kAnsi[f & 7]);
        out += (b & 8) != 0 ? ";10" : ";4";
        out += static_cast<char>('0' + kAnsi[b & 7]);
        if ((fg & 16) != 0) out += ";5";
        out += 'm';
      }
      wchar_t w = glyph[cell.ch];
      if (glyphAttr[cell.ch] != A_NORMAL) w = L'#';
      char mb[MB_LEN_MAX];
      std::mbstate_t st{};
      std::size_t n = std::wcrtomb(mb, w, &st);
      if (n == static_cast<std::size_t>(-1)) {
        out += '?';
      } else {
        out.append(mb, n);
      }
    }
    if (colours && lastCol > 0) out += "\x1b[0m";
    out += "\r\n";
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct TerminalBackend::State {
  SCREEN* term = nullptr;
  const VirtualScreen* screen = nullptr;
  bool released = false;
  Palette palette = Palette::None;
  std::bitset<256> pairsMade;  // the colour pairs given to curses so far

  // How each byte is drawn in this terminal.
  std::array<wchar_t, 256> glyph{};
  std::array<attr_t, 256> glyphAttr{};

  // What the terminal shows now.
  std::array<Cell, VirtualScreen::kRows * VirtualScreen::kCols> last{};
  bool valid = false;
  std::uint64_t lastVersion = 0;
  int lastLines = -1;
  int lastCols = -1;
  bool tooSmallShown = false;
  int cursorShown = -1;
  SteadyClock::time_point lastRender{};
  SteadyClock::time_point lastKeyCheck{};

  std::deque<Key> pending;
  KeyDecoder decoder;
  // The keypad's application mode, sent once curses has drawn its first picture (curses sets
  // up the terminal in that picture and would undo it if sent before).
  std::string keypadMode;

  void setUpGlyphs();
  void setUpKeys();
  void setUpColours();
  short pairFor(int fg, int bg) const;
  short usePair(int fg, int bg);
  void look(const Cell& c, attr_t* attrs, short* pair);
  void showCursor(bool visible);
  void render(bool force);
  void renderIfDue();
  void refresh();
  bool tooSmall() const;
  Key readKey(bool wait);
  [[noreturn]] void hangUp();
};

void TerminalBackend::State::setUpGlyphs() {
  for (int b = 0; b < 256; ++b) {
    char32_t g = Cp437ToUnicode(static_cast<unsigned char>(b));
    // Byte 255 is the PC's no-break space: a blank to the eye, and terminals differ on it.
    if (b == 0 || b == 255) g = U' ';
    glyph[b] = L'?';
    glyphAttr[b] = A_NORMAL;
    if (g < 0x7F) {
      glyph[b] = static_cast<wchar_t>(g);
      continue;
    }
    char mb[MB_LEN_MAX];
    std::mbstate_t st{};
    auto wc = static_cast<wchar_t>(g);
    if (std::wcrtomb(mb, wc, &st) != static_cast<std::size_t>(-1) && wcwidth(wc) == 1) {
      glyph[b] = wc;
    } else if (wchar_t alt = AlternateCharacter(g); alt != 0) {
      glyph[b] = alt;
      glyphAttr[b] = A_ALTCHARSET;
    }
  }
}

void TerminalBackend::State::setUpColours() {
  palette = Palette::None;
  if (!has_colors() || start_color() == ERR) return;
  // Pair fg * n + bg for each combination of n colours (usePair); pair 0 (black on black) is
  // set as the default.
  if (COLORS >= 16 && COLOR_PAIRS >= 256) {
    palette = Palette::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    palette = Palette::Eight;
  } else {
    return;
  }
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  pairsMade.reset();
  pairsMade.set(0);
}

// The pairs are made as the screen first uses them: most screens use a handful of the 256.
short TerminalBackend::State::usePair(int fg, int bg) {
  const short pair = pairFor(fg, bg);
  if (palette == Palette::None || pairsMade.test(static_cast<std::size_t>(pair))) return pair;
  const int n = palette == Palette::Sixteen ? 16 : 8;
  init_pair(pair, CursesColour(pair / n), CursesColour(pair % n));
  pairsMade.set(static_cast<std::size_t>(pair));
  return pair;
}

short TerminalBackend::State::pairFor(int fg, int bg) const {
  switch (palette) {
    case Palette::Sixteen: return static_cast<short>((fg & 15) * 16 + (bg & 15));
    case Palette::Eight: return static_cast<short>((fg & 7) * 8 + (bg & 7));
    case Palette::None: break;
  }
  return 0;
}

void TerminalBackend::State::look(const Cell& c, attr_t* attrs, short* pair) {
  int fg = c.fg & 15;
  int bg = c.bg & 15;
  *attrs = (c.fg & 16) != 0 ? A_BLINK : A_NORMAL;
  *pair = usePair(fg, bg);
  switch (palette) {
    case Palette::Sixteen:
      break;
    case Palette::Eight:
      if ((fg & 8) != 0) *attrs |= A_BOLD;
      break;
    case Palette::None:
      if ((fg & 8) != 0) *attrs |= A_BOLD;
      if ((bg & 7) != 0) *attrs |= A_REVERSE;
      break;
  }
}

void TerminalBackend::State::showCursor(bool visible) {
  int want = visible ? 1 : 0;
  if (cursorShown == want) return;
  curs_set(want);
  cursorShown = want;
}

void TerminalBackend::State::render(bool force) {
  if (released) return;
  lastRender = SteadyClock::now();
  int lines = getmaxy(stdscr);
  int cols = getmaxx(stdscr);
  if (lines != lastLines || cols != lastCols) {
    force = true;
    lastLines = lines;
    lastCols = cols;
  }

  if (lines < VirtualScreen::kRows || cols < VirtualScreen::kCols) {
    if (tooSmallShown && !force) return;
    werase(stdscr);
    wattr_set(stdscr, A_NORMAL, usePair(7, 0), nullptr);
    mvwaddstr(stdscr, 0, 0, kTerminalTooSmall);
    showCursor(false);
    refresh();
    tooSmallShown = true;
    valid = false;
    return;
  }
  if (tooSmallShown) {
    tooSmallShown = false;
    force = true;
  }
  if (force) valid = false;
  if (valid && (screen == nullptr || screen->version() == lastVersion)) return;

  if (!valid) werase(stdscr);
  if (screen != nullptr) {
    // Neighbouring cells are mostly alike (blanks, a run of one colour): a cell like the one
    // before it is drawn with the same curses character, made once.
    cchar_t cc;
    Cell made{};
    bool haveMade = false;
    for (int r = 1; r <= VirtualScreen::kRows; ++r) {
      for (int c = 1; c <= VirtualScreen::kCols; ++c) {
        const Cell& cell = screen->cell(r, c);
        Cell& shown = last[static_cast<std::size_t>((r - 1) * VirtualScreen::kCols + (c - 1))];
        if (valid && cell == shown) continue;
        shown = cell;
        if (!haveMade || !(cell == made)) {
          attr_t attrs;
          short pair;
          look(cell, &attrs, &pair);
          wchar_t text[2] = {glyph[cell.ch], L'\0'};
          setcchar(&cc, text, attrs | glyphAttr[cell.ch], pair, nullptr);
          made = cell;
          haveMade = true;
        }
        // The bottom-right cell of an 80 by 25 terminal reports an error for the cursor
        // that cannot move on; the character is drawn all the same.
        mvwadd_wch(stdscr, r - 1, c - 1, &cc);
      }
    }
    lastVersion = screen->version();
    showCursor(screen->cursorVisible());
    wmove(stdscr, screen->row() - 1, screen->col() - 1);
  } else {
    showCursor(false);
  }
  valid = true;
  refresh();
}

void TerminalBackend::State::refresh() {
  wrefresh(stdscr);
  if (keypadMode.empty()) return;
  WriteAll(g_restore.outFd, keypadMode.data(), keypadMode.size());
  keypadMode.clear();
}

void TerminalBackend::State::renderIfDue() {
  if (CoarseNow() - lastRender >= kRenderInterval) render(false);
}

bool TerminalBackend::State::tooSmall() const {
  return getmaxy(stdscr) < VirtualScreen::kRows || getmaxx(stdscr) < VirtualScreen::kCols;
}

// The decoder learns the terminal's own sequences for the keys it names, beside those of the
// common terminals it knows already.
void TerminalBackend::State::setUpKeys() {
  const char* term = std::getenv("TERM");
  const bool linuxConsole = (term != nullptr && std::strncmp(term, "linux", 5) == 0) ||
                            Capability("kf1") == "\x1b[[A";
  // The decoder starts with the common terminals' table; only the Linux console needs another.
  if (linuxConsole) decoder = KeyDecoder(KeyboardFamily::LinuxConsole);
  const struct {
    const char* cap;
    Key key;
  } named[] = {
      {"kcuu1", keys::Up},     {"kcud1", keys::Down},     {"kcub1", keys::Left},
      {"kcuf1", keys::Right},  {"khome", keys::Home},     {"kend", keys::End},
      {"kich1", keys::Ins},    {"kdch1", keys::Del},      {"kpp", keys::PageUp},
      {"knp", keys::PageDown}, {"kent", keys::Enter},     {"kf1", ExtendedKey(59)},
      {"kf2", ExtendedKey(60)}, {"kf3", ExtendedKey(61)}, {"kf4", ExtendedKey(62)},
      {"kf5", ExtendedKey(63)}, {"kf6", ExtendedKey(64)}, {"kf7", ExtendedKey(65)},
      {"kf8", ExtendedKey(66)}, {"kf9", ExtendedKey(67)}, {"kf10", ExtendedKey(68)},
      {"kf11", ExtendedKey(static_cast<char>(133))}, {"kf12", ExtendedKey(static_cast<char>(134))},
  };
  for (const auto& n : named) decoder.learn(Capability(n.cap), n.key);
}

// One key from the terminal: characters go through the decoder, which tells a lone Esc from
// an escape sequence by waiting the escape delay for the rest. A resize redraws the screen
// and returns nothing. While the terminal is too small to show the screen, every key typed
// is read and thrown away: a key must never act on a screen the user cannot see.
Key TerminalBackend::State::readKey(bool wait) {
  int failures = 0;
  while (true) {
    if (std::optional<Key> k = decoder.next()) {
      if (tooSmall()) continue;
      return *k;
    }
    wtimeout(stdscr, decoder.inSequence() ? kEscapeDelayMs : wait ? -1 : 0);
    wint_t code = 0;
    int kind = wget_wch(stdscr, &code);
    if (kind == ERR) {
      if (decoder.inSequence()) {
        decoder.settle();
        continue;
      }
      if (!wait) return {};
      // A blocking read that keeps failing has lost its terminal.
      if (errno != EINTR && ++failures > 100) hangUp();
      continue;
    }
    failures = 0;
    if (kind == KEY_CODE_YES) {
      if (code == KEY_RESIZE) {
        render(true);
        return {};
      }
      continue;
    }
    decoder.feed(static_cast<char32_t>(code));
  }
}

void TerminalBackend::State::hangUp() {
  released = true;
  RestoreTerminalNow();
  raise(SIGHUP);
  std::_Exit(128 + SIGHUP);
}

// ---------------------------------------------------------------------------------------

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  State& s = *state_;
  const pid_t pid = getpid();
  g_restore.ttyFd = isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO;
  g_restore.outFd = STDOUT_FILENO;

  // The first program of the chain notes the shell's modes before it changes any; the
  // others find them in the environment.
  bool have = false;
  termios modes{};
  if (!DecodeModes(std::getenv(kShellTtyVariable), pid, &have, &modes)) {
    have = tcgetattr(g_restore.ttyFd, &modes) == 0;
    setenv(kShellTtyVariable, EncodeModes(pid, have ? &modes : nullptr).c_str(), 1);
  }
  g_restore.haveModes = have;
  g_restore.modes = modes;

  // A write to a printer or pipe whose reader has gone is a printer problem the user is told
  // of, never a silent end of the program.
  signal(SIGPIPE, SIG_IGN);

  // The dispositions the program had, given back with the terminal (ncurses puts its own
  // handlers in place while it starts).
  for (std::size_t i = 0; i < std::size(kRestoreSignals); ++i) {
    sigaction(kRestoreSignals[i], nullptr, &g_previousActions[i]);
  }

  std::setlocale(LC_CTYPE, "");
  use_tioctl(TRUE);  // the terminal's size, not a LINES or COLUMNS left in the environment
  s.term = newterm(nullptr, stdout, stdin);
  if (s.term == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal (TERM=") +
                             (term != nullptr ? term : "") + ")");
  }
  set_term(s.term);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // The keys' sequences are decoded here, not by curses, which passes the ones it does not
  // know on as separate characters. The keypad is put into application mode all the same,
  // as the terminal's description asks, so that its keys arrive the same way everywhere.
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  s.keypadMode = Capability("smkx");
  typeahead(-1);  // finish every picture, even while keys wait
  // Every key is the program's, as on the PC: Ctrl-Z, Ctrl-Backslash, Ctrl-S and Ctrl-Q
  // arrive as characters instead of suspending, quitting or stopping the output. Ctrl-C
  // still interrupts, and the terminal is restored on the way out.
  if (termios prog{}; tcgetattr(g_restore.ttyFd, &prog) == 0) {
    prog.c_cc[VSUSP] = _POSIX_VDISABLE;
    prog.c_cc[VQUIT] = _POSIX_VDISABLE;
    prog.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(g_restore.ttyFd, TCSADRAIN, &prog);
    def_prog_mode();
  }
  s.setUpColours();
  s.setUpGlyphs();
  s.setUpKeys();

  std::string restore = Capability("sgr0") + Capability("rmkx") + Capability("rmcup") +
                        Capability("cnorm");
  g_restore.length = std::min(restore.size(), sizeof g_restore.text);
  std::memcpy(g_restore.text, restore.data(), g_restore.length);
  g_restore.armed = 1;
  for (std::size_t i = 0; i < std::size(kRestoreSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = RestoreTerminalOnSignal;
    sigemptyset(&action.sa_mask);
    for (int other : kRestoreSignals) sigaddset(&action.sa_mask, other);
    sigaction(kRestoreSignals[i], &action, nullptr);
  }
  if (!g_atExitRegistered) {
    std::atexit(RestoreTerminalAtExit);
    g_atExitRegistered = true;
  }

  s.pending = DecodeKeys(std::getenv(kTypeAheadVariable), pid);
  unsetenv(kTypeAheadVariable);
  // The terminal shows the picture the program before this one left (no flash between
  // programs): while keys typed ahead answer this program's first screens, the next picture
  // is due a render interval from now, as during any long job.
  s.lastRender = SteadyClock::now();
}

TerminalBackend::~TerminalBackend() { release(); }

void TerminalBackend::attach(const VirtualScreen* screen) {
  ConsoleBackend::attach(screen);
  state_->screen = screen;
  state_->valid = false;
}

Key TerminalBackend::waitKey() {
  State& s = *state_;
  if (s.released) throw std::logic_error("the terminal was given back to the shell");
  // A key typed ahead answers at once: the screen it answers is drawn only when a picture is
  // due, as during any long job, instead of once for every key of a long list typed ahead.
  if (!s.pending.empty() && !s.tooSmall()) {
    s.renderIfDue();
  } else {
    s.render(false);
  }
  while (true) {
    // Keys typed ahead in the program before wait until the screen can be seen.
    if (!s.pending.empty() && !s.tooSmall()) {
      Key k = s.pending.front();
      s.pending.pop_front();
      return k;
    }
    Key k = s.readKey(true);
    if (!k.empty()) return k;
  }
}

Key TerminalBackend::pollKey() {
  State& s = *state_;
  if (s.released) return {};
  // Asked after every line of a report: the coarse clock is read once for the picture and the
  // keys. It lags by at most a tick, so an Esc is still seen within two check intervals.
  const auto now = CoarseNow();
  if (now - s.lastRender >= kRenderInterval) s.render(false);
  if (!s.pending.empty() && !s.tooSmall()) {
    Key k = s.pending.front();
    s.pending.pop_front();
    return k;
  }
  if (now - s.lastKeyCheck < kKeyCheckInterval) return {};
  s.lastKeyCheck = now;
  return s.readKey(false);
}

bool TerminalBackend::frameDue() const {
  const State& s = *state_;
  if (s.released) return false;
  // Asked once a record by long jobs: the coarse clock is fine enough for a picture every few
  // hundredths of a second.
  return CoarseNow() - s.lastRender >= kRenderInterval;
}

bool TerminalBackend::keyTypedAhead() const {
  const State& s = *state_;
  // Keys handed over by the program before; what the terminal itself holds counts as not yet
  // typed, which only makes a program do its held work a little early.
  return !s.released && !s.pending.empty() && !s.tooSmall();
}

void TerminalBackend::changed() {
  State& s = *state_;
  if (!s.released) s.renderIfDue();
}

void TerminalBackend::beep(int, int) {
  State& s = *state_;
  if (s.released) return;
  s.render(false);
  ::beep();
}

void TerminalBackend::handOver() {
  State& s = *state_;
  if (s.released) return;
  s.render(false);
  // Keys already taken from the terminal (read ahead while a lone Esc is told from an escape
  // sequence) would die with this program: the next one gets them.
  while (true) {
    Key k = s.readKey(false);
    if (k.empty()) break;
    s.pending.push_back(k);
  }
  if (s.pending.empty()) {
    unsetenv(kTypeAheadVariable);
  } else {
    setenv(kTypeAheadVariable, EncodeKeys(getpid(), s.pending).c_str(), 1);
  }
}

void TerminalBackend::release() {
  State& s = *state_;
  if (s.released) return;
  s.released = true;
  g_restore.armed = 0;
  putp(Capability("rmkx").c_str());
  endwin();
  if (g_restore.haveModes) tcsetattr(g_restore.ttyFd, TCSADRAIN, &g_restore.modes);
  for (std::size_t i = 0; i < std::size(kRestoreSignals); ++i) {
    sigaction(kRestoreSignals[i], &g_previousActions[i], nullptr);
  }
  delscreen(s.term);
  s.term = nullptr;
  unsetenv(kShellTtyVariable);
  unsetenv(kTypeAheadVariable);
}

void TerminalBackend::releaseKeepingScreen() {
  State& s = *state_;
  if (s.released) return;
  const VirtualScreen* screen = s.screen;
  const Palette palette = s.palette;
  release();
  if (screen == nullptr) return;
  std::string text = ScreenAsText(*screen, s.glyph, s.glyphAttr, palette != Palette::None);
  WriteAll(g_restore.outFd, text.data(), text.size());
}

void TerminalBackend::discardTypedKeys() {
  State& s = *state_;
  if (s.released) return;
  flushinp();
  s.decoder.clear();
  s.pending.clear();
}

std::string TypeAheadText(int pid, std::string_view keyBytes) {
  return std::to_string(pid) + ":" + HexText(keyBytes);
}

std::unique_ptr<ConsoleBackend> MakeTerminalBackend() {
  return std::make_unique<TerminalBackend>();
}

}  // namespace lumen::platform
