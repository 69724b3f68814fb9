// Total Month Up stopped at every step that reaches the disk, as a power failure or a kill
// would stop it: each file it rewrites is afterwards the old file or a new one whole, never
// records of both, and running it again gives the totals of a run that was never stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/faulty_files.h"
#include "programs/JRTALLY/jrtally.h"
#include "tests/jrtally/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;

const ExpenditureAccountCode kA1{10, 110, 1000, 610};
const ExpenditureAccountCode kA2{10, 110, 1000, 620};
const RevenueAccountCode kR1{10, 1100};
constexpr std::int16_t kTotalMonthUp = 14;
const char* const kBooks[] = {"EXP.ACA", "REC.ACA", "SUBACCT.DAA", "PASSINFO.A"};

using Snapshot = std::map<std::string, std::string>;

Snapshot Take() {
  Snapshot s;
  for (const char* name : kBooks) s[name] = testing::ReadFile(name);
  return s;
}

void Put(const Snapshot& s) {
  for (const auto& [name, bytes] : s) testing::WriteFile(name, bytes);
}

void WriteBooks() {
  testing::WriteSettingsRecord(testing::TallySettings(kTotalMonthUp));
  testing::WriteAll<ExpenditureAccountRecord>(
      "EXP.ACA", {testing::ExpAccount(kA1, 999), testing::ExpAccount(kA2, 55)});
  testing::WriteAll<RevenueAccountRecord>("REC.ACA", {testing::RevAccount(kR1, 42)});
  testing::WriteAll<SubAccountRecord>(
      "SUBACCT.DAA", {testing::ExpSub(kA1, "  ", "   ", 500), testing::RevSub(kR1, "   ", 42)});
  testing::WriteAll<ExpenditureRecord>(
      "SEP.EXA", {testing::Expenditure(kA1, 12.5, 1), testing::Expenditure(kA2, 7, 2)});
  testing::WriteAll<RevenueRecord>("SEP.REA", {testing::Receipt(kR1, 20, 1)});
}

// Runs Total Month Up with the choice; true when it ran to its end, false when it was stopped.
bool RunTo(const std::string& choice, int stopAt = 0, std::size_t torn = 0) {
  testing::Bench bench;
  if (stopAt > 0) bench.files.stopAtStep(stopAt, torn);
  bench.keys.type(choice);
  try {
    Outcome out = bench.run(RunJrtally);
    EXPECT_EQ(out.kind, Outcome::Started) << out.screen;
    return true;
  } catch (const platform::StopHere&) {
    return false;
  }
}

TEST(TotalMonthUpStopped, EveryFileIsOldOrNewWholeAndTheNextRunCompletes) {
  testing::TempDir dir;
  WriteBooks();
  const Snapshot before = Take();
  ASSERT_TRUE(RunTo("E"));
  // A stop after the expenditure half has the sub-accounts as "E" alone leaves them.
  const std::string subsAfterExpenditures = testing::ReadFile("SUBACCT.DAA");
  Put(before);
  ASSERT_TRUE(RunTo("B"));
  const Snapshot after = Take();
  for (const char* name : kBooks) EXPECT_NE(before.at(name), after.at(name)) << name;

  // A stop between two writes, and one in the middle of a write, past its first record.
  for (std::size_t torn : {std::size_t{0}, ExpenditureAccountRecord::kLength + 10}) {
    int stops = 0;
    for (int step = 1; step < 100; ++step) {
      SCOPED_TRACE(::testing::Message() << "step " << step << ", torn " << torn);
      Put(before);
      if (RunTo("B", step, torn)) break;  // every step of the run has been a stop point
      ++stops;
      for (const char* name : kBooks) {
        std::set<std::string> whole = {before.at(name), after.at(name)};
        if (std::string(name) == "SUBACCT.DAA") whole.insert(subsAfterExpenditures);
        EXPECT_EQ(whole.count(testing::ReadFile(name)), 1u) << name << " is neither old nor new";
      }
      ASSERT_TRUE(RunTo("B"));
      EXPECT_EQ(Take(), after);
    }
    // The three rewrites (the sub-accounts once, with both halves), their renames, the
    // month's flag.
    EXPECT_GE(stops, 7);
  }
}

// Both halves stopped once the expenditure accounts are written, then the expenditures totalled
// alone: the month's receipts are not yet in their accounts, so the month is not totalled until
// the receipts follow.
TEST(TotalMonthUpStopped, AStopAfterTheExpendituresThenTheExpendituresAloneLeaveTheMonthUntotalled) {
  testing::TempDir dir;
  WriteBooks();
  const Snapshot before = Take();
  ASSERT_TRUE(RunTo("B"));
  const Snapshot after = Take();
  for (int step = 1;; ++step) {
    ASSERT_LT(step, 100) << "no stop leaves the expenditure accounts new";
    Put(before);
    ASSERT_FALSE(RunTo("B", step));
    if (testing::ReadFile("EXP.ACA") == after.at("EXP.ACA")) break;
  }
  EXPECT_EQ(testing::ReadFile("REC.ACA"), before.at("REC.ACA"));
  ASSERT_TRUE(RunTo("E"));
  EXPECT_FALSE(testing::ReadSettingsRecord().monthTotalled(3));
  EXPECT_FALSE(testing::ReadSettingsRecord().receiptsTotalled(3));  // no revenue report yet
  ASSERT_TRUE(RunTo("R"));
  EXPECT_EQ(Take(), after);
}

}  // namespace
}  // namespace lumen
