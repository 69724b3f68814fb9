// Receipts, voids, refunds and reimbursements as the entry screens take them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/jradd/books.h"

namespace lumen::testing::jradd {
namespace {

// Each test plays a string of keys into the entry program and then reads back what it left, either
// as records in the month's files or as text on the screen it stopped at. The fixtures differ in
// the accounts they put in place and in the input option of the settings record, which decides the
// screen the program opens. A script that ends in mid-screen gives ScriptExhausted and leaves that
// screen to be inspected; one that answers the last question with "n" goes back to the menu.
// Records add up over the runs of one test, so the expected counts depend on the order of the
// runs.
class Receipts : public JraddTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    // The account 10/4150 stands second, so finding it means going past a record of another fund.
    WriteAll<RevenueAccountRecord>("REC.ACA",
                                       {RevenueAccount({20, 1100}), RevenueAccount({10, 4150})});
  }
  // Call this before the first run of a test: SetUp itself writes no settings record with the
  // revenue option.
  void settings(std::int16_t sourceDigits) {
    PassInfoRecord s = Settings(InputOption::EnterRevenue);
    s.setSourceDigits(sourceDigits);
    WriteSettingsRecord(s);
  }
  std::vector<RevenueRecord> receipts() { return ReadAll<RevenueRecord>("SEP.REA"); }
};

TEST_F(Receipts, ASourceIsSoughtByItsTensWhenTheBudgetKeepsThreeDigits) {
  // Every key has to be used, so the Enters must match the fields one for one: fund, source, date,
  // amount, description, receipt number, debit, credit, then y or n for another. Ctrl-D stands in
  // a literal of its own because a hex escape takes in the digits that follow it; "\x04110" would
  // be read as one character too large to store.
  settings(3);
  // 4157 is found under the account 4150; the next receipt offers 10 and 4157 and the date
  // typed for the first; 415 grows to 4150.
  expectBackInTheMenu(run("10\r4157\r03-01-91\r125.5\rGATE RECEIPTS\r881\r\r\ry" +
                          std::string("\r\r\r5\r\r\r\x04" "110\r\ry") +
                          "\r\x04" "415\r\r1\r\r\r\r\rn"));
  auto r = receipts();
  ASSERT_EQ(r.size(), 3u);
  // The search goes by 4150, but the receipt keeps the code as typed, 4157.
  EXPECT_EQ(r[0].accountCode(), (RevenueAccountCode{10, 4157}));
  EXPECT_EQ(r[0].receiptDate(), "03-01-91");
  // 125.5 has an exact binary form, so it can be compared without a tolerance.
  EXPECT_EQ(r[0].amount(), 125.5);
  // Text is stored padded with blanks to the width of its field, here 20, and the expected strings
  // must carry the blanks too.
  EXPECT_EQ(r[0].description(), "GATE RECEIPTS       ");
  EXPECT_EQ(r[0].receiptNumber(), 881);
  EXPECT_EQ(r[0].project(), "   ");
  EXPECT_EQ(r[0].glDebitAccount(), 101);
  EXPECT_EQ(r[0].glCreditAccount(), 402);
  EXPECT_EQ(r[1].accountCode(), (RevenueAccountCode{10, 4157}));
  // The second receipt's date was accepted with a bare Enter, so it comes from the receipt before
  // it.
  EXPECT_EQ(r[1].receiptDate(), "03-01-91");
  EXPECT_EQ(r[1].glDebitAccount(), 110);  // stored though no ledger name has it
  EXPECT_EQ(r[2].accountCode(), (RevenueAccountCode{10, 4150}));

  // With four digits kept, 4157 is no account of these books.
  settings(4);
  // The script stops right after the source, which leaves the refusal and its question on the
  // screen.
  auto out = run("10\r4157\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 9, 1, " NO SUCH ACCOUNT "));
  EXPECT_TRUE(Shows(*program, 11, 1, " TRY AGAIN (Y/N)  ?"));
}

TEST_F(Receipts, TheEntryScreenAndItsLedgerDefaults) {
  settings(4);
  // The keys run out one Enter before the end: the debit account is accepted and the credit
  // account is still open, which is why only row 18 below shows its value in brackets.
  auto out = run("20\r11\r\r50\rDUES\r7\r\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " ENTERING REVENUES "));
  EXPECT_TRUE(Shows(p, 6, 1, "    Fund        20  "));
  EXPECT_TRUE(Shows(p, 7, 1, "    Source      11  "));
  // The screen keeps 11 as typed, while the stored record further down has it grown to 1100.
  EXPECT_TRUE(Shows(p, 8, 1, " THE RECEIPT DATE IS (MM-DD-YY)   03-15-91 "));
  EXPECT_TRUE(Shows(p, 9, 1, " THE AMOUNT IS                    50.00 "));
  EXPECT_TRUE(Shows(p, 10, 1, " DESCRIPTION                      DUES "));
  EXPECT_TRUE(Shows(p, 11, 1, " THE RECEIPT NUMBER IS            7 "));
  EXPECT_TRUE(Shows(p, 13, 1, " THE FOLLOWING INFORMATION IS FOR THE GENERAL LEDGER."));
  EXPECT_TRUE(Shows(p, 14, 1, " PRESS <ENTER> TO USE THE  DEFAULT ACCOUNT"));
  EXPECT_TRUE(Shows(p, 16, 1, " The account to credit is  402 Revenues"));
  EXPECT_TRUE(Shows(p, 17, 1, " Enter the account to debit (Default: 101 Cash)        101 "));
  EXPECT_TRUE(Shows(p, 18, 1, " Enter the account to credit (Default: 402 Revenues)  [402 ]"));

  // The same keys with the missing Enter and an "n". One receipt in the file afterwards shows that
  // the run broken off at the credit account had stored nothing.
  expectBackInTheMenu(run("20\r11\r\r50\rDUES\r7\r\r\rn"));
  ASSERT_EQ(receipts().size(), 1u);
  EXPECT_EQ(receipts()[0].accountCode(), (RevenueAccountCode{20, 1100}));
}

TEST_F(Receipts, AZeroOrNegativeSourceIsNoAccount) {
  settings(4);
  // -415 tells whether the sign counts: without it the source would grow to 4150, which is on file
  // for fund 10.
  for (std::string source : {"0", "-415"}) {
    SCOPED_TRACE(source);
    auto out = run("10\r" + source + "\r");
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    EXPECT_TRUE(Shows(*program, 9, 1, " NO SUCH ACCOUNT "));
    expectBackInTheMenu(run("10\r" + source + "\rn"));
    EXPECT_TRUE(receipts().empty());
  }
  // A zero fund is searched like any other.
  std::filesystem::remove("REC.ACA");
  WriteAll<RevenueAccountRecord>("REC.ACA", {RevenueAccount({0, 1000})});
  // The source 1 grows to 1000, so fund 0 with source 1 finds the account just written.
  expectBackInTheMenu(run("0\r1\r\r1\r\r\r\r\rn"));
  EXPECT_EQ(receipts().size(), 1u);
}

TEST_F(Receipts, NoRevenueAccountsNoReceipts) {
  settings(4);
  std::filesystem::remove("REC.ACA");
  auto out = run("");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 2, 1, " NO ACCOUNTS "));
  EXPECT_TRUE(Shows(*program, 4, 1, " PRESS ENTER TO CONTINUE "));
  expectBackInTheMenu(run("\r"));
  // The program leaves without creating the month's receipt file, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists("SEP.REA"));
}

class Voids : public JraddTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteSettingsRecord(Settings(InputOption::EnterVoid));
  }
};

TEST_F(Voids, TheVoidedExpendituresAccountsAreStoredTheOtherWayRound) {
  // "y" accepts the explanation and "p" picks the previous year, both without Enter. The two
  // Enters after the payee take the offered ledger accounts, and the final "n" answers the
  // explanation, which has come back.
  expectBackInTheMenu(
      run("y10\r5\r12\r4\rp1200.5\r10455\r4711\r01-15-90\rBOOK HOUSE\r\r\rn"));
  auto voids = ReadAll<VoidedExpenditureRecord>("VOID.EXA");
  ASSERT_EQ(voids.size(), 1u);
  const VoidedExpenditureRecord& v = voids[0];
  EXPECT_EQ(v.accountCode(), kScience);
  EXPECT_EQ(v.yearCode(), "P");
  EXPECT_EQ(v.amount(), 1200.5);
  EXPECT_EQ(v.checkNumber(), 10455);
  EXPECT_EQ(v.poNumber(), 4711);
  EXPECT_EQ(v.issueDate(), "01-15-90");
  EXPECT_EQ(v.payee(), "BOOK HOUSE          ");
  // No key of the script gives this date; the issue date above is the typed one.
  EXPECT_EQ(v.voidDate(), "03-16-91");
  // The defaults were the expenditure's 810 debited and 630 credited.
  EXPECT_EQ(v.glDebitAccount(), 630);
  EXPECT_EQ(v.glCreditAccount(), 810);

  // Without ledger names, the data set's accounts, reversed likewise.
  std::filesystem::remove("ACCT.DAA");
  // After the payee a single Enter stands before the "n", where the run with ledger names needs
  // two.
  expectBackInTheMenu(run("y10\r5\r12\r4\rc1\r1\r1\r\r\r\rn"));
  voids = ReadAll<VoidedExpenditureRecord>("VOID.EXA");
  // The second void is added behind the first, so it is found at index 1.
  ASSERT_EQ(voids.size(), 2u);
  EXPECT_EQ(voids[1].yearCode(), "C");
  EXPECT_EQ(voids[1].glDebitAccount(), 630);
  EXPECT_EQ(voids[1].glCreditAccount(), 810);
}

TEST_F(Voids, EachVoidReturnsToTheExplanation) {
  auto out = run("y10\r5\r12\r4\rc1\r1\r1\r\r\r\r\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " VOIDING AN EXPENDITURE "));
  EXPECT_TRUE(Shows(p, 4, 1, "    This option is meant for voiding expenditures from "));
  EXPECT_TRUE(Shows(p, 7, 1, "    the change-transaction feature should be used. "));
  EXPECT_TRUE(Shows(p, 9, 1, " CONTINUE WITH THE VOIDING PROCESS (Y/N)  ? "));

  // The screen of one void, up to its ledger accounts.
  out = run("y10\r5\r12\r4\rc1\r2\r3\r01-15-90\rX\r");
  // Amount, check and order number get the different values 1, 2 and 3, so a value on the wrong
  // line would show. The run stops before the ledger accounts are settled and therefore stores no
  // void.
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& q = *program;
  EXPECT_TRUE(Shows(q, 10, 1, " FROM THE CURRENT FISCAL YEAR OR A PREVIOUS YEAR (C,P)  ? "));
  EXPECT_TRUE(Shows(q, 11, 1, " THE AMOUNT IS                            1.00 "));
  EXPECT_TRUE(Shows(q, 12, 1, " THE ORIGINAL CHECK NUMBER WAS            2 "));
  EXPECT_TRUE(Shows(q, 13, 1, " THE ORIGINAL PURCHASE ORDER NUMBER WAS   3 "));
  EXPECT_TRUE(Shows(q, 14, 1, " THE ORIGINAL ISSUE DATE WAS  (MM-DD-YY)  01-15-90 "));
  EXPECT_TRUE(Shows(q, 15, 1, " TO WHOM                                  X "));

  // A refused code: "N" ends the program without writing; only the first void is there.
  expectBackInTheMenu(run("y\r\r\r\rn"));
  EXPECT_EQ(ReadAll<VoidedExpenditureRecord>("VOID.EXA").size(), 1u);
}

class RefundsAndReimbursements : public JraddTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteAll<RevenueAccountRecord>("REC.ACA", {RevenueAccount({10, 4150})});
    WriteSettingsRecord(Settings(InputOption::EnterRefundOrReimbursement));
  }
};

TEST_F(RefundsAndReimbursements, ARefundIsAnOutstandingCheckAgainstRevenues) {
  // "1" chooses the refund and "y" starts it. The Enter after the check number accepts the offered
  // date, and no ledger account is asked for.
  expectBackInTheMenu(run("1y10\r415\r40\rJ TAXPAYER\rOVERPAID\r3003\r\rn"));
  auto refunds = ReadAll<RefundRecord>("REF.REA");
  ASSERT_EQ(refunds.size(), 1u);
  const RefundRecord& r = refunds[0];
  EXPECT_EQ(r.accountCode(), (RevenueAccountCode{10, 4150}));
  EXPECT_EQ(r.amount(), 40);
  EXPECT_EQ(r.payee(), "J TAXPAYER          ");
  EXPECT_EQ(r.purpose(), "OVERPAID            ");
  EXPECT_EQ(r.checkNumber(), 3003);
  EXPECT_EQ(r.refundDate(), "03-15-91");
  EXPECT_EQ(r.project(), "   ");
  // The entry is the reverse of a receipt's: 402, credited when revenue comes in, is debited here.
  EXPECT_EQ(r.glDebitAccount(), 402);
  EXPECT_EQ(r.glCreditAccount(), 620);
  EXPECT_EQ(r.checkStatus(), "2");

  // The next refund's account fields start empty, not with the last one's codes.
  auto out = run("1y10\r415\r40\rJ TAXPAYER\rOVERPAID\r3003\r\ry10\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 2, 1, " REFUNDING A REVENUE "));
  EXPECT_TRUE(Shows(*program, 6, 1, "    Fund       10  "));
  EXPECT_TRUE(Shows(*program, 7, 1, "    Source    [0   ]"));
}

TEST_F(RefundsAndReimbursements, AReimbursementLowersTheExpendituresAgainstCash) {
  // Unlike a refund, the second reimbursement does offer the last codes: its first four Enters
  // accept fund, program, function and object.
  expectBackInTheMenu(run("2y20\r1\r1\r1\r15.25\rACME SUPPLY\rOVERCHARGE\r77\r\ry" +
                          std::string("\r\r\r\r1\rX\rY\r1\r04-01-91\rn")));
  auto reimbursements = ReadAll<ReimbursementRecord>("REIMB.EXA");
  ASSERT_EQ(reimbursements.size(), 2u);
  const ReimbursementRecord& r = reimbursements[0];
  EXPECT_EQ(r.accountCode(), kOffice);
  EXPECT_EQ(r.amount(), 15.25);
  EXPECT_EQ(r.payer(), "ACME SUPPLY         ");
  EXPECT_EQ(r.purpose(), "OVERCHARGE          ");
  EXPECT_EQ(r.receiptNumber(), 77);
  EXPECT_EQ(r.reimbursementDate(), "03-15-91");
  EXPECT_EQ(r.glDebitAccount(), 101);
  EXPECT_EQ(r.glCreditAccount(), 802);  // whatever the data set's own expenditure account
  EXPECT_EQ(reimbursements[1].accountCode(), kOffice);
  EXPECT_EQ(reimbursements[1].reimbursementDate(), "04-01-91");
}

TEST_F(RefundsAndReimbursements, TheChoiceIsAskedOnce) {
  // Neither key is an answer; both are used up and the program goes on waiting at the same
  // question.
  auto out = run("x3");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " REFUND OR REIMBURSEMENT "));
  EXPECT_TRUE(Shows(p, 4, 1, " A refund occurs when the school must return a portion of "));
  EXPECT_TRUE(Shows(p, 6, 1, " amount of overpayment must be returned to him). "));
  EXPECT_TRUE(Shows(p, 8, 1, " A reimbursement occurs when the school has paid a vendor "));
  EXPECT_TRUE(Shows(p, 10, 1, " vendor has sent a check for the amount of overpayment. "));
  EXPECT_TRUE(Shows(p, 12, 1, " IS THIS A REFUND (1) OR A REIMBURSEMENT (2)  ? "));
  // After each refund the refund question comes back, not the choice.
  expectBackInTheMenu(run("1y10\r415\r1\r\r\r\r\rn"));
  EXPECT_EQ(ReadAll<RefundRecord>("REF.REA").size(), 1u);
}

}  // namespace
}  // namespace lumen::testing::jradd
