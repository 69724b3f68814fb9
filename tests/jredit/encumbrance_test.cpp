// Removing a purchase order, and the account dialog of the change screens as the encumbrance
// change runs it: the zero and negative codes that start it again, the short codes grown to
// their digits, and the unit and project lines that the data set switches off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jredit/books.h"

namespace lumen::testing::jredit {
namespace {

// These tests write a few orders to ENCUMB.A, run the change program on them with a string of
// keys, and compare the file and the screen with what is expected. Removing an order deletes no
// record: its number becomes ClosedPoNumber and its status "D", and the records behind it keep
// their places. Each run starts the program afresh on the files as the last run left them, so
// tests that loop over cases put the books back first. The screen belongs to the latest run and
// has to be checked before the next one.
class RemovingOrders : public JreditTest {
 protected:
  void SetUp() override {
    WriteMasterFiles();
    WriteSettingsRecord(Settings(InputOption::RemoveEncumbrance));
    // Two orders share the number 4711, which shows that a removal touches just one of them.
    WriteAll<EncumbranceRecord>("ENCUMB.A", {Encumbrance(kScience, "ACME SUPPLY", 90, 4711),
                                             Encumbrance(kScience, "BOOK HOUSE", 40, 4711),
                                             Encumbrance(kOffice, "PAPER MILL", 25, 4712)});
  }
};

TEST_F(RemovingOrders, OnlyYDropsTheOrderAndOnlyNSaysNo) {
  // echo is what stands behind the question mark after the key: a capital letter for y and n,
  // nothing for a key that is no answer.
  struct Case {
    std::string key;
    bool removed;
    std::string echo;
  };
  // Taken as raw bytes, both to restore the file for each case and to show that a refusal changes
  // nothing in it.
  const std::string before = ReadFile("ENCUMB.A");
  for (const Case& c :
       {Case{"Y", true, "Y"}, Case{"y", true, "Y"}, Case{"N", false, "N"}, Case{"n", false, "N"},
        Case{"x", false, ""}, Case{"\x1b", false, ""}, Case{"\r", false, ""}}) {
    SCOPED_TRACE(c.key);
    WriteFile("ENCUMB.A", before);
    // A removal stops at PRESS RETURN and needs one more Enter to reach the next question; a
    // refusal goes there directly.
    expectWaiting(run("4711\r" + c.key + (c.removed ? "\r" : "")));
    const Program& p = *program;
    // The order found, on the line below two empty ones.
    EXPECT_TRUE(Shows(p, 7, 1, "  ACME SUPPLY           SCIENCE KITS                 90.00"));
    EXPECT_TRUE(Shows(p, 9, 1, " IS THIS THE ONE TO DROP (Y/N)  ?" + c.echo + " "));
    if (c.removed) {
      EXPECT_TRUE(Shows(p, 10, 1, " ENCUMBRANCE REMOVED "));
      EXPECT_TRUE(Shows(p, 12, 1, " PRESS RETURN TO CONTINUE "));
      EXPECT_TRUE(Shows(p, 15, 1, " TRY ANOTHER (Y/N)  ?"));
    } else {
      EXPECT_TRUE(Shows(p, 11, 1, " TRY ANOTHER (Y/N)  ?"));
    }
    const auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0].poNumber(), c.removed ? ClosedPoNumber : 4711);
    EXPECT_EQ(orders[0].status(), c.removed ? "D" : "A");
    EXPECT_EQ(orders[0].payee(), "ACME SUPPLY         ");
    // The whole record is compared, so a change to any field of the second 4711 would be noticed.
    EXPECT_EQ(orders[1].bytes, Encumbrance(kScience, "BOOK HOUSE", 40, 4711).bytes);
    if (!c.removed) {
      EXPECT_EQ(ReadFile("ENCUMB.A"), before);
    }
  }
}

TEST_F(RemovingOrders, AnOrderNumberTwiceDropsTheFirstAndThenTheSecond) {
  // Once the first 4711 is closed it no longer carries that number, so the same search finds BOOK
  // HOUSE next. 999 matches no order and leads to the question that "n" ends.
  expectBackInTheMenu(run("4711\ry\ry4711\ry\ry999\rn"));
  const auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(orders[i].poNumber(), ClosedPoNumber) << i;
    EXPECT_EQ(orders[i].status(), "D") << i;
  }
  EXPECT_EQ(orders[2].poNumber(), 4712);
  EXPECT_EQ(orders[2].status(), "A");
}

TEST_F(RemovingOrders, ANumberNotThereAsksForAnother) {
  const std::string before = ReadFile("ENCUMB.A");
  expectWaiting(run("999\r"));
  EXPECT_TRUE(Shows(*program, 2, 1, " REMOVE AN ENCUMBRANCE "));
  EXPECT_TRUE(Shows(*program, 6, 1, " NO SUCH NUMBER "));
  EXPECT_TRUE(Shows(*program, 7, 1, " TRY ANOTHER (Y/N)  ?"));
  expectBackInTheMenu(run("999\rn"));
  EXPECT_EQ(ReadFile("ENCUMB.A"), before);
}

// The account item of the encumbrance change: fund, program, function and object typed anew
// over what the record holds (each field blanked first).
class ChangingTheAccount : public JreditTest {
 protected:
  void SetUp() override {
    WriteAll<ExpenditureAccountRecord>(
        "EXP.ACA",
        {ExpenditureAccount(kOffice), ExpenditureAccount(kScience),
         ExpenditureAccount({10, 500, 1200, 700}), ExpenditureAccount({10, 123, 4567, 700})});
    // The order starts on an account that no test here changes it to, so a stored change can be
    // told from none. Unit and project are filled in to show whether they survive.
    EncumbranceRecord order = Encumbrance(kOffice, "ACME SUPPLY", 90, 4711);
    order.setOperatingUnit("U1");
    order.setProject("P12");
    WriteAll<EncumbranceRecord>("ENCUMB.A", {order});
    settings = Settings(InputOption::ChangeEncumbrance);
    WriteSettingsRecord(settings);
  }
  // The fields open with the old codes in them, so each part is sent with Ctrl-D before it and
  // Enter behind it.
  static std::string Code(const std::vector<std::string>& parts) {
    std::string keys;
    for (const std::string& part : parts) keys += Anew(part);
    return keys;
  }
  EncumbranceRecord order() { return ReadAll<EncumbranceRecord>("ENCUMB.A").at(0); }

  // Kept after SetUp so that a test can switch single settings and write the record again.
  PassInfoRecord settings;
};

TEST_F(ChangingTheAccount, ShortCodesGrowToTheirDigits) {
  struct Case {
    std::vector<std::string> typed;
    ExpenditureAccountCode stored;
  };
  // Short codes are filled with zeros on the right: 5 becomes 500, 12 becomes 1200 and 7 becomes
  // 700. 123 and 4567 already have their digits and stay as they are.
  for (const Case& c : {Case{{"10", "5", "12", "7"}, {10, 500, 1200, 700}},
                        Case{{"10", "123", "4567", "7"}, {10, 123, 4567, 700}},
                        Case{{"10", "5", "12", "4"}, kScience}}) {
    SCOPED_TRACE(c.typed[1] + "/" + c.typed[2] + "/" + c.typed[3]);
    SetUp();
    // Item 6 is the account; "0" leaves the order and "n" declines another.
    expectBackInTheMenu(run("4711\r6\r" + Code(c.typed) + "0\rn"));
    EXPECT_EQ(order().accountCode(), c.stored);
  }
}

TEST_F(ChangingTheAccount, AZeroOrNegativeCodeStartsTheDialogAgainWithWhatWasTyped) {
  for (const std::string bad : {"0", "-5"}) {
    SCOPED_TRACE(bad);
    SetUp();
    // The bad code is the second of four, yet function and object are still taken before the
    // message appears.
    const std::string typed = "4711\r6\r" + Code({"10", bad, "12", "4"});
    expectWaiting(run(typed));
    std::string screen = program->screen.dump();
    EXPECT_NE(screen.find(" FUND, PROGRAM, FUNCTION, OR OBJECT CANNOT BE ZERO.  TRY AGAIN."),
              std::string::npos)
        << screen;
    EXPECT_TRUE(Shows(*program, program->screen.row(), 1, " PRESS RETURN TO CONTINUE "));
    EXPECT_EQ(order().accountCode(), kOffice);

    // Again from the top, the codes just typed offered: only the program is typed anew.
    expectWaiting(run(typed + "\r"));
    EXPECT_TRUE(
        Shows(*program, program->screen.row(), 1, "  Fund" + std::string(21, ' ') + "[10 "));
    // The second Enter accepts the fund and opens the program field. After -5 it shows 5 right
    // behind the bracket, with no sign before it.
    expectWaiting(run(typed + "\r\r"));
    EXPECT_TRUE(Shows(*program, program->screen.row(), 1,
                      "  Program" + std::string(18, ' ') + (bad == "0" ? "[0" : "[5")));
    // Ctrl-D clears the bad code, and the two Enters keep 12 and 4 from the first round.
    expectBackInTheMenu(run(typed + "\r\r" + Anew("5") + "\r\r0\rn"));
    EXPECT_EQ(order().accountCode(), kScience);
  }
}

TEST_F(ChangingTheAccount, TheUnitAndProjectLinesAreThereOnlyWhereTheDataSetUsesThem) {
  struct Case {
    std::string units, projects;
    std::string keys;  // after the object
    std::string unit, project;
  };
  // A line that is switched off takes no key and leaves the stored value alone, as does a bare
  // Enter on a line that is shown. Typed text is padded to the field, two characters for the unit
  // and three for the project.
  for (const Case& c : {Case{"N", "N", "", "U1", "P12"}, Case{"Y", "N", Anew("AB"), "AB", "P12"},
                        Case{"N", "Y", Anew("7"), "U1", "7  "}, Case{"Y", "Y", "\r\r", "U1", "P12"},
                        Case{"Y", "Y", Anew("A") + Anew("XY"), "A ", "XY "}}) {
    SCOPED_TRACE(c.units + c.projects + " " + c.keys);
    SetUp();
    settings.setUseOperatingUnit(c.units);
    settings.setUseProjectCode(c.projects);
    WriteSettingsRecord(settings);
    const std::string keys = "4711\r6\r" + Code({"10", "5", "12", "4"}) + c.keys;
    expectWaiting(run(keys));
    // The screen drawn again after the account was found.
    const std::string screen = program->screen.dump();
    EXPECT_EQ(screen.find("Operating Unit") != std::string::npos, c.units == "Y") << screen;
    EXPECT_EQ(screen.find("Project") != std::string::npos, c.projects == "Y") << screen;
    if (c.units == "Y") {
      EXPECT_TRUE(Shows(*program, 14, 1, "        Operating Unit        " + c.unit));
    }
    // The script is played again from the start, now with the keys that leave the order.
    expectBackInTheMenu(run(keys + "0\rn"));
    EXPECT_EQ(order().accountCode(), kScience);
    EXPECT_EQ(order().operatingUnit(), c.unit);
    EXPECT_EQ(order().project(), c.project);
  }
}

}  // namespace
}  // namespace lumen::testing::jredit
