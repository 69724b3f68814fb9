// The new-year roll-over over a large district's books (investments of 1,000 and asset
// accounts of 5,000 records, the large payroll's files) into an empty new year: LDROLL and then
// WGROLL, as the bookkeeper runs them, beside one plain copy of the same files (each read once
// and written once). The new year is emptied before every iteration, outside the time measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/large_books_fixture.h"
#include "programs/LDROLL/ldroll.h"
#include "programs/WGROLL/wgroll.h"
#include "records/accounts.h"
#include "records/payroll.h"
#include "records/rollover.h"
#include "tools/lumen-sample/payroll_books.h"
#include "tools/lumen-sample/rollover_books.h"

namespace {

namespace fs = std::filesystem;
using lumen::bench::kSuffix;

// Every file the two programs read, in the order they read them.
std::vector<std::string> RolledFiles() {
  std::vector<std::string> names = {lumen::InvestmentFileName(kSuffix),
                                    lumen::BalanceSheetAccountFileName(kSuffix),
                                    lumen::AssetAccountFileName(kSuffix), lumen::kSchoolFile};
  for (const lumen::PayrollTransferRow& row : lumen::kPayrollTransferTable) {
    names.push_back(row.name);
  }
  names.push_back(lumen::kPayEncumbranceFlagsFile);
  return names;
}

// The large books with the large payroll and the ledger's side files, written once for the
// whole run, and the new year's folder beside them.
class RollOverBooks {
 public:
  RollOverBooks() : books_("lumen-bench-rollover") {
    const std::string here = fs::current_path().string();
    lumen::sample::WriteLargePayrollBooks(here, kSuffix, 1);
    lumen::sample::WriteRollOverBooks(here, kSuffix, 1000, 5000);
    oldYear_ = here + "/";
    newYear_ = (fs::current_path() / "NEWYEAR").string() + "/";
    for (const std::string& name : RolledFiles()) {
      std::error_code ec;
      const auto size = fs::file_size(name, ec);
      if (!ec) bytes_ += static_cast<std::int64_t>(size);
    }
  }
  void use() const { books_.use(); }
  // The new year as the roll-over finds it: an empty folder.
  void emptyNewYear() const {
    use();
    fs::remove_all(newYear_);
    fs::create_directory(newYear_);
  }
  lumen::HandOverBlock block() const {
    lumen::HandOverBlock b = lumen::bench::Block();
    b.oldYearDir = oldYear_;
    b.newYearDir = newYear_;
    return b;
  }
  const std::string& newYear() const { return newYear_; }
  std::int64_t bytes() const { return bytes_; }

 private:
  lumen::bench::LargeBooks books_;
  std::string oldYear_, newYear_;
  std::int64_t bytes_ = 0;
};

const RollOverBooks& Books() {
  static const RollOverBooks books;
  books.use();
  return books;
}

// Runs a routine on the roll-over's block; true when it ended by starting `next`.
bool Run(const RollOverBooks& books, void (*routine)(lumen::Program&), const std::string& keys,
         const std::string& next) {
  lumen::testing::Bench bench;
  bench.clock.set("06-30-1991");
  bench.keys.type(keys);
  lumen::testing::Outcome out = bench.run(routine, books.block());
  return out.kind == lumen::testing::Outcome::Started && out.next == next;
}

void BM_RollOverIntoAnEmptyNewYear(benchmark::State& state) {
  const RollOverBooks& books = Books();
  for (auto _ : state) {
    state.PauseTiming();
    books.emptyNewYear();
    state.ResumeTiming();
    // LDROLL asks nothing; WGROLL's closing message waits for Enter.
    if (!Run(books, lumen::RunLdroll, "", "WGROLL") ||
        !Run(books, lumen::RunWgroll, "\r", "CONFIG")) {
      state.SkipWithError("the roll-over did not run through");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * books.bytes());
}

// The time the roll-over cannot go below: every file it reads copied once into the new year.
void BM_RollOverCopyTheSameFilesOnce(benchmark::State& state) {
  const RollOverBooks& books = Books();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    state.PauseTiming();
    books.emptyNewYear();
    state.ResumeTiming();
    for (const std::string& name : RolledFiles()) {
      std::FILE* in = std::fopen(name.c_str(), "rb");
      if (in == nullptr) continue;
      std::FILE* out = std::fopen((books.newYear() + name).c_str(), "wb");
      for (std::size_t n; out != nullptr && (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
        std::fwrite(buffer.data(), 1, n, out);
      }
      if (out != nullptr) std::fclose(out);
      std::fclose(in);
    }
  }
  state.SetBytesProcessed(state.iterations() * books.bytes());
}

}  // namespace

BENCHMARK(BM_RollOverIntoAnEmptyNewYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RollOverCopyTheSameFilesOnce)->Unit(benchmark::kMillisecond);
