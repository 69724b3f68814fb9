// The new year's deduction lines: which lines are made, their keys, and their order against
// the entry-by-entry exchange of neighbours the payroll programs outside expect.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "programs/WGHOLDS/deduction_lines.h"

namespace lumen::wgholds {
namespace {

TEST(DeductionKeys, NumbersKeepTheirLastCharacters) {
  struct Row {
    std::int16_t employee, slot, code;
    std::string key;
  };
  for (const Row& r : std::vector<Row>{
           {12, 3, 7, " 12 3 7"},
           {5, 10, 40, "  51040"},
           {999, 1, 99, "999 199"},
           {1234, 2, 140, "234 240"},  // keeps only the last digits
           {234, 2, 40, "234 240"},
           {1005, 1, 1, "005 1 1"},
           {0, 0, 0, "  0 0 0"},
           {-5, 1, -3, " -5 1-3"},
       }) {
    EXPECT_EQ(DeductionKey(r.employee, r.slot, r.code), r.key)
        << r.employee << " " << r.slot << " " << r.code;
  }
  // Employee 5's key sorts first: its second character, a blank, comes before the digit 1.
  EXPECT_LT(DeductionKey(5, 10, 40), DeductionKey(12, 3, 7));
}

// The order as the payroll programs outside made it: an entry moves down past every entry whose
// key is greater than or equal to its own, exchanging neighbours.
std::vector<std::size_t> ExchangeNeighbours(std::vector<std::string> key) {
  const std::size_t n = key.size();
  std::vector<std::size_t> index(n);
  for (std::size_t r = 0; r < n; ++r) index[r] = r;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (key[i] < key[i + 1]) continue;
    for (std::size_t j = i + 1; j-- > 0;) {
      if (key[j] < key[j + 1]) break;
      std::swap(key[j], key[j + 1]);
      std::swap(index[j], index[j + 1]);
    }
  }
  return index;
}

TEST(DeductionOrder, EqualKeysComeOutReversed) {
  const std::vector<std::string> keys = {" 12 3 7", "  51040", " 12 3 7", "  1 1 1", " 12 3 7"};
  const std::vector<std::size_t> expected = {3, 1, 4, 2, 0};
  EXPECT_EQ(SortedOrder(keys), expected);
  EXPECT_EQ(ExchangeNeighbours(keys), expected);
  EXPECT_TRUE(SortedOrder({}).empty());
  EXPECT_EQ(SortedOrder({"  1 1 1"}), std::vector<std::size_t>{0});
}

TEST(DeductionOrder, MatchesTheExchangeOfNeighboursOnLargeFiles) {
  std::mt19937_64 dice(17);
  auto below = [&](int n) { return static_cast<int>(dice() % static_cast<std::uint64_t>(n)); };
  // Few distinct employees and codes, so many keys are equal; numbers past 999 and codes past
  // 99 fold onto others.
  for (int round = 0; round < 3; ++round) {
    std::vector<std::string> keys;
    const int n = 5001 + below(1500);
    for (int r = 0; r < n; ++r) {
      const auto employee = static_cast<std::int16_t>(below(4) == 0 ? 1000 + below(300) : below(300));
      const auto slot = static_cast<std::int16_t>(1 + below(10));
      const auto code = static_cast<std::int16_t>(below(5) == 0 ? 100 + below(20) : below(20));
      keys.push_back(DeductionKey(employee, slot, code));
    }
    SCOPED_TRACE(n);
    EXPECT_EQ(SortedOrder(keys), ExchangeNeighbours(keys));
  }
}

TEST(DeductionOrder, KeysOfOtherCharactersMatchTheExchangeOfNeighboursToo) {
  std::mt19937_64 dice(23);
  std::vector<std::string> keys;
  for (int r = 0; r < 600; ++r) {
    std::string key(kKeyLength, ' ');
    for (char& c : key) c = "AB 1z-\x7f"[dice() % 7];
    keys.push_back(key);
  }
  EXPECT_EQ(SortedOrder(keys), ExchangeNeighbours(keys));
}

TEST(DeductionLines, EveryLinkedDeductionOfEveryEmployeeOnce) {
  // Employee 1 (deleted) has a pay account in slot 2 with deductions in slots 1 and 3; employee
  // 2 none; employee 3 the same pay account from slots 7 and 10, whose slot 3 holds code 7
  // twice over (slots 3 and 4).
  std::vector<EmployeeDeductionRecord> deductions(4);
  const std::int16_t codes[] = {12, 40, 7, 7};
  for (int i = 0; i < 4; ++i) deductions[static_cast<std::size_t>(i)].setDeductionCode(codes[i]);
  std::vector<PayAccountRecord> accounts(2);
  accounts[0].setDeductionLink(1, 1);
  accounts[0].setDeductionLink(3, 2);
  accounts[1].setDeductionLink(3, 3);
  accounts[1].setDeductionLink(4, 4);
  std::vector<EmployeeRecord> employees(3);
  employees[0].setEmployeeStatus("D");
  employees[0].setPayAccountLink(2, 1);
  employees[2].setPayAccountLink(7, 2);
  employees[2].setPayAccountLink(10, 2);

  struct Line {
    std::int16_t employee, code, slot;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> made;
  for (const YtdDeductionRecord& y : MakeDeductionLines(employees, accounts, deductions)) {
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(y.amountA(i), 0.0);
      EXPECT_EQ(y.amountB(i), 0.0);
    }
    made.push_back({y.employeeNumber(), y.deductionCode(), y.payAccountSlot()});
  }
  const std::vector<Line> expected = {{1, 12, 2}, {1, 40, 2}, {3, 7, 7},
                                      {3, 7, 7},  {3, 7, 10}, {3, 7, 10}};
  EXPECT_EQ(made, expected);
}

}  // namespace
}  // namespace lumen::wgholds
