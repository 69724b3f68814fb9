// The check run and the user-defined report over a large district's books: the check run
// without looking each check over, printing the last 20,000 expenditures of the month to a
// disk file (the month and address files put back between iterations, outside the timing),
// and the year-to-date report of every expenditure; each beside the time it takes only to read
// the same files once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/large_books_fixture.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "programs/JRPRINT/jrprint.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tests/support/bench.h"

namespace {

using lumen::bench::kSuffix;

void UseLargeBooks() {
  static const lumen::bench::LargeBooks books("lumen-bench-jrprint");
  books.use();
}

const std::string kMonthFile = lumen::MonthExpenditureFileName("SEP", kSuffix);
const std::string kAddressFile = lumen::CheckAddressFileName(kSuffix);

void BM_WriteChecksWithoutRecheck(benchmark::State& state) {
  UseLargeBooks();
  const std::string month = lumen::testing::ReadFile(kMonthFile);
  const std::string addresses = lumen::testing::ReadFile(kAddressFile);
  for (auto _ : state) {
    state.PauseTiming();
    lumen::testing::WriteFile(kMonthFile, month);
    lumen::testing::WriteFile(kAddressFile, addresses);
    std::filesystem::remove("CHECKS.TXT");
    state.ResumeTiming();
    // The disk file, yes to writing checks, the date as offered, the first number, no recheck.
    if (!lumen::bench::RunWithKeys(lumen::RunJrprint, lumen::HandOverCode::Checks,
                                   "CHECKS.TXT\rY\r5001\rN", "JRREPORT")) {
      state.SkipWithError("the check run did not run through");
      return;
    }
  }
  lumen::testing::WriteFile(kMonthFile, month);
  lumen::testing::WriteFile(kAddressFile, addresses);
  state.SetItemsProcessed(state.iterations() * 20000);
}

void BM_ReadTheCheckRunsFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const lumen::bench::FileToRead files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {kMonthFile, lumen::ExpenditureRecord::kLength},
      {kAddressFile, lumen::CheckAddressRecord::kLength},
      {lumen::FundFileName(s), lumen::FundRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

void BM_UserDefinedReportYearToDate(benchmark::State& state) {
  UseLargeBooks();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove("REPORT.TXT");
    state.ResumeTiming();
    // Expenditures, the year to date, no vendor, every position "X"; the disk file, one
    // heading line; then out of the report menu.
    if (!lumen::bench::RunWithKeys(lumen::RunJrprint, lumen::HandOverCode::UserDefined,
                                   "EYN+REPORT.TXT\r1ALL EXPENDITURES\rQ", "JRREPORT")) {
      state.SkipWithError("the user-defined report did not run through");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * (100000 + 2 * 10000));
}

void BM_ReadTheYearsExpendituresOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const lumen::bench::FileToRead files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {lumen::MonthExpenditureFileName("JUL", s), lumen::ExpenditureRecord::kLength},
      {lumen::MonthExpenditureFileName("AUG", s), lumen::ExpenditureRecord::kLength},
      {kMonthFile, lumen::ExpenditureRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

}  // namespace

BENCHMARK(BM_WriteChecksWithoutRecheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheCheckRunsFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserDefinedReportYearToDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheYearsExpendituresOnce)->Unit(benchmark::kMillisecond);
