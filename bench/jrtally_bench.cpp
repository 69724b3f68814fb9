// Total Month Up over a large district's books (100,000 expenditures and 20,000 receipts in
// the month, 10,000 expenditure and 2,000 revenue accounts, 20,000 sub-accounts), beside the
// time it takes only to read the same files once. The job recomputes the month from nothing,
// so every iteration runs on the same books and does the same work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "platform/scripted.h"
#include "programs/JRTALLY/jrtally.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tools/lumen-sample/large_books.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = "A";
constexpr int kFiscalStartMonth = 7;  // the working month 3 is September

// The large books, written once for the whole run into a folder of their own, which is
// the current directory of the benchmarks.
class LargeBooks {
 public:
  LargeBooks() {
    dir_ = fs::temp_directory_path() / ("lumen-bench-" + std::to_string(::getpid()));
    lumen::sample::WriteLargeBooks(dir_.string(), kSuffix, "1990", kFiscalStartMonth, 1);
    fs::current_path(dir_);
  }
  ~LargeBooks() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

void UseLargeBooks() { static LargeBooks books; }

lumen::HandOverBlock Block() {
  lumen::HandOverBlock b;
  b.dataSets[1][1] = kSuffix;
  b.dataSets[1][2] = "CONSOLIDATED SCHOOLS";
  b.dataSetCount = 1;
  b.dataSetSuffix = kSuffix;
  b.dataSetTitle = "CONSOLIDATED SCHOOLS";
  b.userRights = "YYYYY";
  b.headerTitle = "LUMEN SCHOOL ACCOUNTING";
  b.headerMonth = "SEP";
  b.normalColor = 7;
  b.dataColor = 15;
  b.editColor = 112;
  b.menuBarColor = 113;
  b.alertColor = 78;
  b.printerDevice = "DISK FILE";
  b.printerWidth = "W";
  b.fiscalStartMonth = kFiscalStartMonth;
  b.userNumber = 1;
  return b;
}

void BM_TotalMonthUpBoth(benchmark::State& state) {
  UseLargeBooks();
  const lumen::HandOverBlock block = Block();
  for (auto _ : state) {
    lumen::platform::ScriptedConsole keys;
    keys.type("B");
    lumen::platform::FixedClock clock("09-30-1990");
    lumen::platform::RecordingStarter starter;
    lumen::Program p(keys, clock, starter, block);
    try {
      lumen::RunJrtally(p);
    } catch (const lumen::ProgramExit& exit) {
      if (exit.kind != lumen::ProgramExit::Started || exit.next != "JRENTER") {
        state.SkipWithError("Total Month Up did not run through");
        return;
      }
    }
  }
  // The month's expenditures and receipts.
  state.SetItemsProcessed(state.iterations() * (100000 + 20000));
}

// What the job cannot do without: every file it needs read once.
void BM_ReadTheSameFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  const std::pair<std::string, std::size_t> files[] = {
      {"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
      {lumen::SubAccountFileName(s), lumen::SubAccountRecord::kLength},
      {lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureRecord::kLength},
      {lumen::ExpenditureAccountFileName(s), lumen::ExpenditureAccountRecord::kLength},
      {lumen::MonthRevenueFileName("SEP", s), lumen::RevenueRecord::kLength},
      {lumen::RevenueAccountFileName(s), lumen::RevenueAccountRecord::kLength},
  };
  for (auto _ : state) {
    std::size_t records = 0;
    for (const auto& [name, length] : files) {
      lumen::RecordFile file(name, length);
      auto all = file.readAll();
      records += all.size();
      benchmark::DoNotOptimize(all.data());
    }
    benchmark::DoNotOptimize(records);
  }
}

}  // namespace

BENCHMARK(BM_TotalMonthUpBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheSameFilesOnce)->Unit(benchmark::kMillisecond);
