// The expenditure report with its detail over a large district's books (10,000 expenditure
// accounts, 100,000 expenditures in the month, the year's voids, reimbursements and open
// purchase orders), printed to a disk file, beside the time it takes only to read the report's
// input files once. The month is totalled once before the first report, so the totals carry
// the month's figures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "programs/JRSUMS/jrsums.h"
#include "programs/JRTALLY/jrtally.h"
#include "records/accounts.h"
#include "records/descriptors.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tools/lumen-sample/large_books.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = "A";
constexpr int kFiscalStartMonth = 7;  // the working month 3 is September
constexpr const char* kReport = "REPORT.TXT";

lumen::HandOverBlock Block(const char* code) {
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
  b.handOverCode = code;
  return b;
}

// Runs a routine with scripted keys; true when it ended by starting the expected program.
bool RunWithKeys(void (*routine)(lumen::Program&), const char* code, const std::string& keys,
                 const std::string& next) {
  lumen::platform::ScriptedConsole console;
  console.type(keys);
  lumen::platform::FixedClock clock("09-30-1990");
  lumen::platform::RecordingStarter starter;
  lumen::Program p(console, clock, starter, Block(code));
  try {
    routine(p);
  } catch (const lumen::ProgramExit& exit) {
    return exit.kind == lumen::ProgramExit::Started && exit.next == next;
  }
  return false;
}

// The large books in a folder of their own, written once for the whole run; the month is
// totalled up once. Every use makes the folder the current directory again.
class LargeBooks {
 public:
  LargeBooks() {
    dir_ = fs::temp_directory_path() / ("lumen-bench-sums-" + std::to_string(::getpid()));
    lumen::sample::WriteLargeBooks(dir_.string(), kSuffix, "1990", kFiscalStartMonth, 1);
    fs::current_path(dir_);
    totalled_ = RunWithKeys(lumen::RunJrtally, "JRENTER", "B", "JRENTER");
  }
  ~LargeBooks() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir_, ec);
  }
  bool use() {
    fs::current_path(dir_);
    return totalled_;
  }

 private:
  fs::path dir_;
  bool totalled_ = false;
};

bool UseLargeBooks() {
  static LargeBooks books;
  return books.use();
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
  const std::pair<std::string, std::size_t> files[] = {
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

BENCHMARK(BM_ExpenditureReportWithDetail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheExpenditureReportFilesOnce)->Unit(benchmark::kMillisecond);
