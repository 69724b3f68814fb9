// The ledger's transfer from the Budget Journal over a large district's books (500 funds,
// 100,000 expenditures and 20,000 receipts in the month, the year's voids, reimbursements,
// refunds and open purchase orders, the ledger accounts of every fund), and the summary of
// its lines printed to a disk file, each beside the time it takes only to read its input
// files once. The transfer runs once before the first summary, so the summary has its lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/large_books_fixture.h"
#include "handover/records.h"
#include "programs/LDENTRY/ldentry.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"

namespace {

namespace fs = std::filesystem;
using lumen::bench::kSuffix;
using lumen::bench::RunWithKeys;

constexpr const char* kReport = "REPORT.TXT";

// The disk file of the report output first (the file removed before, so no question about
// it), then the menu's item and its end.
std::string Keys(const char* item) { return std::string(kReport) + "\r" + item + "Z"; }

struct TransferredBooks {
  lumen::bench::LargeBooks books{"lumen-bench-ledger"};
  bool transferred = RunWithKeys(lumen::RunLdentry, "LDHOME", Keys("E"), "LDHOME");
};

bool UseLargeBooks() {
  static const TransferredBooks books;
  books.books.use();
  return books.transferred;
}

bool RunItem(benchmark::State& state, const char* item) {
  state.PauseTiming();
  fs::remove(kReport);
  state.ResumeTiming();
  if (!RunWithKeys(lumen::RunLdentry, "LDHOME", Keys(item), "LDHOME")) {
    state.SkipWithError("LDENTRY did not run through");
    return false;
  }
  return true;
}

void BM_TransferFromBudgetJournal(benchmark::State& state) {
  if (!UseLargeBooks()) {
    state.SkipWithError("the first transfer did not run through");
    return;
  }
  for (auto _ : state) {
    if (!RunItem(state, "E")) return;
  }
  state.SetItemsProcessed(state.iterations() * 126000);  // the journal records read
  state.counters["lines"] = static_cast<double>(fs::file_size(lumen::TransferFileName(kSuffix)) /
                                                lumen::JournalTransferRecord::kLength);
}

void BM_TransferSummaryToDiskFile(benchmark::State& state) {
  if (!UseLargeBooks()) {
    state.SkipWithError("the transfer did not run through");
    return;
  }
  for (auto _ : state) {
    if (!RunItem(state, "F")) return;
  }
  state.counters["report_MB"] = static_cast<double>(fs::file_size(kReport)) / 1e6;
}

// What LDENTRY reads whatever the item: the settings, the manual file, the ledger names and
// the funds.
void AddStartUpFiles(std::vector<lumen::bench::FileToRead>& files) {
  const std::string s = kSuffix;
  files.push_back({"PASSINFO." + s, lumen::PassInfoRecord::kViewLength});
  files.push_back(
      {lumen::ManualTransactionFileName("SEP", s), lumen::ManualTransactionRecord::kLength});
  files.push_back(
      {lumen::BalanceSheetAccountFileName(s), lumen::BalanceSheetAccountRecord::kLength});
  files.push_back({lumen::FundFileName(s), lumen::FundRecord::kLength});
}

void BM_ReadTheTransferFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  const std::string s = kSuffix;
  std::vector<lumen::bench::FileToRead> files = {
      {lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureRecord::kLength},
      {lumen::MonthRevenueFileName("SEP", s), lumen::RevenueRecord::kLength},
      {lumen::VoidFileName(s), lumen::VoidedExpenditureRecord::kLength},
      {lumen::ReimbursementFileName(s), lumen::ReimbursementRecord::kLength},
      {lumen::RefundFileName(s), lumen::RefundRecord::kLength},
      {lumen::EncumbranceFileName(s), lumen::EncumbranceRecord::kLength},
      {lumen::LedgerAccountFileName(s), lumen::LedgerAccountRecord::kLength},
  };
  AddStartUpFiles(files);
  lumen::bench::ReadEachFileOnce(state, files);
}

void BM_ReadTheSummaryFilesOnce(benchmark::State& state) {
  UseLargeBooks();
  std::vector<lumen::bench::FileToRead> files = {
      {lumen::TransferFileName(kSuffix), lumen::JournalTransferRecord::kLength}};
  AddStartUpFiles(files);
  lumen::bench::ReadEachFileOnce(state, files);
}

}  // namespace

BENCHMARK(BM_TransferFromBudgetJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheTransferFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferSummaryToDiskFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheSummaryFilesOnce)->Unit(benchmark::kMillisecond);
