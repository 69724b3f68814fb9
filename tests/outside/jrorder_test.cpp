// The sort stand-in: the working month's expenditures put in check-number order, equal
// numbers kept in the order they were entered, and the way back to the journal menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "handover/records.h"
#include "outside/JRORDER/jrorder.h"
#include "records/journal.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

void WriteMonth(std::string_view month) {
  PassInfoRecord s;
  s.setMonthCode(month);
  s.setFiscalMonth(3);
  RecordFile f("PASSINFO.A", PassInfoRecord::kLength);
  f.write(1, s.record());
}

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
    for (const auto& x : {Check(1003, "C"), Check(0, "UNWRITTEN 1"), Check(1001, "A"),
                          Check(0, "UNWRITTEN 2"), Check(1002, "B"), Check(1001, "A AGAIN")}) {
      AppendRecord(f, x);
    }
  }
  testing::Bench bench;
  bench.keys.type("\r");
  auto p = bench.program();
  auto out = bench.run(*p, [](Program& q) { RunJrorder(q); });
  EXPECT_EQ(out.kind, testing::Outcome::Started);
  EXPECT_EQ(out.next, "JRHOME");

  RecordFile f("SEP.EXA", ExpenditureRecord::kLength);
  std::vector<std::string> payees;
  for (std::int32_t n = 1; n <= f.count(); ++n) {
    payees.push_back(ReadRecord<ExpenditureRecord>(f, n).payee().substr(0, 11));
  }
  EXPECT_EQ(payees, (std::vector<std::string>{"UNWRITTEN 1", "UNWRITTEN 2", "A          ",
                                              "A AGAIN    ", "B          ", "C          "}));
  EXPECT_FALSE(std::filesystem::exists("SEP.EXA$"));
}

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
    EXPECT_NE(p->screen.dump().find(c.line + "\n"), std::string::npos) << p->screen.dump();
    EXPECT_EQ(std::filesystem::exists("SEP.EXA"), c.monthFile);
  }
}

}  // namespace
}  // namespace lumen
