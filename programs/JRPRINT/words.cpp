/*
 * Rounds an amount to whole cents, splits it into thousands, remaining dollars and cents, and
 * appends the text in that order. Both dollar parts go through the same speller, and the ceiling
 * of one million keeps them within its range. Text is only ever added, so earlier content stays
 * even before "ERROR".
 */
#include "programs/JRPRINT/words.h"

#include <array>

#include "console/numbers.h"

namespace lumen::jrprint {

namespace {

constexpr std::array<const char*, 20> onesWords = {
    "Zero",    "One",     "Two",       "Three",    "Four",     "Five",    "Six",
    "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
// Entry t names the tens digit t, from 2 on.
constexpr std::array<const char*, 10> tensWords = {
    "", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

constexpr long long kMillionInCents = 100000000;

}  // namespace

void AppendWordsBelowThousand(int n, std::string& text) {
  if (n < 0 || n > 999) return;
  if (n >= 100) {
    text += onesWords[static_cast<std::size_t>(n / 100)];
    text += " Hundred ";
    n %= 100;
  }
  if (n == 0) return;
  if (n < 20) {
    text += onesWords[static_cast<std::size_t>(n)];
    return;
  }
  // The blank after the tens word stays without a ones digit: 40 gives "Forty ", 42 gives "Forty
  // Two".
  text += tensWords[static_cast<std::size_t>(n / 10)];
  text += ' ';
  n %= 10;
  if (n != 0) text += onesWords[static_cast<std::size_t>(n)];
}

std::string AmountInWords(double amount) {
  std::string text;
  AppendAmountInWords(amount, text);
  return text;
}

void AppendAmountInWords(double amount, std::string& text) {
  const long long cents = RoundedUnits(amount, 2);
  if (cents < 1 || cents >= kMillionInCents) {
    text += "ERROR";
    return;
  }
  const long long dollars = cents / 100;
  if (dollars == 0) {
    // Spelled here because AppendWordsBelowThousand adds nothing for 0.
    text += "Zero";
  } else {
    // For 1,234.05, 1 and 234 give "One Thousand Two Hundred Thirty Four".
    const auto thousands = static_cast<int>(dollars / 1000);
    if (thousands >= 1) {
      AppendWordsBelowThousand(thousands, text);
      text += " Thousand ";
    }
    AppendWordsBelowThousand(static_cast<int>(dollars % 1000), text);
  }
  text += " DOLLARS and ";
  text += NumberText(cents % 100);
  text += " CENTS";
}

}  // namespace lumen::jrprint
