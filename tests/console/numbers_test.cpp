/*
 * Checks how numbers become printed text and how typed text becomes a number again. Masks round a
 * value by its decimal digits, halves away from zero, and a quick way that counts in units of the
 * last place has to match FormatWithMaskByDigits, the long way, character for character.
 * RoundedUnits follows the same rounding, while RealToInteger takes halves to the even number and
 * raises an error outside sixteen bits. NumberText writes the form with a sign position, and
 * ReadNumber reads as far as a text makes sense. The tests share no state and can run in any
 * order.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace lumen {
namespace {

// The expected text is compared whole, so its padding blanks count. The values are a list because
// a mask may hold several fields.
struct MaskCase {
  const char* mask;
  std::vector<double> values;
  std::string expected;
};

// The account-code mask of the journal entry: four fields with literal blanks between them.
constexpr const char* kAccountMask = "  ###      ###       ####      ###  ";

// A value too wide is never cut: it prints in full behind a percent sign. "###,###.##" has ten
// places, so 1234567.89, which needs twelve, gets the sign. Width is judged after rounding: in
// "###" 99.6 becomes 100 and fits, 999.5 becomes 1000 and does not. Of the two dollar signs one
// prints next to the number and the other can hold a digit, so 100000 still fits "$$##,###.##".
// Stars fill the places that would be blank.
TEST(FormatWithMask, PrintsValuesThroughTheMasksOfTheBooks) {
  const MaskCase cases[] = {
      {"###,###.##", {1234.5}, "  1,234.50"},
      {"###,###.##", {123456.78}, "123,456.78"},
      {"###,###.##", {1234567.89}, "%1,234,567.89"},
      {"###,###.##", {-1234.5}, " -1,234.50"},
      {"**$######.##", {1234.5}, "****$1234.50"},
      {"$$##,###.##", {1234.5}, "  $1,234.50"},
      {"$$##,###.##", {99999.99}, " $99,999.99"},
      {"$$##,###.##", {100000}, "$100,000.00"},
      {"$$##,###.##", {1000000}, "%$1,000,000.00"},
      {"$$###,###.##", {0}, "       $0.00"},
      {"**$######.##", {0.5}, "*******$0.50"},
      {"######", {-12}, "   -12"},
      {"######", {20000001}, "%20000001"},
      {"  ###  ", {25}, "   25  "},
      {"###.##", {0.5}, "  0.50"},
      {"###", {0}, "  0"},
      {"###", {100}, "100"},
      {"###", {99.6}, "100"},
      {"###", {999.5}, "%1000"},
      {"###", {-2.5}, " -3"},
      {"############,.##", {1234567.891}, "    1,234,567.89"},
      {"########.## ", {12.5}, "      12.50 "},
      {"  #####,###.##   ", {1000000}, "  1,000,000.00   "},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatWithMask(c.mask, c.values), c.expected)
        << "mask \"" << c.mask << "\" value " << c.values.front();
  }
}

TEST(FormatWithMask, FillsSeveralFieldsInTurn) {
  EXPECT_EQ(FormatWithMask(kAccountMask, {5, 100, 1000, 100}),
            std::string("    5") + "      100" + "       1000" + "      100" + "  ");
  // Fewer values: the text before the first field without a value is printed, nothing after.
  EXPECT_EQ(FormatWithMask(kAccountMask, {5, 100}), std::string("    5") + "      100" + "       ");
  EXPECT_EQ(FormatWithMask(kAccountMask, std::vector<double>{}), "  ");
  // More values than fields: the mask again from its start, its leading text included.
  EXPECT_EQ(FormatWithMask("  ##", {1, 2, 3}), "   1   2   3");
  // The text behind a field is printed with its value, so the last value too is followed by its
  // blank.
  EXPECT_EQ(FormatWithMask("### ", {1, 22, 333}), "  1  22 333 ");
}

// Amounts round as they were typed or stored, not as their binary expansion: 2.675 and 1.005
// are held a hair below the half in binary and still round up.
TEST(FormatWithMask, RoundsTheWrittenValueHalfAwayFromZero) {
  // A value that rounds to zero loses its minus: -0.001 prints as 0.00. Rounding may also add a
  // digit, as when 9.999 becomes 10.00 and fills the whole field.
  const MaskCase cases[] = {
      {"#.##", {2.675}, "2.68"},
      {"#.##", {1.005}, "1.01"},
      {"####,###.##", {-1.005}, "      -1.01"},
      {"####,###.##", {0.125}, "       0.13"},
      {"###.##", {-0.001}, "  0.00"},
      {"######", {-0.4}, "     0"},
      {"##.##", {9.999}, "10.00"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatWithMask(c.mask, c.values), c.expected)
        << "mask \"" << c.mask << "\" value " << c.values.front();
  }
}

TEST(FormatWithMask, DamagedValuesPrintBoundedBehindThePercentSign) {
  const std::string huge = FormatWithMask("###", {1e300});
  // The digits come from the short decimal form, a 1 and 300 zeros, and not from the long binary
  // expansion of the real.
  EXPECT_EQ(huge, "%1" + std::string(300, '0'));
  const std::string grouped = FormatWithMask("###,###.##", {-1e300});
  // 1 and 300 zeros are 301 digits, one more than a hundred groups of three, so the first comma
  // follows a single digit.
  EXPECT_EQ(grouped.substr(0, 4), "%-1,");
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
    const std::string text = FormatWithMask("###,###.##", {bad});
    // An ASSERT, since front() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '%');
    // What is printed for these values is left open; only the percent sign and a bounded length
    // are promised, so that one bad value can't flood a report line.
    EXPECT_LT(text.size(), 12U);
  }
}

// Amounts and counts print the quick way, from the value counted in cents or units; the texts
// must be exactly those worked out on the value's decimal digits: at the halves, just either
// side of them, below zero, at zero, too wide for the field, and at the largest amounts.
TEST(FormatWithMask, AmountsAndCountsPrintAsTheirDecimalDigitsSay) {
  // The nearest reals on either side of 2.675. Written in decimals the lower one is less than the
  // half and must give 2.67, while 2.675 itself gives 2.68, though in binary both lie below the
  // half.
  const double belowHalf = std::nextafter(2.675, 0.0);  // 2.6749999999999994
  const double aboveHalf = std::nextafter(2.675, 3.0);  // 2.6750000000000003
  // Some rows catch particular shortcuts. Adding a half and cutting off fails for
  // 0.49999999999999994, where the sum becomes 1 in a real. The sum 0.70 + 0.10 + 0.20 falls just
  // short of 1 and must still print as 1.00. In "#.##" the minus of -0.5 takes the only place
  // before the point, so the zero is dropped: "-.50".
  const MaskCase cases[] = {
      {"####,###.##", {2.675}, "       2.68"},
      {"####,###.##", {-2.675}, "      -2.68"},
      {"####,###.##", {belowHalf}, "       2.67"},
      {"####,###.##", {aboveHalf}, "       2.68"},
      {"####,###.##", {2.665}, "       2.67"},
      {"####,###.##", {0.285}, "       0.29"},
      {"####,###.##", {10.005}, "      10.01"},
      {"####,###.##", {1234567.125}, "%1,234,567.13"},
      {"####,###.##", {0.005}, "       0.01"},
      {"####,###.##", {std::nextafter(0.005, 0.0)}, "       0.00"},
      {"####,###.##", {-0.005}, "      -0.01"},
      {"####,###.##", {-0.004}, "       0.00"},
      {"####,###.##", {-0.0}, "       0.00"},
      {"####,###.##", {0}, "       0.00"},
      {"####,###.##", {1e-300}, "       0.00"},
      {"####,###.##", {0.70 + 0.10 + 0.20}, "       1.00"},
      {"####,###.##", {999.995}, "   1,000.00"},
      {"####,###.##", {999999.99}, " 999,999.99"},
      {"####,###.##", {999999.995}, "%1,000,000.00"},
      {"####,###.##", {-999999.99}, "-999,999.99"},
      {"####,###.##", {-9999999.99}, "%-9,999,999.99"},
      {"  #####,###.##", {9999999.99}, "  9,999,999.99"},
      {"  #####,###.##", {99999999.99}, "  %99,999,999.99"},
      {"  #####,###.##", {99999999.995}, "  %100,000,000.00"},
      {"  #####,###.##   ", {-1234.565}, "     -1,234.57   "},
      {"###,###,###,###.##", {999999999999.99}, "999,999,999,999.99"},
      {"###,###,###,###.##", {123456789012.345}, "123,456,789,012.35"},
      {"###,###,###,###.##", {1e12}, "%1,000,000,000,000.00"},
      {"####.##", {-0.5}, "  -0.50"},
      {"#.##", {-0.5}, "-.50"},
      {"$$##.##", {-5}, " $-5.00"},
      {"**$###.##", {0.125}, "****$0.13"},
      {".##", {0.5}, ".50"},
      {"######", {123456}, "123456"},
      {"######", {1234567}, "%1234567"},
      {"######", {0.5}, "     1"},
      {"######", {-0.5}, "    -1"},
      {"######", {2.5}, "     3"},
      {"######", {0.49999999999999994}, "     0"},
      {"###", {99.5}, "100"},
      {"###", {-99.5}, "%-100"},
      {"##.#", {0.25}, " 0.3"},
      {"##.#", {0.35}, " 0.4"},
  };
  for (const MaskCase& c : cases) {
    const double v = c.values.front();
    // Three routes to one text: the mask given as a string, the long way on the digits, and a
    // NumberMask built beforehand. A change to any of them must keep all three equal.
    EXPECT_EQ(FormatWithMask(c.mask, c.values), c.expected) << "mask \"" << c.mask << "\" value " << v;
    EXPECT_EQ(FormatWithMaskByDigits(c.mask, v), c.expected) << "mask \"" << c.mask << "\" value " << v;
    EXPECT_EQ(NumberMask(c.mask)(v), c.expected) << "mask \"" << c.mask << "\" value " << v;
  }
}

// Every thousandth from -30 to 30 (each half of a cent among them) and the reals just either
// side of each half, through the masks of the reports: the quick way and the long way agree.
TEST(FormatWithMask, TheQuickWayAgreesWithTheDigitsAcrossTheHalves) {
  // Two, no and one decimal place. Each mask is built once and used for every value, as a
  // NumberMask keeps nothing from one call to the next that could alter the text.
  const NumberMask amount("####,###.##");
  const NumberMask count("######");
  const NumberMask tenths("###.#");
  int checked = 0;
  // Counts in whole numbers and divides, so each value is the real nearest to its thousandth;
  // adding 0.001 again and again would drift off the halves.
  for (long long n = -30000; n <= 30000; ++n) {
    const double exact = static_cast<double>(n) / 1000.0;
    for (double v : {exact, std::nextafter(exact, -1e9), std::nextafter(exact, 1e9)}) {
      for (const NumberMask* m : {&amount, &count, &tenths}) {
        const std::string quick = (*m)(v);
        // A plain comparison that stops at the first difference; with an EXPECT, one mistake could
        // report hundreds of thousands of lines.
        if (quick != FormatWithMaskByDigits(m->text(), v)) {
          ADD_FAILURE() << "mask \"" << m->text() << "\" value " << v << " gives \"" << quick
                        << "\", its digits \"" << FormatWithMaskByDigits(m->text(), v) << '"';
          return;
        }
        ++checked;
      }
    }
  }
  // Large amounts up to the limit of the quick way and beyond it, spread over every magnitude.
  unsigned long long state = 12345;
  for (int i = 0; i < 50000; ++i) {
    // A fixed start and unsigned arithmetic that wraps at 64 bits give the same values on every
    // run, so a failure can be repeated.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double magnitude = std::ldexp(1.0, static_cast<int>(state >> 58) - 20);  // 2^-20 to 2^43
    // The upper 53 bits fit a real exactly; divided by 2^53 they make a fraction from 0 up to but
    // not including 1, which is then scaled by the magnitude.
    const double v = magnitude * static_cast<double>(state >> 11) / 9007199254740992.0;
    // The lowest bit was shifted out of the fraction, so the sign doesn't depend on the size.
    // Multiplier and increment are both odd, so this bit flips each time and the signs alternate.
    const double value = (state & 1) ? -v : v;
    const std::string quick = amount(value);
    if (quick != FormatWithMaskByDigits(amount.text(), value)) {
      ADD_FAILURE() << "value " << value << " gives \"" << quick << '"';
      return;
    }
  }
  // Three masks, three neighbors and the 60001 steps from -30000 to 30000 with both ends. It shows
  // that no combination was skipped; the large amounts are not counted.
  EXPECT_EQ(checked, 3 * 3 * 60001);
}

// The first character is a blank or a minus, so numbers of either sign line up. Reals below 1 have
// no zero before the point, and negative zero is written as plain zero.
TEST(NumberText, WritesTheSignPositionThenTheDigits) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(NumberText(1000), " 1000");
  // The lowest sixteen-bit number: its positive counterpart does not fit a short, so the digits
  // can't be had by negating it in that type.
  EXPECT_EQ(NumberText(static_cast<short>(-32768)), "-32768");

  const struct {
    double value;
    const char* expected;
  } reals[] = {
      {0.5, " .5"},
      {1991.0, " 1991"},
      {12.5, " 12.5"},
      {-0.25, "-.25"},
      {10.0, " 10"},
      {0.0, " 0"},
      {-0.0, " 0"},
      // Cut to 16 significant digits: 17-digit forms lose their last digit, rounding it in.
      {0.30000000000000004, " .3"},
      {3.4499999999999997, " 3.45"},
      {14.285714285714286, " 14.28571428571429"},
      {1234567890123456.0, " 1234567890123456"},
  };
  for (const auto& r : reals) EXPECT_EQ(NumberText(r.value), r.expected) << r.value;
}

TEST(NumberText, HugeTinyAndDamagedRealsStayShort) {
  // Beyond 16 digits a real is written with a power of ten, which no typed or stored value of
  // the books reaches; the number read back from such a text stops at the letter.
  for (double value : {1e16, -2.5e20, 1e300, 1e-17, 1.5e-300}) {
    const std::string text = NumberText(value);
    EXPECT_LE(text.size(), 24U) << text;
    EXPECT_EQ(text.front(), value < 0 ? '-' : ' ') << text;
    EXPECT_NE(text.find('E'), std::string::npos) << text;
  }
  // The text holds a power of ten after an E, and reading stops there, so only the -2.5 comes
  // back.
  EXPECT_EQ(ReadNumber(NumberText(-2.5e20)), -2.5);
  // Sixteen digits are still written out in full, so this value survives the way there and back.
  EXPECT_EQ(ReadNumber(NumberText(1234567890123456.0)), 1234567890123456.0);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_LE(NumberText(bad).size(), 5U);
  }
}

// The blank at the end keeps two numbers printed one after the other apart, even when the second
// begins with a minus.
TEST(PrintedPlain, IsTheSignFormAndOneBlank) {
  EXPECT_EQ(PrintedPlain(5), " 5 ");
  EXPECT_EQ(PrintedPlain(-5), "-5 ");
  EXPECT_EQ(PrintedPlain(12.5), " 12.5 ");
}

// Blanks are skipped wherever they stand, so " 1 2" is 12 and "3 1/2" is 31, ended by the slash. A
// sign counts only in front of the number, and only once: "1-2" is 1 and "--5" is 0. A second
// point ends the number as well, and a text without any digit gives 0.
TEST(ReadNumber, ReadsUpToTheFirstCharacterThatCannotContinue) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {" 1 2", 12},   {".5", 0.5},      {"0.50", 0.5}, {"12-31-90", 12}, {"1-2", 1},
      {"1.2.3", 1.2}, {"", 0},          {"-", 0},      {"ABC", 0},       {" - 4", -4},
      {"+7", 7},      {"-3.5", -3.5},   {"1990", 1990}, {"5.", 5},       {".", 0},
      {"--5", 0},     {"12E", 12},      {"3 1/2", 31},
      // No power-of-ten forms: the letter ends the number.
      {"7e3", 7},     {"7E3", 7},       {"1d1", 1},     {"1D1", 1},       {".1e3", 0.1},
      {"1.5E+20", 1.5}, {"-2e-3", -2},  {"1E999999999999", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
  // Looks at the sign bit, because -0.0 == 0.0 holds and a plain comparison would not notice a
  // negative zero.
  EXPECT_FALSE(std::signbit(ReadNumber("-0")));
  // More digits than a real holds.
  EXPECT_TRUE(std::isinf(ReadNumber(std::string(400, '9'))));
  // A 1 in the 401st decimal place is too small for a real and becomes 0 without an error.
  EXPECT_EQ(ReadNumber("." + std::string(400, '0') + "1"), 0.0);
}

// Gives an amount as a whole number of its last place, so 2.675 with two decimals is 268 cents.
// Amounts that print alike give equal counts, even when the reals differ in their last bits, as
// the sum just short of 1 shows with its 100.
TEST(RoundedUnits, CountsTheLastPlaceAsAMaskRoundsIt) {
  EXPECT_EQ(RoundedUnits(0.70 + 0.10 + 0.20, 2), 100);
  EXPECT_EQ(RoundedUnits(2.675, 2), 268);
  EXPECT_EQ(RoundedUnits(1.005, 2), 101);
  EXPECT_EQ(RoundedUnits(-2.5, 0), -3);
  EXPECT_EQ(RoundedUnits(0.004, 2), 0);
  EXPECT_EQ(RoundedUnits(999999.995, 2), 100000000);
  EXPECT_EQ(RoundedUnits(std::nextafter(2.675, 0.0), 2), 267);
  EXPECT_EQ(RoundedUnits(-2.675, 2), -268);
  EXPECT_EQ(RoundedUnits(-0.004, 2), 0);
  EXPECT_EQ(RoundedUnits(123456789012.345, 2), 12345678901235);
  // The half is held exactly at this size, so it must round up and not be lost.
  EXPECT_EQ(RoundedUnits(1e13 + 0.5, 0), 10000000000001);
  // Values that can't be counted raise no error: not-a-number gives 0, and one too large gives the
  // highest long long.
  EXPECT_EQ(RoundedUnits(std::nan(""), 2), 0);
  EXPECT_EQ(RoundedUnits(1e300, 2), std::numeric_limits<long long>::max());
}

// The range is judged after rounding. -32768.5 goes to the even -32768 and is accepted, while
// 32767.5 goes to 32768 and is refused.
TEST(RealToInteger, RoundsHalvesToEvenWithinSixteenBits) {
  EXPECT_EQ(RealToInteger(2.5), 2);
  EXPECT_EQ(RealToInteger(3.5), 4);
  EXPECT_EQ(RealToInteger(-2.5), -2);
  EXPECT_EQ(RealToInteger(-3.5), -4);
  EXPECT_EQ(RealToInteger(2.4), 2);
  EXPECT_EQ(RealToInteger(-2.6), -3);
  EXPECT_EQ(RealToInteger(32767.4), 32767);
  EXPECT_EQ(RealToInteger(-32768.5), -32768);
  for (double tooLarge : {32767.5, 32768.0, -32768.6, -40000.0, 1e300,
                          std::numeric_limits<double>::quiet_NaN(), HUGE_VAL}) {
    try {
      RealToInteger(tooLarge);
      // Reached only when no error was raised; the handler below then makes sure that the error
      // was the overflow, number 6.
      ADD_FAILURE() << "no error for " << tooLarge;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), 6) << tooLarge;
    }
  }
}

TEST(FittedNumber, TakesJustTheDigitPositionsOfTheRoundedValue) {
  const struct {
    double value;
    int decimals;
    const char* mask;
    const char* text;
  } cases[] = {
      {0, 0, "#", "0"},
      {1234.5, 2, "####.##", "1234.50"},
      {-7, 0, "##", "-7"},
      {9.999, 2, "##.##", "10.00"},
      {-0.001, 2, "#.##", "0.00"},
      {-0.5, 2, "##.##", "-0.50"},
      {999999999999.5, 0, "#############", "1000000000000"},
      {1e13, 0, "#############", "%10000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittedMask(c.value, c.decimals), c.mask) << c.value;
    EXPECT_EQ(FormatFitted(c.value, c.decimals), c.text) << c.value;
  }
}

// The first argument is the present column, the second the one wanted. From 1 to 10 takes 10 - 1 =
// 9 blanks, and being there already takes none. From 11 the column can't be reached on this line,
// so a new line starts and the 9 blanks count from its column 1.
TEST(MoveToColumn, StaysOnTheLineUntilItIsPastTheColumn) {
  const ColumnMove before = MoveToColumn(1, 10);
  EXPECT_FALSE(before.newLine);
  EXPECT_EQ(before.blanks, 9);
  const ColumnMove at = MoveToColumn(10, 10);
  EXPECT_FALSE(at.newLine);
  EXPECT_EQ(at.blanks, 0);
  const ColumnMove past = MoveToColumn(11, 10);
  EXPECT_TRUE(past.newLine);
  EXPECT_EQ(past.blanks, 9);
}

}  // namespace
}  // namespace lumen
