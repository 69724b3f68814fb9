#pragma once
// Number texts and masks: how amounts, counts and codes leave the books as text (through a
// mask, or written with a leading sign position) and how typed or stored text becomes a number.
// Every report column and every stored value depends on these conversions, so they are pure
// functions here and the screen and report code only places their results.
#include <array>
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

// The text that printing the values through the mask produces. A mask is numeric fields
// ("#" digit positions, "," left of the point for grouping in threes, ".", a leading "$$" or
// "**$") and literal characters printed as they stand. The values fill the fields in turn,
// each followed by the literal text after its field; more values than fields start the mask
// again from its beginning; with fewer values the text stops just before the first field that
// has no value. A value too wide for its field is printed whole behind a "%".
std::string FormatWithMask(std::string_view mask, std::initializer_list<double> values);
std::string FormatWithMask(std::string_view mask, const std::vector<double>& values);

// A mask parsed once and kept, for the report lines that print it for every record. Printing a
// value through it gives exactly FormatWithMask(mask, {value}).
class NumberMask {
 public:
  explicit NumberMask(std::string_view mask);
  // Appends the text of the value through the mask.
  void appendTo(std::string& out, double value) const;
  // The most characters the text of one value through the mask takes (a real of any size).
  std::size_t room() const { return mask_.size() + kValueRoom; }
  // Writes the text of the value through the mask at out, which has room() characters of
  // room, and returns the end of it: a report line is built so without a string of its own.
  char* write(char* out, double value) const;
  std::string operator()(double value) const;
  std::string_view text() const { return mask_; }
  // Whether what the mask prints may hold a line feed, form feed or carriage return (or another
  // control below them): only when the mask's own characters do; digits, signs and marks never.
  bool printsControls() const { return controls_; }

  enum class Money { None, Dollar, Fill };
  // One numeric field of a mask, found at [begin, end).
  struct Field {
    std::size_t begin = 0;
    std::size_t end = 0;
    Money money = Money::None;
    bool grouped = false;  // a "," left of the point
    bool point = false;
    int decimals = 0;
    int width() const { return static_cast<int>(end - begin); }
  };

 private:
  // Beyond the mask's own characters: the sign, "%", "$", 309 digits, their commas and the point.
  static constexpr std::size_t kValueRoom = 448;
  std::string mask_;
  std::vector<Field> fields_;
  // What one value prints around its field, as places in mask_ (a copy keeps them good): the
  // text before the first field, and the text after it up to the second field or the end.
  std::size_t beforeEnd_ = 0;
  std::size_t afterBegin_ = 0;
  std::size_t afterEnd_ = 0;
  bool controls_ = false;
  // The two texts again when they are short, in kShortText characters (what follows them
  // there is overwritten), for copies of a fixed size.
  static constexpr std::size_t kShortText = 16;
  std::array<char, kShortText> before_{};
  std::array<char, kShortText> after_{};
};

// The text of one value through the mask worked out the long way, on the value's decimal
// digits, for every value: the amounts and counts that FormatWithMask takes a quicker way
// (from the value counted in cents or units) must give exactly this.
std::string FormatWithMaskByDigits(std::string_view mask, double value);

// The sign form: a blank for 0 and above or "-" below 0, then the digits. Reals are rounded to
// 16 significant digits and written without a zero before the point, without trailing zeros
// and without a point when whole (" .5", "-.25", " 1991").
std::string NumberText(long long value);
std::string NumberText(double value);
// Every integer type (the 16-bit record fields included) takes the integer form; only a real
// takes the real form.
template <std::integral T>
std::string NumberText(T value) {
  return NumberText(static_cast<long long>(value));
}

// A number printed on its own, not through a mask: its sign form and one blank after it.
std::string PrintedPlain(double value);
std::string PrintedPlain(long long value);
template <std::integral T>
std::string PrintedPlain(T value) {
  return PrintedPlain(static_cast<long long>(value));
}

// The number read from a typed or stored text. Blanks are ignored wherever they stand; an
// optional sign, digits, an optional point and digits form the number; reading stops at the
// first character that cannot continue it ("12-31-90" gives 12, "7E3" gives 7: there is no
// power-of-ten form); no digits gives 0. Never fails.
double ReadNumber(std::string_view text);

// The value counted in units of its `decimals`-th decimal place, rounded exactly as a mask with
// that many decimals rounds it (a half away from zero, on the digits a person would write):
// 2.675 with 2 decimals gives 268, 0.70 + 0.10 + 0.20 gives 100. Not a number gives 0; values
// beyond the range of a 64-bit count give its largest or smallest value.
long long RoundedUnits(double value, int decimals);

// The 16-bit integer nearest to a real, a half going to the even neighbour. Outside -32768 to
// 32767 (or not a number at all) it raises run-time error 6, "Number too large."
int RealToInteger(double value);

// The mask with just enough digit positions for the value rounded to `decimals` places, a
// sign position when it stays negative, and the decimals; and the text printed through it.
std::string FittedMask(double value, int decimals);
std::string FormatFitted(double value, int decimals);

// Placing output "at column n" of a line: `currentColumn` is the 1-based column where the next
// character would go. Move to column n of this line with `blanks` blanks, or, when the line is
// already past column n, end it and write `blanks` blanks on the next line.
struct ColumnMove {
  bool newLine;
  int blanks;
};
ColumnMove MoveToColumn(int currentColumn, int column);

}  // namespace lumen
