// Payments without a purchase order: the payee by vendor number or typed, the check address
// with its ZIP code, the ledger accounts of the expenditure, and a full address file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/jradd/books.h"

namespace lumen::testing::jradd {
namespace {

// The office account, then to whom.
const std::string kOfficeCode = "20\r1\r1\r1\r";

// The fixture writes neither ENCUMB.A nor ADRS.A, so a test that needs orders or taken address
// slots has to write them itself before it runs the program.
class PayingWithout : public JraddTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteSettingsRecord(Settings(InputOption::PayWithoutEncumbrance));
  }
  // The file name follows the month code SEP in the settings. It is read anew on each call, so a
  // result taken before a run does not show what that run added.
  std::vector<ExpenditureRecord> expenditures() {
    return ReadAll<ExpenditureRecord>("SEP.EXA");
  }
};

TEST_F(PayingWithout, AVendorNumberGivesTheVendorsAddressWithoutAskingIt) {
  // The keys end after the invoice, which leaves the first ledger question on the screen to be
  // looked at. The lone ENTER after 80 leaves the purchase order number blank, shown as 0 below.
  auto out = run(kOfficeCode + ".1\rTONER\r80\r\rINV-99\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  // The ledger accounts are asked on the payment's own screen: no address screen came.
  EXPECT_TRUE(Shows(p, 2, 1, " PAY WITHOUT ENCUMBERING "));
  EXPECT_TRUE(Shows(p, 10, 1, " TO WHOM (Precede Vendor # with a .)  .1 "));
  EXPECT_TRUE(Shows(p, 11, 1, " THE PURPOSE IS  TONER "));
  EXPECT_TRUE(Shows(p, 12, 1, " THE AMOUNT IS   80.00 "));
  EXPECT_TRUE(Shows(p, 13, 1, " THE PURCHASE ORDER NUMBER IS   0 "));
  EXPECT_TRUE(Shows(p, 14, 1, " VENDOR INVOICE  INV-99 "));
  EXPECT_TRUE(Shows(p, 16, 1, " The following information is for the General Ledger."));

  // The same keys again, now with two ENTERs that accept the offered debit and credit accounts,
  // and "n" for no further payment.
  expectBackInTheMenu(run(kOfficeCode + ".1\rTONER\r80\r\rINV-99\r\r\rn"));
  auto spent = expenditures();
  ASSERT_EQ(spent.size(), 1u);
  const ExpenditureRecord& x = spent[0];
  EXPECT_EQ(x.accountCode(), kOffice);
  EXPECT_EQ(x.payee(), "ACME SUPPLY         ");
  EXPECT_EQ(x.purpose(), "TONER               ");
  EXPECT_EQ(x.amount(), 80);
  EXPECT_EQ(x.poNumber(), 0);  // left empty
  EXPECT_EQ(x.vendorInvoice(), "INV-99    ");
  EXPECT_EQ(x.expenditureDate(), "03-16-91");
  EXPECT_EQ(x.checkNumber(), 0);
  EXPECT_EQ(x.checkStatus(), "1");
  // Address numbers count from 1. With no address file before the run, the check's address takes
  // slot 1.
  EXPECT_EQ(x.addressRecord(), 1);
  EXPECT_EQ(x.glDebitAccount(), 810);
  EXPECT_EQ(x.glCreditAccount(), 630);
  auto addresses = ReadAll<CheckAddressRecord>("ADRS.A");
  ASSERT_EQ(addresses.size(), 1u);
  EXPECT_EQ(addresses[0].street(), "100 INDUSTRIAL WAY  ");
  EXPECT_EQ(addresses[0].zip(), "627011234");
  EXPECT_EQ(addresses[0].status(), "A");
}

TEST_F(PayingWithout, ATypedNameIsNeverLookedUpAmongTheVendors) {
  // The typed name is exactly that of vendor 1, so a lookup by name would find an address and skip
  // the screen expected below.
  auto out = run(kOfficeCode + "ACME SUPPLY\rTONER\r80\r\r\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " CHECK INFORMATION "));
  // The payee in its 20 characters, then the amount in the 12 places of "$$###,###.##".
  EXPECT_TRUE(Shows(p, 4, 1, " ACME SUPPLY" + std::string(9 + 6, ' ') + "$80.00 "));
  EXPECT_TRUE(Shows(p, 6, 1, " If you do not choose to use any of the following, just "));
  EXPECT_TRUE(Shows(p, 7, 1, " press ENTER when requested to enter that item. "));
  EXPECT_TRUE(Shows(p, 9, 1, " STREET OR BOX  ["));
}

TEST_F(PayingWithout, TheZipCodeKeepsItsDigitsWithoutTheDash) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  for (const Case& c : {
           // The stored ZIP code is nine characters: 44101-2345 loses its dash and becomes
           // 441012345, while 44101 alone is filled up with four blanks.
           Case{"44101", "44101    "},
           Case{"44101-2345", "441012345"},
           Case{"44101 2345", "441012345"},
           Case{"441012345", "441012345"},  // typed straight over the dash
           Case{"", "         "},
       }) {
    SCOPED_TRACE(c.typed);
    // Without this the addresses of earlier cases would stay in the file, and the single record
    // expected below would be the wrong count.
    std::filesystem::remove("ADRS.A");
    expectBackInTheMenu(
        run(kOfficeCode + "JOE SMITH\rREFEREE\r75\r\r\r9 ELM\rOLDTOWN\roh\r" + c.typed + "\r\r\rn"));
    auto addresses = ReadAll<CheckAddressRecord>("ADRS.A");
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].zip(), c.stored);
    EXPECT_EQ(addresses[0].street(), "9 ELM               ");
    EXPECT_EQ(addresses[0].city(), "OLDTOWN        ");
    // The state was typed as "oh" and is stored in capitals.
    EXPECT_EQ(addresses[0].state(), "OH");
  }
  // Stopping right after the state leaves the ZIP code field on the screen still empty.
  auto out = run(kOfficeCode + "JOE SMITH\rREFEREE\r75\r\r\r9 ELM\rOLDTOWN\roh\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  // The dash is the field's sixth character, in column 23.
  EXPECT_TRUE(Shows(*program, 12, 1, " ZIP CODE" + std::string(7, ' ') + "[     -    ]"));
}

TEST_F(PayingWithout, TheSecondPaymentOffersTheFirstOnesPurpose) {
  // After "y", four ENTERs keep the account code, ".2" names the payee again and the next ENTER
  // takes the offered purpose. The amount is typed anew as 25.
  expectBackInTheMenu(run(kOfficeCode + ".2\rREFEREE FEES\r75\r\r\r\r\ry" +
                          "\r\r\r\r.2\r\r25\r\r\r\r\rn"));
  auto spent = expenditures();
  ASSERT_EQ(spent.size(), 2u);
  EXPECT_EQ(spent[1].purpose(), "REFEREE FEES        ");
  EXPECT_EQ(spent[1].accountCode(), kOffice);
  // The second check gets an address slot of its own, although it goes to the same vendor as the
  // first.
  EXPECT_EQ(spent[1].addressRecord(), 2);
}

TEST_F(PayingWithout, AnOpenOrdersNumberLeavesTheOrderAlone) {
  // The order agrees with the payment in account, payee, amount and number, so nothing but the way
  // of paying keeps it open. Its number is merely copied into the expenditure.
  const std::vector<EncumbranceRecord> orders = {Encumbrance(kOffice, "ACME SUPPLY", 90, 4711)};
  WriteAll("ENCUMB.A", orders);
  expectBackInTheMenu(run(kOfficeCode + ".1\rTONER\r90\r4711\r\r\r\rn"));
  EXPECT_EQ(expenditures().at(0).poNumber(), 4711);
  EXPECT_EQ(ReadAll<EncumbranceRecord>("ENCUMB.A").at(0).bytes, orders[0].bytes);
}

TEST_F(PayingWithout, WithoutUsableLedgerNamesTheDataSetsAccountsAreTaken) {
  // The first pass has no file of ledger names at all; the second has both names of the data set's
  // pair, but retired with status D.
  for (bool allRetired : {false, true}) {
    SCOPED_TRACE(allRetired);
    std::filesystem::remove("ACCT.DAA");
    // Each pass expects exactly one expenditure, so the one from the pass before has to go.
    std::filesystem::remove("SEP.EXA");
    if (allRetired) {
      WriteAll<BalanceSheetAccountRecord>(
          "ACCT.DAA", {LedgerName(630, "Owed", "D"), LedgerName(810, "Spent", "D")});
    }
    const std::string keys = kOfficeCode + ".1\rTONER\r80\r\r\r";
    auto out = run(keys);
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    EXPECT_TRUE(Shows(*program, 21, 1, " ERROR!   NO BALANCE SHEET ACCOUNTS DEFINED.     "));
    EXPECT_EQ(program->screen.cell(21, 2).bg, 4);
    // The alert colour covers the word ERROR! in columns 2 to 7 and has ended by column 10, just
    // before the message text.
    EXPECT_EQ(program->screen.cell(21, 10).bg, 0);
    EXPECT_TRUE(Shows(*program, 22, 1, " Press RETURN to continue "));

    // One ENTER answers the notice and "n" ends the dialog. Neither ledger account is asked, so
    // the two ENTERs of the other tests would be left over here.
    expectBackInTheMenu(run(keys + "\rn"));
    auto spent = expenditures();
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].glDebitAccount(), 810);
    EXPECT_EQ(spent[0].glCreditAccount(), 630);
  }
}

TEST_F(PayingWithout, ALedgerAccountNotAmongTheNamesIsAskedAgain) {
  // 802 is the system's usual expenditure account, but this data set has no name for it.
  expectBackInTheMenu(run(kOfficeCode + ".1\rTONER\r80\r\r\r802\r\r101\rn"));
  auto spent = expenditures();
  ASSERT_EQ(spent.size(), 1u);
  // 802 is refused, and the ENTER at the repeated question takes the offered 810. For the credit
  // side 101 is accepted because Cash is among the names.
  EXPECT_EQ(spent[0].glDebitAccount(), 810);
  EXPECT_EQ(spent[0].glCreditAccount(), 101);
}

// An address file whose every slot an expenditure's address number can reach is taken.
void WriteAddressFile(bool lastFree) {
  // The records are blank except for their status, which is enough to mark a slot as taken.
  std::string bytes(static_cast<std::size_t>(kLastAddressRecord) * CheckAddressRecord::kLength,
                    ' ');
  for (std::int32_t n = 1; n <= kLastAddressRecord; ++n) {
    // The status is the last byte of a record. With n counted from 1, record n ends at n times the
    // record length, less one.
    bytes[static_cast<std::size_t>(n) * CheckAddressRecord::kLength - 1] = 'A';
  }
  // The last byte of the file is the status of the last record, so D frees that slot alone.
  if (lastFree) bytes.back() = 'D';
  lumen::testing::WriteFile("ADRS.A", bytes);
}

TEST_F(PayingWithout, AFullAddressFileTakesNoMoreChecks) {
  WriteAddressFile(false);
  const std::string keys = kOfficeCode + ".1\rTONER\r80\r\r\r";
  auto out = run(keys);
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 15, 1, " ADDRESS FILE IS FULL  "));
  EXPECT_EQ(program->screen.cell(15, 2).bg, 4);
  EXPECT_TRUE(Shows(*program, 17, 1, " TRY ANOTHER (Y/N)  ? "));
  // The refusal comes before the ledger accounts are asked, so "n" directly follows the invoice.
  expectBackInTheMenu(run(keys + "n"));
  EXPECT_TRUE(expenditures().empty());
  // An unchanged size shows that no record was added past the last number an expenditure can hold.
  EXPECT_EQ(std::filesystem::file_size("ADRS.A"),
            static_cast<std::uintmax_t>(kLastAddressRecord) * CheckAddressRecord::kLength);

  // The last slot in reach is still used.
  WriteAddressFile(true);
  expectBackInTheMenu(run(keys + "\r\rn"));
  ASSERT_EQ(expenditures().size(), 1u);
  EXPECT_EQ(expenditures()[0].addressRecord(), kLastAddressRecord);
}

// This stands outside the fixture because it needs the settings for paying an order.
TEST(PayingAnOrder, AFullAddressFileLeavesTheOrderOpen) {
  // The folder has to exist before the books are written, since they go to the current directory
  // by bare file names.
  TempDir dir;
  Bench bench;
  WriteMasterFiles();
  WriteSettingsRecord(Settings(InputOption::PayEncumbrance));
  const std::vector<EncumbranceRecord> orders = {Encumbrance(kOffice, "ACME SUPPLY", 90, 4711)};
  WriteAll("ENCUMB.A", orders);
  WriteAddressFile(false);
  // Order 4711, not a partial payment, the open amount and a blank invoice accepted, then "y" to
  // pay. The full address file stops it there, so the last "n" declines another try instead of
  // following two ledger questions.
  bench.keys.type("4711\rn\r\ryn");
  auto out = bench.run([](Program& p) { RunJradd(p); });
  EXPECT_EQ(out.next, "JRENTER");
  EXPECT_TRUE(bench.keys.exhausted());
  // Equal bytes mean that the number, status and amount are all untouched, so the order can still
  // be paid once a slot is free.
  EXPECT_EQ(ReadAll<EncumbranceRecord>("ENCUMB.A").at(0).bytes, orders[0].bytes);
  EXPECT_TRUE(ReadAll<ExpenditureRecord>("SEP.EXA").empty());
}

}  // namespace
}  // namespace lumen::testing::jradd
