/*
 * Derives the funds from the fund numbers found in the account files, then writes sub-accounts for
 * some of those accounts and a fixed list of last year's checks spread over the funds. The
 * expenditure and revenue account files have to be in the folder first; without them the funds
 * fall back to three numbers and no sub-accounts are made. The sorted list of numbers drives both
 * the fund records and the checks.
 */
#include "tools/lumen-sample/fund_books.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 8> kFundNames = {
    "GENERAL FUND",     "SPECIAL REVENUE", "DEBT SERVICE",     "CAPITAL PROJECTS",
    "FOOD SERVICE",     "ATHLETICS",       "STUDENT ACTIVITY", "TRUST AND AGENCY"};

// Keeps the list free of repeats by a linear search, which is enough for a handful of funds.
void AddFund(std::vector<std::int16_t>& funds, std::int16_t number) {
  if (std::find(funds.begin(), funds.end(), number) == funds.end()) funds.push_back(number);
}

}  // namespace

void WriteFundBooks(const std::string& booksDir, const std::string& suffix,
                    const std::string& fiscalYear) {
  const fs::path dir(booksDir);
  const auto expenditureAccounts =
      ReadIfPresent<ExpenditureAccountRecord>(dir / ExpenditureAccountFileName(suffix));
  const auto revenueAccounts =
      ReadIfPresent<RevenueAccountRecord>(dir / RevenueAccountFileName(suffix));

  std::vector<std::int16_t> numbers;
  for (const auto& a : expenditureAccounts) AddFund(numbers, a.fund());
  for (const auto& a : revenueAccounts) AddFund(numbers, a.fund());
  // The list must not stay empty, because the checks below take a remainder by its size.
  if (numbers.empty()) numbers = {1, 2, 3};
  std::sort(numbers.begin(), numbers.end());

  std::vector<FundRecord> funds;
  // Names and balances go by the place in the sorted list, not by the fund number. With funds 10
  // and 20, fund 10 becomes GENERAL FUND with 50,000.00 and fund 20 SPECIAL REVENUE with
  // 25,000.00.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    FundRecord f;
    f.setFundName(i < kFundNames.size() ? kFundNames[i] : "FUND " + std::to_string(numbers[i]));
    f.setBeginningCashBalance(25000.0 * static_cast<double>(numbers.size() - i));
    f.setStatus(StatusActive);
    // The third, sixth and every further third fund is a cash fund; with fewer than three funds
    // all are budget funds.
    f.setFundType(i % 3 == 2 ? FundCash : FundBudget);
    f.setFundNumber(numbers[i]);
    funds.push_back(f);
  }
  WriteFresh(dir / FundFileName(suffix), funds);

  // A sub-account under every other expenditure account and the first revenue accounts,
  // with no operating unit or project, so that the entries made on those accounts reach them.
  std::vector<SubAccountRecord> subs;
  for (std::size_t i = 0; i < expenditureAccounts.size(); i += 2) {
    SubAccountRecord s;
    s.setExpenditureKey(expenditureAccounts[i].accountCode());
    subs.push_back(s);
  }
  for (std::size_t i = 0; i < revenueAccounts.size() && i < 3; ++i) {
    SubAccountRecord s;
    s.setRevenueKey(revenueAccounts[i].accountCode());
    subs.push_back(s);
  }
  WriteFresh(dir / SubAccountFileName(suffix), subs);

  // Checks of the year before, most still outstanding.
  // The year before ended in May and June of the calendar year in which this one starts.
  const std::string lastYear = fiscalYear.substr(fiscalYear.size() >= 2 ? fiscalYear.size() - 2 : 0);
  struct Check {
    const char* date;
    double amount;
    const char* payee;
    double number;
    std::string_view status;
  };
  const std::array<Check, 5> checks = {{
      {"05-14-", 125.40, "CITY WATER DEPT", 8812, CheckWritten},
      {"06-02-", 1890.00, "TRI-COUNTY BUS CO", 8840, CheckWritten},
      {"06-18-", 42.15, "OFFICE DEPOT PLUS", 8853, CheckReturned},
      {"06-25-", 310.00, "HILLSIDE PRINTING", 8861, CheckWritten},
      {"06-29-", 75.00, "STATE ATHLETIC ASSN", 8866, CheckWritten},
  }};
  std::vector<PriorYearCheckRecord> prior;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    PriorYearCheckRecord c;
    c.setIssueDate(std::string(checks[i].date) + lastYear);
    c.setAmount(checks[i].amount);
    c.setPayee(checks[i].payee);
    c.setCheckNumber(checks[i].number);
    c.setCheckStatus(checks[i].status);
    // The checks go round the funds: with two funds the first, third and fifth check fall to the
    // first fund.
    c.setFund(numbers[i % numbers.size()]);
    prior.push_back(c);
  }
  WriteFresh(dir / PriorYearCheckFileName(suffix), prior);
}

}  // namespace lumen::sample
