// The amount of a check in words: the word table the checks print, the blanks included, and
// the amounts at its edges.
#include "programs/JRPRINT/words.h"

#include <gtest/gtest.h>

#include <string>

namespace lumen::jrprint {
namespace {

struct WordsCase {
  double amount;
  std::string words;
};

TEST(AmountInWords, WritesTheDollarsInWordsAndTheCentsInDigits) {
  const WordsCase cases[] = {
      {0.00, "ERROR"},
      {0.50, "Zero DOLLARS and  50 CENTS"},
      {1.00, "One DOLLARS and  0 CENTS"},
      {15.07, "Fifteen DOLLARS and  7 CENTS"},
      {21.00, "Twenty One DOLLARS and  0 CENTS"},
      {40.10, "Forty  DOLLARS and  10 CENTS"},
      {100.00, "One Hundred  DOLLARS and  0 CENTS"},
      {305.25, "Three Hundred Five DOLLARS and  25 CENTS"},
      {1000.00, "One Thousand  DOLLARS and  0 CENTS"},
      {12345.67, "Twelve Thousand Three Hundred Forty Five DOLLARS and  67 CENTS"},
      {200000.00, "Two Hundred  Thousand  DOLLARS and  0 CENTS"},
      {999999.99,
       "Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine DOLLARS and  99 CENTS"},
      {1250.00, "One Thousand Two Hundred Fifty  DOLLARS and  0 CENTS"},
      {-5.00, "ERROR"},
  };
  for (const WordsCase& c : cases) {
    EXPECT_EQ(AmountInWords(c.amount), c.words) << "amount " << c.amount;
  }
}

TEST(AmountInWords, TakesTheTotalRoundedToCentsAsItsFigureShowsIt) {
  // A sum of items held a hair below one dollar in binary is still one dollar.
  EXPECT_EQ(AmountInWords(0.70 + 0.10 + 0.20), "One DOLLARS and  0 CENTS");
  // An amount stored unrounded goes to the nearest cent, never to 100 cents.
  EXPECT_EQ(AmountInWords(12.996), "Thirteen DOLLARS and  0 CENTS");
  EXPECT_EQ(AmountInWords(2.675), "Two DOLLARS and  68 CENTS");
  EXPECT_EQ(AmountInWords(0.004), "ERROR");
}

TEST(AmountInWords, StopsAtOneMillionWhereTheWordsRunOut) {
  EXPECT_EQ(AmountInWords(999999.994),
            "Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine DOLLARS and  99 CENTS");
  EXPECT_EQ(AmountInWords(999999.995), "ERROR");
  EXPECT_EQ(AmountInWords(1000000.00), "ERROR");
  EXPECT_EQ(AmountInWords(25000000.00), "ERROR");
}

}  // namespace
}  // namespace lumen::jrprint
