#pragma once
// The revenue report's books as the run reads them, each file once, and the detail of the
// working month that comes before the totals unless only the totals are asked for.
#include <array>
#include <cstdint>
#include <vector>

#include "programs/JRSUMS/totals.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"

namespace lumen::jrsums {

// Fund and source as one key, each as given.
std::uint32_t RevenueKey(int fund, int source);

struct RevenueBooks {
  std::vector<RevenueAccountRecord> accounts;
  // Current month, earlier months and estimate of each fund.
  FundTable<std::array<double, 3>> funds;
  std::vector<RevenueRecord> receipts;
  std::vector<RefundRecord> refunds;
  CodeNames sourceNames;
};

// "REVENUES THIS MONTH": a block per revenue account with the month's receipts credited to it
// and the month's refunds taken off it, then the list of the month's refunds.
void PrintRevenueDetail(Run& run, const RevenueBooks& books);

}  // namespace lumen::jrsums
