// The month's manual ledger transactions: added with a running total of the month, changed
// field by field, deleted by setting the amount to 0 (the record keeps its place, so the
// numbers of the others never move), and listed on the screen or on paper.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/report.h"
#include "programs/LDENTRY/run.h"
#include "records/ledger.h"

namespace lumen::ldentry {

namespace {

RecordFile& ManualFile(Program& p) { return p.recordFile(kManualChannel); }

std::vector<ManualTransactionRecord> ReadManual(Program& p) {
  return Trap(p, __LINE__, [&] { return ReadAllRecords<ManualTransactionRecord>(ManualFile(p)); });
}

std::int32_t ManualCount(Program& p) {
  return Trap(p, __LINE__, [&] { return ManualFile(p).count(); });
}

std::string Masked(double amount) { return FormatWithMask(kMask, {amount}); }

void DataText(Program& p, std::string_view text) {
  SetColorAttribute(p, p.block.dataColor);
  Print(p, text);
  SetColorAttribute(p, p.block.normalColor);
}

// A fund or an account asked on its row: the prompt, the default printed plain, the field of
// four over its digits at column 19. Refused: the notice and " TRY AGAIN (Y/N)  ?" on the
// two rows below, which "Y" blanks before asking again; "N" gives up. Accepted: its name at
// column 40.
template <class Lookup>
std::optional<std::int16_t> AskKey(Program& p, int row, std::string_view prompt,
                                   std::int16_t& offered, std::string_view refusal,
                                   const Lookup& nameOf) {
  for (;;) {
    Locate(p, row, 1);
    Print(p, prompt);
    PrintPlain(p, offered);
    Locate(p, row, 19);
    const std::int16_t typed = EditWholeNumber(p, 4);
    offered = typed;
    if (std::optional<std::string> name = nameOf(typed)) {
      Locate(p, row, 40);
      Print(p, *name);
      return typed;
    }
    Locate(p, row + 1, 1);
    SetColorAttribute(p, p.block.alertColor);
    Print(p, refusal);
    SetColorAttribute(p, p.block.normalColor);
    Locate(p, row + 2, 1);
    if (SingleKeyQuestion(p, " TRY AGAIN (Y/N)  ?", "YN") == 'N') return std::nullopt;
    for (int r : {row + 1, row + 2}) {
      Locate(p, r, 1);
      Print(p, std::string(30, ' '));
    }
  }
}

// Debits less credits of the month so far; a deleted transaction adds nothing.
double MonthTotal(const std::vector<ManualTransactionRecord>& records) {
  double total = 0;
  for (const ManualTransactionRecord& r : records) total += r.isDebit() ? r.amount() : -r.amount();
  return total;
}

void ShowRunningTotal(Program& p, double total) {
  Locate(p, 20, 50);
  Print(p, "Running total this month:");
  Locate(p, 21, 50);
  if (RoundsToZero(total)) {
    Print(p, Masked(0));
  } else if (total > 0) {
    Print(p, Masked(total) + "  Debit");
  } else {
    Print(p, Masked(-total) + "  Credit");
  }
}

// The record number typed after the list: 0 for none, otherwise one of the file's records.
std::int32_t AskItemNumber(Program& p, std::string_view prompt, std::int32_t count) {
  for (;;) {
    SetColorAttribute(p, p.block.normalColor);
    const std::int16_t n = AskNumber(p, prompt, 4);
    NewLine(p);
    if (n >= 0 && n <= count) return n;
    AlertLine(p, " NO SUCH NUMBER ");
  }
}

ManualTransactionRecord ReadManualAt(Program& p, std::int32_t n) {
  return Trap(p, __LINE__, [&] { return ReadRecord<ManualTransactionRecord>(ManualFile(p), n); });
}

void WriteManualAt(Program& p, std::int32_t n, const ManualTransactionRecord& r) {
  Trap(p, __LINE__, [&] { WriteRecord(ManualFile(p), n, r); });
}

}  // namespace

void ShowManualTransactionList(Run& run) {
  Program& p = run.p;
  NewLine(p);
  PrintLine(p, " Number  Description                Amount    D/C  Fund    Account    Date");
  NewLine(p);
  const std::vector<ManualTransactionRecord> records = ReadManual(p);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ManualTransactionRecord& r = records[i];
    Print(p, " " + FormatWithMask("###", {static_cast<double>(i + 1)}));
    AtColumn(p, 9);
    Print(p, r.description());
    AtColumn(p, 32);
    Print(p, Masked(r.amount()));
    AtColumn(p, 47);
    Print(p, r.isDebit() ? "D" : "C");
    AtColumn(p, 51);
    PrintPlain(p, r.fund());
    AtColumn(p, 60);
    PrintPlain(p, r.account());
    AtColumn(p, 68);
    PrintLine(p, r.date());
    if (CheckPauseKey(p) == platform::keys::Esc) break;
  }
  NewLine(p);
}

void AddManualTransaction(Run& run) {
  Program& p = run.p;
  run.runningTotal = MonthTotal(ReadManual(p));
  run.descriptionDefault = " ";
  for (;;) {
    ItemScreen(p, " Add a General Ledger Transaction");
    if (run.names.empty()) return EmptyNotice(p, " NO ACCOUNTS ");
    if (run.funds.empty()) return EmptyNotice(p, " NO FUNDS ");
    ShowRunningTotal(p, run.runningTotal);

    Locate(p, 3, 1);
    const char go = SingleKeyQuestion(p, " Continue (Y/N)  ?", "YN");
    Print(p, std::string(1, go));
    NewLine(p);
    if (go == 'N') return;

    ManualTransactionRecord r;
    Locate(p, 3, 1);
    Print(p, " Enter Description   " + run.descriptionDefault);
    Locate(p, 3, 22);
    run.descriptionDefault = EditTextField(p, 20, false);
    r.setDescription(run.descriptionDefault);
    r.setDate(run.today);

    // A fund is known by any record that carries its number, a deleted one included.
    auto fundName = [&](int number) -> std::optional<std::string> {
      if (!run.funds.find(number)) return std::nullopt;
      return run.funds.nameOf(number);
    };
    auto fund = AskKey(p, 4, " Enter Fund      ", run.fundDefault, " NO SUCH FUND ", fundName);
    if (!fund) return;
    r.setFund(*fund);
    auto accountName = [&](int number) { return run.names.bookable(number); };
    auto account =
        AskKey(p, 5, " Enter Account   ", run.accountDefault, " NO SUCH ACCOUNT ", accountName);
    if (!account) return;
    r.setAccount(*account);

    Locate(p, 6, 1);
    Print(p, " Enter Amount  (0 to abort this transaction)   0");
    Locate(p, 6, p.screen.col() - 1);
    const std::string typed = EditField(p, 10, 2, true, false);
    const double amount = std::fabs(ReadNumber(typed));
    if (amount == 0) continue;
    r.setAmount(amount);

    Locate(p, 7, 1);
    const char side = SingleKeyQuestion(p, " Debit (D) or Credit (C)  ?", "DC");
    Print(p, std::string(1, side));
    r.setDebitCredit(std::string(1, side));

    Trap(p, __LINE__, [&] { AppendRecord(ManualFile(p), r); });
    run.runningTotal += side == 'D' ? amount : -amount;
  }
}

namespace {

// The change screen: the six fields in their rows, labels in the normal colour, values in the
// data colour.
void ShowChangeScreen(Program& p, const ManualTransactionRecord& r) {
  ItemScreen(p, " Change a General Ledger Transaction");
  const std::string side = r.debitCredit();
  const std::vector<std::pair<std::string_view, std::string>> rows = {
      {"  1. Description           ", r.description()},
      {"  2. Amount                ", Masked(r.amount())},
      {"  3. Debit/Credit (D/C)    ", side + "   " + (r.isDebit() ? "DEBIT" : "CREDIT")},
      {"  4. Date  (MM-DD-YY)      ", r.date()},
      {"  5. Fund                 ", PrintedPlain(r.fund())},
      {"  6. Account              ", PrintedPlain(r.account())},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Locate(p, 4 + static_cast<int>(i), 1);
    SetColorAttribute(p, p.block.normalColor);
    Print(p, rows[i].first);
    DataText(p, rows[i].second);
  }
  NewLine(p);
  NewLine(p);
}

// A refused fund or account: the notice at row 14 and the pause; the record keeps its value.
void RefuseAtRow14(Program& p, std::string_view notice) {
  Locate(p, 14, 1);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, notice);
  ReturnPause(p);
}

// Edits field `item` of the record held on the change screen.
void ChangeField(Run& run, ManualTransactionRecord& r, int item) {
  Program& p = run.p;
  Locate(p, item + 3, 28);
  switch (item) {
    case 1: r.setDescription(EditTextField(p, 20, false)); break;
    case 2: {
      Locate(p, 14, 1);
      Print(p, " Enter Amount  ");
      PrintFittedNumber(p, r.amount(), 2);
      Locate(p, 14, 16);
      // Stored as typed: a negative amount stands, and 0 deletes the transaction.
      r.setAmount(ReadNumber(EditField(p, 11, 2, true, false)));
      break;
    }
    case 3:
      for (;;) {
        Locate(p, 6, 28);
        const std::string side = EditField(p, 1, 0, false, true);
        if (side == "D" || side == "C") {
          r.setDebitCredit(side);
          break;
        }
      }
      break;
    case 4: r.setDate(EditTextField(p, 8, false)); break;
    case 5: {
      const std::int16_t fund = EditWholeNumber(p, 4);
      if (run.funds.find(fund)) {
        r.setFund(fund);
      } else {
        RefuseAtRow14(p, " NO SUCH FUND ");
      }
      break;
    }
    case 6: {
      const std::int16_t account = EditWholeNumber(p, 4);
      if (run.names.bookable(account)) {
        r.setAccount(account);
      } else {
        RefuseAtRow14(p, " NO SUCH ACCOUNT ");
      }
      break;
    }
    default: break;
  }
}

}  // namespace

void ChangeManualTransaction(Run& run) {
  Program& p = run.p;
  ItemScreen(p, " Change a General Ledger Transaction");
  const std::int32_t count = ManualCount(p);
  if (count == 0) return EmptyNotice(p, " NO TRANSACTIONS ");
  if (run.names.empty()) return EmptyNotice(p, " NO ACCOUNTS ");
  if (run.funds.empty()) return EmptyNotice(p, " NO FUNDS ");
  ShowManualTransactionList(run);
  const std::int32_t n = AskItemNumber(p, " Enter Number of Item to Change (0=None)   0", count);
  if (n == 0) return;

  // The change is held here until "0" writes it back; there is no way out without it.
  ManualTransactionRecord r = ReadManualAt(p, n);
  for (;;) {
    ShowChangeScreen(p, r);
    int item = -1;
    while (item < 0 || item > 6) {
      Locate(p, 11, 1);
      item = AskNumber(p, " Enter Number of Item to Change (0=Okay)   0", 1);
    }
    if (item == 0) break;
    ChangeField(run, r, item);
  }
  WriteManualAt(p, n, r);
}

void DeleteManualTransaction(Run& run) {
  Program& p = run.p;
  ItemScreen(p, " Delete a General Ledger Transaction");
  const std::int32_t count = ManualCount(p);
  if (count == 0) return EmptyNotice(p, " NO TRANSACTIONS ");
  ShowManualTransactionList(run);
  const std::int32_t n = AskItemNumber(p, " Enter Number of Item to Delete (0=None)   0", count);
  if (n == 0) return;

  ManualTransactionRecord r = ReadManualAt(p, n);
  ClearScreen(p);
  Locate(p, 4, 2);
  DataText(p, r.description());
  Locate(p, 5, 2);
  DataText(p, r.date());
  Locate(p, 7, 2);
  DataText(p, Masked(r.amount()));
  Locate(p, 9, 1);
  Print(p, " FUND:       ");
  DataText(p, PrintedPlain(r.fund()));
  Locate(p, 10, 1);
  Print(p, " ACCOUNT:    ");
  DataText(p, PrintedPlain(r.account()));
  Locate(p, 13, 1);
  if (SingleKeyQuestion(p, " Is this the one (Y/N)  ?", "YN") == 'N') return;
  PrintLine(p, "Y");
  NewLine(p);
  PrintLine(p, " TRANSACTION DELETED");
  r.setAmount(0);
  WriteManualAt(p, n, r);
  ReturnPause(p);
}

namespace {

void ManualListPageHeader(ReportWriter& out, int& page) {
  ++page;
  out.printAt(72, "Page " + PrintedPlain(page));
  out.endLine();
  out.line("Description                Amount     D/C         Date       Fund     Account");
  out.endLine();
}

// The printed list: one heading, never a new page, the deleted transactions left out.
void PrintManualList(Run& run) {
  Program& p = run.p;
  ReportWriter& out = run.report;
  int row = 0;
  int column = 0;
  ShowPrintingScreen(p, row, column);
  out.printAt(25, run.settings.organizationName());
  out.endLine();
  out.printAt(25, "GENERAL LEDGER MANUALLY-ENTERED TRANSACTIONS");
  out.endLine();
  out.printAt(25, run.today);
  out.endLine();
  out.endLine();
  int page = 0;
  ManualListPageHeader(out, page);
  for (const ManualTransactionRecord& r : ReadManual(p)) {
    if (out.abortCheck()) break;
    if (r.isDeleted()) continue;
    out.print(r.description());
    out.printAt(23, Masked(r.amount()));
    out.printAt(38, r.isDebit() ? "Debit" : "Credit");
    out.printAt(48, r.date());
    out.printAt(61, PrintedPlain(r.fund()));
    out.printAt(71, PrintedPlain(r.account()));
    out.endLine();
  }
  out.formFeed();
}

}  // namespace

void ListManualTransactions(Run& run) {
  Program& p = run.p;
  ItemScreen(p, " List General Ledger Manually-entered Transactions");
  if (ManualCount(p) == 0) return EmptyNotice(p, " NO TRANSACTIONS ");
  ShowCursor(p, true);
  if (SingleKeyQuestion(p, " On Screen or Printer (S or P) ? ", "SP") == 'S') {
    ClearScreen(p);
    ShowManualTransactionList(run);
    ReturnPause(p);
    return;
  }
  PrintManualList(run);
}

}  // namespace lumen::ldentry
