// Total Month Up of both halves, the real program on the large district's books, killed with
// SIGKILL at moments spread over its run: at fractions of the time a whole run takes, the
// moment each rewrite's copy appears, the moment a file is first written to (where a run that
// wrote in place would be caught half-way) and the moment each file has been renamed in. After
// every kill each file the run rewrites is the old file or the new one whole (the sub-accounts
// also as the expenditure half leaves them), and the next run gives exactly what a run that was
// never killed gives, with no copy left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/block.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/process.h"
#include "tools/lumen-sample/large_books.h"

namespace lumen::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* const kRewritten[] = {"EXP.ACA", "REC.ACA", "SUBACCT.DAA", "PASSINFO.A"};
constexpr milliseconds kRunLimit{60000};

using Snapshot = std::map<std::string, std::string>;

Snapshot Take() {
  Snapshot s;
  for (const char* name : kRewritten) s[name] = ReadFile(name);
  return s;
}

void Put(const Snapshot& s) {
  for (const auto& [name, bytes] : s) WriteFile(name, bytes);
}

std::set<std::string> NamesHere() {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

ino_t InodeOf(const std::string& name) {
  struct stat st {};
  return stat(name.c_str(), &st) == 0 ? st.st_ino : 0;
}

// When the file under the name was last written, to the nanosecond.
long long WrittenAt(const std::string& name) {
  struct stat st {};
  if (stat(name.c_str(), &st) != 0) return 0;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// A rewrite's copy of the file: its name, a process number and a count, ending in "$".
bool CopyOfExists(const std::string& name) {
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string n = e.path().filename().string();
    if (n.size() > name.size() + 1 && n.compare(0, name.size() + 1, name + ".") == 0 &&
        n.back() == '$') {
      return true;
    }
  }
  return false;
}

class TotalMonthUpKilled : public ::testing::Test {
 protected:
  void SetUp() override {
    next_ = dir_.path() / "next";
    fs::create_directories(next_);
    fs::create_symlink("/bin/true", next_ / "JRENTER");
    books_ = dir_.path() / "books";
    fs::create_directories(books_);
    sample::WriteLargeBooks(books_.string(), "A", "1990", 7, 1);
    fs::current_path(books_);
    block_ = TestBlock();
    block_.dataSets[1][1] = "A";
    block_.dataSetSuffix = "A";
    block_.headerMonth = "SEP";
    block_.fiscalStartMonth = 7;
    block_.programDir = next_.string() + "/";
    block_.handOverCode = "JRENTER";
  }

  // Total Month Up run to its end with the choice; the time it took.
  double RunWhole(const std::string& choice) {
    const auto t0 = Clock::now();
    ProcessOnAPty run(LUMEN_BIN_DIR "JRTALLY", block_, choice);
    EXPECT_TRUE(run.waitFor(kRunLimit)) << run.describe();
    EXPECT_TRUE(run.succeeded()) << run.describe();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }

  TempDir dir_;
  fs::path next_, books_;
  HandOverBlock block_;
};

TEST_F(TotalMonthUpKilled, EveryFileIsOldOrNewWholeAndTheNextRunGivesTheUnkilledResult) {
  // The working month's column of every account holds something else than its expenditures,
  // so that the run changes every file it rewrites.
  auto expenditureAccounts = ReadAll<ExpenditureAccountRecord>("EXP.ACA");
  for (auto& a : expenditureAccounts) a.setExpendedByMonth(3, 0.5);
  WriteAll("EXP.ACA", expenditureAccounts);
  auto revenueAccounts = ReadAll<RevenueAccountRecord>("REC.ACA");
  for (auto& a : revenueAccounts) a.setRevenueByMonth(3, 0.5);
  WriteAll("REC.ACA", revenueAccounts);
  const Snapshot before = Take();
  RunWhole("E");
  const std::string subsAfterExpenditures = ReadFile("SUBACCT.DAA");
  Put(before);
  RunWhole("B");
  Put(before);
  const double whole = RunWhole("B");  // the second run, with the books in the page cache
  const Snapshot after = Take();
  const std::set<std::string> namesAfter = NamesHere();
  for (const char* name : kRewritten) ASSERT_NE(before.at(name), after.at(name)) << name;
  ASSERT_TRUE(ReadFirst<PassInfoRecord>("PASSINFO.A").monthTotalled(3));

  // Each file as the run found it: which file the name leads to, and when it was last written.
  struct Found {
    ino_t inode;
    long long writtenAt;
  };
  using Seen = std::map<std::string, Found>;
  struct StopPoint {
    std::string name;
    double fraction = 0;                  // of a whole run's time, or
    std::function<bool(const Seen&)> at;  // a moment seen in the folder
  };
  std::vector<StopPoint> points;
  for (double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    points.push_back({std::to_string(static_cast<int>(f * 100)) + "% of the run", f, nullptr});
  }
  // Each rewrite's copy as it is being written, and the file the moment its copy took its name.
  for (const char* name : {"EXP.ACA", "REC.ACA", "SUBACCT.DAA"}) {
    points.push_back({std::string("a copy of ") + name + " appears", 0,
                      [name](const Seen&) { return CopyOfExists(name); }});
  }
  // A run that wrote into a file in place would be caught in the middle here.
  for (const char* name : {"EXP.ACA", "SUBACCT.DAA"}) {
    points.push_back({std::string(name) + " written to", 0, [name](const Seen& start) {
                        return InodeOf(name) != start.at(name).inode ||
                               WrittenAt(name) != start.at(name).writtenAt;
                      }});
  }
  for (const char* name : {"EXP.ACA", "REC.ACA", "SUBACCT.DAA"}) {
    points.push_back({std::string(name) + " renamed in", 0,
                      [name](const Seen& start) { return InodeOf(name) != start.at(name).inode; }});
  }

  int killedMidway = 0;
  for (const StopPoint& point : points) {
    SCOPED_TRACE(point.name);
    Put(before);
    Seen found;
    for (const char* name : kRewritten) found[name] = {InodeOf(name), WrittenAt(name)};
    bool ended;
    {
      ProcessOnAPty run(LUMEN_BIN_DIR "JRTALLY", block_, "B");
      if (point.at) {
        ended = run.waitFor(kRunLimit, [&] { return point.at(found); });
      } else {
        ended = run.waitFor(milliseconds(static_cast<long>(whole * point.fraction * 1000)));
      }
      if (!ended) run.kill();
      ASSERT_TRUE(ended ? run.succeeded() : run.killed()) << run.describe();
    }
    if (!ended) ++killedMidway;
    std::string left;
    for (const char* name : kRewritten) {
      const std::string now = ReadFile(name);
      const bool isNew = now == after.at(name);
      const bool isHalf = std::string(name) == "SUBACCT.DAA" && now == subsAfterExpenditures;
      const bool isOld = now == before.at(name);
      EXPECT_TRUE(isOld || isNew || isHalf) << name << " is neither old nor new";
      left += std::string(" ") + name +
              (isNew ? " new" : isHalf ? " half" : isOld ? " old" : " MIXED");
    }
    std::printf("[ stop ] %-30s %s:%s\n", point.name.c_str(), ended ? "ran to its end" : "killed",
                left.c_str());

    RunWhole("B");
    EXPECT_EQ(Take(), after);
    EXPECT_EQ(NamesHere(), namesAfter);  // no copy of a killed run stays behind
  }
  // On a machine so fast that a run ends before its first stop point, the test proves little.
  EXPECT_GE(killedMidway, 3);
}

}  // namespace
}  // namespace lumen::testing
