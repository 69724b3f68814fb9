/*
 * Lets the operator build an account pattern on the screen and tests expenditure and revenue
 * records against such a pattern. The editor fills the caller's array and shows each change as it
 * is made; the matching functions only read an array and touch no screen. Numeric codes are turned
 * into digits and compared from the left, while unit and project are compared character by
 * character as stored. Both comparisons pass over positions without a digit.
 */
#include "programs/JRPRINT/pattern.h"

#include <charconv>
#include <cstdlib>

#include "console/console.h"
#include "platform/keys.h"

namespace lumen::jrprint {

namespace {

constexpr int kHeadRow = 10;
constexpr int kPatternRow = 12;
constexpr int kMarkerRow = 13;
constexpr const char* kMarker = "\x18";  // the upward arrow of the character set

// A code's digits as the pattern sees them: written without leading zeros and without sign.
struct Digits {
  // Room enough for a 16-bit code, at most five digits (32768). No zero byte ends the text, so
  // only the first length characters may be read.
  char text[8];
  int length = 0;
  explicit Digits(std::int16_t code) {
    // Widened before the sign is dropped: -32768 has no positive counterpart in 16 bits.
    const int magnitude = std::abs(static_cast<int>(code));
    length = static_cast<int>(std::to_chars(text, text + sizeof text, magnitude).ptr - text);
  }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Positions first to first + count - 1 (from 1) against the digits of a code.
bool CodeMatches(const AccountPattern& pattern, int first, int count, std::int16_t code) {
  bool constrained = false;
  for (int k = 0; k < count; ++k) constrained |= IsDigit(pattern[first - 1 + k]);
  // A part without digits matches without its code being converted.
  if (!constrained) return true;
  const Digits d(code);
  for (int k = 0; k < count; ++k) {
    const char want = pattern[first - 1 + k];
    if (!IsDigit(want)) continue;
    // A digit wanted beyond the code's end fails. With 5, X, X the funds 5, 51 and 512 match; with
    // X, 1, X fund 512 matches but fund 5 does not.
    if (k >= d.length || d.text[k] != want) return false;
  }
  return true;
}

// Positions against stored characters, blanks included.
bool CharactersMatch(const AccountPattern& pattern, int first, std::string_view stored) {
  for (std::size_t k = 0; k < stored.size(); ++k) {
    // The stored text sets how many positions are read, so it must end by position 18: from
    // position 16 that leaves three characters.
    const char want = pattern[static_cast<std::size_t>(first - 1) + k];
    if (IsDigit(want) && stored[k] != want) return false;
  }
  return true;
}

void ShowPosition(Program& p, int position, char value) {
  Locate(p, kPatternRow, patternColumns[static_cast<std::size_t>(position - 1)]);
  Print(p, std::string(1, value));
}

void ShowHeads(Program& p, ReportKind kind) {
  if (kind == ReportKind::Expenditures) {
    Locate(p, kHeadRow, 15);
    Print(p, "Fund    Prog    Func      Obj     Unit  Proj");
    for (int column : {21, 29, 39, 47, 53}) {
      Locate(p, kPatternRow, column);
      Print(p, "-");
    }
  } else {
    Locate(p, kHeadRow, 23);
    Print(p, "Fund    Source    Proj");
    for (int column : {29, 39}) {
      Locate(p, kPatternRow, column);
      Print(p, "-");
    }
  }
}

void ShowKeyHelp(Program& p) {
  Locate(p, 14, 15);
  Print(p, "(Be sure you have pressed NUM LOCK!)");
  Locate(p, 15, 15);
  Print(p, "Use these keys to control the format");
  const char* lines[] = {"LEFT arrow        to BACKSPACE",
                         "RIGHT arrow       to MOVE AHEAD one character",
                         "TOP ROW (0-9)     to enter NUMBERS",
                         "X key             for automatic MATCH",
                         "PLUS KEY (+)      to start report",
                         "MINUS KEY (-)     to ABORT......."};
  int row = 17;
  for (const char* line : lines) {
    Locate(p, row++, 10);
    Print(p, line);
  }
}

}  // namespace

AccountPattern AllPositionsMatch() {
  AccountPattern pattern;
  pattern.fill('X');
  return pattern;
}

int FirstPosition(ReportKind kind) { return kind == ReportKind::Expenditures ? 1 : 4; }
int LastPosition(ReportKind kind) { return kind == ReportKind::Expenditures ? 18 : 13; }

std::string PatternDigit(std::int16_t code, int k) {
  const Digits d(code);
  if (k < 1 || k > d.length) return {};
  return std::string(1, d.text[k - 1]);
}

bool MatchesPattern(const AccountPattern& pattern, const ExpenditureRecord& x) {
  return CodeMatches(pattern, 1, 3, x.fund()) && CodeMatches(pattern, 4, 3, x.program()) &&
         CodeMatches(pattern, 7, 4, x.function()) && CodeMatches(pattern, 11, 3, x.object()) &&
         CharactersMatch(pattern, 14, x.operatingUnit()) &&
         CharactersMatch(pattern, 16, x.project());
}

bool MatchesEveryRecord(const AccountPattern& pattern) {
  for (const char c : pattern) {
    if (IsDigit(c)) return false;
  }
  return true;
}

bool MatchesPattern(const AccountPattern& pattern, const RevenueRecord& r) {
  return CodeMatches(pattern, 4, 3, r.fund()) && CodeMatches(pattern, 7, 4, r.source()) &&
         CharactersMatch(pattern, 11, r.project());
}

PatternChoice EditAccountPattern(Program& p, ReportKind kind, AccountPattern& pattern) {
  const int first = FirstPosition(kind);
  const int last = LastPosition(kind);
  ShowHeads(p, kind);
  ShowKeyHelp(p);
  // Whatever the caller's pattern held is lost here, and edits made before "-" stay in it.
  pattern = AllPositionsMatch();
  for (int k = first; k <= last; ++k) ShowPosition(p, k, 'X');

  int at = first;
  auto moveTo = [&](int next) {
    // The old marker is wiped while the position still points to it; moved first, the arrow would
    // stay behind on the screen.
    Locate(p, kMarkerRow, patternColumns[static_cast<std::size_t>(at - 1)]);
    Print(p, " ");
    at = next;
  };
  // For revenues, 13 is followed by 4, so positions outside the kind's range stay "X".
  auto right = [&] { moveTo(at == last ? first : at + 1); };
  for (;;) {
    const int column = patternColumns[static_cast<std::size_t>(at - 1)];
    Locate(p, kMarkerRow, column);
    Print(p, kMarker);
    // The marker's printing moved the cursor, so it goes back to the position being edited before
    // the wait.
    Locate(p, kPatternRow, column);
    const Key key = WaitKey(p);
    if (key == "+") return PatternChoice::Print;
    if (key == "-") return PatternChoice::Abort;
    if (key == platform::keys::Left) {
      moveTo(at == first ? last : at - 1);
    } else if (key == platform::keys::Right) {
      right();
    } else if (key == "X" || key == "x" || (key.size() == 1 && IsDigit(key[0]))) {
      // A small x is stored as "X", the same form the pattern starts with.
      const char value = key == "x" ? 'X' : key[0];
      pattern[static_cast<std::size_t>(at - 1)] = value;
      ShowPosition(p, at, value);
      right();
    }
  }
}

}  // namespace lumen::jrprint
