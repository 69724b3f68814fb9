// Total Month Up over a large district's books (100,000 expenditures and 20,000 receipts in
// the month, 10,000 expenditure and 2,000 revenue accounts, 20,000 sub-accounts), beside the
// time it takes only to read the same files once. The job recomputes the month from nothing,
// so every iteration runs on the same books and does the same work.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/large_books_fixture.h"
#include "handover/records.h"
#include "programs/JRTALLY/jrtally.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"

namespace {

using lumen::bench::kSuffix;

// The large books, written once for the whole run.
void UseLargeBooks() {
  static const lumen::bench::LargeBooks books("lumen-bench");
  books.use();
}

void BM_TotalMonthUpBoth(benchmark::State& state) {
  UseLargeBooks();
  for (auto _ : state) {
    if (!lumen::bench::RunWithKeys(lumen::RunJrtally, "", "B", "JRENTER")) {
      state.SkipWithError("Total Month Up did not run through");
      return;
    }
  }
  // The month's expenditures and receipts.
  state.SetItemsProcessed(state.iterations() * (100000 + 20000));
}

// What the job cannot do without: every file it needs read once.
void BM_ReadTheSameFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const lumen::bench::FileToRead files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {lumen::SubAccountFileName(s), lumen::SubAccountRecord::kLength},
      {lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureRecord::kLength},
      {lumen::ExpenditureAccountFileName(s), lumen::ExpenditureAccountRecord::kLength},
      {lumen::MonthRevenueFileName("SEP", s), lumen::RevenueRecord::kLength},
      {lumen::RevenueAccountFileName(s), lumen::RevenueAccountRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

}  // namespace

BENCHMARK(BM_TotalMonthUpBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheSameFilesOnce)->Unit(benchmark::kMillisecond);
