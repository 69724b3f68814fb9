// The change frame over all six screens: which screen the input option picks, the empty file,
// the number that is not there, the write on 0 and only on 0, the question after it, and the
// way each screen answers a number that names no item.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/jredit/books.h"

namespace lumen::testing::jredit {
namespace {

// One change screen as the frame sees it. Its file holds two records, numbered 501 and 502;
// `change` retypes a text item of 20 places and `changed` reads it back from record n.
struct Screen {
  const char* name;
  InputOption option;
  std::string choose;  // the keys that pick the screen after the start (refund or reimbursement)
  std::string file;
  // The number that a search finds sits in a different field by screen: the purchase order number
  // for encumbrances, expenditures and voids, the receipt number for revenues and reimbursements,
  // the check number for refunds. Calling this again puts the two records back to ONE and TWO.
  std::function<void()> writeTwo;
  std::string emptyNotice, searchTitle, notFound, retry, another;
  // Ends before the 0 that would answer the question for a next item, so a test can look at the
  // file with the change still unsaved. The text is item 1 on five screens and item 2, the
  // description, on the revenue screen.
  std::string change;
  // Counts from 0: changed(0) is number 501 and changed(1) is number 502. It reads the disk, not
  // the program's memory.
  std::function<std::string(std::size_t)> changed;
};

// Turns a file name and a getter into a reader that reads the file anew at every call, so a test
// sees what the latest run left there. Both are captured by value, because the function lives on
// in a Screen after this call has returned. A record that is not there makes at() throw, which
// fails the test.
template <class R>
std::function<std::string(std::size_t)> Field(std::string name, std::string (R::*get)() const) {
  return [name, get](std::size_t n) { return (ReadAll<R>(name).at(n).*get)(); };
}

// The order matters: other tests take the encumbrance screen as element 0 and the expenditure
// screen as element 1. A new screen belongs at the end, and the loops then cover it.
std::vector<Screen> Screens() {
  const std::string text = Anew("CHANGED");
  return {
      {"encumbrance", InputOption::ChangeEncumbrance, "", "ENCUMB.A",
       [] {
         WriteAll<EncumbranceRecord>("ENCUMB.A", {Encumbrance(kScience, "ONE", 10, 501),
                                                  Encumbrance(kScience, "TWO", 20, 502)});
       },
       " NO ENCUMBRANCES ", " CHANGE AN ENCUMBRANCE", " NO SUCH NUMBER ", " TRY AGAIN (Y/N)  ?",
       " ANY MORE (Y/N)  ?", "1\r" + text, Field("ENCUMB.A", &EncumbranceRecord::payee)},
      {"expenditure", InputOption::ChangeExpenditure, "", "SEP.EXA",
       [] {
         std::vector<ExpenditureRecord> spent(2);
         for (std::size_t i = 0; i < 2; ++i) {
           spent[i].setAccountCode(kScience);
           spent[i].setPayee(i == 0 ? "ONE" : "TWO");
           spent[i].setPoNumber(501.0 + static_cast<double>(i));
           spent[i].setCheckStatus("1");
         }
         WriteAll("SEP.EXA", spent);
       },
       " NO EXPENDITURES ", " CHANGE AN EXPENDITURE", " NO SUCH NUMBER ", " TRY AGAIN (Y/N)  ?",
       " ANY MORE (Y/N)  ?", "1\r" + text, Field("SEP.EXA", &ExpenditureRecord::payee)},
      {"revenue", InputOption::ChangeRevenue, "", "SEP.REA",
       [] {
         std::vector<RevenueRecord> received(2);
         for (std::size_t i = 0; i < 2; ++i) {
           received[i].setAccountCode({10, 1100});
           received[i].setDescription(i == 0 ? "ONE" : "TWO");
           received[i].setReceiptNumber(501.0 + static_cast<double>(i));
         }
         WriteAll("SEP.REA", received);
       },
       " NO RECEIPTS ", " CHANGE A REVENUE", " NO SUCH NUMBER ", " TRY ANOTHER (Y/N)  ?",
       " TRY ANOTHER (Y/N)  ?", "2\r" + text, Field("SEP.REA", &RevenueRecord::description)},
      {"void", InputOption::ChangeVoid, "", "VOID.EXA",
       [] {
         std::vector<VoidedExpenditureRecord> voids(2);
         for (std::size_t i = 0; i < 2; ++i) {
           voids[i].setAccountCode(kScience);
           voids[i].setPayee(i == 0 ? "ONE" : "TWO");
           voids[i].setPoNumber(501.0 + static_cast<double>(i));
           voids[i].setYearCode("C");
         }
         WriteAll("VOID.EXA", voids);
       },
       " NO VOIDS ", " CHANGE A VOIDED EXPENDITURE", " NO SUCH NUMBER ", " TRY AGAIN (Y/N)  ?",
       " TRY AGAIN (Y/N)  ?", "1\r" + text, Field("VOID.EXA", &VoidedExpenditureRecord::payee)},
      {"refund", InputOption::ChangeRefundOrReimbursement, "1", "REF.REA",
       [] {
         std::vector<RefundRecord> refunds(2);
         for (std::size_t i = 0; i < 2; ++i) {
           refunds[i].setAccountCode({10, 1100});
           refunds[i].setPayee(i == 0 ? "ONE" : "TWO");
           refunds[i].setCheckNumber(501.0 + static_cast<double>(i));
           refunds[i].setCheckStatus("2");
         }
         WriteAll("REF.REA", refunds);
       },
       " NO REFUNDS ", " CHANGE A REFUND", " NO SUCH NUMBER STORED AS A REFUNDED REVENUE ",
       " TRY AGAIN (Y/N)  ?", " TRY AGAIN (Y/N)  ?", "1\r" + text,
       Field("REF.REA", &RefundRecord::payee)},
      {"reimbursement", InputOption::ChangeRefundOrReimbursement, "2", "REIMB.EXA",
       [] {
         std::vector<ReimbursementRecord> back(2);
         for (std::size_t i = 0; i < 2; ++i) {
           back[i].setAccountCode(kScience);
           back[i].setPayer(i == 0 ? "ONE" : "TWO");
           back[i].setReceiptNumber(501.0 + static_cast<double>(i));
         }
         WriteAll("REIMB.EXA", back);
       },
       " NO REIMBURSEMENTS ", " CHANGE A REIMBURSEMENT",
       " NO SUCH NUMBER STORED AS A REIMBURSED ITEM ", " TRY AGAIN (Y/N)  ?", " TRY AGAIN (Y/N)  ?",
       "1\r" + text, Field("REIMB.EXA", &ReimbursementRecord::payer)},
  };
}

class ChangeFrame : public JreditTest {
 protected:
  void SetUp() override { WriteMasterFiles(); }
  // Must come before writeTwo: it removes the screen's file, records and all, and writes the
  // settings that pick the screen. Without a writeTwo after it, the program starts with no such
  // file on the disk.
  void use(const Screen& s) {
    WriteSettingsRecord(Settings(s.option));
    std::filesystem::remove(s.file);
  }
  // The row the cursor stands on, from column 1.
  ::testing::AssertionResult onCursorRow(const std::string& text) {
    // Asking the cursor for the row spares the table a row number for each screen, and shows as
    // well that the program is waiting on this very line.
    return Shows(*program, program->screen.row(), 1, text);
  }
};

TEST_F(ChangeFrame, AnEmptyFileShowsItsNoticeAndGoesBackToTheMenu) {
  for (const Screen& s : Screens()) {
    SCOPED_TRACE(s.name);
    use(s);
    // Each run starts the program afresh and types its keys from the first one, so a later step
    // repeats the keys that lead to it.
    expectWaiting(run(s.choose));
    // The refund or reimbursement question stands on row 4; the notice comes below it.
    const int row = s.choose.empty() ? 2 : 5;
    EXPECT_TRUE(Shows(*program, row, 1, s.emptyNotice));
    EXPECT_TRUE(Shows(*program, row + 2, 1, " PRESS RETURN TO CONTINUE "));
    expectBackInTheMenu(run(s.choose + "\r"));
    // file_size throws for a file that is not there. use() removed it, so a size of 0 shows that
    // the program created the file and put nothing in it.
    EXPECT_EQ(std::filesystem::file_size(s.file), 0u);
  }
}

TEST_F(ChangeFrame, ANumberNotThereIsToldAndMayBeTypedAgain) {
  for (const Screen& s : Screens()) {
    SCOPED_TRACE(s.name);
    use(s);
    s.writeTwo();
    const std::string before = ReadFile(s.file);
    expectWaiting(run(s.choose + "999\r"));
    EXPECT_TRUE(Shows(*program, 2, 1, s.searchTitle + " "));
    EXPECT_TRUE(Shows(*program, 5, 1, s.notFound));
    EXPECT_TRUE(Shows(*program, 7, 1, s.retry));
    expectWaiting(run(s.choose + "999\ry"));
    EXPECT_TRUE(Shows(*program, 2, 1, s.searchTitle + " "));
    // Five blanks are enough: the notices begin with a blank and then letters, so one still
    // standing would show within these columns.
    EXPECT_TRUE(Shows(*program, 5, 1, "     ")) << "the notice is gone";
    // After y the number is typed at once, with no key for refund or reimbursement: the retry
    // returns to the same screen's search and not to that question.
    expectBackInTheMenu(run(s.choose + "999\ry999\rn"));
    EXPECT_EQ(ReadFile(s.file), before);
  }
}

TEST_F(ChangeFrame, TheRecordIsWrittenOnZeroAndOnlyOnZero) {
  for (const Screen& s : Screens()) {
    SCOPED_TRACE(s.name);
    use(s);
    s.writeTwo();
    const std::string before = ReadFile(s.file);
    // The second record is changed, so that a write to the wrong place, such as the start of the
    // file, would show in record 0.
    const std::string change = s.choose + "502\r" + s.change;

    expectWaiting(run(change));
    EXPECT_EQ(ReadFile(s.file), before) << "written before 0";

    expectWaiting(run(change + "0\r"));
    EXPECT_TRUE(onCursorRow(s.another));
    EXPECT_EQ(s.changed(1), "CHANGED             ");
    EXPECT_EQ(s.changed(0), "ONE                 ");
    // The same size as before means the record was rewritten in its own place and not added at the
    // end.
    EXPECT_EQ(std::filesystem::file_size(s.file), before.size()) << "the file grew";

    // Y: the same screen's search again; N: the menu.
    expectWaiting(run(change + "0\ry"));
    EXPECT_TRUE(Shows(*program, 2, 1, s.searchTitle + " "));
    // The earlier runs have already stored CHANGED. Putting the old text back makes the check
    // after N depend on the write of that run alone.
    s.writeTwo();
    expectBackInTheMenu(run(change + "0\rn"));
    EXPECT_EQ(s.changed(1), "CHANGED             ");
  }
}

TEST_F(ChangeFrame, ANumberThatNamesNoItemAsksAgainOrDrawsTheExpenditureAgain) {
  // A purchase order number typed as -5 stands where its field began until the screen is drawn
  // again, which puts its "-" in the sign position one column to the left.
  Screen order = Screens()[0];
  use(order);
  order.writeTwo();
  for (const char* answer : {"7", "9"}) {
    SCOPED_TRACE(answer);
    expectWaiting(run("502\r5\r" + Anew("-5") + answer + "\r"));
    // The "-" is still at column 31, where it was typed; a fresh drawing would have put it at
    // column 30. So 7 and 9 just bring the question again, with 0 offered, and the screen above it
    // stays as it is.
    EXPECT_TRUE(Shows(*program, 8, 30, " -5 "));
    EXPECT_TRUE(Shows(*program, 21, 1, " WHICH NUMBER TO CHANGE (0=Okay)  [0"));
  }

  // A ZIP code typed without its dash shows so until the expenditure's screen is drawn again.
  Screen spent = Screens()[1];
  use(spent);
  std::vector<ExpenditureRecord> x = {ExpenditureRecord()};
  x[0].setPoNumber(502);
  x[0].setCheckStatus("1");
  x[0].setAddressRecord(1);
  WriteAll("SEP.EXA", x);
  WriteAll<CheckAddressRecord>("ADRS.A", {Address("9 ELM", "A")});
  expectWaiting(run("502\r12\r" + Anew("44101 2345")));
  EXPECT_TRUE(Shows(*program, 14, 30, "44101 2345"));
  // 16 is one past item 15, the account; 99 and -1 lie farther out. Here the whole screen is drawn
  // again, and the dash in 44101-2345 is the proof of it.
  for (const char* answer : {"16", "99", "-1"}) {
    SCOPED_TRACE(answer);
    expectWaiting(run("502\r12\r" + Anew("44101 2345") + answer + "\r"));
    EXPECT_TRUE(Shows(*program, 14, 30, "44101-2345"));
    EXPECT_TRUE(Shows(*program, 24, 1, " WHICH NUMBER TO CHANGE (0=Okay)  [0"));
  }
}

TEST_F(ChangeFrame, AnOptionNotMeantForThisProgramChangesAnEncumbranceAndTheSettingsStayUnwritten) {
  Screen order = Screens()[0];
  order.writeTwo();
  for (int option : {0, 3, 13, -1, 7}) {
    SCOPED_TRACE(option);
    PassInfoRecord s = Settings(InputOption::ChangeEncumbrance);
    s.setInputOption(static_cast<std::int16_t>(option));
    WriteSettingsRecord(s);
    const std::string settings = ReadFile("PASSINFO.A");
    expectWaiting(run(""));
    EXPECT_TRUE(Shows(*program, 2, 1, " CHANGE AN ENCUMBRANCE "));
    EXPECT_TRUE(Shows(*program, 4, 1, " ENTER THE PURCHASE ORDER NUMBER  ["));
    // 0 is answered with nothing changed, and n leaves. Even this whole visit must leave the
    // settings byte for byte as they were, the odd option included.
    expectBackInTheMenu(run("501\r0\rn"));
    EXPECT_EQ(ReadFile("PASSINFO.A"), settings);
  }
}

TEST_F(ChangeFrame, AWorkingMonthThatNamesNoMonthStopsBeforeAMonthFileIsOpened) {
  for (InputOption option : {InputOption::ChangeExpenditure, InputOption::ChangeRevenue}) {
    // A code that is unknown, one that is blank and one in small letters: sep is refused although
    // SEP is a month, so case counts.
    for (std::string month : {"XYZ", "   ", "sep"}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(option) << " [" << month << "]");
      PassInfoRecord s = Settings(option);
      s.setMonthCode(month);
      WriteSettingsRecord(s);
      auto out = run("");
      EXPECT_EQ(out.kind, Outcome::Stopped) << out.message;
      EXPECT_NE(out.message.find("ERROR NUMBER 5 ON LINE"), std::string::npos) << out.message;
      EXPECT_NE(out.message.find(" - JREDIT - "), std::string::npos) << out.message;
      // A month file takes its name from the code, as SEP.EXA and SEP.REA do. Looking for .EX and
      // .RE anywhere in a name catches such a file whatever stands before the dot.
      for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".EX") == std::string::npos && name.find(".RE") == std::string::npos)
            << name;
      }
    }
  }
}

TEST_F(ChangeFrame, TheFirstRecordWithTheNumberIsFoundWhateverItsStatus) {
  WriteSettingsRecord(Settings(InputOption::ChangeEncumbrance));
  // Open and closed orders are interleaved so that file order decides: -1 must stop at the second
  // record and 4711 at the first, and the later record with the same number is left alone.
  WriteAll<EncumbranceRecord>("ENCUMB.A",
                              {Encumbrance(kScience, "FIRST OPEN", 10, 4711),
                               Encumbrance(kScience, "FIRST CLOSED", 10, ClosedPoNumber, "D"),
                               Encumbrance(kScience, "SECOND CLOSED", 10, ClosedPoNumber, "D"),
                               Encumbrance(kScience, "SECOND OPEN", 10, 4711)});
  struct Case {
    std::string typed, payee;
  };
  for (const Case& c : {Case{"-1", "FIRST CLOSED"}, Case{"4711", "FIRST OPEN"}}) {
    SCOPED_TRACE(c.typed);
    expectWaiting(run(c.typed + "\r"));
    EXPECT_TRUE(Shows(*program, 4, 1, "  1.  To Whom                 " + c.payee + " "));
  }
  // Changed through -1, the closed order stays closed.
  expectBackInTheMenu(run("-1\r2\r" + Anew("RETURNED GOODS") + "0\rn"));
  const auto orders = ReadAll<EncumbranceRecord>("ENCUMB.A");
  EXPECT_EQ(orders[1].purpose(), "RETURNED GOODS      ");
  EXPECT_EQ(orders[1].status(), "D");
  EXPECT_EQ(orders[1].poNumber(), ClosedPoNumber);
  EXPECT_EQ(orders[2].purpose(), "SCIENCE KITS        ");
}

TEST_F(ChangeFrame, AnAmountIsOfferedAsItStandsAndStoredWithAllItsDecimals) {
  WriteSettingsRecord(Settings(InputOption::ChangeEncumbrance));
  // The field begins at column 29, or at the first digit when the number has a sign blank.
  struct Case {
    double stored;
    int column;
    std::string offered;
  };
  // The tiny amounts 0.0000004 and -0.0000009 are offered as 0.00 like a plain zero. 150.5 keeps
  // one decimal and begins at column 30 behind its sign blank, while -2 has its sign at column 29.
  for (const Case& c :
       {Case{0, 29, "0.00 "}, Case{0.0000004, 29, "0.00 "}, Case{-0.0000009, 29, "0.00 "},
        Case{150.5, 30, "150.5 "}, Case{-2, 29, "-2 "}}) {
    SCOPED_TRACE(c.stored);
    WriteAll<EncumbranceRecord>("ENCUMB.A", {Encumbrance(kScience, "ONE", c.stored, 501)});
    expectWaiting(run("501\r3\r"));
    EXPECT_TRUE(Shows(*program, 18, 1, "     ENTER THE NEW AMOUNT "));
    EXPECT_TRUE(Shows(*program, 18, c.column - 1, "[" + c.offered));
    std::filesystem::remove("ENCUMB.A");
  }
  std::filesystem::remove("ENCUMB.A");
  WriteAll<EncumbranceRecord>("ENCUMB.A", {Encumbrance(kScience, "ONE", 0, 501)});
  expectBackInTheMenu(run("501\r3\r" + Anew("12.345") + "0\rn"));
  // Compared exactly: a value rounded to cents, such as 12.35 or 12.34, would fail.
  EXPECT_EQ(ReadAll<EncumbranceRecord>("ENCUMB.A").at(0).amount(), 12.345);
}

}  // namespace
}  // namespace lumen::testing::jredit
