// The expenditure report with its detail over a large district's books (10,000 expenditure
// accounts, 100,000 expenditures in the month, the year's voids, reimbursements and open
// purchase orders), printed to a disk file, beside the time it takes only to read the report's
// input files once. The month is totalled once before the first report, so the totals carry
// the month's figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/large_books_fixture.h"
#include "handover/records.h"
#include "programs/JRSUMS/jrsums.h"
#include "programs/JRTALLY/jrtally.h"
#include "records/accounts.h"
#include "records/descriptors.h"
#include "records/funds.h"
#include "records/journal.h"

namespace {

namespace fs = std::filesystem;
using lumen::bench::kSuffix;
using lumen::bench::RunWithKeys;

constexpr const char* kReport = "REPORT.TXT";

// The large books, written once for the whole run, with the month totalled up once.
struct TotalledBooks {
  lumen::bench::LargeBooks books{"lumen-bench-sums"};
  bool totalled = RunWithKeys(lumen::RunJrtally, "JRENTER", "B", "JRENTER");
};

bool UseLargeBooks() {
  static const TotalledBooks books;
  books.books.use();
  return books.totalled;
}

void BM_ExpenditureReportWithDetail(benchmark::State& state) {
  if (!UseLargeBooks()) {
    state.SkipWithError("the month of the large books could not be totalled");
    return;
  }
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(kReport);
    state.ResumeTiming();
    // The disk file's name, then: not totals only; no page eject between funds.
    if (!RunWithKeys(lumen::RunJrsums, "EXP", std::string(kReport) + "\rNN", "JRREPORT")) {
      state.SkipWithError("the report did not run through");
      return;
    }
    bytes = fs::file_size(kReport);
  }
  state.SetItemsProcessed(state.iterations() * 100000);  // the month's expenditures
  state.counters["report_MB"] = static_cast<double>(bytes) / 1e6;
}

// What the report cannot do without: every file it reads, read once.
void BM_ReadTheExpenditureReportFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const lumen::bench::FileToRead files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {lumen::ExpenditureAccountFileName(s), lumen::ExpenditureAccountRecord::kLength},
      {lumen::FundFileName(s), lumen::FundRecord::kLength},
      {lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureRecord::kLength},
      {lumen::VoidFileName(s), lumen::VoidedExpenditureRecord::kLength},
      {lumen::ReimbursementFileName(s), lumen::ReimbursementRecord::kLength},
      {lumen::EncumbranceFileName(s), lumen::EncumbranceRecord::kLength},
      {lumen::DescriptorFileName(lumen::DescriptorKind::Program, s),
       lumen::AccountDescriptorRecord::kLength},
      {lumen::DescriptorFileName(lumen::DescriptorKind::Function, s),
       lumen::AccountDescriptorRecord::kLength},
      {lumen::DescriptorFileName(lumen::DescriptorKind::Object, s),
       lumen::AccountDescriptorRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

}  // namespace

BENCHMARK(BM_ExpenditureReportWithDetail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheExpenditureReportFilesOnce)->Unit(benchmark::kMillisecond);
