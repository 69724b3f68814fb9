// The warrant list over a large district's month (100,000 expenditures, 500 funds), fund by
// fund and in the order of the month file, printed to a disk file, beside the time it takes
// only to read its input files once; the expenditure account listing on paper; and the
// outstanding checks through September (about 100,000 checks of the year before, the first
// three months and the refunds), sorted by check number, beside one read of their sources.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/large_books_fixture.h"
#include "handover/records.h"
#include "programs/JRLIST/jrlist.h"
#include "records/funds.h"
#include "records/journal.h"

namespace {

using lumen::bench::kSuffix;

constexpr const char* kReport = "WARRANTS.TXT";

void UseLargeBooks() {
  static const lumen::bench::LargeBooks books("lumen-bench-jrlist");
  books.use();
}

// A listing to the disk file, the file removed before each run: the hand-over code, the answers
// before the file's name and after it, and the records listed.
void Listing(benchmark::State& state, const char* code, const std::string& answers, int records,
             const std::string& after = "") {
  UseLargeBooks();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove(kReport, ec);
    state.ResumeTiming();
    const std::string keys = answers + kReport + "\r" + after;
    if (!lumen::bench::RunWithKeys(lumen::RunJrlist, code, keys, "JRREPORT")) {
      state.SkipWithError("the listing did not run through");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * records);
}

// Printer, the order, (for the file order: yes, the file is sorted).
void BM_WarrantListByFund(benchmark::State& state) { Listing(state, "EXP", "P1", 100000); }
void BM_WarrantListInFileOrder(benchmark::State& state) { Listing(state, "EXP", "P2Y", 100000); }
// The expenditure accounts on paper (10,000 accounts) with their names and fund totals.
void BM_ExpenditureAccountListing(benchmark::State& state) {
  Listing(state, "EXP ACCT", "P", 10000);
}

// The outstanding checks through September, sorted.
void BM_OutstandingChecksSorted(benchmark::State& state) {
  Listing(state, "OUTSTAND", "3\r", 100000, "Y");
}

// What the list cannot do without: its files read once.
void BM_ReadTheWarrantListsFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const lumen::bench::FileToRead files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {lumen::FundFileName(s), lumen::FundRecord::kLength},
      {lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

void BM_ReadTheOutstandingChecksFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const lumen::bench::FileToRead files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {lumen::FundFileName(s), lumen::FundRecord::kLength},
      {lumen::PriorYearCheckFileName(s), lumen::PriorYearCheckRecord::kLength},
      {lumen::MonthExpenditureFileName("JUL", s), lumen::ExpenditureRecord::kLength},
      {lumen::MonthExpenditureFileName("AUG", s), lumen::ExpenditureRecord::kLength},
      {lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureRecord::kLength},
      {lumen::RefundFileName(s), lumen::RefundRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

}  // namespace

BENCHMARK(BM_WarrantListByFund)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarrantListInFileOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheWarrantListsFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenditureAccountListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutstandingChecksSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheOutstandingChecksFilesOnce)->Unit(benchmark::kMillisecond);
