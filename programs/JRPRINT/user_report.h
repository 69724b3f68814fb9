#pragma once
// The user-defined report: what the operator chose on the set-up screens, and its printing.
#include <optional>
#include <string>
#include <vector>

#include "console/program.h"
#include "handover/records.h"
#include "programs/JRPRINT/pattern.h"

namespace lumen::jrprint {

struct UserReportChoice {
  ReportKind kind = ReportKind::Expenditures;
  int firstMonth = 1;  // fiscal months
  int lastMonth = 1;
  // An expenditure report for one vendor: the payee every listed item has, all 20 characters.
  std::optional<std::string> vendorName;
  AccountPattern pattern = AllPositionsMatch();
};

// Prints the report: the heading asked for, every matching expenditure or receipt of the
// months in file order, month after month, and the total; Esc ends it early without totals.
// monthNames holds the twelve month-file stems in fiscal order.
void PrintUserDefinedReport(Program& p, PassInfoRecord& settings,
                            const std::vector<std::string>& monthNames,
                            const UserReportChoice& choice);

}  // namespace lumen::jrprint
