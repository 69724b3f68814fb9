// Two users sorting the working month at the same moment, one in data set A and one in data
// set B of the same folder, the real sort program twice at once, round after round: each month
// file comes out in check-number order with exactly its own records, none of the other data
// set's and none lost, and no copy of either sort stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/block.h"
#include "handover/records.h"
#include "records/journal.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/process.h"

namespace lumen::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kChecks = 30000;  // in each month file
constexpr int kRounds = 20;
const char* const kSuffixes[] = {"A", "B"};

// The month of a data set in check-number order: check n is paid to the data set's payee n.
std::vector<ExpenditureRecord> SortedMonth(const std::string& suffix) {
  std::vector<ExpenditureRecord> month;
  for (int n = 1; n <= kChecks; ++n) {
    ExpenditureRecord x;
    x.setPayee("DATA SET " + suffix + " NO " + std::to_string(n));
    x.setCheckNumber(n);
    x.setCheckStatus("2");
    x.setAmount(n);
    month.push_back(x);
  }
  return month;
}

std::string Bytes(const std::vector<ExpenditureRecord>& records) {
  std::string bytes;
  for (const auto& r : records) {
    bytes.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
  }
  return bytes;
}

TEST(SortsAtOnce, TwoDataSetsSortedTogetherEachKeepTheirOwnMonthWholeAndSorted) {
  TempDir dir;
  const fs::path next = dir.path() / "next";
  fs::create_directories(next);
  fs::create_symlink("/bin/true", next / "JRHOME");
  std::vector<std::vector<ExpenditureRecord>> sorted;
  std::vector<std::string> expected;
  for (const char* suffix : kSuffixes) {
    PassInfoRecord settings;
    settings.setMonthCode("SEP");
    settings.setFiscalMonth(3);
    WriteSettingsRecord(settings, suffix);
    sorted.push_back(SortedMonth(suffix));
    expected.push_back(Bytes(sorted.back()));
  }
  const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(".")) v.push_back(e.path().filename().string());
    return v;
  }();

  std::mt19937 shuffle(12);
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (std::size_t s = 0; s < 2; ++s) {
      std::vector<ExpenditureRecord> month = sorted[s];
      std::shuffle(month.begin(), month.end(), shuffle);
      WriteAll(MonthExpenditureFileName("SEP", kSuffixes[s]), month);
    }
    std::vector<std::unique_ptr<ProcessOnAPty>> sorts;
    for (const char* suffix : kSuffixes) {
      HandOverBlock block = TestBlock();
      block.dataSets[1][1] = suffix;
      block.dataSetSuffix = suffix;
      block.programDir = next.string() + "/";
      block.handOverCode = "JRHOME";
      sorts.push_back(std::make_unique<ProcessOnAPty>(LUMEN_BIN_DIR "JRORDER", block, "\r"));
    }
    for (auto& sort : sorts) {
      EXPECT_TRUE(sort->waitFor(std::chrono::seconds(60))) << sort->describe();
      EXPECT_TRUE(sort->succeeded()) << sort->describe();
    }
    for (std::size_t s = 0; s < 2; ++s) {
      const std::string file = MonthExpenditureFileName("SEP", kSuffixes[s]);
      EXPECT_TRUE(ReadFile(file) == expected[s]) << file << " is not its own month sorted";
    }
    std::vector<std::string> now;
    for (const auto& e : fs::directory_iterator(".")) now.push_back(e.path().filename().string());
    std::vector<std::string> want = names;
    for (const char* suffix : kSuffixes) want.push_back(MonthExpenditureFileName("SEP", suffix));
    std::sort(now.begin(), now.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(now, want);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace lumen::testing
