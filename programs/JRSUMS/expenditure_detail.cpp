// The detail of the expenditure report: one block per expenditure account with every expenditure
// of the month charged to it and every void and reimbursement of the month taken off it, then the
// month's voids and the month's reimbursements as lists of their own.
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/numbers.h"
#include "programs/JRSUMS/expenditure.h"

namespace lumen::jrsums {

// Each part gets 16 bits, with the fund on top. Going through uint16_t first keeps a negative code
// from spreading its sign bits over the parts above it: -1 becomes 65535 in its own field. Parts
// that differ by a multiple of 65536 would give the same key.
std::uint64_t ExpenditureKey(int fund, int program, int function, int object) {
  auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
  return part(fund) << 48 | part(program) << 32 | part(function) << 16 | part(object);
}

// A flag marks the reading, not an empty list, so a file without voids is not opened again on each
// call. The reference points into books and stays good only as long as books does.
const std::vector<VoidedExpenditureRecord>& Voids(Run& run, ExpenditureBooks& books) {
  if (!books.voidsRead) {
    books.voids = Trap(run.p, __LINE__, [&] {
      return ReadAllRecords<VoidedExpenditureRecord>(OpenVoidFile(run.p, kVoidChannel));
    });
    books.voidsRead = true;
  }
  return books.voids;
}

// Works as Voids does, with its own flag, so either file can be asked for first.
const std::vector<ReimbursementRecord>& Reimbursements(Run& run, ExpenditureBooks& books) {
  if (!books.reimbursementsRead) {
    books.reimbursements = Trap(run.p, __LINE__, [&] {
      return ReadAllRecords<ReimbursementRecord>(
          OpenReimbursementFile(run.p, kReimbursementChannel));
    });
    books.reimbursementsRead = true;
  }
  return books.reimbursements;
}

namespace {

// The records of each account, in file order: the month's expenditures, and the voids and
// reimbursements dated in the working month.
using ByAccount = RecordGroups<std::uint64_t>;
using Entries = std::span<const ByAccount::Entry>;

template <class R, class InMonth>
ByAccount GroupByAccount(const std::vector<R>& records, InMonth inMonth) {
  ByAccount groups(records.size() / 8);
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    const R& r = records[static_cast<std::size_t>(i)];
    // The key uses the record's codes as stored, without the cut to the budget level that
    // ComputeAccountCredits makes. The index i is kept with the entry so that the printing can get
    // back to the full record; the list must therefore keep its order afterwards.
    if (inMonth(r)) groups.add(ExpenditureKeyOf(r), i, r);
  }
  // Closes the grouping after the last add; the groups are looked up only after this.
  groups.finish();
  return groups;
}

// The account text of the two lists: the four parts, then the unit and the project where the
// data set's codes carry them.
// A line of the two lists: the account, the document's number, who paid or was paid, the
// amount and a date.
template <class R>
void PutListLine(ReportLine& line, bool unit, bool project, const R& r, double number,
                 const FieldView& who, const FieldView& date) {
  line.at(1).put(ExpenditureAccountChars(r.fund(), r.program(), r.function(), r.object()).view());
  // The unit and the project each bring their own dash, so leaving one out leaves no stray
  // separator. The number starts at column 26 in either case.
  if (unit) line.put("-").put(r.operatingUnitView());
  if (project) line.put("-").put(r.projectView());
  line.at(26, kNumberMask, number).at(36, who).at(60, kDetailAmountMask, r.amount()).at(79, date);
}

// printBlocks fills the three groupings, and printBlock and fetchBlock read from them, so those
// two have no meaning before it. The two lists do not use the groupings; they go through the
// year's records themselves and can be printed without the blocks.
class ExpenditureDetail {
 public:
  ExpenditureDetail(Run& run, ExpenditureBooks& books) : run_(run), books_(books), out_(run.out) {}

  void printBlocks() {
    const int period = run_.workingPeriod;
    // The month's file takes every record without a look at its date, while voids and
    // reimbursements come from files of the whole year and are narrowed to the working period.
    month_ = GroupByAccount(books_.month, [](const ExpenditureRecord&) { return true; });
    voids_ = GroupByAccount(Voids(run_, books_), [&](const VoidedExpenditureRecord& v) {
      return run_.periodOf(v.voidDate()) == period;
    });
    reimbursements_ =
        GroupByAccount(Reimbursements(run_, books_), [&](const ReimbursementRecord& r) {
          return run_.periodOf(r.reimbursementDate()) == period;
        });
    const auto& accounts = books_.accounts;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      // The groups of the next account are handed to FetchBlock before the current one is printed.
      // The test keeps i + 1 inside the list at the last account.
      if (i + 1 < accounts.size()) fetchBlock(accounts[i + 1]);
      if (accounts[i].status() != StatusDeleted) printBlock(accounts[i]);
    }
    out_.formFeed();
  }

  void printVoidsList() {
    const auto& voids = Voids(run_, books_);
    // Looking ahead avoids a page with a heading and nothing under it: without a void in the
    // month, neither heading nor form feed is sent.
    if (!anyInMonth(voids, [&](const VoidedExpenditureRecord& v) { return v.voidDate(); })) return;
    listHeading("VOIDS FROM THE MONTH OF ", "TO WHOM", "ORIG ISSUE DATE");
    const bool unit = run_.settings.useOperatingUnit() == "Y";
    const bool project = run_.settings.useProjectCode() == "Y";
    for (const VoidedExpenditureRecord& v : voids) {
      if (run_.periodOf(v.voidDate()) == run_.workingPeriod) {
        ReportLine& line = out_.startLine();
        PutListLine(line, unit, project, v, v.checkNumber(), v.payeeView(), v.issueDateView());
        out_.endLine(line);
      }
      AbortCheck(run_);
    }
    out_.formFeed();
  }

  void printReimbursementsList() {
    const auto& reimbursements = Reimbursements(run_, books_);
    // Same look ahead as for the voids, so a month without reimbursements adds no page.
    if (!anyInMonth(reimbursements,
                    [&](const ReimbursementRecord& r) { return r.reimbursementDate(); })) {
      return;
    }
    listHeading("REIMBURSED EXPENDITURES FROM ", "FROM WHOM", "REIMBURSEMENT DATE");
    const bool unit = run_.settings.useOperatingUnit() == "Y";
    const bool project = run_.settings.useProjectCode() == "Y";
    for (const ReimbursementRecord& r : reimbursements) {
      if (run_.periodOf(r.reimbursementDate()) == run_.workingPeriod) {
        ReportLine& line = out_.startLine();
        PutListLine(line, unit, project, r, r.receiptNumber(), r.payerView(),
                    r.reimbursementDateView());
        out_.endLine(line);
      }
      AbortCheck(run_);
    }
    out_.formFeed();
  }

 private:
  // Goes over the entries twice. The first pass counts the lines and nets the amounts, because the
  // heading shows the net and the page decision needs the count before anything is printed.
  // Expenditures of 300 and 200, a void of 50 and a reimbursement of 25 give 4 lines and 425.
  void printBlock(const ExpenditureAccountRecord& account) {
    const std::uint64_t key = ExpenditureKeyOf(account);
    const Entries month = month_.of(key);
    const Entries voids = voids_.of(key);
    const Entries reimbursements = reimbursements_.of(key);

    int n = 0;
    double monthNet = 0;
    for (const auto& e : month) {
      ++n;
      monthNet += e.amount;
      AbortCheck(run_);
    }
    for (const auto& e : voids) {
      ++n;
      monthNet -= e.amount;
    }
    for (const auto& e : reimbursements) {
      ++n;
      monthNet -= e.amount;
    }
    // An account without entries prints no heading and no rule, but the abort check is still made,
    // so a long stretch of such accounts can be interrupted.
    if (n == 0) {
      AbortCheck(run_);
      return;
    }

    if (page_.keepTogether(n)) out_.formFeed();
    ReportLine& head = out_.startLine();
    head.at(30, books_.objectNames.text(account.object()))
        .at(60, ExpenditureAccountChars(account.fund(), account.program(), account.function(),
                                        account.object())
                    .view())
        .at(85, "EXPENDITURES THIS MONTH: ")
        .put(kDetailAmountMask, monthNet);
    out_.endLine(head);
    out_.endLine();
    out_.endLine(PutTexts(out_.startLine(), {{1, "DATE"},
                                             {11, "CHECK #"},
                                             {20, "PURCH ORD #"},
                                             {38, "TO WHOM"},
                                             {62, "PURPOSE"},
                                             {90, "AMOUNT"}}));
    out_.endLine();
    // Four lines have gone out: the heading, a blank, the column titles and a blank. Adding or
    // removing one above means changing this number, or the page count no longer matches the
    // paper.
    page_.count(4);
    // Runs on through all three loops, from 1 to n, so beforeLine is told the place of a line in
    // the whole block and not in its own kind.
    int k = 0;
    AbortCheck(run_);

    for (const auto& entry : month) {
      const ExpenditureRecord& e = books_.month[static_cast<std::size_t>(entry.record)];
      beforeLine(n, ++k);
      ReportLine& line = out_.startLine();
      line.at(1, e.expenditureDateView())
          .at(11, kNumberMask, e.checkNumber())
          .at(22, kNumberMask, e.poNumber())
          .at(38, e.payeeView())
          .at(62, e.purposeView())
          .at(85, kDetailAmountMask, e.amount());
      out_.endLine(line);
      AbortCheck(run_);
    }
    for (const auto& entry : voids) {
      // The entry's index refers to books_.voids, the same list printBlocks grouped, so no second
      // search is needed.
      const VoidedExpenditureRecord& v = books_.voids[static_cast<std::size_t>(entry.record)];
      beforeLine(n, ++k);
      ReportLine& line = out_.startLine();
      // The amount is printed negative, matching its subtraction from monthNet, so that the column
      // adds up to the figure in the heading.
      line.at(1, v.voidDateView())
          .at(22, kNumberMask, v.poNumber())
          .at(38, v.payeeView())
          .at(85, kDetailAmountMask, -v.amount())
          .put("  **VOID**");
      out_.endLine(line);
      AbortCheck(run_);
    }
    for (const auto& entry : reimbursements) {
      const ReimbursementRecord& r =
          books_.reimbursements[static_cast<std::size_t>(entry.record)];
      beforeLine(n, ++k);
      ReportLine& line = out_.startLine();
      line.at(1, r.reimbursementDateView())
          .at(38, r.payerView())
          .at(62, r.purposeView())
          .at(85, kDetailAmountMask, -r.amount())
          .put("  **REIMBURSEMENT**");
      out_.endLine(line);
      AbortCheck(run_);
    }

    out_.endLine(out_.startLine().repeat('-', 129));
    out_.endLine();
    // Accounts for the rule and the blank line after it.
    page_.count(2);
    AbortCheck(run_);
  }

  void fetchBlock(const ExpenditureAccountRecord& account) {
    const std::uint64_t key = ExpenditureKeyOf(account);
    FetchBlock(books_.month, month_.of(key));
    FetchBlock(books_.voids, voids_.of(key));
    FetchBlock(books_.reimbursements, reimbursements_.of(key));
  }

  // The page may have to change before the line is started, so each detail line calls this ahead
  // of startLine.
  void beforeLine(int n, int k) {
    if (page_.beforeDetailLine(n, k)) out_.formFeed();
  }

  // Takes the date through a function because voids and reimbursements name their dates
  // differently. It stops at the first match, and an empty list gives false.
  template <class R, class DateOf>
  bool anyInMonth(const std::vector<R>& records, DateOf dateOf) const {
    for (const R& r : records) {
      if (run_.periodOf(dateOf(r)) == run_.workingPeriod) return true;
    }
    return false;
  }

  void listHeading(const std::string& title, const char* whom, const char* date) {
    out_.printAt(40, title + run_.workingMonthName);
    out_.endLine();
    out_.endLine();
    out_.printAt(1, "ACCOUNT");
    out_.printAt(26, "CHECK #");
    out_.printAt(36, whom);
    out_.printAt(64, "AMOUNT");
    out_.printAt(76, date);
    out_.endLine();
    out_.endLine();
  }

  Run& run_;
  ExpenditureBooks& books_;
  ReportWriter& out_;
  // Kept for the whole detail and not per block, since several blocks can share a page and the
  // lines of one count against the next.
  DetailPage page_;
  ByAccount month_;
  ByAccount voids_;
  ByAccount reimbursements_;
};

}  // namespace

void PrintExpenditureDetail(Run& run, ExpenditureBooks& books) {
  ExpenditureDetail detail(run, books);
  // A month without expenditures prints no blocks, but its voids and reimbursements still come out
  // in the two lists, which are tested on their own.
  if (!books.month.empty()) detail.printBlocks();
  detail.printVoidsList();
  detail.printReimbursementsList();
}

}  // namespace lumen::jrsums
