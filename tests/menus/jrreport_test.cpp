// JRREPORT, the output menu: the hand-over code of each item, the totals gate and its notice,
// the rights gate of check writing, the purchase-order item, and the printer's top of page.
#include <gtest/gtest.h>

#include "console/console.h"
#include "programs/JRREPORT/jrreport.h"
#include "tests/menus/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::ScreenText;
using testing::Shows;
namespace k = platform::keys;

class Jrreport : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteSettingsRecord(testing::SetUpSettings());  // month 3, totalled
    block.handOverCode = "JRHOME";
  }

  void MonthFlags(const std::string& flags, std::int16_t month = 3) {
    PassInfoRecord settings = testing::SetUpSettings();
    settings.setMonthTotalsFlags(flags);
    settings.setFiscalMonth(month);
    testing::WriteSettingsRecord(settings);
  }

  Outcome Run() {
    program = bench.program(block);
    return bench.run(*program, RunJrreport);
  }
  Outcome Run(const std::string& keys) {
    bench.keys.type(keys);
    return Run();
  }

  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  std::unique_ptr<Program> program;
};

struct ItemCase {
  char letter;
  const char* next;
  const char* code;
};

TEST_F(Jrreport, EachItemHandsItsCodeToItsProgram) {
  testing::WriteFile("PO-FORM.A", "FORM");
  const ItemCase items[] = {
      {'A', "JRLIST", "ENCUMB"},        {'B', "JRLIST", "EXP"},
      {'C', "JRLIST", "REV"},           {'D', "JRLIST", "FUNDS"},
      {'E', "JRLIST", "EXP ACCT"},      {'F', "JRLIST", "REV ACCT"},
      {'G', "JRLIST", "ACCT DESCRIPT"}, {'H', "JRLIST", "VEND"},
      {'I', "JRLIST", "OUTSTAND"},      {'J', "JRLIST", "VOIDS"},
      {'K', "JRLIST", "REIMB"},         {'L', "JRSHIFT", "JRREPORT"},
      {'M', "JRSUMS", "EXP"},           {'N', "JRSUMS", "REV"},
      {'O', "CHECKS", "JRREPORT"},      {'P', "JRPRINT", "USER-DEFINED"},
      {'R', "JRENTER", "JRHOME"},       {'S', "JRPREP", "JRHOME"},
      {'T', "JRORDER", "JRHOME"},       {'U', "PURCHASE", "JRREPORT"},
      {'Z', "JRHOME", "JRHOME"},
  };
  for (const ItemCase& item : items) {
    Outcome out = Run(std::string(1, item.letter));
    ASSERT_EQ(out.kind, Outcome::Started) << item.letter << "\n" << out.message;
    EXPECT_EQ(out.next, item.next) << item.letter;
    EXPECT_EQ(out.block.handOverCode, item.code) << item.letter;
  }
}

TEST_F(Jrreport, TheTotalsWaitUntilTheMonthIsTotalled) {
  struct Case {
    const char* flags;
    std::int16_t month;
  };
  // Changed since its last Total Month Up; a flag neither "0" nor "1"; a month outside the year.
  for (Case c : {Case{"001000000000", 3}, Case{"00X000000000", 3}, Case{"000000000000", 0}}) {
    MonthFlags(c.flags, c.month);
    for (const char* keys : {"M", "n"}) {
      Outcome out = Run(std::string(keys) + "\rZ");
      EXPECT_EQ(out.next, "JRHOME") << c.flags << " " << keys;
      EXPECT_EQ(out.block.handOverCode, "JRHOME");
    }
    // The listings still run.
    EXPECT_EQ(Run("B").next, "JRLIST");
    EXPECT_EQ(Run("C").next, "JRLIST");
  }
  MonthFlags("110111111111");  // only the working month's own flag counts
  EXPECT_EQ(Run("M").next, "JRSUMS");
}

// Total Month Up of one side alone after a change: that side's report runs, the other waits.
TEST_F(Jrreport, OneSideTotalledAloneLetsOnlyItsOwnReportRun) {
  struct Case {
    const char* flags;
    const char* expenditureReport;  // the program item M leads to
    const char* revenueReport;      // and item N
  };
  for (Case c : {Case{"00E000000000", "JRSUMS", "JRHOME"},
                 Case{"00R000000000", "JRHOME", "JRSUMS"},
                 Case{"00e000000000", "JRHOME", "JRHOME"}}) {
    SCOPED_TRACE(c.flags);
    MonthFlags(c.flags);
    // A refused report shows the notice; Enter and "Z" then end the menu.
    auto keys = [](const char* item, const char* next) {
      return std::string(item) + (std::string(next) == "JRSUMS" ? "" : "\rZ");
    };
    EXPECT_EQ(Run(keys("M", c.expenditureReport)).next, c.expenditureReport);
    EXPECT_EQ(Run(keys("N", c.revenueReport)).next, c.revenueReport);
  }
}

TEST_F(Jrreport, TheTotalsNotice) {
  MonthFlags("001000000000");
  Run("M");  // waits in the Enter pause
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " TOTALS OPTION NOT ALLOWED "));
  EXPECT_EQ(p.screen.cell(2, 2).bg, 78 / 16);  // alertColor
  EXPECT_TRUE(Shows(p, 5, 1, " Totals cannot be run for this month until the month is "));
  EXPECT_TRUE(Shows(p, 6, 1, " totaled up from the inputs menu."));
  EXPECT_TRUE(Shows(p, 9, 1, " PRESS RETURN TO CONTINUE "));
}

TEST_F(Jrreport, WritingChecksNeedsRightFive) {
  block.userRights = "YYYY";
  Outcome out = Run("O Z");  // the notice takes the blank
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_EQ(out.block.handOverCode, "JRHOME");
  EXPECT_EQ(Run("P").next, "JRPRINT");  // the other items need no right
  block.userRights = "NNNNY";
  EXPECT_EQ(Run("O").next, "CHECKS");
}

TEST_F(Jrreport, WithoutAFormThePurchaseOrderItemIsLeftOut) {
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 24, "OUTPUT OPTIONS   CENTRAL SCHOOL DISTRICT"));
  EXPECT_TRUE(Shows(p, 16, 48, "T - Go to the Sort menu"));
  EXPECT_EQ(ScreenText(p, 17, 47, 34), std::string(34, ' '));
  EXPECT_TRUE(Shows(p, 19, 28, "Z - End Output Options"));
  EXPECT_TRUE(Shows(p, 9, 48, "O - Write Checks"));
  out = Run("UZ");  // "U" is the last item's own letter now
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_TRUE(bench.keys.exhausted());
  EXPECT_EQ(Run("O").next, "CHECKS");
}

TEST_F(Jrreport, WithAFormThePurchaseOrderItemIsShown) {
  testing::WriteFile("PO-FORM.A", "FORM");
  Run();
  EXPECT_TRUE(Shows(*program, 17, 48, "U - Go to the Purchase Order menu"));
  EXPECT_TRUE(Shows(*program, 19, 28, "Z - End Output Options"));
}

TEST_F(Jrreport, TopOfPageAppendsOneFormFeedToTheDiskFile) {
  block.printerInitCodes = "\x1b@";  // no printer codes go with the form feed
  testing::WriteFile("REPORT.TXT", "OLD REPORT\r\n");
  bench.keys.type("Q").type("report.txt").key(k::Enter).type("A").type("Z");
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "OLD REPORT\r\n\f");
  EXPECT_EQ(out.block.lastDiskFile, "REPORT.TXT");
}

TEST_F(Jrreport, TopOfPageOnAPrinterDevice) {
  block.printerDevice = "./PRINTER.OUT";
  block.printerInitCodes = "\x1b@";
  Outcome out = Run("QQZ");
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_EQ(testing::ReadFile("PRINTER.OUT"), "\f\f");
}

}  // namespace
}  // namespace lumen
