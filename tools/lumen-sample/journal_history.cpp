/*
 * Writes transactions of the first fiscal months from fixed tables and brings the account totals
 * into line with them. WriteJournalHistory reads the accounts and sub-accounts into memory, adds
 * each payment and receipt to its month column as the month files are built, writes the year
 * files, and writes the accounts back last. The accounts, funds and sub-accounts must therefore be
 * on disk before it runs. Running it twice on the same accounts would add the amounts twice,
 * because it adds to the columns it finds.
 */
#include "tools/lumen-sample/journal_history.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "console/accounts.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

// The order number of payments and voids that belong to no purchase order.
constexpr double NoOrder = 0;

// One item of a check; the items of a check share its number.
struct Payment {
  ExpenditureAccountCode code;
  std::string_view unit;
  std::string_view project;
  std::string_view payee;
  std::string_view purpose;
  // A day of the month that holds the payment; the month number stands in Month.
  int day;
  double amount;
  double checkNumber;  // PayrollCheckNumber for payroll, UnwrittenCheckNumber before the check run
};

// A receipt has a project but no operating unit, as revenue is keyed by account and project.
struct Receipt {
  RevenueAccountCode code;
  std::string_view project;
  std::string_view description;
  int day;
  double amount;
  double receiptNumber;
};

// A void goes to a year file, not a month file, so it carries the month of both its dates itself.
struct Void {
  ExpenditureAccountCode code;
  std::string_view unit;
  std::string_view project;
  std::string_view payee;
  double amount;
  double checkNumber;
  int voidMonth, voidDay;
  int issueMonth, issueDay;  // of the year before when the void is of a previous year's check
  // Decides the year code and also the calendar year of the issue date.
  bool previousYear;
};

// Money paid back out of revenue: it has a revenue code but, like a payment, a payee and a check
// number.
struct Refund {
  RevenueAccountCode code;
  std::string_view project;
  std::string_view payee;
  std::string_view purpose;
  double amount;
  int month, day;
  double checkNumber;
};

// Money that comes back to an expenditure account: it has an expenditure code but, like a receipt,
// a receipt number.
struct Reimbursement {
  ExpenditureAccountCode code;
  std::string_view unit;
  std::string_view project;
  std::string_view payer;
  std::string_view purpose;
  double amount;
  int month, day;
  double receiptNumber;
};

struct Address {
  std::string_view street, city, state, zip;
};

// The month is 1 to 12. It is used both for dates and, less one, as an index into the month names.
struct Month {
  int calendarMonth;
  std::vector<Payment> payments;
  std::vector<Receipt> receipts;
};

struct History {
  std::vector<Month> months;
  std::vector<Void> voids;
  std::vector<Refund> refunds;
  std::vector<Reimbursement> reimbursements;
  // The addresses of the unwritten checks, one per item, in the order of the items.
  std::vector<Address> addresses;
};

// The general fund's history stays in fund 20.
const ExpenditureAccountCode kFoodService{20, 310, 3100, 630};
// Both codes of fund 20 must also stand in the general tables of the journal books; an item on an
// unknown code is written but added to no account.
const RevenueAccountCode kLunchSales{20, 1610};

// The three items of check 5120 come to 198.75. July adds 2,790.00 of payments and 1,200.00 of
// receipts to the accounts, August 2,560.75 and 1,125.60. All checks here are written, so the
// address list stays empty.
History GeneralFundHistory() {
  return {
      .months =
          {{7,
            {{kFoodService, "", "", "PRAIRIE BUS LINES", "SUMMER SCHOOL BUSES", 14, 640.00, 5101},
             {kFoodService, "", "", "PAYROLL", "JULY SALARIES", 31, 2150.00, PayrollCheckNumber}},
            {{kLunchSales, "", "LUNCH SALES", 20, 1200.00, 301}}},
           {8,
            {{kFoodService, "", "", "CITY OFFICE SUPPLY", "BINDERS", 9, 45.00, 5120},
             {kFoodService, "", "", "CITY OFFICE SUPPLY", "TONER", 9, 120.50, 5120},
             {kFoodService, "", "", "CITY OFFICE SUPPLY", "FILE FOLDERS", 9, 33.25, 5120},
             {kFoodService, "", "", "HILLSIDE PRINTING", "MENU HANDBOOKS", 16, 212.00, 5121},
             {kFoodService, "", "", "PAYROLL", "AUGUST SALARIES", 31, 2150.00, PayrollCheckNumber}},
            {{kLunchSales, "", "LUNCH SALES", 21, 980.00, 302},
             {kLunchSales, "", "MILK SALES", 28, 145.60, 303}}}},
      .voids = {{kFoodService, "", "", "HILLSIDE PRINTING", 212.00, 5121, 8, 30, 8, 16, false},
                {kFoodService, "", "", "TRI-COUNTY BUS CO", 95.00, 8795, 7, 12, 6, 10, true}},
      .refunds = {{kLunchSales, "", "PTA LUNCH ACCOUNT", "OVERPAID LUNCHES", 42.50, 8, 12, 5118}},
      .reimbursements = {{kFoodService, "", "", "BOOSTER CLUB", "BUS TRIP SHARE", 160.00, 7, 28,
                          304}},
      .addresses = {},
  };
}

// These codes repeat the activity tables of the journal books and have to change together with
// them.
const ExpenditureAccountCode kFootball{30, 410, 3300, 610};
const ExpenditureAccountCode kFootballTravel{30, 420, 3300, 330};
const ExpenditureAccountCode kBand{40, 430, 3400, 610};
const RevenueAccountCode kAthleticFees{30, 1710};
const RevenueAccountCode kBandFees{40, 1910};

// The four September payments without a check number need exactly four addresses, in the same
// order, even where the payee repeats. The first three, all in fund 30, come to 371.50. The first
// void takes back the July payment with check 7002, so its amount, payee and issue date repeat
// that row.
History ActivityFundsHistory() {
  return {
      .months =
          {{7,
            {{kFootball, "HS", "FB", "VARSITY SPORTS CO", "PRACTICE JERSEYS", 18, 385.00, 7001},
             {kFootballTravel, "HS", "FB", "PRAIRIE BUS LINES", "CAMP TRANSPORT", 22, 210.00, 7002},
             {kFootball, "HS", "FB", "PAYROLL", "SUMMER CAMP STAFF", 31, 1500.00,
              PayrollCheckNumber}},
            {{kAthleticFees, "FB", "CAMP FEES", 25, 900.00, 401}}},
           {8,
            {{kBand, "HS", "BND", "MUSIC MART", "SHEET MUSIC", 6, 64.95, 7010},
             {kBand, "HS", "BND", "MUSIC MART", "METRONOMES", 6, 89.00, 7010},
             {kFootball, "", "", "ACME SCHOOL SUPPLY", "FIRST AID KITS", 19, 57.80, 7011},
             {kFootball, "HS", "FB", "PAYROLL", "COACHES STIPENDS", 31, 1500.00,
              PayrollCheckNumber}},
            {{kAthleticFees, "", "GATE RECEIPTS", 15, 1240.00, 402},
             {kBandFees, "BND", "CONCERT TICKETS", 29, 312.00, 403}}},
           // Paid, the checks not yet written: three items of one check to one payee and fund.
           {9,
            {{kFootball, "HS", "FB", "VARSITY SPORTS CO", "FOOTBALLS", 8, 240.00,
              UnwrittenCheckNumber},
             {kFootball, "HS", "FB", "VARSITY SPORTS CO", "KICKING TEES", 8, 36.00,
              UnwrittenCheckNumber},
             {kFootballTravel, "HS", "FB", "VARSITY SPORTS CO", "FIELD MARKING PAINT", 8, 95.50,
              UnwrittenCheckNumber},
             {kBand, "HS", "BND", "MUSIC MART", "DRUM HEADS", 12, 72.00, UnwrittenCheckNumber}},
            {}}},
      .voids = {{kFootballTravel, "HS", "FB", "PRAIRIE BUS LINES", 210.00, 7002, 8, 3, 7, 22, false},
                {kBand, "HS", "BND", "MUSIC MART", 48.00, 6950, 7, 9, 5, 20, true}},
      .refunds = {{kAthleticFees, "FB", "BOOSTER CLUB", "CAMP FEE REFUND", 75.00, 8, 2, 7005}},
      .reimbursements = {{kFootball, "HS", "FB", "VARSITY SPORTS CO", "RETURNED JERSEYS", 48.50, 8,
                          24, 404}},
      .addresses = {{"880 STADIUM RD", "PEORIA", "IL", "61602"},
                    {"880 STADIUM RD", "PEORIA", "IL", "61602"},
                    {"880 STADIUM RD", "PEORIA", "IL", "61602"},
                    {"17 ELM ST", "DECATUR", "IL", "62521"}},
  };
}

// The fiscal period of a calendar month.
int PeriodOf(int calendarMonth, int fiscalStartMonth) {
  // For a year that starts in July, July gives 1, August 2 and June 12. Adding 12 keeps the left
  // side positive, since a remainder in C++ takes the sign of its dividend.
  return (calendarMonth - fiscalStartMonth + 12) % 12 + 1;
}

// "MM-DD-YY" of a day of the fiscal year before this one (its last months, in the calendar year
// in which this one starts).
std::string LastYearDate(const std::string& fiscalYear, int month, int day) {
  // Passing January as the start month leaves no month before it, so the year is never raised:
  // with fiscalYear "1990", June 10 gives "06-10-90". With the real July start it would come out
  // as 1991.
  return DateInFiscalYear(fiscalYear, 1, month, day);
}

}  // namespace

void WriteJournalHistory(const std::string& booksDir, const std::string& suffix, JournalBooks which,
                         const std::string& fiscalYear, int fiscalStartMonth) {
  const fs::path dir(booksDir);
  const History h = which == JournalBooks::GeneralFund ? GeneralFundHistory() : ActivityFundsHistory();
  auto date = [&](int month, int day) {
    return DateInFiscalYear(fiscalYear, fiscalStartMonth, month, day);
  };

  // All three lists stay in memory through the month loop and are written back at the end.
  auto accounts = ReadIfPresent<ExpenditureAccountRecord>(dir / ExpenditureAccountFileName(suffix));
  auto revenues = ReadIfPresent<RevenueAccountRecord>(dir / RevenueAccountFileName(suffix));
  auto subs = ReadIfPresent<SubAccountRecord>(dir / SubAccountFileName(suffix));

  // What Total Month Up leaves: each month's column holds the month's amounts of the first
  // account with the item's codes; the first sub-account with its keys gains them too.
  auto addExpenditure = [&](const ExpenditureRecord& x, int period) {
    // The loop goes by reference so that the change stays in the list, and it stops at the first
    // match so that one item is never counted twice.
    for (ExpenditureAccountRecord& a : accounts) {
      if (a.accountCode() == x.accountCode()) {
        a.setExpendedByMonth(period, a.expendedByMonth(period) + x.amount());
        break;
      }
    }
    // An item that matches no sub-account counts in its account alone.
    for (SubAccountRecord& s : subs) {
      if (ExpenditureMatchOf(s) == MatchKey(x)) {
        s.setMonthTotal(period, s.monthTotal(period) + x.amount());
        break;
      }
    }
  };
  auto addReceipt = [&](const RevenueRecord& r, int period) {
    for (RevenueAccountRecord& a : revenues) {
      if (a.accountCode() == r.accountCode()) {
        a.setRevenueByMonth(period, a.revenueByMonth(period) + r.amount());
        break;
      }
    }
    // Revenue and expenditure sub-accounts share one list, so receipts look for theirs by the
    // revenue key.
    for (SubAccountRecord& s : subs) {
      if (RevenueMatchOf(s) == MatchKey(r)) {
        s.setMonthTotal(period, s.monthTotal(period) + r.amount());
        break;
      }
    }
  };

  // Counts from one across all months, not afresh in each, so that the number is the place of the
  // address in h.addresses.
  std::int16_t nextAddress = 1;
  for (const Month& m : h.months) {
    const int period = PeriodOf(m.calendarMonth, fiscalStartMonth);
    // The months are numbered from 1 and the names are indexed from 0.
    const std::string monthCode(kShortMonthNames[static_cast<std::size_t>(m.calendarMonth - 1)]);
    std::vector<ExpenditureRecord> items;
    for (const Payment& pay : m.payments) {
      ExpenditureRecord x;
      x.setAccountCode(pay.code);
      x.setPayee(pay.payee);
      x.setPurpose(pay.purpose);
      x.setExpenditureDate(date(m.calendarMonth, pay.day));
      x.setAmount(pay.amount);
      x.setCheckNumber(pay.checkNumber);
      x.setPoNumber(NoOrder);
      const bool unwritten = pay.checkNumber == UnwrittenCheckNumber;
      x.setCheckStatus(unwritten ? CheckEntered : CheckWritten);
      // A written check's address slot was freed by the check run; an unwritten one keeps its own.
      x.setAddressRecord(unwritten ? nextAddress++ : 0);
      x.setVendorInvoice("");
      x.setOperatingUnit(pay.unit);
      x.setProject(pay.project);
      x.setGlDebitAccount(ExpendituresAccount);
      x.setGlCreditAccount(WarrantsPayableAccount);
      // Must come after the code, unit, project and amount are set, because the matching reads
      // them from the record.
      addExpenditure(x, period);
      items.push_back(x);
    }
    // Written even for a month without payments, unlike the revenue file below.
    WriteFresh(dir / MonthExpenditureFileName(monthCode, suffix), items);

    std::vector<RevenueRecord> receipts;
    for (const Receipt& rc : m.receipts) {
      RevenueRecord r;
      r.setAccountCode(rc.code);
      r.setReceiptDate(date(m.calendarMonth, rc.day));
      r.setAmount(rc.amount);
      r.setReceiptNumber(rc.receiptNumber);
      r.setDescription(rc.description);
      r.setProject(rc.project);
      r.setGlDebitAccount(CashAccount);
      r.setGlCreditAccount(RevenuesAccount);
      addReceipt(r, period);
      receipts.push_back(r);
    }
    // September of the activity funds has no receipts and so gets no revenue file.
    if (!receipts.empty()) WriteFresh(dir / MonthRevenueFileName(monthCode, suffix), receipts);
  }

  std::vector<VoidedExpenditureRecord> voids;
  // Voids, refunds and reimbursements go to their own files and leave the month columns alone:
  // check 5121 is voided, yet its 212.00 stays in the August column.
  for (const Void& v : h.voids) {
    VoidedExpenditureRecord r;
    r.setAccountCode(v.code);
    r.setAmount(v.amount);
    r.setCheckNumber(v.checkNumber);
    r.setVoidDate(date(v.voidMonth, v.voidDay));
    // Only the issue date can lie in the year before; the void date is always in this fiscal year.
    r.setIssueDate(v.previousYear ? LastYearDate(fiscalYear, v.issueMonth, v.issueDay)
                                  : date(v.issueMonth, v.issueDay));
    r.setPayee(v.payee);
    r.setPoNumber(NoOrder);
    r.setYearCode(v.previousYear ? VoidPreviousYear : VoidCurrentYear);
    r.setOperatingUnit(v.unit);
    r.setProject(v.project);
    // Takes the ledger pair of the payment in its usual order, the same two accounts that the
    // payments above debit and credit.
    r.setReversedLedgerPair(ExpendituresAccount, WarrantsPayableAccount);
    voids.push_back(r);
  }
  WriteFresh(dir / VoidFileName(suffix), voids);

  std::vector<RefundRecord> refunds;
  for (const Refund& f : h.refunds) {
    RefundRecord r;
    r.setAccountCode(f.code);
    r.setProject(f.project);
    r.setPayee(f.payee);
    r.setPurpose(f.purpose);
    r.setAmount(f.amount);
    r.setRefundDate(date(f.month, f.day));
    r.setCheckNumber(f.checkNumber);
    // The debit undoes revenue, and the credit is that of any check.
    r.setGlDebitAccount(RevenuesAccount);
    r.setGlCreditAccount(WarrantsPayableAccount);
    r.setCheckStatus(CheckWritten);
    refunds.push_back(r);
  }
  WriteFresh(dir / RefundFileName(suffix), refunds);

  std::vector<ReimbursementRecord> reimbursements;
  for (const Reimbursement& m : h.reimbursements) {
    ReimbursementRecord r;
    r.setAccountCode(m.code);
    r.setOperatingUnit(m.unit);
    r.setProject(m.project);
    r.setPayer(m.payer);
    r.setPurpose(m.purpose);
    r.setAmount(m.amount);
    r.setReimbursementDate(date(m.month, m.day));
    r.setReceiptNumber(m.receiptNumber);
    // The mirror of a refund: cash comes in and the expenditure account is credited.
    r.setGlDebitAccount(CashAccount);
    r.setGlCreditAccount(ExpendituresAccount);
    reimbursements.push_back(r);
  }
  WriteFresh(dir / ReimbursementFileName(suffix), reimbursements);

  // With no unwritten checks there is no address file at all, which is the case for the general
  // fund.
  if (!h.addresses.empty()) {
    std::vector<CheckAddressRecord> addresses;
    for (const Address& a : h.addresses) {
      CheckAddressRecord r;
      r.setStreet(a.street);
      r.setCity(a.city);
      r.setState(a.state);
      r.setZip(a.zip);
      r.setStatus(StatusActive);
      addresses.push_back(r);
    }
    WriteFresh(dir / CheckAddressFileName(suffix), addresses);
  }

  // Comes last because only now have all months been added; each file is replaced as a whole.
  WriteFresh(dir / ExpenditureAccountFileName(suffix), accounts);
  WriteFresh(dir / RevenueAccountFileName(suffix), revenues);
  WriteFresh(dir / SubAccountFileName(suffix), subs);
}

}  // namespace lumen::sample
