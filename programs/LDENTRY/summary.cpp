// The summary of the transfer lines: what the last transfer wrote to "GLBL.DA", fund by fund
// in fund-file order, each line with its journal's name, its account's name and its amount
// in the Debit or the Credit column. The report is wide: a narrow printer gets it compressed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/report.h"
#include "programs/LDENTRY/run.h"
#include "programs/LDENTRY/transfer_lines.h"
#include "records/ledger.h"

namespace lumen::ldentry {

namespace {

// The name of the line's source journal; none for a code of no journal.
std::string_view JournalName(const JournalTransferRecord& t) {
  struct Name {
    std::string_view code;
    std::string_view name;
  };
  static constexpr Name kNames[] = {
      {JournalCode::Expenditure, "Expenditure Journal"},
      {JournalCode::Revenue, "Revenue Journal"},
      {JournalCode::Void, "Void Journal"},
      {JournalCode::Reimbursement, "Reimbursement Journal"},
      {JournalCode::Refund, "Refund Journal"},
      {JournalCode::Encumbrance, "Encumbrance Journal"},
  };
  for (const Name& n : kNames) {
    if (t.hasJournalCode(n.code)) return n.name;
  }
  return {};
}

void SummaryPageHeader(Run& run, int pageNumber) {
  ReportWriter& out = run.report;
  out.print("TRANSFERS TO GENERAL LEDGER      " + run.settings.monthCode());
  out.printAt(98, "Page " + PrintedPlain(pageNumber));
  out.endLine();
  out.endLine();
  out.line(
      "Source Journal           Fund    Transfer to                         Debit         Credit");
  out.endLine();
}

}  // namespace

void TransferSummaryReport(Run& run) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenTransferFile(p, kTransferChannel); });
  const auto lines = Trap(p, __LINE__, [&] { return ReadAllRecords<JournalTransferRecord>(file); });
  if (lines.empty()) {
    AlertLine(p, " No budget journal transactions transferred to general ledger ");
    ReturnPause(p);
    return;
  }

  const std::vector<std::uint32_t> byFund =
      PlacesByFund(lines.size(), [&](std::size_t i) { return lines[i].fund(); });

  ReportWriter& out = run.report;
  if (p.block.printerWidth == "N") out.codes(p.block.printerCompressCodes);
  ReportPage page;
  page.pageLength = 55;
  SummaryPageHeader(run, page.pageNumber);
  int row = 0;
  int column = 0;
  ShowPrintingScreen(p, row, column);

  static const NumberMask amountMask(kMask);
  constexpr std::string_view kUndefined = "***** UNDEFINED ACCOUNT *****";
  const auto heading = [&](int n) { SummaryPageHeader(run, n); };
  bool abandoned = false;
  // A fund number kept by two fund records prints once, as the file holds its lines once.
  for (std::int16_t fund : TransferFunds(run.funds.records())) {
    auto at = std::partition_point(byFund.begin(), byFund.end(),
                                   [&](std::uint32_t i) { return lines[i].fund() < fund; });
    for (; at != byFund.end() && lines[*at].fund() == fund; ++at) {
      if (out.abortCheck()) {
        abandoned = true;
        break;
      }
      const JournalTransferRecord& t = lines[*at];
      out.newPage(page, heading);
      ReportLine& l = out.startLine();
      l.put(JournalName(t));
      l.at(24, PrintedPlain(t.fund()));
      l.at(32, PrintedPlain(t.account()));
      if (const BalanceSheetAccountRecord* name = run.names.firstOf(t.account())) {
        l.at(37, name->accountNameView());
      } else {
        l.at(37, kUndefined);
      }
      l.at(t.isDebit() ? 65 : 80, amountMask, t.amount());
      out.endLine(l);
    }
    if (abandoned) break;
  }
  out.formFeed();
  if (p.block.printerWidth == "N") out.codes(p.block.printerResetCodes);
}

}  // namespace lumen::ldentry
