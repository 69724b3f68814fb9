// The warrant list over a large district's month (100,000 expenditures, 500 funds), fund by
// fund and in the order of the month file, printed to a disk file, beside the time it takes
// only to read its input files once.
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

// Printer, the order, (for the file order: yes, the file is sorted), the disk file's name.
void WarrantList(benchmark::State& state, const std::string& answers) {
  UseLargeBooks();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove(kReport, ec);
    state.ResumeTiming();
    if (!lumen::bench::RunWithKeys(lumen::RunJrlist, "EXP", answers + kReport + "\r", "JRREPORT")) {
      state.SkipWithError("the warrant list did not run through");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_WarrantListByFund(benchmark::State& state) { WarrantList(state, "P1"); }
void BM_WarrantListInFileOrder(benchmark::State& state) { WarrantList(state, "P2Y"); }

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

}  // namespace

BENCHMARK(BM_WarrantListByFund)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarrantListInFileOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheWarrantListsFilesOnce)->Unit(benchmark::kMillisecond);
