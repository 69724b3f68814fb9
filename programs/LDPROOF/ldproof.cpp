// The trial balance. Each ledger file is read once at the start, and each file's records are
// put in order by fund and account once (one sort of small keys), so a fund's records of
// each account are found by binary search and the accounts are visited in ascending order
// without rereading a file. Every printed line is built in one buffer and handed to the report
// in one step. The summary's work records stay in memory: nothing is written to disk but the
// report.
#include "programs/LDPROOF/ldproof.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/menu.h"
#include "console/numbers.h"
#include "console/report.h"
#include "handover/menus.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/ledger.h"
#include "platform/keys.h"
#include "records/record.h"

namespace lumen {

namespace {

constexpr int kSettingsChannel = 1;
constexpr int kLedgerAccountChannel = 2;
constexpr int kTransferChannel = 3;
constexpr int kManualChannel = 4;
constexpr int kLedgerNameChannel = 5;
constexpr int kFundChannel = 6;
constexpr int kReportChannel = 7;

constexpr std::string_view kMask = "#####,###.##";
constexpr int kHelpRow = 11;
constexpr std::string_view kUndefinedAccount = "***** UNDEFINED ACCOUNT *****";

const std::vector<MenuLine> kHeadings = {{"GENERAL LEDGER TRIAL BALANCES   ", 2, 17}};
enum Item { AllFunds = 1, SingleFund, TopOfPage, End };
const std::vector<MenuLine> kItems = {
    {"All Funds", 4, 24},
    {"Single Fund", 5, 24},
    {"Printer top-of-page", 6, 24},
    {"End Trial Balance Options", 8, 24},
};

// The records of one file in order of fund, then account (both as signed numbers, ascending),
// then place in the file: one 64-bit key a record, the fund and account above its place.
class ByFundAndAccount {
 public:
  // The records of `count` for which keep(i) holds, record i having fund(i) and account(i).
  template <class Fund, class Account, class Keep>
  ByFundAndAccount(std::size_t count, Fund fund, Account account, Keep keep) {
    keys_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
      if (keep(i)) keys_.push_back(Key(fund(i), account(i), i));
    SortByFundAndAccount();
  }
  // The keys of one fund, in order of account and place.
  std::span<const std::uint64_t> ofFund(std::int16_t fund) const {
    const std::uint64_t from = Key(fund, INT16_MIN, 0);
    const auto first = std::lower_bound(keys_.begin(), keys_.end(), from);
    auto last = first;
    while (last != keys_.end() && (*last >> 48) == (from >> 48)) ++last;
    return {first, last};
  }
  static std::int16_t AccountOf(std::uint64_t key) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(key >> 32) ^ 0x8000U);
  }
  static std::size_t PlaceOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

 private:
  // A byte of the fund and account at a time, from the lowest, each pass keeping the order of
  // the one before: the keys come in order of place, so equal keys stay in it. A byte that all
  // keys share (the books' account numbers are mostly below 1000) takes no pass, and a file
  // kept in order of fund and account (as a ledger usually is) none at all.
  void SortByFundAndAccount() {
    if (std::is_sorted(keys_.begin(), keys_.end())) return;
    std::vector<std::uint64_t> sorted(keys_.size());
    for (int shift = 32; shift < 64; shift += 8) {
      std::array<std::size_t, 257> at{};
      for (const std::uint64_t k : keys_) ++at[((k >> shift) & 0xFFU) + 1];
      if (std::find(at.begin(), at.end(), keys_.size()) != at.end()) continue;
      for (std::size_t b = 0; b < 256; ++b) at[b + 1] += at[b];
      for (const std::uint64_t k : keys_) sorted[at[(k >> shift) & 0xFFU]++] = k;
      keys_.swap(sorted);
    }
  }
  static std::uint64_t Key(std::int16_t fund, std::int16_t account, std::size_t place) {
    // The sign bit flipped orders the signed numbers as unsigned ones.
    const std::uint64_t f = static_cast<std::uint16_t>(fund) ^ 0x8000U;
    const std::uint64_t a = static_cast<std::uint16_t>(account) ^ 0x8000U;
    return (f << 48) | (a << 32) | static_cast<std::uint32_t>(place);
  }
  std::vector<std::uint64_t> keys_;
};

// One fund's records of one file, account by account from the lowest, each account's records
// in file order.
template <class R>
class AccountCursor {
 public:
  AccountCursor(std::span<const std::uint64_t> keys, const PackedRecords<R>& records)
      : keys_(keys), records_(records) {}
  bool empty() const { return at_ == keys_.size(); }
  // The account of the next record (the cursor not empty).
  std::int16_t account() const { return ByFundAndAccount::AccountOf(keys_[at_]); }
  // Moves past the accounts below `account`.
  void skipBelow(std::int16_t account) {
    while (!empty() && this->account() < account) ++at_;
  }
  // The next record when it is of `account`, the cursor moved past it; none when not.
  std::optional<R> next(std::int16_t account) {
    if (empty() || this->account() != account) return std::nullopt;
    return records_[ByFundAndAccount::PlaceOf(keys_[at_++])];
  }

 private:
  std::span<const std::uint64_t> keys_;
  const PackedRecords<R>& records_;
  std::size_t at_ = 0;
};

struct AccountName {
  std::int16_t account;
  std::string name;
};

struct Books {
  PassInfoRecord settings;
  std::vector<std::string> monthNames;
  std::string workingYear;
  PackedRecords<LedgerAccountRecord> ledger;
  PackedRecords<JournalTransferRecord> lines;
  // The manual transactions; the deleted ones are left out of manualOrder.
  PackedRecords<ManualTransactionRecord> manual;
  // The first record of a number, any status, by number.
  std::vector<AccountName> names;
  std::vector<FundRecord> funds;
  std::optional<ByFundAndAccount> ledgerOrder, linesOrder, manualOrder;

  // Every file's records put in order once.
  void sortByFund() {
    ledgerOrder.emplace(
        ledger.size(), [&](std::size_t i) { return ledger[i].fund(); },
        [&](std::size_t i) { return ledger[i].account(); }, [](std::size_t) { return true; });
    linesOrder.emplace(
        lines.size(), [&](std::size_t i) { return lines[i].fund(); },
        [&](std::size_t i) { return lines[i].account(); }, [](std::size_t) { return true; });
    manualOrder.emplace(
        manual.size(), [&](std::size_t i) { return manual[i].fund(); },
        [&](std::size_t i) { return manual[i].account(); },
        [&](std::size_t i) { return !manual[i].isDeleted(); });
    std::stable_sort(names.begin(), names.end(), [](const AccountName& a, const AccountName& b) {
      return a.account < b.account;
    });
  }
  // The account's name: the first ACCT.DA record of the number, whatever its status.
  const std::string* nameOf(std::int16_t account) const {
    const auto at = std::lower_bound(
        names.begin(), names.end(), account,
        [](const AccountName& n, std::int16_t a) { return n.account < a; });
    return at == names.end() || at->account != account ? nullptr : &at->name;
  }
};

// One fund's records of the three files.
struct FundBooks {
  AccountCursor<LedgerAccountRecord> ledger;
  AccountCursor<JournalTransferRecord> lines;
  AccountCursor<ManualTransactionRecord> manual;

  FundBooks(const Books& b, std::int16_t fund)
      : ledger(b.ledgerOrder->ofFund(fund), b.ledger),
        lines(b.linesOrder->ofFund(fund), b.lines),
        manual(b.manualOrder->ofFund(fund), b.manual) {}
};

// The first account of the fund's report, or none when nothing below 1000 has a balance or
// a line.
std::optional<std::int16_t> FirstAccount(FundBooks f, int month) {
  std::int16_t first = AccountNumberLimit;
  while (!f.ledger.empty() && f.ledger.account() < first) {
    const std::int16_t account = f.ledger.account();
    while (const auto r = f.ledger.next(account))
      if (r->incomingBalance(month) != 0) first = account;
  }
  if (!f.lines.empty() && f.lines.account() < first) first = f.lines.account();
  if (!f.manual.empty() && f.manual.account() < first) first = f.manual.account();
  if (first >= AccountNumberLimit) return std::nullopt;
  return first;
}

// Every amount of the report goes through the one mask, parsed once.
const NumberMask& AmountMask() {
  static const NumberMask mask(kMask);
  return mask;
}

// How one fund's report ended.
enum class FundEnd { Done, Escaped, Undefined };

// The work records of the summary, kept from fund to fund so that each fund's report fills
// the records of the one before.
struct WorkRecords {
  std::vector<TrialBalanceWorkRecord> records;
  // The account number of each record as printed.
  std::vector<std::string> numbers;
  std::size_t used = 0;

  TrialBalanceWorkRecord& add(std::int16_t account, const std::string& number) {
    if (used == records.size()) {
      records.emplace_back();
      numbers.emplace_back();
    }
    numbers[used] = number;
    TrialBalanceWorkRecord& w = records[used++];
    w.setAccount(account);
    w.setIncomingBalance(0);
    w.setPeriodDebits(0);
    w.setPeriodCredits(0);
    return w;
  }
  std::span<const TrialBalanceWorkRecord> written() const { return {records.data(), used}; }
};

class FundReport {
 public:
  FundReport(Program& p, ReportWriter& out, const Books& b, const FundRecord& fund,
             WorkRecords& work)
      : p_(p), out_(out), b_(b), fund_(fund), work_(work) {
    work_.used = 0;
  }

  FundEnd print() {
    const int month = b_.settings.fiscalMonth();
    const FundBooks f(b_, fund_.fundNumber());
    const auto first = FirstAccount(f, month);
    if (!first) return FundEnd::Done;
    heading();
    FundEnd end = accounts(f, *first, month);
    if (end == FundEnd::Done) end = totals();
    out_.formFeed();
    return end;
  }

 private:
  std::string title(std::string_view what) const {
    return b_.monthNames[static_cast<std::size_t>(b_.settings.fiscalMonth() - 1) % 12] + " " +
           b_.workingYear + std::string(what) + PrintedPlain(fund_.fundNumber()) + "- " +
           fund_.fundName();
  }
  void titleLine(std::string_view what, int page) {
    ReportLine& l = out_.startLine();
    l.put(title(what));
    l.at(84, b_.settings.runDate());
    l.at(97, "Page " + PrintedPlain(page));
    out_.endLine(l);
    out_.endLine();
  }
  void heading() {
    titleLine(" TRIAL BALANCE     FUND: ", pageNumber_);
    out_.line("Acct #  Account Name                Ref   Description                 Debit         Credit");
    out_.endLine();
  }
  void countLine() {
    if (++lineCount_ > 55) {
      out_.formFeed();
      ++pageNumber_;
      lineCount_ = 0;
      heading();
    }
  }
  // A line of the account: its number and, at column 8, its name, laid out once for all the
  // account's lines (accountStart_) when the line starts the channel's line.
  ReportLine& accountLine(std::string_view number, std::string_view name) {
    ReportLine& l = out_.startLine();
    if (l.startColumn() == accountStart_.startColumn()) {
      l.put(accountStart_.text());
    } else {
      l.put(number);
      l.at(8, name);
    }
    return l;
  }
  void amount(ReportLine& l, std::int16_t account, bool debit, double v,
              TrialBalanceWorkRecord& w) {
    if (debit) {
      l.at(65, AmountMask(), v);
      totalDebits_ += v;
      w.setPeriodDebits(w.periodDebits() + v);
    } else {
      l.at(80, AmountMask(), v);
      totalCredits_ += v;
      w.setPeriodCredits(w.periodCredits() + v);
    }
    if (account < CreditNormalThreshold)
      assetTotal_ += debit ? v : -v;
    else
      liabilityTotal_ += debit ? -v : v;
    out_.endLine(l);
  }

  FundEnd accounts(FundBooks f, std::int16_t first, int month) {
    f.ledger.skipBelow(first);
    f.lines.skipBelow(first);
    f.manual.skipBelow(first);
    for (;;) {
      // The next account that any of the three holds, below 1000.
      std::int16_t a = AccountNumberLimit;
      if (!f.ledger.empty()) a = std::min(a, f.ledger.account());
      if (!f.lines.empty()) a = std::min(a, f.lines.account());
      if (!f.manual.empty()) a = std::min(a, f.manual.account());
      if (a >= AccountNumberLimit) return FundEnd::Done;
      const std::string number = PrintedPlain(a);
      const std::string* name = b_.nameOf(a);
      const std::string_view shownName = name ? std::string_view(*name) : kUndefinedAccount;
      accountStart_.clear();
      accountStart_.put(number);
      accountStart_.at(8, shownName);
      TrialBalanceWorkRecord& w = work_.add(a, number);
      while (const auto r = f.ledger.next(a)) {
        const double balance = r->incomingBalance(month);
        if (std::fabs(balance) >= 0.000001) {
          countLine();
          w.setIncomingBalance(balance);
          ReportLine& l = accountLine(number, shownName);
          if (a == 101 || a == 111) l.at(36, "TBAL");
          if (balance > 0) {
            l.at(65, AmountMask(), balance);
            totalDebits_ += balance;
          } else {
            l.at(80, AmountMask(), -balance);
            totalCredits_ -= balance;
          }
          if (a < CreditNormalThreshold)
            assetTotal_ += balance;
          else
            liabilityTotal_ -= balance;
          out_.endLine(l);
        }
        if (out_.abortCheck()) return FundEnd::Escaped;
      }
      while (const auto t = f.lines.next(a)) {
        countLine();
        if (!name) {
          ReportLine& l = out_.startLine();
          l.put(number);
          l.at(8);
          out_.print(l);
          undefinedNotice(*t);
          return FundEnd::Undefined;
        }
        ReportLine& l = accountLine(number, *name);
        l.at(36, t->journalCodeView());
        l.at(42, t->descriptionView());
        amount(l, a, t->isDebit(), t->amount(), w);
        if (out_.abortCheck()) return FundEnd::Escaped;
      }
      while (const auto m = f.manual.next(a)) {
        countLine();
        ReportLine& l = accountLine(number, shownName);
        l.at(42, m->descriptionView());
        amount(l, a, m->isDebit(), m->amount(), w);
        if (out_.abortCheck()) return FundEnd::Escaped;
      }
    }
  }
  void undefinedNotice(const JournalTransferRecord& t) {
    ClearScreen(p_);
    Locate(p_, 5, 2);
    SetColorAttribute(p_, p_.block.alertColor);
    Print(p_, " UNDEFINED ACCOUNT IN BUDGET JOURNAL TOTAL ");
    SetColorAttribute(p_, p_.block.normalColor);
    NewLine(p_);
    NewLine(p_);
    const auto field = [&](std::string_view label, const std::string& value) {
      SetColorAttribute(p_, p_.block.normalColor);
      Print(p_, label);
      SetColorAttribute(p_, p_.block.dataColor);
      PrintLine(p_, value);
    };
    field("   Fund :     ", PrintedPlain(t.fund()));
    field("   Account :  ", PrintedPlain(t.account()));
    field("   Amount :   ", PrintedPlain(t.amount()));
    SetColorAttribute(p_, p_.block.normalColor);
    NewLine(p_);
    NewLine(p_);
    NewLine(p_);
    EnterPause(p_, " PRESS RETURN TO CONTINUE ");
  }

  // An amount at column n as a debit or a credit: " Debit" after a positive one, " Credit"
  // after a negative one shown without its sign, nothing after 0.
  static void SidedAt(ReportLine& l, int column, double v) {
    l.at(column, AmountMask(), v < 0 ? -v : v);
    if (v > 0) l.put(" Debit");
    if (v < 0) l.put(" Credit");
  }

  FundEnd totals() {
    out_.endLine();
    {
      ReportLine& l = out_.startLine();
      l.at(42, "TRIAL BALANCE");
      l.at(65, AmountMask(), totalDebits_);
      l.at(80, AmountMask(), totalCredits_);
      out_.endLine(l);
    }
    out_.endLine();
    {
      ReportLine& l = out_.startLine();
      l.at(42, "ASSET TOTAL");
      l.at(65, AmountMask(), assetTotal_);
      out_.endLine(l);
    }
    {
      ReportLine& l = out_.startLine();
      l.at(42, "LIABILITY TOTAL");
      l.at(80, AmountMask(), liabilityTotal_);
      out_.endLine(l);
    }
    out_.endLine();
    out_.endLine();
    out_.endLine();
    titleLine(" TRIAL BALANCE ACCOUNT SUMMARY    FUND: ", pageNumber_ + 1);
    out_.line(" Account                             Incoming Balance      Debits        Credits       Ending Balance");
    out_.endLine();
    const std::span<const TrialBalanceWorkRecord> work = work_.written();
    for (std::size_t i = 0; i < work.size(); ++i) {
      const TrialBalanceWorkRecord& w = work[i];
      const std::string* name = b_.nameOf(w.account());
      if (!name) continue;
      ReportLine& l = out_.startLine();
      l.put(work_.numbers[i]);
      l.at(6, *name);
      SidedAt(l, 35, w.incomingBalance());
      l.at(55, AmountMask(), w.periodDebits());
      l.at(70, AmountMask(), w.periodCredits());
      SidedAt(l, 85, w.periodDebits() - w.periodCredits() + w.incomingBalance());
      out_.endLine(l);
      if (out_.abortCheck()) return FundEnd::Escaped;
    }
    return FundEnd::Done;
  }

  Program& p_;
  ReportWriter& out_;
  const Books& b_;
  const FundRecord& fund_;
  WorkRecords& work_;
  ReportLine accountStart_;
  int pageNumber_ = 1;
  int lineCount_ = 0;
  double totalDebits_ = 0, totalCredits_ = 0, assetTotal_ = 0, liabilityTotal_ = 0;
};

void PrintingScreen(Program& p) {
  int row = 0, column = 0;
  ShowPrintingScreen(p, row, column);
}

void SingleFundItem(Program& p, ReportWriter& out, const Books& b) {
  ClearScreen(p);
  NewLine(p);
  NewLine(p);
  Print(p, " Fund number for trial balance:  ");
  const std::string typed = EditField(p, 4, 0, true, false);
  const int number = Trap(p, __LINE__, [&] { return RealToInteger(ReadNumber(typed)); });
  for (const FundRecord& f : b.funds) {
    if (f.fundNumber() != number) continue;
    PrintingScreen(p);
    WorkRecords work;
    FundReport(p, out, b, f, work).print();
    return;
  }
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, " No such fund number ");
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}


}  // namespace

void RunLdproof(Program& p) {
  ProgramPrologue(p, "LDPROOF", EditorVersion::A, true);
  Books books;
  for (auto name : kFullMonthNames) books.monthNames.emplace_back(name);
  RotateMonthNames(books.monthNames, p.block.fiscalStartMonth);
  OpenReportOutput(p, kReportChannel, ReportCodes::InitAndCompress);
  ReportWriter out(p, kReportChannel);
  books.settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  books.workingYear = CalendarYearOfPeriod(books.settings.fiscalYear(),
                                           books.settings.fiscalMonth(), p.block.fiscalStartMonth);
  RecordFile& ledger = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenLedgerAccountFile(p, kLedgerAccountChannel);
  });
  RecordFile& lines =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenTransferFile(p, kTransferChannel); });
  const std::string monthCode = books.settings.monthCode();
  RecordFile& manual = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenManualTransactionFile(p, monthCode, kManualChannel);
  });
  RecordFile& names = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenBalanceSheetAccountFile(p, kLedgerNameChannel);
  });
  RecordFile& funds =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  books.ledger = Trap(p, __LINE__, [&] { return PackedRecords<LedgerAccountRecord>(ledger); });
  books.lines = Trap(p, __LINE__, [&] { return PackedRecords<JournalTransferRecord>(lines); });
  books.manual =
      Trap(p, __LINE__, [&] { return PackedRecords<ManualTransactionRecord>(manual); });
  for (const auto& n :
       Trap(p, __LINE__, [&] { return ReadAllRecords<BalanceSheetAccountRecord>(names); }))
    books.names.push_back({n.accountNumber(), n.accountName()});
  books.funds = Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(funds); });
  books.sortByFund();
  const Menu menu = BuildTitledMenu(p.block, kHeadings, kItems);
  WorkRecords work;
  for (;;) {
    switch (SelectMenuChoice(p, menu, kHelpRow)) {
      case AllFunds:
        PrintingScreen(p);
        for (const FundRecord& f : books.funds) {
          if (f.status() == StatusDeleted) continue;
          if (FundReport(p, out, books, f, work).print() == FundEnd::Escaped) break;
        }
        break;
      case SingleFund: SingleFundItem(p, out, books); break;
      case TopOfPage: out.formFeed(); break;
      case End:
        FinishOnOpenChannel(p, kReportChannel);
        StartProgram(p, "LDHOME");
      default: break;
    }
  }
}

}  // namespace lumen
