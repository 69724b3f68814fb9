// The transfer from the Budget Journal: the working month's expenditures and receipts, the
// year's voids, reimbursements and refunds of the month, and the encumbrance adjustment, made
// into the month's transfer lines ("GLBL.DA"), which the summary prints and the month-end
// posting books.
//
// Each journal file is read once, a piece at a time. The new lines are written to a copy that
// is renamed over the old file at the end, so a run that stops leaves the lines of the last
// run whole. The 803 records the adjustment needs are appended to the ledger as it finds them
// missing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "programs/LDENTRY/run.h"
#include "programs/LDENTRY/transfer_lines.h"
#include "records/journal.h"
#include "records/ledger.h"

namespace lumen::ldentry {

namespace {

// The journal files, each opened on the journal channel: the working month's two, the
// year's three.
RecordFile& MonthExpenditures(Run& run) {
  return OpenMonthExpenditureFile(run.p, run.settings.monthCode(), kJournalChannel);
}
RecordFile& MonthRevenues(Run& run) {
  return OpenMonthRevenueFile(run.p, run.settings.monthCode(), kJournalChannel);
}
RecordFile& Voids(Run& run) { return OpenVoidFile(run.p, kJournalChannel); }
RecordFile& Reimbursements(Run& run) { return OpenReimbursementFile(run.p, kJournalChannel); }
RecordFile& Refunds(Run& run) { return OpenRefundFile(run.p, kJournalChannel); }

// One journal file read once, a piece at a time, into the sums. With a calendar month, only
// the records of that month count (the year files).
template <class R, RecordFile& (*Open)(Run&)>
void SumJournal(Run& run, std::optional<int> onlyMonth, TransferSums& sums) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& { return Open(run); });
  const std::size_t length = file.recordLength();
  Trap(p, __LINE__, [&] {
    file.readPieces(kRecordPieceBytes, [&](unsigned char* records, std::size_t n) {
      sums.addPiece<R>(records, n, length, [&](const R& r) {
        if constexpr (requires { CalendarMonthOf(r); }) {
          if (onlyMonth && CalendarMonthOf(r) != *onlyMonth) return false;
        }
        return true;
      });
      return true;
    });
  });
}

struct JournalStep {
  std::string_view screenLine;
  std::string_view code;
  std::string_view description;
  bool byMonth;  // a year file: only the records dated in the working month
  void (*sum)(Run&, std::optional<int>, TransferSums&);
};

const std::vector<JournalStep>& JournalSteps() {
  static const std::vector<JournalStep> steps = {
      {" EXPENDITURES", JournalCode::Expenditure, "TR FR EXPEND JOUR", false,
       &SumJournal<ExpenditureRecord, MonthExpenditures>},
      {" REVENUES", JournalCode::Revenue, "TR FR REVENUE JOUR", false,
       &SumJournal<RevenueRecord, MonthRevenues>},
      {" VOIDS", JournalCode::Void, "TR FR VOID JOUR", true,
       &SumJournal<VoidedExpenditureRecord, Voids>},
      {" REIMBURSEMENTS", JournalCode::Reimbursement, "TR FR REIMB JOUR", true,
       &SumJournal<ReimbursementRecord, Reimbursements>},
      {" REFUNDS", JournalCode::Refund, "TR FR REFUND JOUR", true,
       &SumJournal<RefundRecord, Refunds>},
  };
  return steps;
}

// Step 6: the open orders against the encumbrance account of each fund. Nothing when the
// encumbrance file is empty; the ledger is not even opened then.
void AdjustEncumbranceAccounts(Run& run, std::vector<JournalTransferRecord>& lines) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenEncumbranceFile(p, kJournalChannel); });
  EncumbranceAdjuster adjuster(run.funds.records(), run.settings.fiscalMonth());
  bool anyOrder = false;
  Trap(p, __LINE__, [&] {
    ForEachRecordPiece<EncumbranceRecord>(file, [&](const std::vector<EncumbranceRecord>& orders) {
      anyOrder = true;
      for (const EncumbranceRecord& e : orders) adjuster.addOrder(e);
      return true;
    });
  });
  if (!anyOrder) return;
  RecordFile& ledger = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenLedgerAccountFile(p, kLedgerAccountChannel);
  });
  Trap(p, __LINE__, [&] {
    ForEachRecordPiece<LedgerAccountRecord>(
        ledger, [&](const std::vector<LedgerAccountRecord>& accounts) {
          for (const LedgerAccountRecord& r : accounts) adjuster.addLedgerAccount(r);
          return true;
        });
  });
  const EncumbranceAdjustment adjustment = adjuster.finish();
  Trap(p, __LINE__, [&] {
    WriteRecords(ledger, adjustment.appended, static_cast<std::int64_t>(ledger.count()) + 1);
  });
  lines.insert(lines.end(), adjustment.lines.begin(), adjustment.lines.end());
}

// GLBL.DA holds exactly the lines afterwards, or, after a stop, the lines it held before; the
// rename makes the copy durable before it takes the name.
void RebuildTransferFile(Run& run, const std::vector<JournalTransferRecord>& lines) {
  Program& p = run.p;
  const std::string name = TransferFileName(p.block.dataSetSuffix);
  std::string copy = name;
  copy.back() = '$';
  Trap(p, __LINE__, [&] {
    p.close(kTransferChannel);
    DeleteIfPresent(copy, p.files);
  });
  Trap(p, __LINE__, [&] {
    RecordFile& out = p.open(kTransferChannel, copy, JournalTransferRecord::kLength);
    WriteRecords(out, lines);
    p.close(kTransferChannel);
  });
  Trap(p, __LINE__, [&] { RebuildByRename(name, copy, p.files); });
}

}  // namespace

void TransferFromBudgetJournal(Run& run) {
  Program& p = run.p;
  const int calendarMonth =
      CalendarMonthOfPeriod(run.settings.fiscalMonth(), p.block.fiscalStartMonth);
  const std::vector<std::int16_t> funds = TransferFunds(run.funds.records());

  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " READING BUDGET JOURNAL TRANSACTION TYPE...");
  NewLine(p);
  std::vector<JournalTransferRecord> lines;
  for (const JournalStep& step : JournalSteps()) {
    PrintLine(p, step.screenLine);
    TransferSums sums;
    step.sum(run, step.byMonth ? std::optional<int>(calendarMonth) : std::nullopt, sums);
    sums.writeLines(funds, step.code, step.description, lines);
  }
  PrintLine(p, " ENCUMBRANCES");
  AdjustEncumbranceAccounts(run, lines);
  Trap(p, __LINE__, [&] {
    p.close(kJournalChannel);
    p.close(kLedgerAccountChannel);
  });
  RebuildTransferFile(run, lines);
}

}  // namespace lumen::ldentry
