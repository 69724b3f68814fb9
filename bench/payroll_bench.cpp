// The payroll's year start over a large district's payroll (2,000 employees with 4,000 pay
// accounts and 22,000 deductions, twelve month files of 2,000 pay checks) and its 10,000
// expenditure accounts, each job beside the time it takes only to read its files once. The
// jobs that change their books get them back as they were before every iteration, outside
// the time measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_books_fixture.h"
#include "programs/WGHOLDS/wgholds.h"
#include "programs/WGSTAFF/wgstaff.h"
#include "programs/WGSTART/wgstart.h"
#include "records/accounts.h"
#include "records/journal.h"
#include "records/payroll.h"
#include "records/record.h"
#include "tools/lumen-sample/payroll_books.h"

namespace {

namespace fs = std::filesystem;
using lumen::bench::kSuffix;

// The payroll files and the data set's encumbrances, which the jobs rewrite.
std::vector<std::string> ChangedFiles() {
  std::vector<std::string> names = {lumen::kEmployeeFile, lumen::kPayAccountFile,
                                    lumen::kDeductionFile, lumen::kPayEncumbranceFlagsFile,
                                    lumen::kOutstandingPayCheckFile, lumen::kYtdDeductionFile,
                                    lumen::kPayrollBudgetFile, lumen::kQuarterFicaFile,
                                    lumen::EncumbranceFileName(kSuffix)};
  // Nine fixed names and twelve month files make 21 names. The constructor and restore() both walk
  // this one list, so a file added here is both saved and put back.
  for (int m = 1; m <= 12; ++m) names.push_back(lumen::MonthPayCheckFileName(m));
  return names;
}

// The large books with the large payroll, written once for the whole run, and a copy of the
// files the jobs change to put back before each iteration.
class PayrollBooks {
 public:
  // The body works through relative names and current_path(), so it depends on books_ having been
  // constructed first.
  PayrollBooks() : books_("lumen-bench-payroll") {
    lumen::sample::WriteLargePayrollBooks(fs::current_path().string(), kSuffix, 1);
    fs::create_directory("ORIGINAL");
    // Without an overwrite option copy_file throws when the source is missing or the copy already
    // exists, so every listed file must have been written before this loop.
    for (const std::string& name : ChangedFiles()) fs::copy_file(name, fs::path("ORIGINAL") / name);
    lumen::RecordFile accounts(lumen::ExpenditureAccountFileName(kSuffix),
                               lumen::ExpenditureAccountRecord::kLength);
    for (const auto& a : lumen::ReadAllRecords<lumen::ExpenditureAccountRecord>(accounts)) {
      // Deleted accounts are left out because WGSTART's typed keys are built from this count, two
      // for each account.
      if (a.status() != lumen::StatusDeleted) ++offered_;
    }
    // Counts every employee record, with no filter on status, unlike the accounts above.
    employees_ = lumen::RecordFile(lumen::kEmployeeFile, lumen::EmployeeRecord::kLength).count();
  }
  void use() const { books_.use(); }
  // Selects the books' folder first, since both the saved copies and their targets are relative
  // names.
  void restore() const {
    use();
    for (const std::string& name : ChangedFiles()) {
      // The targets exist by now, and copy_file would throw on them without overwrite_existing.
      fs::copy_file(fs::path("ORIGINAL") / name, name, fs::copy_options::overwrite_existing);
    }
    // Removing a file that is not there is no error, so a run that left neither behind passes here
    // too.
    for (const char* left : {"TEMP.$$$", "ERROR.LOG"}) fs::remove(left);
  }
  int offered() const { return offered_; }
  int employees() const { return employees_; }

 private:
  lumen::bench::LargeBooks books_;
  int offered_ = 0;
  int employees_ = 0;
};

// The static is built on the first call, whichever benchmark makes it, so any of them can run
// alone under a filter. The library may call a benchmark function several times while it settles
// the iteration count; later calls only select the folder again.
const PayrollBooks& Books() {
  static const PayrollBooks books;
  books.use();
  return books;
}

// Must be called inside the state loop, where the timer is running; the pause keeps the copying of
// 21 files out of the result.
void Restore(benchmark::State& state, const PayrollBooks& books) {
  state.PauseTiming();
  books.restore();
  state.ResumeTiming();
}

void BM_WgholdsRebuild(benchmark::State& state) {
  const PayrollBooks& books = Books();
  for (auto _ : state) {
    // Nothing is restored in this loop, so each iteration after the first runs over the files the
    // one before it left.
    if (!lumen::bench::RunWithKeys(lumen::RunWgholds, "", "", "WGSTART")) {
      state.SkipWithError("WGHOLDS did not run through");
      return;
    }
  }
  books.use();
  // The rate is per record of the year-to-date deduction file, counted after the loop once the job
  // has written it.
  state.SetItemsProcessed(state.iterations() *
                          lumen::RecordFile(lumen::kYtdDeductionFile, 198).count());
}

void BM_WgholdsReadItsFilesOnce(benchmark::State& state) {
  // Called only to have the books written and their folder selected; the result is not needed.
  Books();
  const lumen::bench::FileToRead files[] = {
      {lumen::kEmployeeFile, lumen::EmployeeRecord::kLength},
      {lumen::kPayAccountFile, lumen::PayAccountRecord::kLength},
      {lumen::kDeductionFile, lumen::EmployeeDeductionRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

void BM_WgstaffKeepingEveryone(benchmark::State& state) {
  const PayrollBooks& books = Books();
  // One leading Y, then one for each employee: 2,000 employees give 2,001 keys.
  const std::string keys = "Y" + std::string(static_cast<std::size_t>(books.employees()), 'Y');
  for (auto _ : state) {
    Restore(state, books);
    if (!lumen::bench::RunWithKeys(lumen::RunWgstaff, "", keys, "WGHOLDS")) {
      state.SkipWithError("WGSTAFF did not run through");
      return;
    }
  }
  // Puts the books back after the last iteration too, so the benchmarks that follow find the
  // original files.
  books.restore();
  state.SetItemsProcessed(state.iterations() * books.employees());
}

void BM_WgstaffReadItsFilesOnce(benchmark::State& state) {
  Books();
  // A vector, because the twelve month files join these seven below, 19 in all.
  std::vector<lumen::bench::FileToRead> files = {
      {lumen::kEmployeeFile, lumen::EmployeeRecord::kLength},
      {lumen::kPayAccountFile, lumen::PayAccountRecord::kLength},
      {lumen::kDeductionFile, lumen::EmployeeDeductionRecord::kLength},
      {lumen::kPayEncumbranceFlagsFile, lumen::PayEncumbranceFlagsRecord::kLength},
      {lumen::kDeductionCatalogFile, lumen::DeductionCatalogRecord::kLength},
      {lumen::kSchoolFile, lumen::SchoolRecord::kLength},
      {lumen::kOutstandingPayCheckFile, lumen::OutstandingPayCheckRecord::kLength},
  };
  for (int m = 1; m <= 12; ++m) {
    files.push_back({lumen::MonthPayCheckFileName(m), lumen::MonthPayCheckRecord::kLength});
  }
  lumen::bench::ReadEachFileOnce(state, files);
}

void BM_WgstartBudgetsEncumberingEveryAccount(benchmark::State& state) {
  const PayrollBooks& books = Books();
  // Get budgets from the ledger with encumbrances; every account taken and encumbered in
  // full; then the end item.
  std::string keys = "BY1Y";
  // With 10,000 accounts offered the keys come to 4 + 20,000 + 1 = 20,005.
  for (int i = 0; i < books.offered(); ++i) keys += "YA";
  keys += "Z";
  for (auto _ : state) {
    Restore(state, books);
    if (!lumen::bench::RunWithKeys(lumen::RunWgstart, "", keys, "MENU")) {
      state.SkipWithError("WGSTART did not run through");
      return;
    }
  }
  books.restore();
  state.SetItemsProcessed(state.iterations() * books.offered());
}

void BM_WgstartReadItsFilesOnce(benchmark::State& state) {
  Books();
  const lumen::bench::FileToRead files[] = {
      {lumen::ExpenditureAccountFileName(kSuffix), lumen::ExpenditureAccountRecord::kLength},
      {lumen::EncumbranceFileName(kSuffix), lumen::EncumbranceRecord::kLength},
  };
  lumen::bench::ReadEachFileOnce(state, files);
}

}  // namespace

// Benchmarks run in the order registered here by default, so each job's row is followed by that of
// its plain read.
BENCHMARK(BM_WgholdsRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WgholdsReadItsFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WgstaffKeepingEveryone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WgstaffReadItsFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WgstartBudgetsEncumberingEveryAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WgstartReadItsFilesOnce)->Unit(benchmark::kMillisecond);
