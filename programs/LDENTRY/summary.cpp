// The summary of the transfer lines: what the last transfer wrote to "GLBL.DA", fund by fund
// in fund-file order, each line with its journal's name, its account's name and its amount
// in the Debit or the Credit column. The report is wide: a narrow printer gets it compressed.
#include <string>
#include <string_view>
#include <unordered_map>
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

std::string_view JournalName(std::string_view code) {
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
    if (n.code == code) return n.name;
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

  // The lines of each fund in file order.
  std::unordered_map<std::int16_t, std::vector<std::size_t>> ofFund;
  for (std::size_t i = 0; i < lines.size(); ++i) ofFund[lines[i].fund()].push_back(i);

  ReportWriter& out = run.report;
  if (p.block.printerWidth == "N") out.codes(p.block.printerCompressCodes);
  ReportPage page;
  page.pageLength = 55;
  SummaryPageHeader(run, page.pageNumber);
  int row = 0;
  int column = 0;
  ShowPrintingScreen(p, row, column);

  bool abandoned = false;
  // A fund number kept by two fund records prints once, as the file holds its lines once.
  for (std::int16_t fund : TransferFunds(run.funds.records())) {
    auto of = ofFund.find(fund);
    if (of == ofFund.end()) continue;
    for (std::size_t i : of->second) {
      if (out.abortCheck()) {
        abandoned = true;
        break;
      }
      const JournalTransferRecord& t = lines[i];
      out.newPage(page, [&](int n) { SummaryPageHeader(run, n); });
      out.print(JournalName(t.journalCode()));
      out.printAt(24, PrintedPlain(t.fund()));
      out.printAt(32, PrintedPlain(t.account()));
      out.printAt(37, run.names.nameOf(t.account()).value_or("***** UNDEFINED ACCOUNT *****"));
      out.printAt(t.isDebit() ? 65 : 80, FormatWithMask(kMask, {t.amount()}));
      out.endLine();
    }
    if (abandoned) break;
  }
  out.formFeed();
  if (p.block.printerWidth == "N") out.codes(p.block.printerResetCodes);
}

}  // namespace lumen::ldentry
