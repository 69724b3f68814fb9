#include "console/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/errors.h"

namespace lumen {
namespace {

// A finite real as the decimal digits a person would write for it: the shortest text that reads
// back as the same real. All rounding works on these digits, not on the binary expansion, so
// that an amount typed or stored as 2.675 (held a hair below in binary) prints as 2.68, and
// 1.005 as 1.01, as the bookkeeper who typed it expects. A half goes away from zero.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  long long point = 0;  // how many digits stand before the decimal point: 0.digits x 10^point
};

Decimal ToDecimal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0.0) return d;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
  }
  std::size_t at = e + 1;
  bool exponentNegative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    exponentNegative = text[at] == '-';
    ++at;
  }
  int exponent = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), exponent);
  d.point = (exponentNegative ? -exponent : exponent) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first `keep` significant digits, rounding the rest half away from zero.
void RoundToDigits(Decimal& d, long long keep) {
  const auto size = static_cast<long long>(d.digits.size());
  if (keep >= size) return;
  if (keep < 0) {  // below half a unit of the last kept place
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    long long i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

void RoundToDecimals(Decimal& d, int decimals) {
  if (d.digits.empty()) return;
  RoundToDigits(d, d.point + decimals);
}

// The digits before the point, without leading zeros; empty when the value is below 1.
std::string IntegerDigits(const Decimal& d) {
  if (d.digits.empty() || d.point <= 0) return {};
  const auto count = static_cast<std::size_t>(d.point);
  std::string out = d.digits.substr(0, std::min(count, d.digits.size()));
  if (out.size() < count) out.append(count - out.size(), '0');
  return out;
}

// Exactly `decimals` digits after the point.
std::string FractionDigits(const Decimal& d, int decimals) {
  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(decimals, 0)));
  for (int i = 0; i < decimals; ++i) {
    const long long at = d.point + i;
    out += (at >= 0 && at < static_cast<long long>(d.digits.size()))
               ? d.digits[static_cast<std::size_t>(at)]
               : '0';
  }
  return out;
}

std::string GroupInThrees(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A damaged file can hold a real that is not a number at all; it is shown, never computed with.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

using Field = NumberMask::Field;
using Money = NumberMask::Money;

bool FieldStartsAt(std::string_view mask, std::size_t i) {
  const std::string_view rest = mask.substr(i);
  if (rest.starts_with("**$") || rest.starts_with("$$") || rest.starts_with('#')) return true;
  return rest.size() >= 2 && rest[0] == '.' && rest[1] == '#';
}

Field ReadField(std::string_view mask, std::size_t begin) {
  Field f;
  f.begin = begin;
  std::size_t i = begin;
  if (mask.substr(i).starts_with("**$")) {
    f.money = Money::Fill;
    i += 3;
  } else if (mask.substr(i).starts_with("$$")) {
    f.money = Money::Dollar;
    i += 2;
  }
  for (; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '#') {
      if (f.point) ++f.decimals;
    } else if (c == ',' && !f.point) {
      f.grouped = true;
    } else if (c == '.' && !f.point) {
      f.point = true;
    } else {
      break;
    }
  }
  f.end = i;
  return f;
}

std::vector<Field> FieldsOf(std::string_view mask) {
  std::vector<Field> fields;
  std::size_t i = 0;
  while (i < mask.size()) {
    if (FieldStartsAt(mask, i)) {
      fields.push_back(ReadField(mask, i));
      i = fields.back().end;
    } else {
      ++i;
    }
  }
  return fields;
}

// The finished text of a field: too wide, it is printed whole behind a "%"; otherwise it is
// padded on the left to the field's width, with stars in a "**$" field.
void AppendPadded(std::string& out, const Field& f, std::string_view text) {
  const auto width = static_cast<std::size_t>(f.width());
  if (text.size() > width) {
    out += '%';
  } else {
    out.append(width - text.size(), f.money == Money::Fill ? '*' : ' ');
  }
  out.append(text);
}

void AppendFieldByDigits(std::string& out, const Field& f, double value) {
  if (!std::isfinite(value)) {
    out += '%';
    out += NonFiniteText(value);
    return;
  }
  Decimal d = ToDecimal(value);
  RoundToDecimals(d, f.decimals);
  // A value that rounds to nothing shows no minus sign: never "-0.00".
  const bool negative = d.negative && !d.digits.empty();
  std::string integer = IntegerDigits(d);
  if (f.grouped) integer = GroupInThrees(integer);
  if (integer.empty()) {
    // Below 1: a single 0 before the point when the field keeps a position for it beyond the
    // sign and the dollar sign; a field without a point always shows its 0.
    const int before = f.width() - (f.point ? 1 + f.decimals : 0);
    const int taken = (negative ? 1 : 0) + (f.money != Money::None ? 1 : 0);
    if (!f.point || before > taken) integer = "0";
  }
  // Negative amounts never reach the "$$" and "**$" fields of the books; should one arrive,
  // the dollar sign stands before its minus sign.
  std::string text;
  if (f.money != Money::None) text += '$';
  if (negative) text += '-';
  text += integer;
  if (f.point) {
    text += '.';
    text += FractionDigits(d, f.decimals);
  }
  AppendPadded(out, f, text);
}

// The quick way for the amounts and counts of the books: below 10^12 with at most two decimals.
// Rounding works on the shortest decimal text of the value (see Decimal), a half away from zero.
// Only a text with one decimal more than kept can stand on a half; so when a number of
// decimals + 1 places reads back as the value, that number is the value's shortest text (at
// this size two such numbers are further apart than the reals around the value) and is rounded
// itself; when none does, no half lies between the real and its shortest text, and rounding the
// real exactly gives the same. Returns false for a value it does not take.
constexpr double kQuickLimit = 1e12;
constexpr long long kPowersOfTen[] = {1, 10, 100, 1000};

bool QuickUnits(double magnitude, int decimals, long long& units) {
  if (!(magnitude < kQuickLimit) || decimals < 0 || decimals > 2) return false;
  if (magnitude == 0.0) {
    units = 0;
    return true;
  }
  const long long finer = kPowersOfTen[decimals + 1];
  // Nearest whole number, a half away from zero. Below 2^52 the part after the point is
  // taken off exactly, so no rounding of the sum decides it.
  const double scaledValue = magnitude * static_cast<double>(finer);
  long long candidate = static_cast<long long>(scaledValue);
  if (scaledValue - static_cast<double>(candidate) >= 0.5) ++candidate;
  if (static_cast<double>(candidate) / static_cast<double>(finer) == magnitude) {
    units = (candidate + 5) / 10;
    return true;
  }
  // The real is m x 2^-shift exactly, m a whole number of 53 bits; counted in units and rounded
  // a half up, it is (m x 10^decimals + 2^(shift-1)) >> shift. Its bits give both.
  const auto bits = std::bit_cast<unsigned long long>(magnitude);
  const int biased = static_cast<int>(bits >> 52);  // the sign bit is 0
  const auto m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int shift = 1075 - biased;  // at least 13 below the limit; a subnormal is far beyond 62
  if (biased == 0 || shift > 62) {
    units = 0;  // below an eighth of a unit
    return true;
  }
  const unsigned long long scaled = m * static_cast<unsigned long long>(kPowersOfTen[decimals]);
  units = static_cast<long long>((scaled + (1ULL << (shift - 1))) >> shift);
  return true;
}

// Two digits at a time, "00" to "99".
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Writes the units' digits ending at `end`, from the right; returns where they start.
char* WriteDigitsBackwards(char* end, unsigned long long whole, bool grouped) {
  char* at = end;
  if (grouped) {
    while (whole >= 1000) {
      const unsigned group = static_cast<unsigned>(whole % 1000);
      whole /= 1000;
      at -= 3;
      at[0] = static_cast<char>('0' + group / 100);
      std::memcpy(at + 1, kDigitPairs + 2 * (group % 100), 2);
      *--at = ',';
    }
  }
  while (whole >= 100) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (whole >= 10) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * whole, 2);
  } else {
    *--at = static_cast<char>('0' + whole);
  }
  return at;
}

// A field of up to this width is put in place by one copy of this many characters.
constexpr std::size_t kFieldCopy = 32;
// Room at the out of WriteFieldQuickly beyond the field's width.
constexpr std::size_t kFieldRoom = kFieldCopy + 8;

// The field's text the quick way, written at out (room for the field's width and kFieldRoom
// more, which it may overwrite); returns its end, or null for a value it does not take.
char* WriteFieldQuickly(char* out, const Field& f, double value) {
  long long units = 0;
  if (!QuickUnits(std::fabs(value), f.decimals, units)) return nullptr;
  const char pad = f.money == Money::Fill ? '*' : ' ';
  // Written from the right, into the padding: the decimals, the point, the digits in groups,
  // the sign. The text takes at most 22 characters.
  char buffer[80];
  std::memset(buffer, pad, sizeof buffer);
  char* end = buffer + 40;
  char* at = end;
  auto whole = static_cast<unsigned long long>(units);
  if (f.point) {
    if (f.decimals == 2) {
      at -= 2;
      std::memcpy(at, kDigitPairs + 2 * (whole % 100), 2);
      whole /= 100;
    } else {
      for (int i = 0; i < f.decimals; ++i) {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
      }
    }
    *--at = '.';
  }
  const bool negative = std::signbit(value) && units != 0;
  if (whole == 0) {
    const int before = f.width() - (f.point ? 1 + f.decimals : 0);
    const int taken = (negative ? 1 : 0) + (f.money != Money::None ? 1 : 0);
    if (!f.point || before > taken) *--at = '0';
  } else {
    at = WriteDigitsBackwards(at, whole, f.grouped);
  }
  if (negative) *--at = '-';
  if (f.money != Money::None) *--at = '$';
  // Too wide, it is printed whole behind a "%"; otherwise padded on the left to the width.
  const auto length = static_cast<std::size_t>(end - at);
  const auto width = static_cast<std::size_t>(f.width());
  if (length <= width && width <= kFieldCopy) {
    // The field's width of the buffer ends with the text and holds the padding before it
    // (end - width is at least buffer + 8, and the copy ends before buffer + 72).
    std::memcpy(out, end - width, kFieldCopy);
    return out + width;
  }
  if (length > width) {
    *out++ = '%';
  } else {
    std::memset(out, pad, width - length);
    out += width - length;
  }
  std::memcpy(out, at, length);
  return out + length;
}

bool AppendFieldQuickly(std::string& out, const Field& f, double value) {
  const std::size_t size = out.size();
  out.resize(size + static_cast<std::size_t>(f.width()) + kFieldRoom);
  char* end = WriteFieldQuickly(out.data() + size, f, value);
  out.resize(end ? static_cast<std::size_t>(end - out.data()) : size);
  return end != nullptr;
}

void AppendField(std::string& out, const Field& f, double value) {
  if (!AppendFieldQuickly(out, f, value)) AppendFieldByDigits(out, f, value);
}

// The fields of a mask, parsed once: a report prints the same few masks for every line.
const std::vector<Field>& CachedFieldsOf(std::string_view mask) {
  struct Entry {
    std::string mask;
    std::vector<Field> fields;
  };
  thread_local std::vector<Entry> cache;
  for (const Entry& e : cache) {
    if (e.mask == mask) return e.fields;
  }
  // Masks built for one value each (the fitted numbers) must not grow the cache without end.
  if (cache.size() >= 64) cache.clear();
  cache.push_back({std::string(mask), FieldsOf(mask)});
  return cache.back().fields;
}

template <class FieldText>
void AppendValues(std::string& out, std::string_view mask, const std::vector<Field>& fields,
                  const double* values, std::size_t count, FieldText fieldText) {
  // A mask without a field is only text; it is printed once whatever the values.
  if (fields.empty()) {
    out.append(mask);
    return;
  }
  std::size_t at = 0;     // where the mask's text continues
  std::size_t field = 0;  // the next field to fill
  for (std::size_t k = 0; k < count; ++k) {
    if (field == fields.size()) {  // more values than fields: the mask again from its start
      out.append(mask.substr(at));
      at = 0;
      field = 0;
    }
    out.append(mask.substr(at, fields[field].begin - at));
    fieldText(out, fields[field], values[k]);
    at = fields[field].end;
    ++field;
  }
  // The text after the last filled field, up to the first field that has no value.
  const std::size_t stop = field < fields.size() ? fields[field].begin : mask.size();
  out.append(mask.substr(at, stop - at));
}

std::string FormatValues(std::string_view mask, const double* values, std::size_t count) {
  std::string out;
  AppendValues(out, mask, CachedFieldsOf(mask), values, count, AppendField);
  return out;
}

}  // namespace

std::string FormatWithMask(std::string_view mask, std::initializer_list<double> values) {
  return FormatValues(mask, values.begin(), values.size());
}

std::string FormatWithMask(std::string_view mask, const std::vector<double>& values) {
  return FormatValues(mask, values.data(), values.size());
}

NumberMask::NumberMask(std::string_view mask) : mask_(mask), fields_(FieldsOf(mask)) {
  for (const char c : mask_) controls_ |= static_cast<unsigned char>(c) <= '\r';
  if (fields_.empty()) {
    beforeEnd_ = mask_.size();
    if (beforeEnd_ <= kShortText) std::memcpy(before_.data(), mask_.data(), beforeEnd_);
    return;
  }
  beforeEnd_ = fields_[0].begin;
  afterBegin_ = fields_[0].end;
  afterEnd_ = fields_.size() > 1 ? fields_[1].begin : mask_.size();
  // Short texts around the field are copied in one piece of fixed size (write's room allows
  // it: the mask's size and the value's room are beyond what a quick field and they take).
  if (beforeEnd_ <= kShortText) std::memcpy(before_.data(), mask_.data(), beforeEnd_);
  if (afterEnd_ - afterBegin_ <= kShortText) {
    std::memcpy(after_.data(), mask_.data() + afterBegin_, afterEnd_ - afterBegin_);
  }
}

char* NumberMask::write(char* out, double value) const {
  if (beforeEnd_ <= kShortText) {
    std::memcpy(out, before_.data(), kShortText);
  } else {
    std::memcpy(out, mask_.data(), beforeEnd_);
  }
  out += beforeEnd_;
  if (fields_.empty()) return out;
  const Field& f = fields_[0];
  if (char* end = WriteFieldQuickly(out, f, value)) {
    out = end;
    if (afterEnd_ - afterBegin_ <= kShortText) {
      std::memcpy(out, after_.data(), kShortText);
      return out + (afterEnd_ - afterBegin_);
    }
  } else {
    std::string text;
    AppendFieldByDigits(text, f, value);
    std::memcpy(out, text.data(), text.size());
    out += text.size();
  }
  std::memcpy(out, mask_.data() + afterBegin_, afterEnd_ - afterBegin_);
  return out + (afterEnd_ - afterBegin_);
}

void NumberMask::appendTo(std::string& out, double value) const {
  char buffer[1024];
  if (room() <= sizeof buffer) {
    out.append(buffer, static_cast<std::size_t>(write(buffer, value) - buffer));
    return;
  }
  const std::size_t size = out.size();
  out.resize(size + room());
  out.resize(static_cast<std::size_t>(write(out.data() + size, value) - out.data()));
}

std::string NumberMask::operator()(double value) const {
  std::string out;
  appendTo(out, value);
  return out;
}

std::string FormatWithMaskByDigits(std::string_view mask, double value) {
  std::string out;
  AppendValues(out, mask, FieldsOf(mask), &value, 1, AppendFieldByDigits);
  return out;
}

long long RoundedUnits(double value, int decimals) {
  constexpr long long kMost = std::numeric_limits<long long>::max();
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return value < 0 ? -kMost - 1 : kMost;
  if (long long units = 0; QuickUnits(std::fabs(value), decimals, units)) {
    return value < 0 ? -units : units;
  }
  Decimal d = ToDecimal(value);
  RoundToDecimals(d, decimals);
  if (d.digits.empty()) return 0;
  const long long places = d.point + decimals;  // digits of the count
  if (places > 18) return d.negative ? -kMost - 1 : kMost;
  long long units = 0;
  for (long long i = 0; i < places; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const char c = at < d.digits.size() ? d.digits[at] : '0';
    units = units * 10 + (c - '0');
  }
  return d.negative ? -units : units;
}

std::string NumberText(long long value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string digits(buffer, result.ptr);
  return value < 0 ? digits : " " + digits;
}

std::string NumberText(double value) {
  if (!std::isfinite(value)) {
    const std::string text = NonFiniteText(value);
    return text.front() == '-' ? text : " " + text;
  }
  Decimal d = ToDecimal(value);
  RoundToDigits(d, 16);
  if (d.digits.empty()) return " 0";
  std::string out(1, d.negative ? '-' : ' ');
  const auto size = static_cast<long long>(d.digits.size());
  // Written out in full while that takes at most 16 digits; beyond that (10^16 and more, or a
  // fraction with many zeros after the point) as digits and a power of ten, "1.5E+20".
  const bool whole = d.point >= size;
  if (d.point > 16 || (d.point <= 0 && size - d.point > 16)) {
    out += d.digits[0];
    if (size > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    const long long exponent = d.point - 1;
    out += exponent < 0 ? "E-" : "E+";
    const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
    if (power.size() < 2) out += '0';
    out += power;
  } else if (whole) {
    out += d.digits;
    out.append(static_cast<std::size_t>(d.point - size), '0');
  } else if (d.point > 0) {
    out.append(d.digits, 0, static_cast<std::size_t>(d.point));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(d.point));
  } else {
    out += '.';
    out.append(static_cast<std::size_t>(-d.point), '0');
    out += d.digits;
  }
  return out;
}

std::string PrintedPlain(double value) { return NumberText(value) + " "; }

std::string PrintedPlain(long long value) { return NumberText(value) + " "; }

double ReadNumber(std::string_view text) {
  std::size_t i = 0;
  // The next character that is not a blank, or 0 at the end of the text.
  const auto peek = [&]() -> char {
    while (i < text.size() && text[i] == ' ') ++i;
    return i < text.size() ? text[i] : '\0';
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

  bool negative = false;
  if (peek() == '+' || peek() == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // The digits and the point, blanks left out. Nothing else continues a number: a letter
  // after the digits ends it ("7E3" is 7), as a dash ends a date.
  std::string number;
  bool anyDigit = false;
  bool wholeDigits = false;  // a digit other than 0 before the point
  while (isDigit(peek())) {
    anyDigit = true;
    wholeDigits = wholeDigits || text[i] != '0';
    number += text[i++];
  }
  if (peek() == '.') {
    number += text[i++];
    while (isDigit(peek())) {
      anyDigit = true;
      number += text[i++];
    }
  }
  if (!anyDigit) return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // More digits than a real holds: too large, or a fraction too small to tell from 0.
    value = wholeDigits ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  if (value == 0.0) return 0.0;  // never a negative zero
  return negative ? -value : value;
}

int RealToInteger(double value) {
  if (!std::isfinite(value)) platform::Raise(platform::err::Overflow);
  const double below = std::floor(value);
  const double fraction = value - below;
  double nearest = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1.0;
  if (nearest < -32768.0 || nearest > 32767.0) platform::Raise(platform::err::Overflow);
  return static_cast<int>(nearest);
}

std::string FittedMask(double value, int decimals) {
  decimals = std::max(decimals, 0);
  std::string mask = "#";
  // One more digit position for each of 10, 100, ... 10^12 that the value reaches once rounded
  // to its decimals (so 9.999 shown as 10.00 gets its second position), and one for the minus
  // sign of a value that stays below zero after rounding.
  if (std::isnan(value)) {
    // not a number reaches no threshold and is not below zero
  } else if (std::isinf(value)) {
    mask.append(12, '#');
    if (value < 0) mask += '#';
  } else {
    Decimal d = ToDecimal(value);
    RoundToDecimals(d, decimals);
    if (!d.digits.empty()) {
      mask.append(static_cast<std::size_t>(std::clamp<long long>(d.point - 1, 0, 12)), '#');
      if (d.negative) mask += '#';
    }
  }
  if (decimals > 0) {
    mask += '.';
    mask.append(static_cast<std::size_t>(decimals), '#');
  }
  return mask;
}

std::string FormatFitted(double value, int decimals) {
  return FormatWithMask(FittedMask(value, decimals), {value});
}

ColumnMove MoveToColumn(int currentColumn, int column) {
  column = std::max(column, 1);
  currentColumn = std::max(currentColumn, 1);
  if (currentColumn <= column) return {false, column - currentColumn};
  return {true, column - 1};
}

}  // namespace lumen
