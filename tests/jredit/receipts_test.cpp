// The revenue account of a receipt or a refund typed on the change screen (the source grown to
// four digits, looked up by tens where the budget keeps three, the project as a number), the
// refund's check status, the void's year code, and the expenditure account of the other
// screens asked on a clean screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jredit/books.h"

namespace lumen::testing::jredit {
namespace {

// The shared book is one receipt, number 501, on fund 10 and source 1100 with project P12, and two
// accounts, 1230 and 1100. The tests try to move the receipt from the second account to another.
class ChangingRevenueAccounts : public JreditTest {
 protected:
  // Tests also call this inside their loops, to put the receipt and the settings back before the
  // next case; whatever a case sets differently must be written after it.
  void SetUp() override {
    settings = Settings(InputOption::ChangeRevenue);
    settings.setSourceDigits(3);
    WriteSettingsRecord(settings);
    WriteAll<RevenueAccountRecord>("REC.ACA",
                                   {RevenueAccount({10, 1230}), RevenueAccount({10, 1100})});
    RevenueRecord r;
    r.setAccountCode({10, 1100});
    r.setProject("P12");
    r.setDescription("LUNCH SALES");
    r.setReceiptNumber(501);
    r.setAmount(45);
    WriteAll<RevenueRecord>("SEP.REA", {r});
  }
  // Call it after SetUp, which builds the settings anew and so drops the project switch.
  void useProjects() {
    settings.setUseProjectCode("Y");
    WriteSettingsRecord(settings);
  }
  RevenueRecord receipt() { return ReadAll<RevenueRecord>("SEP.REA").at(0); }

  PassInfoRecord settings;
};

TEST_F(ChangingRevenueAccounts, TheSourceGrowsToFourDigitsAndIsSoughtByTens) {
  struct Case {
    std::string source;
    std::int16_t digits;
    std::int16_t stored;  // 1100, the old source, when nothing is found
    std::string project;
  };
  // With three digits kept, 123 grows to 1230 and is found; 1234 and 1239 are sought as 1230 but
  // stored as typed; 124 becomes 1240, which no account has. With four digits kept, 1234 is sought
  // whole and not found, while 123 still grows to 1230.
  for (const Case& c :
       {Case{"123", 3, 1230, "   "}, Case{"1234", 3, 1234, "   "}, Case{"1239", 3, 1239, "   "},
        Case{"124", 3, 1100, "P12"}, Case{"1234", 4, 1100, "P12"}, Case{"123", 4, 1230, "   "}}) {
    SCOPED_TRACE(::testing::Message() << c.source << " with " << c.digits << " digits");
    SetUp();
    settings.setSourceDigits(c.digits);
    WriteSettingsRecord(settings);
    const std::string keys = "501\r7\r" + Anew("10") + Anew(c.source);
    if (c.stored == 1100) {
      expectWaiting(run(keys));
      EXPECT_TRUE(Shows(*program, 19, 1, " NO SUCH ACCOUNT "));
      EXPECT_TRUE(Shows(*program, 21, 1, " PRESS RETURN TO CONTINUE "));
    }
    // A source not found takes one more Enter, for the notice, before the 0; the receipt then
    // keeps its old account and its project as well.
    expectBackInTheMenu(run(keys + (c.stored == 1100 ? "\r" : "") + "0\rn"));
    EXPECT_EQ(receipt().accountCode(), (RevenueAccountCode{10, c.stored}));
    // Without projects in the data set, an account found leaves the receipt no project.
    EXPECT_EQ(receipt().project(), c.project);
  }
}

TEST_F(ChangingRevenueAccounts, AZeroOrNegativeSourceIsRefused) {
  // An emptied field counts as zero and is refused with the same words.
  for (const char* source : {"0", "-5", ""}) {
    SCOPED_TRACE(source);
    SetUp();
    const std::string before = ReadFile("SEP.REA");
    // The fund is typed as 20 although the receipt has 10, so an unchanged file shows that the
    // refusal drops the new fund together with the source.
    const std::string keys = "501\r7\r" + Anew("20") + Anew(source);
    expectWaiting(run(keys));
    EXPECT_TRUE(Shows(*program, 19, 1, " SOURCE CANNOT BE ZERO "));
    EXPECT_TRUE(Shows(*program, 21, 1, " PRESS RETURN TO CONTINUE "));
    expectBackInTheMenu(run(keys + "\r0\rn"));
    EXPECT_EQ(ReadFile("SEP.REA"), before);
  }
}

TEST_F(ChangingRevenueAccounts, AProjectTypedIsStoredAsItsDigitsAndOneLeftAsShownIsKept) {
  struct Case {
    std::string keys;
    std::string stored;
  };
  // 7 and 12 are stored as left-aligned digits in three places, and 0 stores blanks. A plain Enter
  // takes the offered P12 as it is, so its letter survives, which a passage through a number would
  // lose.
  for (const Case& c : {Case{Anew("7"), "7  "}, Case{Anew("0"), "   "}, Case{Anew("12"), "12 "},
                        Case{"\r", "P12"}}) {
    SCOPED_TRACE(c.stored);
    SetUp();
    useProjects();
    expectWaiting(run("501\r"));
    EXPECT_TRUE(Shows(*program, 13, 1, "       Project                      P12 "));
    expectBackInTheMenu(run("501\r7\r" + Anew("10") + Anew("123") + c.keys + "0\rn"));
    EXPECT_EQ(receipt().accountCode(), (RevenueAccountCode{10, 1230}));
    EXPECT_EQ(receipt().project(), c.stored);
  }
}

// One refund, check number 601, in a data set that uses projects. The leading 1 in the tests' keys
// picks refunds over reimbursements, so 1601 means 1 and then 601.
class ChangingRefunds : public JreditTest {
 protected:
  void SetUp() override {
    PassInfoRecord s = Settings(InputOption::ChangeRefundOrReimbursement);
    s.setUseProjectCode("Y");
    WriteSettingsRecord(s);
    WriteAll<RevenueAccountRecord>("REC.ACA",
                                   {RevenueAccount({10, 1230}), RevenueAccount({10, 1100})});
    RefundRecord r;
    r.setAccountCode({10, 1100});
    r.setProject("P12");
    r.setPayee("JOE SMITH");
    r.setCheckNumber(601);
    r.setCheckStatus("2");
    WriteAll<RefundRecord>("REF.REA", {r});
  }
  RefundRecord refund() { return ReadAll<RefundRecord>("REF.REA").at(0); }
};

TEST_F(ChangingRefunds, TheProjectIsEditedWhereItStands) {
  expectWaiting(run("1601\r"));
  EXPECT_TRUE(Shows(*program, 2, 1, " CHANGE A REFUNDED REVENUE "));
  EXPECT_TRUE(Shows(*program, 13, 1, "        Fund" + std::string(32, ' ') + " 10 "));
  EXPECT_TRUE(Shows(*program, 15, 1, "        Project" + std::string(29, ' ') + "P12 "));
  // Everything accepted as offered: the same account, the project whole.
  expectBackInTheMenu(run("1601\r9\r\r\r\r0\rn"));
  EXPECT_EQ(refund().accountCode(), (RevenueAccountCode{10, 1100}));
  EXPECT_EQ(refund().project(), "P12");
  expectBackInTheMenu(run("1601\r9\r\r" + Anew("123") + Anew("5") + "0\rn"));
  EXPECT_EQ(refund().accountCode(), (RevenueAccountCode{10, 1230}));
  EXPECT_EQ(refund().project(), "5  ");
}

TEST_F(ChangingRefunds, ACheckStatusOfOneIsEditedAgainAndThreeIsStored) {
  expectWaiting(run("1601\r6\r1\r"));
  // The cursor is still on row 9, the row of the check status, so 1 has not been taken.
  EXPECT_EQ(program->screen.row(), 9);
  expectWaiting(run("1601\r6\r1\r3\r"));
  EXPECT_TRUE(Shows(*program, 9, 46, "3 "));
  EXPECT_TRUE(Shows(*program, 18, 1, " WHICH NUMBER TO CHANGE (0=Okay)  [0"));
  // The screen shows 3 while the file still holds 2: the new status reaches the disk with the 0 in
  // the next run.
  EXPECT_EQ(refund().checkStatus(), "2");
  expectBackInTheMenu(run("1601\r6\r1\r3\r0\rn"));
  EXPECT_EQ(refund().checkStatus(), "3");
}

TEST_F(ChangingRefunds, AZeroSourceIsRefusedWithTwoEmptyLines) {
  const std::string before = ReadFile("REF.REA");
  expectWaiting(run("1601\r9\r\r" + Anew("0")));
  EXPECT_TRUE(Shows(*program, 19, 1, " SOURCE CANNOT BE ZERO "));
  // Rows 20 and 21 are the two empty lines; on the receipt screen the same prompt stands a row
  // higher, on row 21.
  EXPECT_TRUE(Shows(*program, 22, 1, " PRESS RETURN TO CONTINUE "));
  expectBackInTheMenu(run("1601\r9\r\r" + Anew("0") + "\r0\rn"));
  EXPECT_EQ(ReadFile("REF.REA"), before);
}

TEST_F(JreditTest, AVoidsYearCodeIsTakenInCapitalsAndOnlyAsCOrP) {
  WriteSettingsRecord(Settings(InputOption::ChangeVoid));
  VoidedExpenditureRecord v;
  v.setAccountCode(kScience);
  v.setPoNumber(701);
  v.setYearCode("C");
  WriteAll<VoidedExpenditureRecord>("VOID.EXA", {v});
  // A small x is refused with the hint C or P, and the cursor goes back to the year code on row
  // 10. The small p that follows in the next run is taken as P.
  expectWaiting(run("701\r7\rx\r"));
  EXPECT_TRUE(Shows(*program, 21, 1, " C or P "));
  EXPECT_EQ(program->screen.row(), 10) << "asked again";
  expectWaiting(run("701\r7\rx\rp\r"));
  EXPECT_TRUE(Shows(*program, 10, 31, "P "));
  expectBackInTheMenu(run("701\r7\rx\rp\r0\rn"));
  EXPECT_EQ(ReadAll<VoidedExpenditureRecord>("VOID.EXA").at(0).yearCode(), "P");
}

TEST_F(JreditTest, TheAccountOfAnExpenditureAVoidOrAReimbursementIsAskedOnAClearScreen) {
  struct Case {
    InputOption option;
    std::string keys;  // up to the account item
    // Reads the stored account back through the record type of the case's own file, since the
    // three files hold three different types.
    std::function<ExpenditureAccountCode()> stored;
  };
  WriteMasterFiles();
  ExpenditureRecord x;
  x.setAccountCode(kOffice);
  x.setPoNumber(801);
  WriteAll<ExpenditureRecord>("SEP.EXA", {x});
  VoidedExpenditureRecord v;
  v.setAccountCode(kOffice);
  v.setPoNumber(801);
  WriteAll<VoidedExpenditureRecord>("VOID.EXA", {v});
  ReimbursementRecord b;
  b.setAccountCode(kOffice);
  b.setReceiptNumber(801);
  WriteAll<ReimbursementRecord>("REIMB.EXA", {b});
  for (const Case& c : {
           Case{InputOption::ChangeExpenditure, "801\r15\r",
                [] { return ReadAll<ExpenditureRecord>("SEP.EXA").at(0).accountCode(); }},
           Case{InputOption::ChangeVoid, "801\r10\r",
                [] { return ReadAll<VoidedExpenditureRecord>("VOID.EXA").at(0).accountCode(); }},
           Case{InputOption::ChangeRefundOrReimbursement, "2801\r8\r",
                [] { return ReadAll<ReimbursementRecord>("REIMB.EXA").at(0).accountCode(); }},
       }) {
    SCOPED_TRACE(static_cast<int>(c.option));
    WriteSettingsRecord(Settings(c.option));
    expectWaiting(run(c.keys));
    EXPECT_TRUE(Shows(*program, 2, 1, " Identify the Account "));
    // 20 is the fund of kOffice, so the account question starts from the account the record has
    // now. The four parts typed next, 10, 5, 12 and 4, make up kScience.
    EXPECT_TRUE(Shows(*program, 4, 1, "  Fund" + std::string(21, ' ') + "[20 "));
    expectBackInTheMenu(run(c.keys + Anew("10") + Anew("5") + Anew("12") + Anew("4") + "0\rn"));
    EXPECT_EQ(c.stored(), kScience);
  }
}

}  // namespace
}  // namespace lumen::testing::jredit
