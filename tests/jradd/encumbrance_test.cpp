// The entry program's frame and its encumbrance entry: which dialog runs, the working month
// that names no month, the free slots of the encumbrance file, the vendor number after a "."
// and the defaults one encumbrance leaves for the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/jradd/books.h"

namespace lumen::testing::jradd {
namespace {

// One encumbrance for the science account, typed short: program 5, function 12, object 4.
const std::string kScienceCode = "10\r5\r12\r4\r";
const std::string kOrder = kScienceCode + "\r.2\rLIBRARY BOOKS\r4711\r150.5\r";

class Encumbering : public JraddTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteSettingsRecord(Settings(InputOption::EnterEncumbrance));
  }
};

TEST_F(Encumbering, ANewOrderTakesTheFirstFreeSlot) {
  struct Case {
    std::vector<std::string> statuses;
    std::int32_t slot;
  };
  for (const Case& c : {Case{{}, 1}, Case{{"A", "A", "D", "A", "D"}, 3},
                        Case{{"A", "A", "A", "A", "A"}, 6}}) {
    SCOPED_TRACE(c.slot);
    std::vector<EncumbranceRecord> before;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      before.push_back(Encumbrance(kOffice, "OLD ORDER", 10.0 + static_cast<double>(i),
                                   c.statuses[i] == "D" ? ClosedPoNumber : 100.0 + i,
                                   c.statuses[i]));
    }
    std::filesystem::remove("ENCUMB.A");
    WriteAll("ENCUMB.A", before);

    expectBackInTheMenu(run(kOrder + "n"));

    std::vector<EncumbranceRecord> after = ReadAll<EncumbranceRecord>("ENCUMB.A");
    ASSERT_EQ(after.size(), std::max<std::size_t>(before.size(), static_cast<std::size_t>(c.slot)));
    const EncumbranceRecord& order = after[static_cast<std::size_t>(c.slot - 1)];
    EXPECT_EQ(order.accountCode(), kScience);  // 5, 12 and 4 grown to their digits
    EXPECT_EQ(order.orderDate(), "03-15-91");  // the entry date, accepted
    EXPECT_EQ(order.payee(), "BOOK HOUSE          ");
    EXPECT_EQ(order.purpose(), "LIBRARY BOOKS       ");
    EXPECT_EQ(order.poNumber(), 4711);
    EXPECT_EQ(order.amount(), 150.5);
    EXPECT_EQ(order.status(), "A");
    EXPECT_EQ(order.operatingUnit(), "  ");
    EXPECT_EQ(order.project(), "   ");
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (static_cast<std::int32_t>(i + 1) != c.slot) {
        EXPECT_EQ(after[i].bytes, before[i].bytes);
      }
    }
  }
}

TEST_F(Encumbering, AVendorNumberGivesTheVendorsNameAndAWrongOneIsAskedAgain) {
  // ".", then a number past the last vendor: each is refused and the question comes again.
  auto out = run(kScienceCode + "\r.\r.3\rACME SUPPLY\rBOLTS\r12\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 11, 1, " TO WHOM (Precede Vendor # with a .)   .   "));
  EXPECT_TRUE(Shows(p, 12, 1, " INVALID NUMBER  "));
  EXPECT_EQ(p.screen.cell(12, 2).bg, 4);  // in the alert colour
  EXPECT_TRUE(Shows(p, 13, 1, std::string(40, ' ')));
  EXPECT_TRUE(Shows(p, 14, 1, std::string(40, ' ')));
  EXPECT_TRUE(Shows(p, 15, 1, " TO WHOM (Precede Vendor # with a .)   .3 "));
  EXPECT_TRUE(Shows(p, 16, 1, " INVALID NUMBER  "));
  EXPECT_TRUE(Shows(p, 19, 1, " TO WHOM (Precede Vendor # with a .)   ACME SUPPLY "));
  EXPECT_TRUE(Shows(p, 21, 1, " THE PURPOSE IS                BOLTS"));
  EXPECT_TRUE(Shows(p, 22, 1, " THE PURCHASE ORDER NUMBER IS  12 "));

  struct Case {
    std::string payeeKeys;
    std::string stored;
  };
  for (const Case& c : {
           // A name typed by hand is stored as typed, even when it is a vendor's name.
           Case{"ACME SUPPLY\r", "ACME SUPPLY         "},
           Case{"Acme Supply Company Ltd\r", "Acme Supply Company "},
           // ".0" and a number too large for an integer are no vendors; ".1" is the first.
           Case{".0\r.99999\r.1\r", "ACME SUPPLY         "},
           Case{". 2\r", "BOOK HOUSE          "},
       }) {
    SCOPED_TRACE(c.payeeKeys);
    std::filesystem::remove("ENCUMB.A");
    expectBackInTheMenu(run(kScienceCode + "\r" + c.payeeKeys + "X\r1\r9.99\rn"));
    auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].payee(), c.stored);
    EXPECT_EQ(orders[0].amount(), 9.99);
  }
}

TEST_F(Encumbering, TheNextOrderOffersTheCodeAndPurposeButAlwaysTheEntryDate) {
  auto out = run(kScienceCode + "02-02-91\rBOOK HOUSE\rLAB GLASS\r1\r10\ry" +
                 "\r\r\r\r\rACME SUPPLY\r\r2\r20\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " ENCUMBERING"));
  EXPECT_TRUE(Shows(p, 6, 1, "    Fund        10  "));
  EXPECT_TRUE(Shows(p, 7, 1, "    Program     500 "));
  EXPECT_TRUE(Shows(p, 8, 1, "    Function    1200"));
  EXPECT_TRUE(Shows(p, 9, 1, "    Object      400 "));
  EXPECT_TRUE(Shows(p, 10, 1, " THE ORDER DATE IS (MM-DD-YY)   03-15-91"));
  EXPECT_TRUE(Shows(p, 13, 1, " THE PURPOSE IS                LAB GLASS "));
  EXPECT_TRUE(Shows(p, 14, 1, " THE PURCHASE ORDER NUMBER IS  2 "));
  EXPECT_TRUE(Shows(p, 15, 1, " THE AMOUNT IS                 20.00 "));

  auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].orderDate(), "02-02-91");
  EXPECT_EQ(orders[1].orderDate(), "03-15-91");
  EXPECT_EQ(orders[1].accountCode(), kScience);
  EXPECT_EQ(orders[1].purpose(), "LAB GLASS           ");
  EXPECT_EQ(orders[1].payee(), "ACME SUPPLY         ");
}

TEST_F(Encumbering, UnitAndProjectKeepTheirFirstCharacters) {
  PassInfoRecord s = Settings(InputOption::EnterEncumbrance);
  s.setUseOperatingUnit("Y");
  s.setUseProjectCode("Y");
  WriteSettingsRecord(s);
  expectBackInTheMenu(run(kScienceCode + "ABCD\rXYZW\r\rBOOK HOUSE\r\r1\r1\rn"));
  auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].operatingUnit(), "AB");
  EXPECT_EQ(orders[0].project(), "XYZ");
}

TEST_F(Encumbering, ARefusedOrUnknownAccountWritesNothing) {
  struct Case {
    std::string keys;
    std::string notice;
  };
  for (const Case& c : {
           Case{"\r\r\r\r", " FUND, PROGRAM, FUNCTION, AND OBJECT CANNOT BE ZERO."},
           Case{"-10\r5\r12\r4\r", " FUND, PROGRAM, FUNCTION, AND OBJECT CANNOT BE ZERO."},
           Case{"10\r-5\r12\r4\r", " FUND, PROGRAM, FUNCTION, AND OBJECT CANNOT BE ZERO."},
           Case{"10\r5\r12\r5\r", " NO SUCH ACCOUNT"},
       }) {
    SCOPED_TRACE(c.keys);
    auto out = run(c.keys);
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    EXPECT_NE(program->screen.dump().find(c.notice), std::string::npos) << program->screen.dump();
    EXPECT_NE(program->screen.dump().find(" TRY AGAIN (Y/N)  ?"), std::string::npos);
    expectBackInTheMenu(run(c.keys + "n"));
    EXPECT_EQ(ReadFile("ENCUMB.A"), "");
  }
  // "Y" starts the screen again; the order is then entered as usual.
  expectBackInTheMenu(run("10\r-5\r12\r4\ry\r\x045\r\r\r\rBOOK HOUSE\r\r1\r1\rn"));
  auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].accountCode(), kScience);
}

TEST_F(Encumbering, AnOptionNotMeantForThisProgramEntersEncumbrances) {
  for (std::int16_t option : {0, 7, 14, -1}) {
    SCOPED_TRACE(option);
    PassInfoRecord s = Settings(InputOption::EnterEncumbrance);
    s.setInputOption(option);
    WriteSettingsRecord(s);
    auto out = run("");
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    EXPECT_TRUE(Shows(*program, 2, 1, " ENCUMBERING "));
    EXPECT_TRUE(Shows(*program, 4, 1, " Identify the Account "));
  }
}

// What the folder holds besides the books the test wrote.
std::set<std::string> NewFiles(const std::set<std::string>& before) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    std::string name = e.path().filename().string();
    if (!before.count(name)) out.insert(name);
  }
  return out;
}

TEST_F(Encumbering, AWorkingMonthThatNamesNoMonthStopsBeforeAnyFileIsOpened) {
  for (InputOption option : {InputOption::PayEncumbrance, InputOption::PayWithoutEncumbrance,
                             InputOption::EnterRevenue}) {
    for (std::string month : {"XYZ", "   ", "sep"}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(option) << " [" << month << "]");
      PassInfoRecord s = Settings(option);
      s.setMonthCode(month);
      WriteSettingsRecord(s);
      std::filesystem::remove("ERROR.LOG");
      const std::set<std::string> before = {"PASSINFO.A", "EXP.ACA", "VEND", "ACCT.DAA"};

      auto out = run("");
      EXPECT_EQ(out.kind, Outcome::Stopped) << out.message;
      EXPECT_NE(out.message.find("ERROR NUMBER 5 ON LINE"), std::string::npos) << out.message;
      EXPECT_NE(out.message.find(" - JRADD - Bad data error."), std::string::npos);
      EXPECT_EQ(NewFiles(before), std::set<std::string>{"ERROR.LOG"});
    }
  }
  // The encumbrances have no month file: they are entered whatever the month.
  PassInfoRecord s = Settings(InputOption::EnterEncumbrance);
  s.setMonthCode("XYZ");
  WriteSettingsRecord(s);
  expectBackInTheMenu(run(kOrder + "n"));
  EXPECT_EQ(ReadAll<EncumbranceRecord>("ENCUMB.A").size(), 1u);
}

TEST_F(Encumbering, MissingLedgerNamesAreCreatedEmptyAtStart) {
  std::filesystem::remove("ACCT.DAA");
  expectBackInTheMenu(run("\r\r\r\rn"));
  EXPECT_TRUE(std::filesystem::exists("ACCT.DAA"));
  EXPECT_EQ(std::filesystem::file_size("ACCT.DAA"), 0u);
}


TEST_F(Encumbering, AFullDiskLeavesTheOrdersAsTheyWereAndTheNextRunEntersTheOrder) {
  const std::vector<EncumbranceRecord> before = {
      Encumbrance(kOffice, "OLD ORDER", 10.0, 100.0),
      Encumbrance(kOffice, "OLD ORDER", 11.0, 101.0)};
  WriteAll("ENCUMB.A", before);
  const std::string bytes = ReadFile("ENCUMB.A");
  // The disk fills up with the first 40 bytes of the new order on it, and stays full.
  bench.files.fullDiskAtWrite(1, -1, 40);

  auto out = run(kOrder);
  EXPECT_EQ(out.kind, Outcome::Stopped) << out.screen;
  EXPECT_EQ(out.message.rfind("ERROR NUMBER 61 ON LINE", 0), 0u) << out.message;
  EXPECT_NE(out.message.find(" - JRADD - Disk is full."), std::string::npos) << out.message;
  EXPECT_EQ(ReadFile("ENCUMB.A"), bytes);  // no part of the order stays behind

  bench.files.clear();  // space freed: the same order, entered again, takes the next slot
  expectBackInTheMenu(run(kOrder + "n"));
  const auto after = ReadAll<EncumbranceRecord>("ENCUMB.A");
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].poNumber(), 4711);
  EXPECT_EQ(after[2].amount(), 150.5);
}

TEST_F(Encumbering, AWriteProtectedBooksFolderAsksForTheProtectionToComeOff) {
  const std::string row25 = "Disk write protected.";
  bench.files.failOpen("", EROFS);
  auto waiting = run("");
  ASSERT_EQ(waiting.kind, Outcome::ScriptExhausted);
  EXPECT_NE(program->screen.rowText(25).find(row25), std::string::npos);
  EXPECT_NE(program->screen.rowText(25).find("Press a key when ready..."), std::string::npos);

  // Esc gives up; the folder cannot take the error log either, the screen keeps the line.
  auto gaveUp = run(platform::keys::Esc);
  EXPECT_EQ(gaveUp.kind, Outcome::Stopped);
  EXPECT_EQ(gaveUp.message.rfind("ERROR NUMBER 70 ON LINE", 0), 0u) << gaveUp.message;
  EXPECT_NE(gaveUp.message.find(" - JRADD - " + row25), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("ERROR.LOG"));
  EXPECT_FALSE(std::filesystem::exists("ENCUMB.A"));

  // The protection comes off while the message waits: the key retries and the order goes in.
  bench.files.failOpen("", EROFS, 1);
  expectBackInTheMenu(run(" " + kOrder + "n"));
  EXPECT_EQ(ReadAll<EncumbranceRecord>("ENCUMB.A").size(), 1u);
}

}  // namespace
}  // namespace lumen::testing::jradd
