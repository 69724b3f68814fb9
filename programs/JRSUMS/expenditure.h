#pragma once
// The expenditure report's books as the run reads them, each file once, and the detail of the
// working month that comes before the totals when more than the totals is asked for.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "programs/JRSUMS/control_break.h"
#include "programs/JRSUMS/totals.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"

namespace lumen::jrsums {

// Fund, program, function and object as one key, each part as stored.
std::uint64_t ExpenditureKey(int fund, int program, int function, int object);
template <class R>
std::uint64_t ExpenditureKeyOf(const R& r) {
  return ExpenditureKey(r.fund(), r.program(), r.function(), r.object());
}

struct ExpenditureBooks {
  std::vector<ExpenditureAccountRecord> accounts;
  FundTable<Figures> funds;
  std::vector<ExpenditureRecord> month;
  std::vector<VoidedExpenditureRecord> voids;
  std::vector<ReimbursementRecord> reimbursements;
  bool voidsRead = false;
  bool reimbursementsRead = false;
  CodeNames objectNames;
};

// The year's voids and reimbursements, read on first use.
const std::vector<VoidedExpenditureRecord>& Voids(Run& run, ExpenditureBooks& books);
const std::vector<ReimbursementRecord>& Reimbursements(Run& run, ExpenditureBooks& books);

// "EXPENDITURES THIS MONTH": a block per account with the month's expenditures, voids and
// reimbursements charged to it, then the lists of the month's voids and reimbursements.
void PrintExpenditureDetail(Run& run, ExpenditureBooks& books);

}  // namespace lumen::jrsums
