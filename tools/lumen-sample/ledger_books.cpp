#include "tools/lumen-sample/ledger_books.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "console/accounts.h"
#include "console/numbers.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

// The accounts every fund of the sample keeps, in the order the set-up wrote them.
constexpr std::array<std::int16_t, 7> kFundAccounts = {
    CashAccount,        RevenuesAccount,          WarrantsPayableAccount, ExpendituresAccount,
    EncumbranceAccount, EncumbranceOffsetAccount, FundBalanceAccount};

// The fiscal period of a date's calendar month.
int FiscalPeriodOf(std::string_view date, int fiscalStartMonth) {
  const int month = static_cast<int>(ReadNumber(date.substr(0, 2)));
  if (month < 1 || month > 12) return 0;
  return (month - fiscalStartMonth + 12) % 12 + 1;
}

struct Manual {
  int fund;  // the first or the second fund of the set
  std::int16_t account;
  std::string_view side;
  double amount;  // 0: deleted after it was entered
  int day;
  std::string_view description;
};

// September's transactions: interest earned, a bank charge, and a correction deleted again.
constexpr std::array<Manual, 5> kSeptember = {{
    {0, CashAccount, DebitSide, 125.00, 4, "INTEREST EARNED"},
    {0, RevenuesAccount, CreditSide, 125.00, 4, "INTEREST EARNED"},
    {1, WarrantsPayableAccount, DebitSide, 0, 11, "CORRECTION"},
    {1, ExpendituresAccount, DebitSide, 15.00, 18, "BANK CHARGE"},
    {1, CashAccount, CreditSide, 15.00, 18, "BANK CHARGE"},
}};

}  // namespace

void WriteLedgerBooks(const std::string& booksDir, const std::string& suffix,
                      const std::string& fiscalYear, int fiscalStartMonth) {
  const fs::path dir(booksDir);
  const auto funds = ReadIfPresent<FundRecord>(dir / FundFileName(suffix));
  const auto orders = ReadIfPresent<EncumbranceRecord>(dir / EncumbranceFileName(suffix));
  if (funds.empty()) return;

  // Each fund starts the year with its cash against its fund balance. The months before
  // September are posted: the orders still open from then stand in the encumbrance pair in
  // the month they were ordered; September's wait for its transfer.
  const int september = (9 - fiscalStartMonth + 12) % 12 + 1;
  std::vector<LedgerAccountRecord> ledger;
  for (const FundRecord& f : funds) {
    for (std::int16_t account : kFundAccounts) {
      LedgerAccountRecord r = ZeroedLedgerAccount(f.fundNumber(), account);
      if (account == CashAccount || account == FundBalanceAccount) {
        r.setOpeningBalance(f.beginningCashBalance());
      }
      for (const EncumbranceRecord& o : orders) {
        if (o.status() != StatusActive || o.fund() != f.fundNumber()) continue;
        const int m = FiscalPeriodOf(o.orderDate(), fiscalStartMonth);
        if (m < 1 || m >= september) continue;
        if (account == EncumbranceAccount) r.setDebitsByMonth(m, r.debitsByMonth(m) + o.amount());
        if (account == EncumbranceOffsetAccount) {
          r.setCreditsByMonth(m, r.creditsByMonth(m) + o.amount());
        }
      }
      ledger.push_back(r);
    }
  }
  WriteFresh(dir / LedgerAccountFileName(suffix), ledger);

  // September falls in the calendar year of the fiscal year's start or the year after.
  const std::string year = CalendarYearOfPeriod(fiscalYear, september, fiscalStartMonth);
  const std::string yy = year.substr(year.size() >= 2 ? year.size() - 2 : 0);
  std::vector<ManualTransactionRecord> manual;
  for (const Manual& m : kSeptember) {
    const FundRecord& f = funds[static_cast<std::size_t>(m.fund) % funds.size()];
    ManualTransactionRecord r;
    r.setFund(f.fundNumber());
    r.setAmount(m.amount);
    r.setDate("09-" + std::string(m.day < 10 ? "0" : "") + std::to_string(m.day) + "-" + yy);
    r.setDescription(m.description);
    r.setAccount(m.account);
    r.setDebitCredit(m.side);
    manual.push_back(r);
  }
  WriteFresh(dir / ManualTransactionFileName("SEP", suffix), manual);
}

}  // namespace lumen::sample
