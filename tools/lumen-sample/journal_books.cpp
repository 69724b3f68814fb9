/*
 * Turns fixed tables into the master files of one set of books: budgets, revenue estimates, ledger
 * account names, purchase orders and, if the folder has none, vendors. WriteJournalBooks picks the
 * general or the activity tables by its which argument and copies each row into a record, so a
 * change to the sample data is a change to a table. Order dates are stored in the tables as month
 * and day and get their year from DateInFiscalYear. These files come first: the fund, history and
 * descriptor writers read the accounts back from them.
 */
#include "tools/lumen-sample/journal_books.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "records/accounts.h"
#include "records/journal.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

// A code lists fund, program, function and object in that order: {10, 110, 1100, 610} is object
// 610 in fund 10.
struct Budget {
  ExpenditureAccountCode code;
  double budget;
};

struct Estimate {
  RevenueAccountCode code;
  double estimate;
};

// The code of an order has to be one of the budget table of the same set of books, or the order
// would stand against an account that does not exist. The text fields are views of string
// literals, which live as long as the program.
struct Order {
  ExpenditureAccountCode code;
  std::string_view unit;
  std::string_view project;
  std::string_view payee;
  std::string_view purpose;
  double amount;
  double poNumber;  // ClosedPoNumber for an order paid before
  int month;        // calendar month of the order date
  int day;
};

const std::vector<Budget> kGeneralBudget = {
    {{10, 110, 1100, 610}, 12000.00}, {{10, 110, 1100, 640}, 8500.00},
    {{10, 120, 2410, 610}, 3000.00},  {{10, 130, 2620, 430}, 15000.00},
    {{10, 140, 2700, 510}, 20000.00}, {{20, 310, 3100, 630}, 40000.00},
};
// The second account has no order here; the journal history makes payments on it.
const std::vector<Budget> kActivityBudget = {
    {{30, 410, 3300, 610}, 6000.00},
    {{30, 420, 3300, 330}, 2500.00},
    {{40, 430, 3400, 610}, 1800.00},
};

const std::vector<Estimate> kGeneralEstimate = {
    {{10, 1110}, 850000.00}, {{10, 1510}, 4000.00}, {{10, 3110}, 1200000.00},
    {{20, 1610}, 65000.00},
};
const std::vector<Estimate> kActivityEstimate = {{{30, 1710}, 12000.00}, {{40, 1910}, 5000.00}};

// The payees of the orders are vendors of the vendor file, so paying them takes the vendor's
// address, except the plumber, who is no vendor yet: paying him asks for the address.
const std::vector<Order> kGeneralOrders = {
    {{10, 110, 1100, 610}, "", "", "ACME SCHOOL SUPPLY", "CLASSROOM SUPPLIES", 1250.00, 1001, 8, 12},
    {{10, 120, 2410, 610}, "", "", "CITY OFFICE SUPPLY", "COPIER PAPER", 180.00, ClosedPoNumber, 8,
     5},
    {{10, 110, 1100, 640}, "", "", "TEXTBOOK HOUSE", "READING TEXTBOOKS", 3480.00, 1002, 8, 20},
    {{10, 130, 2620, 430}, "", "", "RIVERSIDE PLUMBING", "BOILER REPAIR", 760.00, 1003, 9, 2},
    {{10, 140, 2700, 510}, "", "", "PRAIRIE BUS LINES", "FIELD TRIP BUSES", 425.00, 1004, 9, 10},
};
// Unlike the general fund's orders, these carry an operating unit and a project.
const std::vector<Order> kActivityOrders = {
    {{30, 410, 3300, 610}, "HS", "FB", "VARSITY SPORTS CO", "FOOTBALL HELMETS", 2400.00, 2001, 8,
     15},
    {{40, 430, 3400, 610}, "HS", "BND", "MUSIC MART", "REEDS AND STRINGS", 310.50, 2002, 9, 3},
};

struct LedgerName {
  std::int16_t number;
  std::string_view name;
};
// The four accounts given by constants are the ones that the journal history debits and credits.
const std::vector<LedgerName> kLedgerNames = {
    {CashAccount, "Cash"},
    {RevenuesAccount, "Revenues"},
    {WarrantsPayableAccount, "Warrants Payable"},
    {ExpendituresAccount, "Expenditures"},
    {803, "Encumbrances"},
    {953, "Reserve for Encumbrances"},
    {970, "Fund Balance"},
};

std::vector<VendorRecord> Vendors() {
  struct V {
    std::string_view name, street, city, state, zip;
  };
  // Zips are digits without a hyphen, either five or nine of them.
  const std::vector<V> vendors = {
      {"ACME SCHOOL SUPPLY", "1200 COMMERCE DR", "SPRINGFIELD", "IL", "627011234"},
      {"TEXTBOOK HOUSE", "PO BOX 4410", "CHICAGO", "IL", "60680"},
      {"CITY OFFICE SUPPLY", "45 MAIN ST", "SPRINGFIELD", "IL", "62701"},
      {"PRAIRIE BUS LINES", "RR 2 BOX 18", "CHATHAM", "IL", "626291102"},
      {"VARSITY SPORTS CO", "880 STADIUM RD", "PEORIA", "IL", "61602"},
      {"MUSIC MART", "17 ELM ST", "DECATUR", "IL", "62521"},
  };
  std::vector<VendorRecord> out;
  for (const V& v : vendors) {
    VendorRecord r;
    r.setVendorName(v.name);
    r.setStreet(v.street);
    r.setCity(v.city);
    r.setState(v.state);
    r.setZip(v.zip);
    out.push_back(r);
  }
  return out;
}

}  // namespace

std::string DateInFiscalYear(const std::string& fiscalYear, int fiscalStartMonth, int month,
                             int day) {
  // With a year starting in July 1990, month 8 stays in 1990 and month 3 moves to 1991. A
  // fiscalYear that does not begin with a number makes stoi throw.
  int year = std::stoi(fiscalYear) + (month < fiscalStartMonth ? 1 : 0);
  // Gives the last two digits with a leading zero: 5 becomes "05", and the year 2000 becomes "00".
  auto two = [](int n) {
    std::string s = std::to_string(n % 100);
    return s.size() < 2 ? "0" + s : s;
  };
  return two(month) + "-" + two(day) + "-" + two(year);
}

void WriteJournalBooks(const std::string& booksDir, const std::string& suffix, JournalBooks which,
                       const std::string& fiscalYear, int fiscalStartMonth) {
  const fs::path dir(booksDir);
  const bool general = which == JournalBooks::GeneralFund;

  std::vector<ExpenditureAccountRecord> budget;
  // Both tables are constants of the same type, so the choice refers to one of them and copies
  // nothing.
  for (const Budget& b : general ? kGeneralBudget : kActivityBudget) {
    ExpenditureAccountRecord r;
    r.setAccountCode(b.code);
    r.setBudget(b.budget);
    // WriteJournalHistory later adds to these columns, so they have to start at zero.
    for (int m = 1; m <= 12; ++m) r.setExpendedByMonth(m, 0);
    r.setStatus(StatusActive);
    budget.push_back(r);
  }
  WriteFresh(dir / ExpenditureAccountFileName(suffix), budget);

  std::vector<RevenueAccountRecord> estimate;
  for (const Estimate& e : general ? kGeneralEstimate : kActivityEstimate) {
    RevenueAccountRecord r;
    r.setAccountCode(e.code);
    r.setEstimatedRevenue(e.estimate);
    for (int m = 1; m <= 12; ++m) r.setRevenueByMonth(m, 0);
    r.setStatus(StatusActive);
    estimate.push_back(r);
  }
  WriteFresh(dir / RevenueAccountFileName(suffix), estimate);

  std::vector<BalanceSheetAccountRecord> names;
  for (const LedgerName& l : kLedgerNames) {
    BalanceSheetAccountRecord r;
    r.setAccountName(l.name);
    r.setAccountNumber(l.number);
    r.setStatus(StatusActive);
    names.push_back(r);
  }
  WriteFresh(dir / BalanceSheetAccountFileName(suffix), names);

  // A paid order keeps its slot, closed, until a new order takes it.
  std::vector<EncumbranceRecord> orders;
  for (const Order& o : general ? kGeneralOrders : kActivityOrders) {
    EncumbranceRecord r;
    r.setAccountCode(o.code);
    r.setOrderDate(DateInFiscalYear(fiscalYear, fiscalStartMonth, o.month, o.day));
    r.setPayee(o.payee);
    r.setPurpose(o.purpose);
    r.setAmount(o.amount);
    r.setPoNumber(o.poNumber);
    // The order number alone decides the status: a row with ClosedPoNumber is written as deleted,
    // all others as active.
    r.setStatus(o.poNumber == ClosedPoNumber ? StatusDeleted : StatusActive);
    r.setOperatingUnit(o.unit);
    r.setProject(o.project);
    orders.push_back(r);
  }
  WriteFresh(dir / EncumbranceFileName(suffix), orders);

  const fs::path vendors = dir / VendorFileName();
  // Unlike the files above, an existing vendor file is kept, so a change to the table in Vendors
  // reaches only a folder that has no vendor file yet.
  if (!fs::exists(vendors)) WriteFresh(vendors, Vendors());
}

}  // namespace lumen::sample
