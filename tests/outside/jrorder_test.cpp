// The sort stand-in: the working month's expenditures put in check-number order, equal
// numbers kept in the order they were entered, and the way back to the journal menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "handover/records.h"
#include "outside/JRORDER/jrorder.h"
#include "records/journal.h"
#include "platform/faulty_files.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

// Writes the settings as record 1 of PASSINFO.A under a relative name, so a test makes its TempDir
// first. The fiscal month is 3 whatever month code is given, even for "XYZ", which names no month.
void WriteMonth(std::string_view month) {
  PassInfoRecord s;
  s.setMonthCode(month);
  s.setFiscalMonth(3);
  RecordFile f("PASSINFO.A", PassInfoRecord::kLength);
  f.write(1, s.record());
}

// The status follows from the number: 0 gives "1", and any other number gives "2".
ExpenditureRecord Check(double number, std::string_view payee) {
  ExpenditureRecord x;
  x.setPayee(payee);
  x.setCheckNumber(number);
  x.setCheckStatus(number == 0 ? "1" : "2");
  return x;
}

TEST(SortStandIn, PutsTheMonthsExpendituresInCheckNumberOrder) {
  testing::TempDir dir;
  WriteMonth("SEP");
  {
    RecordFile f("SEP.EXA", ExpenditureRecord::kLength);
    // The two zeros stand second and fourth and the two 1001s third and last, so each pair shows
    // whether equal numbers keep their entry order. Zero sorts as the lowest number, which puts
    // the unwritten ones first.
    for (const auto& x : {Check(1003, "C"), Check(0, "UNWRITTEN 1"), Check(1001, "A"),
                          Check(0, "UNWRITTEN 2"), Check(1002, "B"), Check(1001, "A AGAIN")}) {
      AppendRecord(f, x);
    }
  }
  testing::Bench bench;
  // RETURN answers the wait after the sort. Without a key the run would end as ScriptExhausted, as
  // it does in SaysWhatItDid.
  bench.keys.type("\r");
  auto p = bench.program();
  auto out = bench.run(*p, [](Program& q) { RunJrorder(q); });
  EXPECT_EQ(out.kind, testing::Outcome::Started);
  EXPECT_EQ(out.next, "JRHOME");

  RecordFile f("SEP.EXA", ExpenditureRecord::kLength);
  std::vector<std::string> payees;
  for (std::int32_t n = 1; n <= f.count(); ++n) {
    // Eleven characters is the length of "UNWRITTEN 1"; shorter payees come back padded with
    // blanks, so the expected strings carry them too.
    payees.push_back(ReadRecord<ExpenditureRecord>(f, n).payee().substr(0, 11));
  }
  EXPECT_EQ(payees, (std::vector<std::string>{"UNWRITTEN 1", "UNWRITTEN 2", "A          ",
                                              "A AGAIN    ", "B          ", "C          "}));
  EXPECT_FALSE(std::filesystem::exists("SEP.EXA$"));
}

// No keys are typed, so each run ends at its first wait with the message still on the screen.
TEST(SortStandIn, SaysWhatItDid) {
  struct Case {
    std::string month;
    bool monthFile;
    std::string line;
  };
  for (const Case& c : {
           Case{"SEP", true, " 2 records sorted."},
           Case{"SEP", false, " SEP.EXA holds no expenditures yet; nothing was sorted."},
           Case{"XYZ", false, " The working month is not set, so nothing was sorted."},
       }) {
    SCOPED_TRACE(c.line);
    testing::TempDir dir;
    WriteMonth(c.month);
    if (c.monthFile) {
      RecordFile f("SEP.EXA", ExpenditureRecord::kLength);
      AppendRecord(f, Check(2, "B"));
      AppendRecord(f, Check(1, "A"));
    }
    testing::Bench bench;
    auto p = bench.program();
    auto out = bench.run(*p, [](Program& q) { RunJrorder(q); });
    ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
    // The added line end makes the message the last thing on its row, so text running on after it
    // would fail.
    EXPECT_NE(p->screen.dump().find(c.line + "\n"), std::string::npos) << p->screen.dump();
    // A month without a file must still have none afterwards: looking for it may not create it.
    EXPECT_EQ(std::filesystem::exists("SEP.EXA"), c.monthFile);
  }
}


// The sort's books: six checks out of order, and the bytes of the file as they stand.
std::string WriteUnsortedMonth() {
  WriteMonth("SEP");
  {
    RecordFile f("SEP.EXA", ExpenditureRecord::kLength);
    // The numbers run strictly downwards, so the sorted file can't have the same bytes as the
    // unsorted one.
    for (double n : {1006, 1005, 1004, 1003, 1002, 1001}) AppendRecord(f, Check(n, "PAYEE"));
  }
  return testing::ReadFile("SEP.EXA");
}

// Reads the month back in file order, record 1 first, without sorting, so the result can be
// compared directly with kSorted.
std::vector<double> CheckNumbers() {
  RecordFile f("SEP.EXA", ExpenditureRecord::kLength);
  std::vector<double> numbers;
  for (std::int32_t n = 1; n <= f.count(); ++n) {
    numbers.push_back(ReadRecord<ExpenditureRecord>(f, n).checkNumber());
  }
  return numbers;
}

// Must hold the same numbers that WriteUnsortedMonth writes.
const std::vector<double> kSorted = {1001, 1002, 1003, 1004, 1005, 1006};

TEST(SortStandIn, AFullDiskDuringTheRewriteLeavesTheMonthWholeAndTheNextRunSorts) {
  testing::TempDir dir;
  const std::string before = WriteUnsortedMonth();
  testing::Bench bench;
  // The disk fills up in the middle of the copy's third record, and stays full.
  bench.files.fullDiskAtWrite(1, -1, 2 * ExpenditureRecord::kLength + 40);
  auto out = bench.run([](Program& q) { RunJrorder(q); });
  EXPECT_EQ(out.kind, testing::Outcome::Stopped) << out.screen;
  // A result of 0 from rfind means the message starts with this text; the line number that follows
  // is left open.
  EXPECT_EQ(out.message.rfind("ERROR NUMBER 61 ON LINE", 0), 0u) << out.message;
  EXPECT_NE(out.message.find(" - JRORDER - Disk is full."), std::string::npos);
  // The rewrite goes to a copy, so a failed write leaves the month byte for byte as it was.
  EXPECT_EQ(testing::ReadFile("SEP.EXA"), before);

  bench.files.clear();
  bench.keys.type("\r");
  out = bench.run([](Program& q) { RunJrorder(q); });
  EXPECT_EQ(out.kind, testing::Outcome::Started) << out.screen;
  EXPECT_EQ(CheckNumbers(), kSorted);
  EXPECT_FALSE(std::filesystem::exists("SEP.EX$"));
}

TEST(SortStandIn, ARenameThatFailsMidwayIsTriedAgainAfterTheKey) {
  testing::TempDir dir;
  const std::string before = WriteUnsortedMonth();
  testing::Bench bench;
  // The first rename fails with an I/O error. With no key typed, the run ends while its notice
  // waits on row 25.
  bench.files.failRename(1, EIO);
  auto p = bench.program();
  auto out = bench.run(*p, [](Program& q) { RunJrorder(q); });
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  EXPECT_NE(p->screen.rowText(25).find("Disk drive problem."), std::string::npos);
  EXPECT_EQ(testing::ReadFile("SEP.EXA"), before);  // the old month stands under its name

  bench.keys.type(" \r");
  out = bench.run(*p, [](Program& q) { RunJrorder(q); });
  EXPECT_EQ(out.kind, testing::Outcome::Started) << out.screen;
  EXPECT_EQ(CheckNumbers(), kSorted);
  EXPECT_FALSE(std::filesystem::exists("SEP.EX$"));
}

TEST(SortStandIn, AMonthFileThatVanishesBetweenItsCountAndItsRead) {
  using Vanish = platform::FaultyFiles::Vanish;
  struct Case {
    Vanish how;
    testing::Outcome::Kind kind;
    std::string said;
  };
  for (const Case& c : {Case{Vanish::Removed, testing::Outcome::Stopped,
                             " - JRORDER - File was not found."},
                        Case{Vanish::Emptied, testing::Outcome::ScriptExhausted,
                             " 0 records sorted."}}) {
    SCOPED_TRACE(c.said);
    testing::TempDir dir;
    WriteUnsortedMonth();
    testing::Bench bench;
    // The sort first learns of six records, then finds the file gone or empty when it comes to
    // read them.
    bench.files.vanishAfterLength("SEP.EXA", c.how);
    auto p = bench.program();
    auto out = bench.run(*p, [](Program& q) { RunJrorder(q); });
    EXPECT_EQ(out.kind, c.kind) << out.screen;
    // A stopped run tells its reason in the message and a waiting one on the screen, so the two
    // are searched together.
    EXPECT_NE((out.message + p->screen.dump()).find(c.said), std::string::npos) << out.screen;
    EXPECT_FALSE(std::filesystem::exists("SEP.EX$"));
    // Gone stays gone, emptied stays empty: nothing of the old month is written back.
    EXPECT_EQ(std::filesystem::exists("SEP.EXA"), c.how == Vanish::Emptied);
    if (c.how == Vanish::Emptied) {
      EXPECT_EQ(std::filesystem::file_size("SEP.EXA"), 0u);
    }
  }
}


TEST(SortStandIn, TwoRunsSortingOneMonthTakeTurnsAndTheSecondSortsWhatTheFirstLeft) {
  testing::TempDir dir;
  WriteUnsortedMonth();
  // The other run holds the month while it rewrites it: a new file, with one check more,
  // is put under the name before it lets go.
  auto other = platform::LocalFiles().open("SEP.EXA", platform::OpenMode::ReadWrite);
  // The lock must be held before the sort starts; otherwise nothing waits and the callback below
  // never runs.
  ASSERT_TRUE(other->lock(false));
  testing::Bench bench;
  auto p = bench.program();
  std::string notice;
  bench.files.whenALockWaits([&] {
    // Taken while the sort is still waiting, since later output may replace the row.
    notice = p->screen.rowText(25);
    {
      RecordFile f("SEP.NEW", ExpenditureRecord::kLength);
      for (double n : {1007, 1003, 1001, 1002, 1006, 1005, 1004}) AppendRecord(f, Check(n, "P"));
    }
    // The rename comes before the close. A sort that kept to the file it had first opened would
    // miss check 1007, which is only in the new one.
    std::filesystem::rename("SEP.NEW", "SEP.EXA");
    other->close();
  });
  bench.keys.type("\r");
  auto out = bench.run(*p, [](Program& q) { RunJrorder(q); });
  EXPECT_EQ(out.kind, testing::Outcome::Started) << out.screen;
  EXPECT_NE(notice.find("Another user is sorting SEP.EXA.  Please wait..."), std::string::npos)
      << notice;
  EXPECT_EQ(CheckNumbers(), (std::vector<double>{1001, 1002, 1003, 1004, 1005, 1006, 1007}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            2);  // the settings and the month: no work file left behind
}


TEST(SortStandIn, StoppedAtAnyStepTheMonthIsOldOrSortedAndTheNextRunSorts) {
  testing::TempDir dir;
  const std::string before = WriteUnsortedMonth();
  for (std::size_t torn : {std::size_t{0}, ExpenditureRecord::kLength + 10}) {
    int stops = 0;
    // The loop normally ends at the break, when a run finishes without being stopped; 50 is only a
    // bound.
    for (int step = 1; step < 50; ++step) {
      SCOPED_TRACE(::testing::Message() << "step " << step << ", torn " << torn);
      // The previous round left the month sorted, so the unsorted bytes are put back before each
      // stop.
      testing::WriteFile("SEP.EXA", before);
      testing::Bench bench;
      bench.files.stopAtStep(step, torn);
      bench.keys.type("\r");
      try {
        bench.run([](Program& q) { RunJrorder(q); });
        break;  // past the last step
      } catch (const platform::StopHere&) {
        ++stops;
      }
      const std::string now = testing::ReadFile("SEP.EXA");
      // Differing from the old bytes is allowed only if all six checks are there in order; a
      // partly written month fails.
      if (now != before) {
        EXPECT_EQ(CheckNumbers(), kSorted);
      }
      // A fresh bench has no stop set, so this run goes to its end, whether it finds the month old
      // or already sorted.
      testing::Bench again;
      again.keys.type("\r");
      again.run([](Program& q) { RunJrorder(q); });
      EXPECT_EQ(CheckNumbers(), kSorted);
    }
    // Without this count, a loop whose first run was never stopped would pass having tested
    // nothing.
    EXPECT_GE(stops, 2);  // the copy's write and its rename
  }
}

}  // namespace
}  // namespace lumen
