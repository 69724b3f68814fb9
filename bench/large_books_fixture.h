#pragma once
// What the benchmarks over a large district's books share: the books written into a folder of
// their own, the hand-over block the programs get on them (data set "A", working month
// September), a program's routine run with scripted keys, and the files of a job read once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "console/block.h"
#include "console/program.h"
#include "console/recordfile.h"
#include "tests/support/bench.h"
#include "tools/lumen-sample/large_books.h"

namespace lumen::bench {

inline constexpr const char* kSuffix = "A";
inline constexpr int kFiscalStartMonth = 7;  // the working month 3 is September

// The block a program gets from the journal menu on the large books: the tests' ordinary
// block, working month September.
inline HandOverBlock Block(const char* code = "") {
  HandOverBlock b = testing::TestBlock();
  b.dataSets[1][1] = kSuffix;
  b.dataSetSuffix = kSuffix;
  b.headerMonth = "SEP";
  b.fiscalStartMonth = kFiscalStartMonth;
  b.handOverCode = code;
  return b;
}

// Runs a routine with scripted keys; true when it ended by starting the expected program.
inline bool RunWithKeys(void (*routine)(Program&), const char* code, const std::string& keys,
                        const std::string& next) {
  testing::Bench bench;
  bench.clock.set("09-30-1990");
  bench.keys.type(keys);
  testing::Outcome out = bench.run(routine, Block(code));
  return out.kind == testing::Outcome::Started && out.next == next;
}

// The large books in a folder of their own (named for the benchmark and the process), written
// once and removed at the end of the run. Every use makes the folder the current directory
// again, since the benchmarks of other books change it.
class LargeBooks {
 public:
  explicit LargeBooks(const std::string& name) {
    dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    sample::WriteLargeBooks(dir_.string(), kSuffix, "1990", kFiscalStartMonth, 1);
    use();
  }
  ~LargeBooks() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(dir_, ec);
  }
  LargeBooks(const LargeBooks&) = delete;
  LargeBooks& operator=(const LargeBooks&) = delete;

  void use() const { std::filesystem::current_path(dir_); }

 private:
  std::filesystem::path dir_;
};

// A file of the current directory and the length of its records.
using FileToRead = std::pair<std::string, std::size_t>;

// The time a job cannot go below: every file it needs, read whole once an iteration.
inline void ReadEachFileOnce(benchmark::State& state, std::span<const FileToRead> files) {
  for (auto _ : state) {
    std::size_t records = 0;
    for (const auto& [name, length] : files) {
      RecordFile file(name, length);
      auto all = file.readAll();
      records += all.size();
      benchmark::DoNotOptimize(all.data());
    }
    benchmark::DoNotOptimize(records);
  }
}

}  // namespace lumen::bench
