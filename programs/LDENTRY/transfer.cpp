// The transfer from the Budget Journal: the working month's expenditures and receipts, the
// year's voids, reimbursements and refunds of the month, and the encumbrance adjustment, made
// into the month's transfer lines ("GLBL.DA"), which the summary prints and the month-end
// posting books.
//
// Each journal file is read once. The new lines are written to a copy that is renamed over
// the old file at the end, so a run that stops leaves the lines of the last run whole. The
// 803 records the adjustment needs are appended to the ledger as it finds them missing.
#include <functional>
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

// The entries of one journal file, read once on the journal channel.
template <class R>
std::vector<JournalEntry> ReadEntries(Program& p, const std::function<RecordFile&()>& open) {
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& { return open(); });
  const std::vector<R> records = Trap(p, __LINE__, [&] { return ReadAllRecords<R>(file); });
  std::vector<JournalEntry> entries;
  entries.reserve(records.size());
  for (const R& r : records) entries.push_back(EntryOf(r));
  return entries;
}

struct JournalStep {
  std::string_view screenLine;
  std::string_view code;
  std::string_view description;
  bool byMonth;  // a year file: only the records dated in the working month
  std::function<std::vector<JournalEntry>(Run&)> read;
};

const std::vector<JournalStep>& JournalSteps() {
  static const std::vector<JournalStep> steps = {
      {" EXPENDITURES", JournalCode::Expenditure, "TR FR EXPEND JOUR", false,
       [](Run& run) {
         return ReadEntries<ExpenditureRecord>(run.p, [&]() -> RecordFile& {
           return OpenMonthExpenditureFile(run.p, run.settings.monthCode(), kJournalChannel);
         });
       }},
      {" REVENUES", JournalCode::Revenue, "TR FR REVENUE JOUR", false,
       [](Run& run) {
         return ReadEntries<RevenueRecord>(run.p, [&]() -> RecordFile& {
           return OpenMonthRevenueFile(run.p, run.settings.monthCode(), kJournalChannel);
         });
       }},
      {" VOIDS", JournalCode::Void, "TR FR VOID JOUR", true,
       [](Run& run) {
         return ReadEntries<VoidedExpenditureRecord>(
             run.p, [&]() -> RecordFile& { return OpenVoidFile(run.p, kJournalChannel); });
       }},
      {" REIMBURSEMENTS", JournalCode::Reimbursement, "TR FR REIMB JOUR", true,
       [](Run& run) {
         return ReadEntries<ReimbursementRecord>(
             run.p, [&]() -> RecordFile& { return OpenReimbursementFile(run.p, kJournalChannel); });
       }},
      {" REFUNDS", JournalCode::Refund, "TR FR REFUND JOUR", true,
       [](Run& run) {
         return ReadEntries<RefundRecord>(
             run.p, [&]() -> RecordFile& { return OpenRefundFile(run.p, kJournalChannel); });
       }},
  };
  return steps;
}

// Step 6: the open orders against the encumbrance account of each fund. Nothing when the
// encumbrance file is empty; the ledger is not even opened then.
void AdjustEncumbranceAccounts(Run& run, std::vector<JournalTransferRecord>& lines) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenEncumbranceFile(p, kJournalChannel); });
  const auto orders = Trap(p, __LINE__, [&] { return ReadAllRecords<EncumbranceRecord>(file); });
  if (orders.empty()) return;
  RecordFile& ledger = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenLedgerAccountFile(p, kLedgerAccountChannel);
  });
  const auto accounts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<LedgerAccountRecord>(ledger); });
  const EncumbranceAdjustment adjustment =
      AdjustEncumbrances(run.funds.records(), orders, accounts, run.settings.fiscalMonth());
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
    const std::vector<JournalEntry> entries = step.read(run);
    AppendJournalLines(entries, funds,
                       step.byMonth ? std::optional<int>(calendarMonth) : std::nullopt, step.code,
                       step.description, lines);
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
