// The trial balance of every fund printed to a disk file and the month-end posting, over a
// large district's books after the ledger's transfer from the Budget Journal (500 funds and
// their ledger accounts, the month's transfer lines and manual transactions), each beside the
// time it takes only to read its input files once. The posting works the month out from
// nothing, so every run of it does the same work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_books_fixture.h"
#include "handover/records.h"
#include "programs/LDCLOSE/ldclose.h"
#include "programs/LDENTRY/ldentry.h"
#include "programs/LDPROOF/ldproof.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/ledger.h"

namespace {

namespace fs = std::filesystem;
using lumen::bench::kSuffix;
using lumen::bench::RunWithKeys;

constexpr const char* kReport = "REPORT.TXT";

struct TransferredBooks {
  lumen::bench::LargeBooks books{"lumen-bench-proof"};
  // The transfer's report to its own disk file, "Get transactions", and the end.
  bool transferred = RunWithKeys(lumen::RunLdentry, "LDHOME", "TRANSFER.TXT\rEZ", "LDHOME");
};

bool UseLargeBooks() {
  static const TransferredBooks books;
  books.books.use();
  return books.transferred;
}

void BM_TrialBalanceOfAllFundsToDiskFile(benchmark::State& state) {
  if (!UseLargeBooks()) {
    state.SkipWithError("the transfer did not run through");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(kReport);
    state.ResumeTiming();
    // The disk file (removed before, so no question about it), all funds, and the end.
    if (!RunWithKeys(lumen::RunLdproof, "", std::string(kReport) + "\rAZ", "LDHOME")) {
      state.SkipWithError("LDPROOF did not run through");
      return;
    }
  }
  state.counters["report_MB"] = static_cast<double>(fs::file_size(kReport)) / 1e6;
}

void BM_MonthEndPosting(benchmark::State& state) {
  if (!UseLargeBooks()) {
    state.SkipWithError("the transfer did not run through");
    return;
  }
  for (auto _ : state) {
    if (!RunWithKeys(lumen::RunLdclose, "", "Y", "LDHOME")) {
      state.SkipWithError("LDCLOSE did not run through");
      return;
    }
  }
  state.counters["lines"] = static_cast<double>(fs::file_size(lumen::TransferFileName(kSuffix)) /
                                                lumen::JournalTransferRecord::kLength);
}

// What both read: the settings, the ledger accounts, the transfer lines, the month's manual
// transactions and the funds.
std::vector<lumen::bench::FileToRead> LedgerFiles() {
  const std::string s = kSuffix;
  return {{"PASSINFO." + s, lumen::PassInfoRecord::kViewLength},
          {lumen::LedgerAccountFileName(s), lumen::LedgerAccountRecord::kLength},
          {lumen::TransferFileName(s), lumen::JournalTransferRecord::kLength},
          {lumen::ManualTransactionFileName("SEP", s), lumen::ManualTransactionRecord::kLength},
          {lumen::FundFileName(s), lumen::FundRecord::kLength}};
}

void BM_ReadTheTrialBalanceFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  std::vector<lumen::bench::FileToRead> files = LedgerFiles();
  files.push_back({lumen::BalanceSheetAccountFileName(kSuffix),
                   lumen::BalanceSheetAccountRecord::kLength});
  lumen::bench::ReadEachFileOnce(state, files);
}

void BM_ReadThePostingFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  lumen::bench::ReadEachFileOnce(state, LedgerFiles());
}

}  // namespace

BENCHMARK(BM_TrialBalanceOfAllFundsToDiskFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheTrialBalanceFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthEndPosting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThePostingFilesOnce)->Unit(benchmark::kMillisecond);
