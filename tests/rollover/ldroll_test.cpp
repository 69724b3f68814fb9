// LDROLL, the ledger side files carried into the new year: the active records appended after
// what the new year holds, an empty old file creating nothing, the data sets in turn, and the
// year folders checked before anything is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/LDROLL/ldroll.h"
#include "records/accounts.h"
#include "records/rollover.h"
#include "tests/payroll/books.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"
#include "tests/rollover/folders.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::Packed;
using testing::ReadFile;
using testing::Shows;
using testing::WriteAll;

template <class R>
R WithStatus(const std::string& text, const char* status) {
  R r;
  std::string t = text;
  t.resize(R::kStatusOffset, '.');
  r.bytes.setRaw(0, t);
  r.setStatus(status);
  return r;
}

class Ldroll : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseYearFolders(dir, block);
    block.dataSets[2][1] = "B";
    block.dataSets[2][2] = "ACTIVITY FUNDS";
    block.dataSetCount = 2;
  }

  Outcome Run() {
    program = bench.program(block);
    return bench.run(*program, RunLdroll);
  }

  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  std::unique_ptr<Program> program;
};

TEST_F(Ldroll, OnlyActiveRecordsFollowWhatTheNewYearHolds) {
  using I = InvestmentRecord;
  const std::vector<I> old = {WithStatus<I>("BOND 1", "A"), WithStatus<I>("BOND 2", "D"),
                              WithStatus<I>("BOND 3", " "), WithStatus<I>("BOND 4", "A"),
                              WithStatus<I>("BOND 5", "a"), WithStatus<I>("BOND 6", "X")};
  WriteAll("old/INVEST.DAA", old);
  const std::vector<I> already = {WithStatus<I>("NEW BOND", "A")};
  WriteAll("new/INVEST.DAA", already);
  using L = BalanceSheetAccountRecord;
  const std::vector<L> names = {WithStatus<L>("Cash", "A"), WithStatus<L>("Old", "D"),
                                WithStatus<L>("Fund Balance", "A")};
  WriteAll("old/ACCT.DAA", names);
  WriteAll("old/ASSETACT.DAA", std::vector<AssetAccountRecord>{});  // there, but empty
  WriteAll("old/ACCT.DAB", std::vector<L>{WithStatus<L>("Activity Cash", "A")});

  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::Started) << out.screen;
  EXPECT_EQ(out.next, "WGROLL");
  EXPECT_EQ(ReadFile("new/INVEST.DAA"), Packed(std::vector<I>{already[0], old[0], old[3]}));
  EXPECT_EQ(ReadFile("new/ACCT.DAA"), Packed(std::vector<L>{names[0], names[2]}));
  EXPECT_EQ(ReadFile("new/ACCT.DAB"), Packed(std::vector<L>{WithStatus<L>("Activity Cash", "A")}));
  // Empty or missing old files create nothing in the new year.
  for (const char* none : {"new/ASSETACT.DAA", "new/INVEST.DAB", "new/ASSETACT.DAB"}) {
    EXPECT_FALSE(fs::exists(none)) << none;
  }
  EXPECT_TRUE(fs::exists("old/INVEST.DAB"));  // opened, so created, in the old year
  // The block holds the last data set for the payroll's roll-over.
  EXPECT_EQ(out.block.dataSetSuffix, "B");
  EXPECT_EQ(out.block.dataSetTitle, "ACTIVITY FUNDS");
}

TEST_F(Ldroll, TheHeadingAndTheFileNamesOfEachDataSet) {
  bench.files.stopAtStep(1);  // the first write: set A's investments, its heading on screen
  WriteAll("old/INVEST.DAA", std::vector<InvestmentRecord>{WithStatus<InvestmentRecord>("B", "A")});
  EXPECT_THROW(Run(), platform::StopHere);
  EXPECT_TRUE(Shows(*program, 2, 1,
                    " TRANSFERRING THE GENERAL LEDGER FILES  -  CENTRAL SCHOOL DISTRICT"));
  EXPECT_TRUE(Shows(*program, 3, 1, " INVEST.DAA "));
}

TEST_F(Ldroll, WrongYearFoldersStopItBeforeAnyFileIsOpened) {
  WriteAll("old/ACCT.DAA", std::vector<BalanceSheetAccountRecord>{
                               WithStatus<BalanceSheetAccountRecord>("Cash", "A")});
  struct Row {
    std::string what;
    std::string oldDir, newDir;
  };
  const std::string old = block.oldYearDir;
  for (const Row& r : std::vector<Row>{{"the same folder", old, old},
                                       {"no new year's folder", old, old + "../none/"}}) {
    SCOPED_TRACE(r.what);
    block.oldYearDir = r.oldDir;
    block.newYearDir = r.newDir;
    bench.keys.type("\r");
    Outcome out = Run();
    EXPECT_EQ(out.next, "CONFIG");
    EXPECT_EQ(ReadFile("old/ACCT.DAA").size(), 28u);  // nothing appended to itself
    EXPECT_FALSE(fs::exists("old/INVEST.DAA"));
    EXPECT_FALSE(fs::exists("none"));
  }
}

}  // namespace
}  // namespace lumen
