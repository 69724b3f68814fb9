// Changing an expenditure of the month: the check's address while the check is unwritten,
// written at once; the check status and its words; the ZIP code; the numbers of the check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jredit/books.h"

namespace lumen::testing::jredit {
namespace {

// One expenditure, found by its order number 4711, is changed item by item and then compared with
// what the files hold. Its check address lives in a second file, ADRS.A, and is reached through a
// record number counted from 1. The two are saved at different moments: an address line goes to
// its file as soon as it is entered, while the check status reaches SEP.EXA only after "0" leaves
// the record. The tests therefore stop some scripts before that "0" to look at the files in
// between.
class ChangingExpenditures : public JreditTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteSettingsRecord(Settings(InputOption::ChangeExpenditure));
    write("1", 2);
    // The first address is marked "D", a free record; the expenditure points to the second.
    WriteAll<CheckAddressRecord>("ADRS.A", {Address("OLD SLOT", "D"), Address("9 ELM", "A")});
  }
  // Writes the month's single expenditure, with only the check status and the address link left to
  // the caller, as these decide whether the address may be changed.
  void write(const std::string& checkStatus, std::int16_t addressRecord) {
    ExpenditureRecord x;
    x.setAccountCode(kOffice);
    x.setPayee("ACME SUPPLY");
    x.setPurpose("TONER");
    x.setExpenditureDate("03-02-91");
    x.setAmount(80);
    x.setPoNumber(4711);
    x.setCheckNumber(0);
    x.setCheckStatus(checkStatus);
    x.setAddressRecord(addressRecord);
    x.setVendorInvoice("INV-1");
    x.setGlDebitAccount(810);
    x.setGlCreditAccount(630);
    WriteAll<ExpenditureRecord>("SEP.EXA", {x});
  }
  ExpenditureRecord spent() { return ReadAll<ExpenditureRecord>("SEP.EXA").at(0); }
  // Record number 2 is index 1 here.
  CheckAddressRecord address() { return ReadAll<CheckAddressRecord>("ADRS.A").at(1); }
};

TEST_F(ChangingExpenditures, AStreetIsWrittenAtOnceAndStaysWhenTheAccountIsThenRefused) {
  // Item 9 is the street and item 15 the account; no account 99/1/1/1 is on file, so the script
  // ends at the refusal.
  const std::string keys =
      "4711\r9\r" + Anew("12 OAK") + "15\r" + Anew("99") + Anew("1") + Anew("1") + Anew("1");
  expectWaiting(run(keys));
  EXPECT_NE(program->screen.dump().find(" NO SUCH ACCOUNT"), std::string::npos)
      << program->screen.dump();
  EXPECT_EQ(address().street(), "12 OAK              ");
  EXPECT_EQ(spent().accountCode(), kOffice);

  expectBackInTheMenu(run(keys + "\r0\rn"));
  EXPECT_EQ(address().street(), "12 OAK              ");
  EXPECT_EQ(address().city(), "OLDTOWN        ");
  // The free record in front is untouched, so the write went to the record the expenditure names.
  EXPECT_EQ(ReadAll<CheckAddressRecord>("ADRS.A").at(0).street(), "OLD SLOT            ");
  EXPECT_EQ(spent().accountCode(), kOffice);
  EXPECT_EQ(spent().payee(), "ACME SUPPLY         ");
}

TEST_F(ChangingExpenditures, TheCheckStatusTakesOneTwoOrThreeAndShowsItsWord) {
  struct Case {
    std::string stored, word;
  };
  // The status X shows that a value outside 1 to 3 gets the word of 3.
  for (const Case& c : {Case{"1", "UNWRITTEN"}, Case{"2", "WRITTEN"}, Case{"3", "RETURNED"},
                        Case{"X", "RETURNED"}}) {
    SCOPED_TRACE(c.stored);
    write(c.stored, 2);
    expectWaiting(run("4711\r"));
    EXPECT_TRUE(
        Shows(*program, 8, 1, "  7.  Check Status           " + c.stored + "  " + c.word + " "));
  }
  write("1", 2);
  expectWaiting(run("4711\r7\r4\r"));
  EXPECT_TRUE(Shows(*program, 24, 1, " CHECK STATUS (1=Unwritten,2=Written,3=Returned) "));
  EXPECT_EQ(program->screen.row(), 8) << "4 is edited again";
  expectWaiting(run("4711\r7\r4\r \r"));
  EXPECT_EQ(program->screen.row(), 8) << "a blank is edited again";
  // After both refusals the field still takes a valid status, and its word changes with it.
  expectWaiting(run("4711\r7\r4\r \r2\r"));
  EXPECT_TRUE(Shows(*program, 8, 30, "2  WRITTEN "));
  // The new status is on the screen but not yet in the file.
  EXPECT_EQ(spent().checkStatus(), "1");
  expectBackInTheMenu(run("4711\r7\r4\r \r2\r0\rn"));
  EXPECT_EQ(spent().checkStatus(), "2");
}

TEST_F(ChangingExpenditures, TheAddressIsChangedOnlyWhileTheCheckIsUnwrittenAndTheAddressIsOnFile) {
  expectWaiting(run("4711\r"));
  EXPECT_TRUE(Shows(*program, 10, 1, "      Address "));
  EXPECT_TRUE(Shows(*program, 11, 30, "9 ELM "));
  EXPECT_TRUE(Shows(*program, 14, 30, "44101 "));

  struct Case {
    std::string checkStatus;
    std::int16_t addressRecord;
    const char* why;
  };
  // The file holds two addresses, so 3 lies just past its end, while 0 and -1 lie before its first
  // record.
  for (const Case& c :
       {Case{"2", 2, "the check is written"}, Case{"3", 2, "the check came back"},
        Case{"1", 1, "the address record is free"}, Case{"1", 0, "no address record"},
        Case{"1", 3, "past the end"}, Case{"1", -1, "a negative record number"}}) {
    SCOPED_TRACE(c.why);
    write(c.checkStatus, c.addressRecord);
    // Both files are kept as bytes, since a refused item must alter neither the address nor the
    // expenditure.
    const std::string addresses = ReadFile("ADRS.A");
    const std::string before = ReadFile("SEP.EXA");
    for (const char* item : {"9", "10", "11", "12"}) {
      SCOPED_TRACE(item);
      expectWaiting(run(std::string("4711\r") + item + "\r"));
      for (int row = 11; row <= 14; ++row) {
        // The four address lines must be blank, with nothing of an address that may not be
        // changed.
        EXPECT_EQ(ScreenText(*program, row, 30, 20), std::string(20, ' ')) << row;
      }
      EXPECT_NE(program->screen.rowText(25).find(" NO ADDRESS ON FILE FOR THIS CHECK "),
                std::string::npos);
      EXPECT_EQ(program->screen.row(), 24) << "the question again";
    }
    expectBackInTheMenu(run("4711\r9\r0\rn"));
    EXPECT_EQ(ReadFile("ADRS.A"), addresses);
    EXPECT_EQ(ReadFile("SEP.EXA"), before);
  }
}

TEST_F(ChangingExpenditures, AZipCodeKeepsFiveDigitsAndTheExtensionWithoutItsDash) {
  struct Case {
    std::string typed, stored, shown;
  };
  // The field holds nine characters, five digits and four of extension, and the dash is put in for
  // display only when there is an extension: 441012345 is shown as 44101-2345, but 44101 stands
  // alone.
  for (const Case& c :
       {Case{"44101", "44101    ", "44101     "}, Case{"44101-2345", "441012345", "44101-2345"},
        Case{"441012345", "441012345", "44101-2345"}, Case{"44101 2345", "441012345", "44101-2345"},
        Case{"", "         ", "          "}}) {
    SCOPED_TRACE(c.typed);
    SetUp();
    // Written at once; the screen drawn again shows it as stored.
    expectWaiting(run("4711\r12\r" + Anew(c.typed) + "16\r"));
    EXPECT_EQ(address().zip(), c.stored);
    EXPECT_TRUE(Shows(*program, 14, 30, c.shown));
  }
}

TEST_F(ChangingExpenditures, CheckNumbersAndLedgerAccountsAreTakenAsTyped) {
  // Four items are changed in one visit to the record, and the single "0" at the end saves them
  // together.
  expectBackInTheMenu(run("4711\r6\r" + Anew("-1") + "13\r" + Anew("80.6") + "14\r" + Anew("63.5") +
                          "5\r" + Anew("0") + "0\rn"));
  EXPECT_EQ(spent().checkNumber(), PayrollCheckNumber);
  // 80.6 is rounded to the nearest whole account, 81, not cut to 80.
  EXPECT_EQ(spent().glDebitAccount(), 81);
  EXPECT_EQ(spent().glCreditAccount(), 64);  // a half goes to the even neighbour
  EXPECT_EQ(spent().poNumber(), 0);

  // A negative check number stands with its "-" where the field begins, so accepting what is
  // offered keeps it.
  write("1", 2);
  // The expenditure was written anew because the run above left it with order number 0, and 4711
  // would no longer find it.
  expectBackInTheMenu(run("4711\r6\r" + Anew("-1") + "0\rn"));
  expectWaiting(run("4711\r"));
  EXPECT_TRUE(Shows(*program, 7, 1, "  6.  Check #                -1 "));
  expectBackInTheMenu(run("4711\r6\r\r0\rn"));
  EXPECT_EQ(spent().checkNumber(), PayrollCheckNumber);
}

}  // namespace
}  // namespace lumen::testing::jredit
