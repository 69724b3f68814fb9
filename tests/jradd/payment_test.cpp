// Paying purchase orders: in full and in part, checked in the encumbrance, address and
// expenditure files; which orders can be paid; declining; the screens; and that a payment
// writes nothing until its last question is answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/faulty_files.h"
#include "tests/jradd/books.h"

namespace lumen::testing::jradd {
namespace {

const std::string kGarage = "MAIN STREET GARAGE";

class Paying : public JraddTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteSettingsRecord(Settings(InputOption::PayEncumbrance));
    // A retired payroll-like order still carrying number 1234 comes before the open one.
    orders = {Encumbrance(kScience, "ACME SUPPLY", 100, 1234, "D"),
              Encumbrance(kScience, "ACME SUPPLY", 250, 1234, "A"),
              Encumbrance(kOffice, kGarage, 400, 5678, "A")};
    WriteAll("ENCUMB.A", orders);
    addresses = {Address("1 FIRST ST", "A"), Address("2 SECOND ST", "D"),
                 Address("3 THIRD ST", "A")};
    WriteAll("ADRS.A", addresses);
  }

  std::vector<ExpenditureRecord> expenditures() {
    return ReadAll<ExpenditureRecord>("SEP.EXA");
  }

  // The encumbrance, address and expenditure files as they were before the run.
  void expectNothingWritten() {
    auto nowOrders = ReadAll<EncumbranceRecord>("ENCUMB.A");
    ASSERT_EQ(nowOrders.size(), orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(nowOrders[i].bytes, orders[i].bytes);
    auto nowAddresses = ReadAll<CheckAddressRecord>("ADRS.A");
    ASSERT_EQ(nowAddresses.size(), addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      EXPECT_EQ(nowAddresses[i].bytes, addresses[i].bytes);
    }
    EXPECT_TRUE(expenditures().empty());
  }

  std::vector<EncumbranceRecord> orders;
  std::vector<CheckAddressRecord> addresses;
};

TEST_F(Paying, InFullTheOrderIsClosedAndTheCheckGoesToTheVendorsAddress) {
  expectBackInTheMenu(run("1234\rn\rINVOICE-2024-0099\ry\r\rn"));

  auto nowOrders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  ASSERT_EQ(nowOrders.size(), 3u);
  EXPECT_EQ(nowOrders[0].bytes, orders[0].bytes);  // the retired one is never paid
  EXPECT_EQ(nowOrders[1].poNumber(), ClosedPoNumber);
  EXPECT_EQ(nowOrders[1].status(), "D");
  EXPECT_EQ(nowOrders[1].amount(), 250);  // left as it was
  EncumbranceRecord closed = orders[1];
  closed.setPoNumber(-1);
  closed.setStatus("D");
  EXPECT_EQ(nowOrders[1].bytes, closed.bytes);  // nothing else of the record changed
  EXPECT_EQ(nowOrders[2].bytes, orders[2].bytes);

  // The first free address slot, with the vendor's address as it stands in the vendor file.
  auto nowAddresses = ReadAll<CheckAddressRecord>("ADRS.A");
  ASSERT_EQ(nowAddresses.size(), 3u);
  EXPECT_EQ(nowAddresses[1].street(), "100 INDUSTRIAL WAY  ");
  EXPECT_EQ(nowAddresses[1].city(), "SPRINGFIELD    ");
  EXPECT_EQ(nowAddresses[1].state(), "IL");
  EXPECT_EQ(nowAddresses[1].zip(), "627011234");
  EXPECT_EQ(nowAddresses[1].status(), "A");

  auto spent = expenditures();
  ASSERT_EQ(spent.size(), 1u);
  const ExpenditureRecord& x = spent[0];
  EXPECT_EQ(x.accountCode(), kScience);
  EXPECT_EQ(x.payee(), "ACME SUPPLY         ");
  EXPECT_EQ(x.purpose(), "SCIENCE KITS        ");
  EXPECT_EQ(x.expenditureDate(), "03-16-91");  // the run date of the settings
  EXPECT_EQ(x.amount(), 250);
  EXPECT_EQ(x.checkNumber(), UnwrittenCheckNumber);
  EXPECT_EQ(x.poNumber(), 1234);
  EXPECT_EQ(x.checkStatus(), "1");
  EXPECT_EQ(x.addressRecord(), 2);
  EXPECT_EQ(x.vendorInvoice(), "INVOICE-20");
  EXPECT_EQ(x.operatingUnit(), "  ");
  EXPECT_EQ(x.project(), "   ");
  EXPECT_EQ(x.glDebitAccount(), 810);
  EXPECT_EQ(x.glCreditAccount(), 630);
}

// A payment stopped at any of its writes never leaves an order closed without the check that
// pays it: the money stands as encumbered, as spent, or as both until the order is removed.
TEST_F(Paying, AStopBetweenItsWritesNeverClosesAnOrderWithoutItsCheck) {
  for (int stop = 1;; ++stop) {
    SCOPED_TRACE("stopped at file step " + std::to_string(stop));
    WriteAll("ENCUMB.A", orders);
    WriteAll("ADRS.A", addresses);
    std::filesystem::remove("SEP.EXA");
    Bench stopped;
    stopped.files.stopAtStep(stop);
    stopped.keys.type("1234\rn\rINVOICE-2024-0099\ry\r\rn");
    auto p = stopped.program();
    bool ranThrough = true;
    try {
      stopped.run(*p, [](Program& q) { RunJradd(q); });
    } catch (const platform::StopHere&) {
      ranThrough = false;
    }
    const bool closed = ReadAll<EncumbranceRecord>("ENCUMB.A")[1].status() == "D";
    const bool spent = !expenditures().empty();
    EXPECT_TRUE(!closed || spent) << "the order was closed with no check to pay it";
    if (ranThrough) {
      EXPECT_TRUE(closed && spent);
      EXPECT_GE(stop, 3);  // the address, the expenditure and the order were each a step
      break;
    }
    ASSERT_LT(stop, 20);
  }
}

TEST_F(Paying, InPartThenTheRest) {
  expectBackInTheMenu(
      run("5678\ry\x04" "150\rINV 1\ry12 MAIN ST\rSPRINGFIELD\ril\r62704-1234\r\r\rn"));

  auto nowOrders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  EXPECT_EQ(nowOrders[2].amount(), 250);
  EXPECT_EQ(nowOrders[2].poNumber(), 5678);
  EXPECT_EQ(nowOrders[2].status(), "A");
  auto nowAddresses = ReadAll<CheckAddressRecord>("ADRS.A");
  ASSERT_EQ(nowAddresses.size(), 3u);
  EXPECT_EQ(nowAddresses[1].street(), "12 MAIN ST          ");
  EXPECT_EQ(nowAddresses[1].city(), "SPRINGFIELD    ");
  EXPECT_EQ(nowAddresses[1].state(), "IL");
  EXPECT_EQ(nowAddresses[1].zip(), "627041234");
  EXPECT_EQ(nowAddresses[1].status(), "A");
  auto spent = expenditures();
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0].accountCode(), kOffice);
  EXPECT_EQ(spent[0].payee(), "MAIN STREET GARAGE  ");
  EXPECT_EQ(spent[0].amount(), 150);
  EXPECT_EQ(spent[0].poNumber(), 5678);
  EXPECT_EQ(spent[0].addressRecord(), 2);
  EXPECT_EQ(spent[0].vendorInvoice(), "INV 1     ");

  // The rest, in full: the open amount is offered; the address is typed again (blank).
  expectBackInTheMenu(run("5678\rn\r\ry\r\r\r\r\r\rn"));
  nowOrders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  EXPECT_EQ(nowOrders[2].amount(), 250);
  EXPECT_EQ(nowOrders[2].poNumber(), ClosedPoNumber);
  EXPECT_EQ(nowOrders[2].status(), "D");
  nowAddresses = ReadAll<CheckAddressRecord>("ADRS.A");
  ASSERT_EQ(nowAddresses.size(), 4u);  // no free slot left: the file grows
  EXPECT_EQ(nowAddresses[3].street(), std::string(20, ' '));
  EXPECT_EQ(nowAddresses[3].zip(), std::string(9, ' '));
  EXPECT_EQ(nowAddresses[3].status(), "A");
  spent = expenditures();
  ASSERT_EQ(spent.size(), 2u);
  EXPECT_EQ(spent[1].amount(), 250);
  EXPECT_EQ(spent[1].poNumber(), 5678);
  EXPECT_EQ(spent[1].addressRecord(), 4);

  // Paid in full, it is found no more.
  auto out = run("5678\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 5, 1, " NO SUCH NUMBER "));
}

TEST_F(Paying, AnOverpaymentLeavesTheOrderOpenBelowZero) {
  expectBackInTheMenu(
      run("5678\ry\x04" "450\r\ry\r\r\r\r\r\rn"));
  auto nowOrders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  EXPECT_EQ(nowOrders[2].amount(), -50);
  EXPECT_EQ(nowOrders[2].status(), "A");
  EXPECT_EQ(nowOrders[2].poNumber(), 5678);
}

TEST_F(Paying, TheOrderIsShownWithItsUnitAndProject) {
  PassInfoRecord s = Settings(InputOption::PayEncumbrance);
  s.setUseOperatingUnit("Y");
  s.setUseProjectCode("Y");
  WriteSettingsRecord(s);
  orders[2].setOperatingUnit("AB");
  orders[2].setProject("XYZ");
  std::filesystem::remove("ENCUMB.A");
  WriteAll("ENCUMB.A", orders);

  auto out = run("5678\ry\x04" "150\rINV 1\ry");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " CHECK INFORMATION "));
  EXPECT_TRUE(Shows(p, 4, 1, " MAIN STREET GARAGE       $150.00 "));
  EXPECT_TRUE(Shows(p, 6, 1, " If you do not choose to use any of the following, press "));
  EXPECT_TRUE(Shows(p, 7, 1, " ENTER when requested to enter that item. "));
  EXPECT_TRUE(Shows(p, 8, 1, std::string(60, ' ')));
  EXPECT_TRUE(Shows(p, 9, 1, std::string(60, ' ')));
  EXPECT_TRUE(Shows(p, 10, 1, " STREET OR BOX  ["));
  EXPECT_EQ(p.screen.col(), 18);

  // The screen before it, where the order is shown and paid.
  out = run("5678\ry\x04" "150\rINV 1\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& q = *program;
  EXPECT_TRUE(Shows(q, 2, 1, " PAY AN ENCUMBRANCE "));
  EXPECT_TRUE(Shows(q, 4, 1, " THE PURCHASE ORDER NUMBER IS  5678 "));
  EXPECT_TRUE(Shows(q, 6, 1, " MAIN STREET GARAGE   "));
  EXPECT_EQ(q.screen.cell(6, 2).fg, 15);  // in the data colour
  EXPECT_TRUE(Shows(q, 7, 1, " SCIENCE KITS "));
  EXPECT_TRUE(Shows(q, 8, 1, " 02-01-91 "));
  EXPECT_TRUE(Shows(q, 10, 1, " FUND    PROGRAM   FUNCTION   OBJECT   UNIT   PROJECT "));
  EXPECT_TRUE(Shows(q, 11, 1, "   20      100       1000      100        AB      XYZ "));
  EXPECT_TRUE(Shows(q, 13, 1, " ENCUMBERED AMOUNT        400.00 "));
  EXPECT_TRUE(Shows(q, 15, 1, " IS THIS A PARTIAL PAYMENT (Y/N)  ?Y "));
  EXPECT_TRUE(Shows(q, 17, 1, " PARTIAL PAYMENT        150.00      "));
  EXPECT_TRUE(Shows(q, 18, 1, " THE VENDOR INVOICE IS  INV 1 "));
  EXPECT_TRUE(Shows(q, 20, 1, " DO YOU WISH TO PAY THE ENCUMBRANCE AS SHOWN ABOVE (Y/N)  ? "));
}

TEST_F(Paying, TheClosingScreenNamesThePurchaseOrder) {
  auto out = run("1234\rn\r\ry\r\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " ENCUMBRANCE PAID    ( PURCHASE ORDER #     1234 ) "));
  EXPECT_TRUE(Shows(p, 4, 1, " ANY MORE (Y/N)  ? "));
}

TEST_F(Paying, OnlyAnOpenOrderIsFound) {
  orders.push_back(Encumbrance(kOffice, "TYPED AS MINUS ONE", 5, -1, "A"));
  orders.push_back(Encumbrance(kOffice, "RETIRED PAYROLL", 5, 20000001, "D"));
  std::filesystem::remove("ENCUMB.A");
  WriteAll("ENCUMB.A", orders);
  for (std::string number : {"-1", "20000001", "9999", "0"}) {
    SCOPED_TRACE(number);
    auto out = run(number + "\r");
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    const Program& p = *program;
    EXPECT_TRUE(Shows(p, 5, 1, " NO SUCH NUMBER  "));
    EXPECT_EQ(p.screen.cell(5, 2).bg, 4);
    EXPECT_TRUE(Shows(p, 6, 1, std::string(30, ' ')));
    EXPECT_TRUE(Shows(p, 7, 1, " TRY ANOTHER (Y/N)  ? "));
    expectBackInTheMenu(run(number + "\rn"));
  }
  // "Y" asks for another number on a fresh screen.
  expectBackInTheMenu(run("9999\ry1234\rn\r\ry\r\rn"));
  EXPECT_EQ(expenditures().size(), 1u);
  orders[1].setPoNumber(ClosedPoNumber);
  orders[1].setStatus("D");
  EXPECT_EQ(ReadAll<EncumbranceRecord>("ENCUMB.A")[1].bytes, orders[1].bytes);
}

TEST_F(Paying, DecliningToPayWritesNothing) {
  // In full, not as shown, option 2; in part, not as shown, option 2.
  for (std::string keys : {"1234\rn\r\rn2", "1234\ry\r\rn2"}) {
    SCOPED_TRACE(keys);
    auto out = run(keys);
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    std::string screen = program->screen.dump();
    EXPECT_NE(screen.find(" YOU HAVE TWO OPTIONS\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  1.  Pay Encumbrance, correct it as an Expenditure.\n"),
              std::string::npos);
    EXPECT_NE(screen.find("  2.  Do not pay Encumbrance until you have corrected it.\n"),
              std::string::npos);
    EXPECT_NE(screen.find(" TRY ANOTHER (Y/N)  ?"), std::string::npos);
    expectBackInTheMenu(run(keys + "n"));
    expectNothingWritten();
  }
  // The screen has scrolled by two rows by the time the last question stands on row 24.
  auto out = run("1234\rn\r\rn2");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 18, 1, " DO YOU WISH TO PAY THE ENCUMBRANCE AS SHOWN ABOVE (Y/N)  ?N "));
  EXPECT_TRUE(Shows(p, 20, 1, " YOU HAVE TWO OPTIONS "));
  EXPECT_TRUE(Shows(p, 23, 1, " WHICH OPTION DO YOU CHOOSE (1,2)  ? 2 "));
  EXPECT_TRUE(Shows(p, 24, 1, " TRY ANOTHER (Y/N)  ? "));

  // Option 1 pays as shown.
  expectBackInTheMenu(run("1234\rn\r\rn1\r\rn"));
  ASSERT_EQ(expenditures().size(), 1u);
  EXPECT_EQ(expenditures()[0].amount(), 250);
}

TEST_F(Paying, AStopDuringTheQuestionsChangesNoFile) {
  for (std::string keys : {
           "1234\rn\r\ry",                          // at the ledger accounts (vendor's address)
           "1234\rn\r\ry\r",                        // at the credit account
           "5678\ry\r\ry",                          // at the street of the address
           "5678\ry\r\ry12 MAIN\rTOWN\rOH\r44101\r",  // at the ledger accounts
       }) {
    SCOPED_TRACE(keys);
    auto out = run(keys);
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    expectNothingWritten();
  }
}

TEST_F(Paying, NothingToPay) {
  std::filesystem::remove("ENCUMB.A");
  auto out = run("");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 1, 1, " NO ENCUMBRANCES "));
  EXPECT_EQ(program->screen.cell(1, 2).bg, 4);
  EXPECT_TRUE(Shows(*program, 3, 1, " PRESS RETURN TO CONTINUE "));
  expectBackInTheMenu(run("\r"));
}

}  // namespace
}  // namespace lumen::testing::jradd
