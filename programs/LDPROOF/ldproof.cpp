// The trial balance. Each ledger file is read once at the start; per fund, the ledger records,
// transfer lines and manual transactions are held in ordered maps by account, so the accounts
// are visited in ascending order without rereading a file. The summary's work records stay in
// memory: nothing is written to disk but the report.
#include "programs/LDPROOF/ldproof.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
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

const std::vector<MenuLine> kHeadings = {{"GENERAL LEDGER TRIAL BALANCES   ", 2, 17}};
enum Item { AllFunds = 1, SingleFund, TopOfPage, End };
const std::vector<MenuLine> kItems = {
    {"All Funds", 4, 24},
    {"Single Fund", 5, 24},
    {"Printer top-of-page", 6, 24},
    {"End Trial Balance Options", 8, 24},
};

// One fund's records by account, in ascending order; the manual transactions without the
// deleted ones.
struct FundBooks {
  std::map<std::int16_t, std::vector<const LedgerAccountRecord*>> ledger;
  std::map<std::int16_t, std::vector<const JournalTransferRecord*>> lines;
  std::map<std::int16_t, std::vector<const ManualTransactionRecord*>> manual;
};

struct Books {
  PassInfoRecord settings;
  std::vector<std::string> monthNames;
  std::string workingYear;
  std::vector<LedgerAccountRecord> ledger;
  std::vector<JournalTransferRecord> lines;
  std::vector<ManualTransactionRecord> manual;
  std::unordered_map<int, std::string> names;  // first record of a number, any status
  std::vector<FundRecord> funds;
  // Every fund's records, sorted out in one pass over each file.
  std::unordered_map<std::int16_t, FundBooks> byFund;

  void sortByFund() {
    for (const auto& r : ledger) byFund[r.fund()].ledger[r.account()].push_back(&r);
    for (const auto& r : lines) byFund[r.fund()].lines[r.account()].push_back(&r);
    for (const auto& r : manual)
      if (!r.isDeleted()) byFund[r.fund()].manual[r.account()].push_back(&r);
  }
  const FundBooks& ofFund(std::int16_t fund) const {
    static const FundBooks none;
    const auto at = byFund.find(fund);
    return at == byFund.end() ? none : at->second;
  }
};

// The first account of the fund's report, or none when nothing below 1000 has a balance or
// a line.
std::optional<std::int16_t> FirstAccount(const FundBooks& f, int month) {
  std::int16_t first = AccountNumberLimit;
  for (const auto& [account, records] : f.ledger) {
    if (account >= first) break;
    bool any = false;
    for (const auto* r : records) any = any || r->incomingBalance(month) != 0;
    if (any) first = account;
  }
  if (!f.lines.empty() && f.lines.begin()->first < first) first = f.lines.begin()->first;
  if (!f.manual.empty() && f.manual.begin()->first < first) first = f.manual.begin()->first;
  if (first >= AccountNumberLimit) return std::nullopt;
  return first;
}

// Every account from the first up to 1000 that any of the three holds, in ascending order.
std::vector<std::int16_t> VisitedAccounts(const FundBooks& f, std::int16_t first) {
  std::vector<std::int16_t> accounts;
  auto take = [&](const auto& byAccount) {
    for (auto at = byAccount.lower_bound(first);
         at != byAccount.end() && at->first < AccountNumberLimit; ++at)
      accounts.push_back(at->first);
  };
  take(f.ledger);
  take(f.lines);
  take(f.manual);
  std::sort(accounts.begin(), accounts.end());
  accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
  return accounts;
}

// Every amount of the report goes through the one mask, parsed once.
const NumberMask& AmountMask() {
  static const NumberMask mask(kMask);
  return mask;
}

// The report's text as it is laid out, line by line, handed to the report output in large
// pieces. Whatever is laid out is on its way to the paper before the keyboard can pause or
// end the report, so a pause or an Esc stops it at the line just printed.
class ReportText {
 public:
  ReportText(Program& p, ReportWriter& out) : p_(p), out_(out), base_(out.column()) {}
  ReportText(const ReportText&) = delete;
  ReportText& operator=(const ReportText&) = delete;

  // Column n of this line, filling with blanks, or of the next line when this one is past it.
  void at(int column) {
    if (this->column() > column) endLine();
    if (const int blanks = column - this->column(); blanks > 0)
      text_.append(static_cast<std::size_t>(blanks), ' ');
  }
  void print(std::string_view text) { text_ += text; }
  void printAt(int column, std::string_view text) {
    at(column);
    print(text);
  }
  // An amount in the report's mask at column n.
  void amountAt(int column, double v) {
    at(column);
    AmountMask().appendTo(text_, v);
  }
  void endLine() {
    text_ += "\r\n";
    lineStart_ = text_.size();
  }
  void line(std::string_view text) {
    print(text);
    endLine();
  }
  void formFeed() {
    text_ += '\f';
    lineStart_ = text_.size();
    if (text_.size() >= kPiece) flush();
  }
  // The keyboard check after a line; true when Esc ended the report, the abandon line
  // written.
  bool abortCheck() {
    if (text_.size() >= kPiece) flush();
    const Key key = CheckPauseKey(p_);
    if (key.empty()) return false;
    flush();
    if (key != platform::keys::Esc) return false;
    out_.endLine();
    out_.line(kIncompleteReport);
    base_ = 1;
    return true;
  }
  void flush() {
    if (text_.empty()) return;
    out_.print(text_);
    text_.clear();
    lineStart_ = 0;
    base_ = out_.column();
  }

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  int column() const {
    const int onLine = static_cast<int>(text_.size() - lineStart_);
    return lineStart_ == 0 ? base_ + onLine : 1 + onLine;
  }
  Program& p_;
  ReportWriter& out_;
  std::string text_;
  std::size_t lineStart_ = 0;  // where the last line of text_ begins (0: the channel's line)
  int base_ = 1;               // the channel's column when text_ was last handed on
};

// How one fund's report ended.
enum class FundEnd { Done, Escaped, Undefined };

class FundReport {
 public:
  FundReport(Program& p, ReportWriter& out, const Books& b, const FundRecord& fund)
      : p_(p), out_(p, out), b_(b), fund_(fund) {}

  FundEnd print() {
    const int month = b_.settings.fiscalMonth();
    const FundBooks& f = b_.ofFund(fund_.fundNumber());
    const auto first = FirstAccount(f, month);
    if (!first) return FundEnd::Done;
    heading();
    FundEnd end = accounts(f, *first, month);
    if (end == FundEnd::Done) end = totals();
    out_.formFeed();
    out_.flush();
    return end;
  }

 private:
  // The account's name: the first ACCT.DA record of the number, whatever its status.
  const std::string* nameOf(int account) const {
    const auto at = b_.names.find(account);
    return at == b_.names.end() ? nullptr : &at->second;
  }
  std::string_view nameOrUndefined(int account) const {
    const std::string* name = nameOf(account);
    return name ? std::string_view(*name) : std::string_view("***** UNDEFINED ACCOUNT *****");
  }
  std::string title(std::string_view what) const {
    return b_.monthNames[static_cast<std::size_t>(b_.settings.fiscalMonth() - 1) % 12] + " " +
           b_.workingYear + std::string(what) + PrintedPlain(fund_.fundNumber()) + "- " +
           fund_.fundName();
  }
  void heading() {
    out_.print(title(" TRIAL BALANCE     FUND: "));
    out_.printAt(84, b_.settings.runDate());
    out_.printAt(97, "Page " + PrintedPlain(pageNumber_));
    out_.endLine();
    out_.endLine();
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
  void amount(std::int16_t account, bool debit, double v, TrialBalanceWorkRecord& w) {
    if (debit) {
      out_.amountAt(65, v);
      totalDebits_ += v;
      w.setPeriodDebits(w.periodDebits() + v);
    } else {
      out_.amountAt(80, v);
      totalCredits_ += v;
      w.setPeriodCredits(w.periodCredits() + v);
    }
    if (account < CreditNormalThreshold)
      assetTotal_ += debit ? v : -v;
    else
      liabilityTotal_ += debit ? -v : v;
    out_.endLine();
  }

  FundEnd accounts(const FundBooks& f, std::int16_t first, int month) {
    for (const std::int16_t a : VisitedAccounts(f, first)) {
      TrialBalanceWorkRecord w;
      w.setAccount(a);
      if (auto it = f.ledger.find(a); it != f.ledger.end()) {
        for (const auto* r : it->second) {
          const double balance = r->incomingBalance(month);
          if (std::fabs(balance) >= 0.000001) {
            countLine();
            w.setIncomingBalance(balance);
            out_.print(PrintedPlain(a));
            out_.printAt(8, nameOrUndefined(a));
            if (a == 101 || a == 111) out_.printAt(36, "TBAL");
            if (balance > 0) {
              out_.amountAt(65, balance);
              totalDebits_ += balance;
            } else {
              out_.amountAt(80, -balance);
              totalCredits_ -= balance;
            }
            if (a < CreditNormalThreshold)
              assetTotal_ += balance;
            else
              liabilityTotal_ -= balance;
            out_.endLine();
          }
          if (out_.abortCheck()) return FundEnd::Escaped;
        }
      }
      if (auto it = f.lines.find(a); it != f.lines.end()) {
        for (const auto* t : it->second) {
          countLine();
          out_.print(PrintedPlain(a));
          out_.at(8);
          const std::string* name = nameOf(a);
          if (!name) {
            out_.flush();
            undefinedNotice(*t);
            return FundEnd::Undefined;
          }
          out_.print(*name);
          out_.printAt(36, t->journalCode());
          out_.printAt(42, t->description());
          amount(a, t->isDebit(), t->amount(), w);
          if (out_.abortCheck()) return FundEnd::Escaped;
        }
      }
      if (auto it = f.manual.find(a); it != f.manual.end()) {
        for (const auto* m : it->second) {
          countLine();
          out_.print(PrintedPlain(a));
          out_.printAt(8, nameOrUndefined(a));
          out_.printAt(42, m->description());
          amount(a, m->isDebit(), m->amount(), w);
          if (out_.abortCheck()) return FundEnd::Escaped;
        }
      }
      work_.push_back(w);
    }
    return FundEnd::Done;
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
  void sidedAt(int column, double v) {
    out_.amountAt(column, v < 0 ? -v : v);
    if (v > 0) out_.print(" Debit");
    if (v < 0) out_.print(" Credit");
  }

  FundEnd totals() {
    out_.endLine();
    out_.printAt(42, "TRIAL BALANCE");
    out_.amountAt(65, totalDebits_);
    out_.amountAt(80, totalCredits_);
    out_.endLine();
    out_.endLine();
    out_.printAt(42, "ASSET TOTAL");
    out_.amountAt(65, assetTotal_);
    out_.endLine();
    out_.printAt(42, "LIABILITY TOTAL");
    out_.amountAt(80, liabilityTotal_);
    out_.endLine();
    out_.endLine();
    out_.endLine();
    out_.endLine();
    out_.print(title(" TRIAL BALANCE ACCOUNT SUMMARY    FUND: "));
    out_.printAt(84, b_.settings.runDate());
    out_.printAt(97, "Page " + PrintedPlain(pageNumber_ + 1));
    out_.endLine();
    out_.endLine();
    out_.line(" Account                             Incoming Balance      Debits        Credits       Ending Balance");
    out_.endLine();
    for (const TrialBalanceWorkRecord& w : work_) {
      const std::string* name = nameOf(w.account());
      if (!name) continue;
      out_.print(PrintedPlain(w.account()));
      out_.printAt(6, *name);
      sidedAt(35, w.incomingBalance());
      out_.amountAt(55, w.periodDebits());
      out_.amountAt(70, w.periodCredits());
      sidedAt(85, w.periodDebits() - w.periodCredits() + w.incomingBalance());
      out_.endLine();
      if (out_.abortCheck()) return FundEnd::Escaped;
    }
    return FundEnd::Done;
  }

  Program& p_;
  ReportText out_;
  const Books& b_;
  const FundRecord& fund_;
  int pageNumber_ = 1;
  int lineCount_ = 0;
  double totalDebits_ = 0, totalCredits_ = 0, assetTotal_ = 0, liabilityTotal_ = 0;
  std::vector<TrialBalanceWorkRecord> work_;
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
    FundReport(p, out, b, f).print();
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
  books.ledger = Trap(p, __LINE__, [&] { return ReadAllRecords<LedgerAccountRecord>(ledger); });
  books.lines = Trap(p, __LINE__, [&] { return ReadAllRecords<JournalTransferRecord>(lines); });
  books.manual =
      Trap(p, __LINE__, [&] { return ReadAllRecords<ManualTransactionRecord>(manual); });
  for (const auto& n :
       Trap(p, __LINE__, [&] { return ReadAllRecords<BalanceSheetAccountRecord>(names); }))
    books.names.emplace(n.accountNumber(), n.accountName());
  books.funds = Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(funds); });
  books.sortByFund();
  const Menu menu = BuildTitledMenu(p.block, kHeadings, kItems);
  for (;;) {
    switch (SelectMenuChoice(p, menu, kHelpRow)) {
      case AllFunds:
        PrintingScreen(p);
        for (const FundRecord& f : books.funds) {
          if (f.status() == StatusDeleted) continue;
          if (FundReport(p, out, books, f).print() == FundEnd::Escaped) break;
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
