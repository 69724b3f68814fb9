/*
 * Fills a folder with a large set of books whose records are thrown by seeded dice but still agree
 * with each other. Books carries the dice, the fiscal calendar and the lists of funds, accounts,
 * vendors and order numbers; WriteMasters fills those lists, and the later writers pick from them.
 * All throws come from one sequence, so one more or one fewer throw changes everything that is
 * thrown after it. WriteLedger and WriteDescriptorBooks read back files written earlier, so those
 * files must be closed by then.
 */
#include "tools/lumen-sample/large_books.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/numbers.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"
#include "tools/lumen-sample/descriptor_books.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

// The books' own dice: the same seed gives the same throws on every machine.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  // The state moves on by a fixed odd step, and the result is that state with its bits mixed.
  // Unsigned arithmetic wraps by definition, so overflow is part of the method.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. For n of zero or less it gives 0 and makes no throw, so the sequence does
  // not move.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Both ends are included: between(1, 28) can give 1 and 28. If high is less than low, the result
  // is low.
  int between(int low, int high) { return low + below(high - low + 1); }
  // chance(30) holds for the throws 0 to 29 of a hundred.
  bool chance(int percent) { return below(100) < percent; }
  // An amount in whole cents.
  double amount(int lowCents, int highCents) { return between(lowCents, highCents) / 100.0; }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& from) { return from[static_cast<std::size_t>(below(N))]; }
  // The list must not be empty: below(0) gives 0, which would read an element that is not there.
  template <class T>
  const T& pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]; }

 private:
  std::uint64_t state_;
};

// The length of a list enters each pick as the divisor, so adding a word changes which words come
// up for a given seed.
constexpr std::array<const char*, 24> kNameWords = {
    "ACME",    "BLUE RIVER", "CENTRAL", "DELTA",   "EAGLE",    "FIRST",    "GRANITE", "HARBOR",
    "IRON",    "JUNCTION",   "KEYSTONE", "LAKE",   "MIDWEST",  "NORTH",    "OAK",     "PIONEER",
    "QUALITY", "RIVERSIDE",  "SUMMIT",  "TRISTATE", "UNITED",  "VALLEY",   "WESTERN", "YORK"};
constexpr std::array<const char*, 15> kTradeWords = {
    "SUPPLY", "OFFICE", "BUS CO", "FOODS", "PRINTING", "ELECTRIC", "PLUMBING", "BOOKS",
    "SPORTS", "PAPER",  "FUEL",   "LUMBER", "MUSIC",   "TECH",     "CLEANING"};
constexpr std::array<const char*, 12> kPurposes = {
    "CLASSROOM SUPPLIES", "BUS REPAIRS",   "LIBRARY BOOKS",  "CUSTODIAL SUPPLIES",
    "LUNCHROOM FOOD",     "UTILITIES",     "TEXTBOOKS",      "SPORTS EQUIPMENT",
    "COPIER PAPER",       "HEATING FUEL",  "BAND UNIFORMS",  "COMPUTER PARTS"};
constexpr std::array<const char*, 8> kReceiptTexts = {
    "STATE AID",      "COUNTY TAXES", "LUNCH SALES",   "TUITION",
    "GATE RECEIPTS",  "RENTAL FEES",  "INTEREST",      "FEDERAL GRANT"};
constexpr std::array<const char*, 10> kCities = {
    "SPRINGFIELD", "RIVERTON", "FAIRVIEW", "MILLBROOK", "CLINTON",
    "GREENVILLE",  "MADISON",  "SALEM",    "FRANKLIN",  "GEORGETOWN"};
constexpr std::array<const char*, 6> kStates = {"IA", "IL", "MN", "MO", "NE", "WI"};
constexpr std::array<const char*, 8> kFundKinds = {
    "GENERAL", "SPECIAL REV", "DEBT SERVICE", "CAPITAL", "FOOD SERVICE", "ACTIVITY",
    "TRUST", "TRANSPORT"};

// The ledger accounts every fund keeps, with their names.
constexpr std::array<std::pair<std::int16_t, const char*>, 13> kLedgerAccounts = {{
    {101, "Cash"},
    {111, "Petty Cash"},
    {121, "Taxes Receivable"},
    {131, "Due From Other Funds"},
    {141, "Inventory"},
    {402, "Revenues"},
    {620, "Warrants Payable"},
    {631, "Due To Other Funds"},
    {640, "Accrued Salaries"},
    {802, "Expenditures"},
    {803, "Encumbrances"},
    {953, "Reserve for Encumbrances"},
    {970, "Fund Balance"},
}};
constexpr std::array<const char*, 6> kManualTexts = {
    "BANK INTEREST", "BANK CHARGES", "LOAN TO FUND", "LOAN REPAYMENT", "ACCRUAL", "CORRECTION"};

// Padded(7, 3) gives "007", while a number longer than the width stays whole: Padded(1234, 3)
// gives "1234".
std::string Padded(int value, int width) {
  std::string s = std::to_string(value);
  return std::string(s.size() < static_cast<std::size_t>(width) ? width - s.size() : 0, '0') + s;
}

// A record file in the books folder, emptied first.
template <class R>
class Fresh {
 public:
  // Emptied runs while the argument is made, before the file is opened, so no old records remain
  // behind a shorter new file.
  explicit Fresh(const fs::path& path) : file_(Emptied(path), R::kLength) {}
  // The records are sure to be on disk only once the object is gone, so a reader of the file must
  // wait until the writing function has returned.
  ~Fresh() { file_.flush(); }
  // A copy would keep its own count and write over the records of the first.
  Fresh(const Fresh&) = delete;
  Fresh& operator=(const Fresh&) = delete;
  // Record numbers start at 1, so the count is raised before the write.
  void add(const R& r) { file_.write(++count_, r.bytes); }

 private:
  static std::string Emptied(const fs::path& path) {
    fs::remove(path);
    return path.string();
  }
  RecordFile file_;
  std::int64_t count_ = 0;
};

// The state that the writers share. They take it by reference, because each throw moves the dice
// on and WriteMasters fills the lists.
struct Books {
  Books(const std::string& folder, const std::string& s, const std::string& year, int start,
        std::uint64_t seed)
      : dir(folder), suffix(s), fiscalYear(year), fiscalStartMonth(start), dice(seed) {}
  fs::path dir;
  std::string suffix;
  std::string fiscalYear;
  int fiscalStartMonth;
  Dice dice;

  std::vector<std::int16_t> funds;
  std::vector<ExpenditureAccountCode> expenditureAccounts;
  std::vector<RevenueAccountCode> revenueAccounts;
  struct ExpenditureKey {
    ExpenditureAccountCode code;
    std::string unit, project;
  };
  struct RevenueKey {
    RevenueAccountCode code;
    std::string project;
  };
  // Keys of the sub-accounts that were written, so that transactions can be aimed at them.
  std::vector<ExpenditureKey> expenditureSubs;
  std::vector<RevenueKey> revenueSubs;
  std::vector<VendorRecord> vendors;
  // Numbers of open orders only; closed ones are left out.
  std::vector<double> poNumbers;
  std::vector<std::string> units, projects;

  fs::path path(const std::string& name) const { return dir / name; }

  // For a year that starts in July, period 1 gives 7 and period 7 gives (6 + 6) % 12 + 1 = 1,
  // January.
  int calendarMonth(int period) const { return (fiscalStartMonth - 1 + period - 1) % 12 + 1; }
  std::string monthCode(int period) const {
    return std::string(kShortMonthNames[static_cast<std::size_t>(calendarMonth(period) - 1)]);
  }
  // A date of the fiscal period, "MM-DD-YY".
  std::string date(int period) {
    const std::string year = CalendarYearOfPeriod(fiscalYear, period, fiscalStartMonth);
    // Days stop at 28, which every month has, so no date needs a check of the month's length.
    return Padded(calendarMonth(period), 2) + "-" + Padded(dice.between(1, 28), 2) + "-" +
           year.substr(year.size() >= 2 ? year.size() - 2 : 0);
  }
  // A date of the year before, in its last months.
  std::string lastYearDate() {
    return Padded(dice.between(3, 6), 2) + "-" + Padded(dice.between(1, 28), 2) + "-" +
           fiscalYear.substr(fiscalYear.size() >= 2 ? fiscalYear.size() - 2 : 0);
  }
  // About three in ten are blank. The blank is two spaces, as wide as a unit such as "07", and
  // project does the same with three.
  std::string unit() { return dice.chance(30) ? "  " : dice.pick(units); }
  std::string project() { return dice.chance(30) ? "   " : dice.pick(projects); }
};

// Writes the one settings record, with the working month as the current one.
void WriteSettings(Books& b) {
  fs::remove(b.path("PASSINFO." + b.suffix));
  RecordFile file(b.path("PASSINFO." + b.suffix).string(), PassInfoRecord::kLength);
  PassInfoRecord r;
  r.setRunDate("");
  r.setFiscalYear(b.fiscalYear);
  r.setOrganizationName("CONSOLIDATED SCHOOLS");
  r.setInputOption(static_cast<std::int16_t>(14));
  r.setMonthCode(b.monthCode(kLargeWorkingMonth));
  r.setFiscalMonth(kLargeWorkingMonth);
  // Both are switched on because the sub-accounts and transactions below carry units and projects.
  r.setUseOperatingUnit("Y");
  r.setUseProjectCode("Y");
  // The widths fit the codes that WriteMasters throws: programs and objects run from 100 to 990,
  // functions and sources from 1000 to 9990.
  r.setProgramDigits(3);
  r.setFunctionDigits(4);
  r.setObjectDigits(3);
  r.setSourceDigits(4);
  // The earlier months are totalled; the working month has changed since.
  std::string flags(12, MonthTotalled);
  // Periods count from 1 and characters from 0.
  flags[kLargeWorkingMonth - 1] = MonthChanged;
  r.setMonthTotalsFlags(flags);
  r.setReserved66("");
  r.setExpenditureAccount(kDefaultExpenditureAccount);
  r.setWarrantsPayableAccount(kDefaultWarrantsPayableAccount);
  r.setExpenditureAccountName(kDefaultExpenditureAccountName);
  r.setWarrantsPayableAccountName(kDefaultWarrantsPayableAccountName);
  file.write(1, r.record());
  file.flush();
}

// The order matters: accounts need the funds, sub-accounts the accounts, and orders the accounts
// and vendors. Each later step picks from a list that an earlier one has filled, so the sizes of
// funds, accounts, vendors and open orders must be at least one.
void WriteMasters(Books& b, const LargeBooksSize& size) {
  Dice& d = b.dice;
  for (int u = 1; u <= 20; ++u) b.units.push_back(Padded(u, 2));
  for (int p = 1; p <= 40; ++p) b.projects.push_back("P" + Padded(p, 2));

  Fresh<FundRecord> funds(b.path(FundFileName(b.suffix)));
  for (int i = 1; i <= size.funds; ++i) {
    // Fund numbers run from 1 and are held in 16 bits, so size.funds must not exceed 32,767.
    const auto number = static_cast<std::int16_t>(i);
    b.funds.push_back(number);
    FundRecord f;
    // The kind goes round by remainder, so fund 1 takes the second word, "SPECIAL REV 001", and
    // fund 8 the first, "GENERAL 008".
    f.setFundName(std::string(kFundKinds[static_cast<std::size_t>(i) % kFundKinds.size()]) +
                  " " + Padded(i, 3));
    // The bounds are in cents: 1,000.00 to 500,000.00.
    f.setBeginningCashBalance(d.amount(100000, 50000000));
    f.setStatus(d.chance(2) ? StatusDeleted : StatusActive);
    f.setFundType(d.chance(80) ? FundBudget : FundCash);
    f.setFundNumber(number);
    funds.add(f);
  }

  // Accounts spread evenly over the funds, each code once.
  std::set<std::uint64_t> seen;
  Fresh<ExpenditureAccountRecord> expenditure(b.path(ExpenditureAccountFileName(b.suffix)));
  for (int i = 0; i < size.expenditureAccounts; ++i) {
    // The accounts go round the funds: with 10 funds, accounts 0, 10 and 20 belong to fund 1.
    const std::int16_t fund = b.funds[static_cast<std::size_t>(i % size.funds)];
    ExpenditureAccountCode c;
    std::uint64_t key = 0;
    // Throws again until the code is new. A fund has 90 x 900 x 90 = 7,290,000 possible codes, and
    // the loop would not end if all were taken.
    do {
      c = {fund, static_cast<std::int16_t>(100 + 10 * d.below(90)),
           static_cast<std::int16_t>(1000 + 10 * d.below(900)),
           static_cast<std::int16_t>(100 + 10 * d.below(90))};
      // Packs the four codes into one number of 64 bits, 16 bits each with the fund on top, so two
      // keys are equal only when all four codes are.
      key = static_cast<std::uint64_t>(static_cast<std::uint16_t>(c.fund)) << 48 |
            static_cast<std::uint64_t>(c.program) << 32 |
            static_cast<std::uint64_t>(c.function) << 16 | static_cast<std::uint64_t>(c.object);
    } while (!seen.insert(key).second);
    b.expenditureAccounts.push_back(c);
    ExpenditureAccountRecord a;
    a.setAccountCode(c);
    a.setBudget(d.amount(100000, 25000000));
    a.setStatus(d.chance(1) ? StatusDeleted : StatusActive);
    expenditure.add(a);
  }
  // The set is used again for the revenue codes, whose keys have two parts only.
  seen.clear();
  Fresh<RevenueAccountRecord> revenue(b.path(RevenueAccountFileName(b.suffix)));
  for (int i = 0; i < size.revenueAccounts; ++i) {
    const std::int16_t fund = b.funds[static_cast<std::size_t>(i % size.funds)];
    RevenueAccountCode c;
    // Only 900 sources are possible in a fund, so revenueAccounts must not exceed 900 times the
    // number of funds, or this loop never ends.
    do {
      c = {fund, static_cast<std::int16_t>(1000 + 10 * d.below(900))};
    } while (!seen.insert(static_cast<std::uint64_t>(c.fund) << 16 |
                          static_cast<std::uint64_t>(c.source))
                  .second);
    b.revenueAccounts.push_back(c);
    RevenueAccountRecord a;
    a.setAccountCode(c);
    a.setEstimatedRevenue(d.amount(500000, 90000000));
    a.setStatus(StatusActive);
    revenue.add(a);
  }

  // Sub-accounts: expenditure ones by account, unit and project, revenue ones by account and
  // project, each key once.
  std::set<std::string> keys;
  Fresh<SubAccountRecord> subs(b.path(SubAccountFileName(b.suffix)));
  // Counts the keys kept, not the throws. An account has 21 units and 41 projects with the blanks,
  // 861 keys in all, so the number asked for must stay within that for all accounts together.
  while (static_cast<int>(b.expenditureSubs.size()) < size.expenditureSubAccounts) {
    // Braces evaluate from left to right, so the account, unit and project are thrown in that
    // order.
    Books::ExpenditureKey k{d.pick(b.expenditureAccounts), b.unit(), b.project()};
    SubAccountRecord s;
    s.setExpenditureKey(k.code);
    s.setOperatingUnit(k.unit);
    s.setProject(k.project);
    // Compares the key as it is stored in the record, so two picks that write the same bytes count
    // as one. A repeat is dropped before it reaches the list or the file.
    if (!keys.insert(s.bytes.raw(106, 13)).second) continue;
    b.expenditureSubs.push_back(k);
    subs.add(s);
  }
  keys.clear();
  // With no unit in the key an account has just 41 possible keys, which sets a lower limit on the
  // number asked for.
  while (static_cast<int>(b.revenueSubs.size()) < size.revenueSubAccounts) {
    Books::RevenueKey k{d.pick(b.revenueAccounts), b.project()};
    SubAccountRecord s;
    s.setRevenueKey(k.code);
    s.setProject(k.project);
    if (!keys.insert(s.bytes.raw(106, 4) + s.bytes.raw(116, 3)).second) continue;
    b.revenueSubs.push_back(k);
    subs.add(s);
  }

  Fresh<VendorRecord> vendors(b.path(VendorFileName()));
  for (int i = 1; i <= size.vendors; ++i) {
    VendorRecord v;
    // The running number tells apart vendors that draw the same two words.
    v.setVendorName(std::string(d.pick(kNameWords)) + " " + d.pick(kTradeWords) + " " +
                    Padded(i, 4));
    v.setStreet(std::to_string(d.between(1, 9999)) + " MAIN ST");
    v.setCity(d.pick(kCities));
    v.setState(d.pick(kStates));
    // About half the vendors get the nine-digit form, the rest five digits.
    v.setZip(Padded(d.between(50000, 59999), 5) + (d.chance(50) ? Padded(d.below(10000), 4) : ""));
    b.vendors.push_back(v);
    vendors.add(v);
  }

  Fresh<BalanceSheetAccountRecord> names(b.path(BalanceSheetAccountFileName(b.suffix)));
  for (const auto& [number, name] : kLedgerAccounts) {
    BalanceSheetAccountRecord r;
    r.setAccountName(name);
    r.setAccountNumber(number);
    r.setStatus(StatusActive);
    names.add(r);
  }

  // Open purchase orders, with the slots of closed ones among them.
  Fresh<EncumbranceRecord> encumbrances(b.path(EncumbranceFileName(b.suffix)));
  const int total = size.openEncumbrances + size.closedEncumbrances;
  int closed = 0;
  for (int i = 0; i < total; ++i) {
    // Closes a slot with the chance of closed orders still due over slots still left, so the
    // closed ones are scattered and yet exactly as many as asked. With 3 due and 3 slots left,
    // below(3) is always less than 3 and all three are closed.
    const bool close = closed < size.closedEncumbrances &&
                       d.below(total - i) < size.closedEncumbrances - closed;
    EncumbranceRecord e;
    e.setAccountCode(d.pick(b.expenditureAccounts));
    e.setOrderDate(b.date(d.between(1, kLargeWorkingMonth)));
    e.setPayee(d.pick(b.vendors).vendorName());
    e.setPurpose(d.pick(kPurposes));
    e.setAmount(d.amount(500, 2500000));
    e.setOperatingUnit(b.unit());
    e.setProject(b.project());
    if (close) {
      ++closed;
      e.setPoNumber(ClosedPoNumber);
      e.setStatus(StatusDeleted);
    } else {
      // The number follows the slot, not the count of open orders, so closed slots leave gaps: if
      // slot 1 is closed, the open ones beside it are 100001 and 100003.
      const double po = 100001 + i;
      b.poNumbers.push_back(po);
      e.setPoNumber(po);
      e.setStatus(StatusActive);
    }
    encumbrances.add(e);
  }
}

// The year's expenditures month by month, with the check runs between them: an expenditure
// takes the first freed address slot (or a new one at the end), the check run numbers the
// checks of the waiting expenditures, marks them written and frees their slots. The last
// expenditures of the working month wait for the next run: the run stops before them, and
// none of them is a payroll expenditure, which is written outside.
void WriteExpenditures(Books& b, const LargeBooksSize& size) {
  Dice& d = b.dice;
  // Slot n is element n - 1. Elements are overwritten or marked deleted but never removed, since
  // that would shift the slots that expenditures refer to.
  std::vector<CheckAddressRecord> addresses;
  // With std::greater the top of the queue is the lowest freed slot, whatever the order in which
  // the slots were freed.
  std::priority_queue<std::int16_t, std::vector<std::int16_t>, std::greater<>> freed;
  // Runs on through all months, so no two check runs give the same number.
  double nextCheck = 10001;

  for (int period = 1; period <= kLargeWorkingMonth; ++period) {
    const int count = period == kLargeWorkingMonth ? size.workingMonthExpenditures
                                                   : size.earlierMonthExpenditures;
    std::vector<ExpenditureRecord> month;
    month.reserve(static_cast<std::size_t>(count));
    // Holds places in month, not the records, for the check run to find them again. It belongs to
    // one month, so nothing may be left waiting when an earlier month ends.
    std::vector<std::size_t> waiting;
    // The number of waiting items that sets off the next run, thrown anew after each run so that
    // the runs differ in size.
    int runAt = d.between(300, 1500);

    // Neighbouring items with the same payee and fund share a check, at most six to each. Eight
    // such items in a row give one check of six and one of two. Items of the same payee that are
    // not neighbours get separate checks.
    auto checkRun = [&] {
      std::size_t i = 0;
      while (i < waiting.size()) {
        const double number = nextCheck++;
        // Thrown once for the whole check, so its items have the same status. In the working month
        // no check is returned and no throw is made.
        const bool returned = period < kLargeWorkingMonth && d.chance(3);
        ExpenditureRecord& first = month[waiting[i]];
        const std::string payee = first.payee();
        const std::int16_t fund = first.fund();
        std::size_t items = 0;
        while (i < waiting.size() && items < 6) {
          ExpenditureRecord& x = month[waiting[i]];
          if (items > 0 && (x.payee() != payee || x.fund() != fund)) break;
          x.setCheckNumber(number);
          x.setCheckStatus(returned ? CheckReturned : CheckWritten);
          const std::int16_t slot = x.addressRecord();
          // The record in month keeps its slot number, though the slot itself may soon hold
          // another address.
          addresses[static_cast<std::size_t>(slot - 1)].setStatus(StatusDeleted);
          freed.push(slot);
          ++items;
          ++i;
        }
      }
      waiting.clear();
    };

    // With 1,000 items of which 200 are to stay unwritten, the last run comes before item 800. If
    // more are to stay unwritten than there are items, the limit is 0. In earlier months it equals
    // count, which j never reaches.
    const int lastRunBefore = period == kLargeWorkingMonth
                                  ? std::max(0, count - size.unwrittenWorkingMonthExpenditures)
                                  : count;
    for (int j = 0; j < count; ++j) {
      // Stands at the top of the loop because a payroll item leaves the loop body early.
      if (j == lastRunBefore) checkRun();
      const bool waitsForNextRun = j >= lastRunBefore;
      ExpenditureRecord x;
      // Joins the item before only while that one has no check number. After a run it has one of
      // 10001 or more, so an item never continues a check that is already written.
      const bool sameCheck = j > 0 && d.chance(30) && month.back().checkNumber() == 0;
      const VendorRecord& vendor = d.pick(b.vendors);
      if (sameCheck) {
        // Another line of the same invoice: same payee, same fund.
        const ExpenditureRecord& before = month.back();
        ExpenditureAccountCode c = d.pick(b.expenditureAccounts);
        c = before.accountCode();
        x.setAccountCode(c);
        x.setPayee(before.payee());
        x.setOperatingUnit(b.unit());
        x.setProject(b.project());
      } else if (d.chance(60)) {
        // Aims at a key that has a sub-account, so that a good part of the expenditures reaches
        // one; the picks in the last branch may match none.
        const Books::ExpenditureKey& k = d.pick(b.expenditureSubs);
        x.setAccountCode(k.code);
        x.setOperatingUnit(k.unit);
        x.setProject(k.project);
        x.setPayee(vendor.vendorName());
      } else {
        x.setAccountCode(d.pick(b.expenditureAccounts));
        x.setOperatingUnit(b.unit());
        x.setProject(b.project());
        x.setPayee(vendor.vendorName());
      }
      x.setPurpose(d.pick(kPurposes));
      x.setExpenditureDate(b.date(period));
      x.setAmount(d.amount(100, 500000));
      // Four in ten name an open order. Of the rest, half have no order and half a number up to
      // 99999, which lies below the open orders' first number, 100001.
      x.setPoNumber(d.chance(40) ? d.pick(b.poNumbers) : (d.chance(50) ? 0 : d.between(1, 99999)));
      x.setVendorInvoice("INV" + Padded(d.below(1000000), 6));
      x.setGlDebitAccount(ExpendituresAccount);
      x.setGlCreditAccount(WarrantsPayableAccount);
      // The test for the last items comes last, after the throw, so the throw is made for them
      // too.
      if (!sameCheck && d.chance(1) && !waitsForNextRun) {
        // Payroll, written outside the system without an address.
        x.setPayee("PAYROLL");
        x.setCheckNumber(PayrollCheckNumber);
        x.setCheckStatus(CheckWritten);
        x.setAddressRecord(0);
        month.push_back(x);
        // The item is not put on the waiting list, so no check run numbers it or frees a slot for
        // it.
        continue;
      }
      CheckAddressRecord a;
      a.setStreet(vendor.street());
      a.setCity(vendor.city());
      a.setState(vendor.state());
      a.setZip(vendor.zip());
      a.setStatus(StatusActive);
      std::int16_t slot = 0;
      // A freed slot is used before the list grows, which keeps the list about as long as the most
      // items that ever waited at once.
      if (!freed.empty()) {
        slot = freed.top();
        freed.pop();
        addresses[static_cast<std::size_t>(slot - 1)] = a;
      } else {
        addresses.push_back(a);
        // Slot numbers have 16 bits, so the list must not grow past 32,767 addresses.
        slot = static_cast<std::int16_t>(addresses.size());
      }
      x.setCheckNumber(UnwrittenCheckNumber);
      x.setCheckStatus(CheckEntered);
      x.setAddressRecord(slot);
      // The size before the push is the place that the record is about to take.
      waiting.push_back(month.size());
      month.push_back(x);
      // A further line of an invoice does not set off a run, so slightly more than runAt items may
      // be waiting when it comes.
      if (static_cast<int>(waiting.size()) >= runAt && !sameCheck && !waitsForNextRun) {
        checkRun();
        runAt = d.between(300, 1500);
      }
    }
    // Leaves no check of an earlier month unwritten and empties the waiting list before the
    // month's records go.
    if (period < kLargeWorkingMonth) checkRun();

    // Written only now, because the runs go back and change records made earlier in the month.
    Fresh<ExpenditureRecord> file(b.path(MonthExpenditureFileName(b.monthCode(period), b.suffix)));
    for (const ExpenditureRecord& x : month) file.add(x);
  }

  // Written after all months, since slots are taken up again from one month to the next. Slots
  // still active belong to the unwritten checks of the working month.
  Fresh<CheckAddressRecord> file(b.path(CheckAddressFileName(b.suffix)));
  for (const CheckAddressRecord& a : addresses) file.add(a);
}

// Receipt numbers run from 1 on through all months without a gap. About half the receipts are
// aimed at a revenue sub-account, so there must be at least one; the others take any account and
// project.
void WriteReceipts(Books& b, const LargeBooksSize& size) {
  Dice& d = b.dice;
  double number = 1;
  for (int period = 1; period <= kLargeWorkingMonth; ++period) {
    const int count =
        period == kLargeWorkingMonth ? size.workingMonthReceipts : size.earlierMonthReceipts;
    Fresh<RevenueRecord> file(b.path(MonthRevenueFileName(b.monthCode(period), b.suffix)));
    for (int j = 0; j < count; ++j) {
      RevenueRecord r;
      if (d.chance(50)) {
        const Books::RevenueKey& k = d.pick(b.revenueSubs);
        r.setAccountCode(k.code);
        r.setProject(k.project);
      } else {
        r.setAccountCode(d.pick(b.revenueAccounts));
        r.setProject(b.project());
      }
      r.setReceiptDate(b.date(period));
      r.setAmount(d.amount(100, 2000000));
      r.setReceiptNumber(number++);
      r.setDescription(d.pick(kReceiptTexts));
      r.setGlDebitAccount(CashAccount);
      r.setGlCreditAccount(RevenuesAccount);
      file.add(r);
    }
  }
}

// These files draw on the shared lists but not on the month files: a void is not matched to a
// particular expenditure record.
void WriteYearFiles(Books& b, const LargeBooksSize& size) {
  Dice& d = b.dice;
  Fresh<VoidedExpenditureRecord> voids(b.path(VoidFileName(b.suffix)));
  for (int i = 0; i < size.voids; ++i) {
    VoidedExpenditureRecord v;
    const bool lastYear = d.chance(40);
    v.setAccountCode(d.pick(b.expenditureAccounts));
    v.setAmount(d.amount(100, 300000));
    // A void of last year takes a number from the range that the prior year checks below are
    // given: with 500 of them, 1001 to 1500. Others take one from 10001 on, where the check runs
    // begin.
    v.setCheckNumber(lastYear ? d.between(1001, 1000 + size.priorYearChecks) : d.between(10001, 20000));
    v.setVoidDate(b.date(d.between(1, kLargeWorkingMonth)));
    // Issued in the first period, so the period of the void is never earlier than that of the
    // check.
    v.setIssueDate(lastYear ? b.lastYearDate() : b.date(1));
    v.setPayee(d.pick(b.vendors).vendorName());
    v.setPoNumber(d.chance(50) ? d.pick(b.poNumbers) : 0);
    v.setYearCode(lastYear ? VoidPreviousYear : VoidCurrentYear);
    v.setOperatingUnit(b.unit());
    v.setProject(b.project());
    v.setReversedLedgerPair(ExpendituresAccount, WarrantsPayableAccount);
    voids.add(v);
  }
  Fresh<RefundRecord> refunds(b.path(RefundFileName(b.suffix)));
  for (int i = 0; i < size.refunds; ++i) {
    RefundRecord r;
    r.setAccountCode(d.pick(b.revenueAccounts));
    r.setProject(b.project());
    r.setPayee(d.pick(b.vendors).vendorName());
    r.setPurpose("REFUND OF FEES");
    r.setAmount(d.amount(100, 100000));
    r.setRefundDate(b.date(d.between(1, kLargeWorkingMonth)));
    r.setCheckNumber(60001 + i);
    r.setGlDebitAccount(RevenuesAccount);
    r.setGlCreditAccount(WarrantsPayableAccount);
    r.setCheckStatus(d.chance(5) ? CheckReturned : CheckWritten);
    refunds.add(r);
  }
  Fresh<ReimbursementRecord> reimbursements(b.path(ReimbursementFileName(b.suffix)));
  for (int i = 0; i < size.reimbursements; ++i) {
    ReimbursementRecord r;
    r.setAccountCode(d.pick(b.expenditureAccounts));
    r.setOperatingUnit(b.unit());
    r.setProject(b.project());
    r.setPayer(d.pick(b.vendors).vendorName());
    r.setPurpose("REIMBURSEMENT");
    r.setAmount(d.amount(100, 200000));
    r.setReimbursementDate(b.date(d.between(1, kLargeWorkingMonth)));
    r.setReceiptNumber(80001 + i);
    r.setGlDebitAccount(CashAccount);
    r.setGlCreditAccount(ExpendituresAccount);
    reimbursements.add(r);
  }
  Fresh<PriorYearCheckRecord> prior(b.path(PriorYearCheckFileName(b.suffix)));
  for (int i = 0; i < size.priorYearChecks; ++i) {
    PriorYearCheckRecord c;
    c.setIssueDate(b.lastYearDate());
    c.setAmount(d.amount(100, 500000));
    c.setPayee(d.pick(b.vendors).vendorName());
    // Starts at 1001 to agree with the voids above; the two must change together.
    c.setCheckNumber(1001 + i);
    c.setCheckStatus(d.chance(15) ? CheckReturned : CheckWritten);
    c.setFund(d.pick(b.funds));
    prior.add(c);
  }
}

// The General Ledger: every fund's accounts with opening balances whose debits and credits
// agree, the months before the working one posted (the encumbrance pair with the open orders
// of each month), and the working month's manual transactions, a few of them deleted.
void WriteLedger(Books& b, const LargeBooksSize& size) {
  Dice& d = b.dice;
  // Read back from the file, because Books keeps the order numbers but not the amounts and dates.
  const auto orders = ReadIfPresent<EncumbranceRecord>(b.path(EncumbranceFileName(b.suffix)));
  // Open orders by fund and month of order.
  std::map<std::pair<std::int16_t, int>, double> ordered;
  for (const EncumbranceRecord& o : orders) {
    // Closed orders no longer hold money back and are left out of the encumbrances.
    if (o.status() != StatusActive) continue;
    const int month = static_cast<int>(ReadNumber(o.orderDate().substr(0, 2)));
    // Turns the calendar month back into a period, the reverse of calendarMonth: with a July
    // start, August gives 2 and March 9.
    const int period = (month - b.fiscalStartMonth + 12) % 12 + 1;
    // A fund and period seen for the first time starts at zero.
    ordered[{o.fund(), period}] += o.amount();
  }

  Fresh<LedgerAccountRecord> ledger(b.path(LedgerAccountFileName(b.suffix)));
  for (std::int16_t fund : b.funds) {
    std::map<std::int16_t, LedgerAccountRecord> accounts;
    for (const auto& [number, name] : kLedgerAccounts) {
      accounts.emplace(number, ZeroedLedgerAccount(fund, number));
    }
    // Returns the amount it has set, so that the sums below are made of exactly what was stored.
    auto open = [&](std::int16_t account, double amount) {
      accounts[account].setOpeningBalance(amount);
      return amount;
    };
    double assets = open(101, d.amount(1000000, 90000000)) + open(111, d.amount(5000, 50000)) +
                    open(121, d.amount(0, 20000000)) + open(131, d.amount(0, 5000000)) +
                    open(141, d.amount(0, 2000000));
    // What the fund owes stays below 40 per cent of what it has (amounts in cents).
    const int tenth = static_cast<int>(assets * 10);
    // The three limits are two tenths, one tenth and one tenth. For assets of 100,000.00 a tenth
    // is 1,000,000 cents, so at most 40,000.00 is owed.
    double owed = open(620, d.amount(0, 2 * tenth)) + open(631, d.amount(0, tenth)) +
                  open(640, d.amount(0, tenth));
    // The fund balance takes the rest, which makes both sides agree: 100,000.00 of assets with
    // 35,000.00 owed leaves 65,000.00.
    open(970, assets - owed);
    // Adds the same amount to a debit and a credit, so each month stays in balance. Both accounts
    // must be in kLedgerAccounts: the map would make a missing one, but the loop that writes the
    // file would pass it over.
    auto post = [&](int m, std::int16_t debit, std::int16_t credit, double amount) {
      LedgerAccountRecord& dr = accounts[debit];
      LedgerAccountRecord& cr = accounts[credit];
      dr.setDebitsByMonth(m, dr.debitsByMonth(m) + amount);
      cr.setCreditsByMonth(m, cr.creditsByMonth(m) + amount);
    };
    // Stops before the working month, whose columns are left as ZeroedLedgerAccount made them.
    for (int m = 1; m < kLargeWorkingMonth; ++m) {
      const double spent = d.amount(100000, 5000000);
      post(m, ExpendituresAccount, WarrantsPayableAccount, spent);
      // Pays between half and all of what was spent in the month, so warrants payable is never
      // debited for more than it was credited.
      post(m, WarrantsPayableAccount, CashAccount, spent * d.between(50, 100) / 100.0);
      post(m, CashAccount, RevenuesAccount, d.amount(100000, 6000000));
      // A month without open orders has no entry and gets no posting.
      auto o = ordered.find({fund, m});
      if (o != ordered.end()) post(m, EncumbranceAccount, EncumbranceOffsetAccount, o->second);
    }
    // Goes by the table, so every fund's accounts are written in the same order.
    for (const auto& [number, name] : kLedgerAccounts) ledger.add(accounts[number]);
  }

  Fresh<ManualTransactionRecord> manual(
      b.path(ManualTransactionFileName(b.monthCode(kLargeWorkingMonth), b.suffix)));
  for (int i = 0; i < size.manualTransactions; ++i) {
    ManualTransactionRecord r;
    r.setFund(d.pick(b.funds));
    // Other amounts start at 1.00, so a zero can only come from this throw.
    r.setAmount(d.chance(2) ? 0 : d.amount(100, 2000000));
    r.setDate(b.date(kLargeWorkingMonth));
    r.setDescription(d.pick(kManualTexts));
    r.setAccount(d.pick(kLedgerAccounts).first);
    r.setDebitCredit(d.chance(50) ? DebitSide : CreditSide);
    manual.add(r);
  }
}

}  // namespace

// Multiplies the default counts by k; a k of 1 or less gives the defaults unchanged. The products
// are not checked for overflow, and the 16-bit fund numbers limit k as well.
LargeBooksSize ScaledLargeBooks(int k) {
  LargeBooksSize s;
  if (k <= 1) return s;
  // The unwritten expenditures are not in this list because they have a ceiling and are scaled
  // below. A new count in LargeBooksSize has to be added here, or it keeps its default at every
  // scale.
  for (int* n : {&s.funds, &s.expenditureAccounts, &s.revenueAccounts, &s.expenditureSubAccounts,
                 &s.revenueSubAccounts, &s.vendors, &s.openEncumbrances, &s.closedEncumbrances,
                 &s.workingMonthExpenditures, &s.workingMonthReceipts,
                 &s.earlierMonthExpenditures, &s.earlierMonthReceipts, &s.voids, &s.refunds,
                 &s.reimbursements, &s.priorYearChecks, &s.manualTransactions}) {
    *n *= k;
  }
  // A check run between them frees fewer than 1,500 slots for the waiting ones to take, so
  // 30,000 waiting expenditures stay below the last slot.
  s.unwrittenWorkingMonthExpenditures = std::min(30000, s.unwrittenWorkingMonthExpenditures * k);
  return s;
}

// Creates the folder if needed and runs the writers in the order they depend on each other.
// WriteMasters must precede all that pick from its lists and the two that read its files, the
// ledger and the descriptors. Moving any call changes the books for a given seed, except the last,
// which makes no throws.
void WriteLargeBooks(const std::string& booksDir, const std::string& suffix,
                     const std::string& fiscalYear, int fiscalStartMonth, std::uint64_t seed,
                     const LargeBooksSize& size) {
  fs::create_directories(booksDir);
  Books b(booksDir, suffix, fiscalYear, fiscalStartMonth, seed);
  WriteSettings(b);
  WriteMasters(b, size);
  WriteExpenditures(b, size);
  WriteReceipts(b, size);
  WriteYearFiles(b, size);
  WriteLedger(b, size);
  WriteDescriptorBooks(booksDir, suffix);
}

}  // namespace lumen::sample
