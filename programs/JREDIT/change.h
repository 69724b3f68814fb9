#pragma once
// The change frame of JREDIT and the one field engine behind its six change screens. A screen
// is a description: the file it searches and by which number, its notices and questions, its
// title, and a table of numbered items, each with its label, row, column, width, kind and
// whether the screen is drawn again after it. The engine finds the record, draws the numbered
// list, edits the item the user names in the record's buffer, and writes the record back to
// its place only when the user answers 0. Nothing else in the books follows a change: the
// account files and the month totals stay as they are.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "records/account_lookup.h"
#include "records/record.h"

namespace lumen::jredit {

// The channels of JREDIT. Every screen keeps the file it searches on the record channel (the
// month's expenditures excepted) and the account file it looks accounts up in on the account
// channel.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kAccountChannel = 2;  // "EXP.AC" or "REC.AC"
inline constexpr int kRecordChannel = 3;   // encumbrances, receipts, voids, refunds, reimbursements
inline constexpr int kExpenditureChannel = 4;  // the month's expenditures
inline constexpr int kAddressChannel = 6;      // the checks' mailing addresses

// One run of the change program: the data set's settings, read once at start, never written.
struct ChangeRun {
  explicit ChangeRun(Program& program) : p(program) {}
  Program& p;
  PassInfoRecord settings{Record(PassInfoRecord::kViewLength)};

  bool usesUnits() const { return settings.useOperatingUnit() == "Y"; }
  bool usesProjects() const { return settings.useProjectCode() == "Y"; }
};

// Every way out of the program: the input menu, on a clear screen with every file closed.
[[noreturn]] void ExitToMenu(Program& p);
// A notice in the alert colour on a line of its own, the colour back to normal after it.
void AlertLine(Program& p, std::string_view notice);
// The field editor at a place of the screen, over what the screen shows there; what was typed
// comes back (a number in its sign form).
std::string EditAt(Program& p, int row, int column, int width, bool numeric,
                   bool upperCase = false);
// A numeric field whose characters, as they stand when Enter is pressed, come back as they are.
std::string EditNumberAsTyped(Program& p, int row, int column, int width);
// What was typed into a numeric field of up to four positions, as the nearest whole number.
std::int16_t WholeNumber(const std::string& typed);

// The expenditure account of the record being changed, as the change screens show and ask it.
// ShowAccountCode prints it at the cursor, one line per part, the unit and project lines only
// where the data set uses them. IdentifyAccount asks it again from its current values and
// leaves the new ones in it: the four codes typed, grown to their digits, never 0 or below.
void ShowAccountCode(ChangeRun& run, const AccountEntry& account);
void IdentifyAccount(ChangeRun& run, AccountEntry& account);

// The project of a revenue account as typed into its numeric field: 0 gives blanks, any other
// number its digits without the sign blank, left-aligned. A project left exactly as the screen
// offered it keeps the characters stored before, so a project the entry program took as text
// ("P12") survives a change of the fund or the source.
std::string RevenueProject(const std::string& typedText, const std::string& offered);

// What the engine does after an item's edit: ask the change question again, or draw the whole
// screen first.
enum class Then { Question, Redraw };

enum class ItemKind {
  Text,         // edited in place at the field's width; replaces the stored text
  Number,       // a numeric field; stored as the number typed, with all its decimals
  WholeNumber,  // a numeric field; stored as the nearest whole number
  Amount,       // typed anew on the screen's amount row; stored with all its decimals
  Choice,       // a text field that only takes one of a few values; anything else is asked again
  Account,      // the account of the record, asked by a dialog of its own
};

// One numbered item of a change screen. Item n of the table answers to the number n.
template <class R>
struct Item {
  ItemKind kind = ItemKind::Text;
  std::string_view label;  // from column 1 of its row, in the normal colour
  int row = 0;
  // Where the value stands, in the data colour, and where it is edited. A number stands with
  // its sign position there; the editor begins at its first digit and keeps a "-".
  int column = 0;
  int width = 0;
  bool upperCase = false;
  Then then = Then::Question;

  std::function<std::string(const R&)> shown;         // the value as the line shows it
  std::function<void(R&, const std::string&)> store;  // what was typed, into the buffer
  // Amount: the row it is typed on, and the current amount as it is offered there.
  int amountRow = 0;
  std::function<double(const R&)> amount;
  // Choice: the values taken; a line shown before the edit and the answer to a refused value.
  std::vector<std::string_view> accepted;
  std::function<void(Program&)> hint;
  std::function<void(Program&)> refused;
  // An item that is there only while the record allows it; otherwise its line shows blanks
  // and choosing it shows the notice on the message line.
  std::function<bool(const R&)> available;
  std::string_view unavailable;
  // Account: the lines drawn below the label, and the whole edit.
  std::function<void(ChangeRun&, const R&)> drawMore;
  std::function<void(ChangeRun&, R&)> edit;
};

template <class R>
Item<R> TextItem(std::string_view label, int row, int column, int width,
                 std::string (R::*get)() const, void (R::*set)(std::string_view),
                 Then then = Then::Question, bool upperCase = false) {
  Item<R> item;
  item.kind = ItemKind::Text;
  item.label = label;
  item.row = row;
  item.column = column;
  item.width = width;
  item.upperCase = upperCase;
  item.then = then;
  item.shown = [get](const R& r) { return (r.*get)(); };
  item.store = [set](R& r, const std::string& typed) { (r.*set)(typed); };
  return item;
}

template <class R>
Item<R> NumberItem(std::string_view label, int row, int column, int width, double (R::*get)() const,
                   void (R::*set)(double), Then then = Then::Question) {
  Item<R> item;
  item.kind = ItemKind::Number;
  item.label = label;
  item.row = row;
  item.column = column;
  item.width = width;
  item.then = then;
  item.shown = [get](const R& r) { return NumberText((r.*get)()); };
  item.store = [set](R& r, const std::string& typed) { (r.*set)(ReadNumber(typed)); };
  return item;
}

// Whole numbers of the integer fields (the ledger accounts), up to four positions wide.
template <class R>
Item<R> WholeNumberItem(std::string_view label, int row, int column, int width,
                        std::int16_t (R::*get)() const, void (R::*set)(std::int16_t),
                        Then then = Then::Question) {
  Item<R> item;
  item.kind = ItemKind::WholeNumber;
  item.label = label;
  item.row = row;
  item.column = column;
  item.width = width;
  item.then = then;
  item.shown = [get](const R& r) { return NumberText((r.*get)()); };
  item.store = [set](R& r, const std::string& typed) { (r.*set)(WholeNumber(typed)); };
  return item;
}

template <class R>
Item<R> AmountItem(std::string_view label, int row, int column, int amountRow,
                   double (R::*get)() const, void (R::*set)(double)) {
  Item<R> item;
  item.kind = ItemKind::Amount;
  item.label = label;
  item.row = row;
  item.column = column;
  item.width = 11;
  item.then = Then::Redraw;
  item.amountRow = amountRow;
  item.shown = [get](const R& r) { return FormatWithMask("###,###.##", {(r.*get)()}); };
  item.amount = [get](const R& r) { return (r.*get)(); };
  item.store = [set](R& r, const std::string& typed) { (r.*set)(ReadNumber(typed)); };
  return item;
}

template <class R>
Item<R> ChoiceItem(std::string_view label, int row, int column, std::string (R::*get)() const,
                   void (R::*set)(std::string_view), std::vector<std::string_view> accepted,
                   Then then, bool upperCase = false) {
  Item<R> item = TextItem(label, row, column, 1, get, set, then, upperCase);
  item.kind = ItemKind::Choice;
  item.accepted = std::move(accepted);
  return item;
}

// The expenditure account of an encumbrance, an expenditure, a void or a reimbursement: shown
// from displayRow; its edit runs the lead (what comes on the screen before the dialog), asks
// the account again and looks it up in the expenditure accounts of the account channel. Found,
// the four codes, the unit and the project go into the buffer; not found, the record keeps its
// account. Either way the screen is drawn again.
bool ExpenditureAccountEdit(ChangeRun& run, AccountEntry& account);

template <class R>
Item<R> ExpenditureAccountItem(std::string_view label, int row, int displayRow,
                               std::function<void(ChangeRun&, const R&)> lead) {
  Item<R> item;
  item.kind = ItemKind::Account;
  item.label = label;
  item.row = row;
  item.then = Then::Redraw;
  item.drawMore = [displayRow](ChangeRun& run, const R& r) {
    Locate(run.p, displayRow, 1);
    ShowAccountCode(run, AccountEntry{r.accountCode(), {}, r.operatingUnit(), r.project(), {}});
  };
  item.edit = [lead](ChangeRun& run, R& r) {
    lead(run, r);
    AccountEntry account{r.accountCode(), {}, r.operatingUnit(), r.project(), {}};
    if (!ExpenditureAccountEdit(run, account)) return;
    r.setAccountCode(account.code);
    r.setOperatingUnit(account.unitText);
    r.setProject(account.projectText);
  };
  return item;
}

// Where the revenue account of a receipt or a refund stands on its screen.
struct RevenueLines {
  std::string_view fundLabel, sourceLabel, projectLabel;
  int fundRow, sourceRow, projectRow;
  int column;         // fund and source, from their sign positions
  int projectColumn;  // where the project's characters stand
  int messageRow;     // the notices come from the line after it
  int emptyLinesAfterZeroSource;
};

// The revenue account typed on its own lines: fund, source and (where the data set uses
// projects) the project; then the look-up in the revenue accounts of the account channel.
// Refused or not found, the record keeps its account; found, account holds what is stored.
struct RevenueAccountTyped {
  RevenueAccountCode code;
  std::string project;
};
std::optional<RevenueAccountTyped> RevenueAccountEdit(ChangeRun& run, const RevenueLines& lines,
                                                      const RevenueAccountTyped& current);

template <class R>
Item<R> RevenueAccountItem(std::string_view label, int row, RevenueLines lines) {
  Item<R> item;
  item.kind = ItemKind::Account;
  item.label = label;
  item.row = row;
  item.then = Then::Redraw;
  item.drawMore = [lines](ChangeRun& run, const R& r) {
    Program& p = run.p;
    auto line = [&](int at, std::string_view text, const std::string& value, int column) {
      Locate(p, at, 1);
      Print(p, text);
      SetColorAttribute(p, p.block.dataColor);
      Locate(p, at, column);
      Print(p, value);
      SetColorAttribute(p, p.block.normalColor);
    };
    line(lines.fundRow, lines.fundLabel, NumberText(r.fund()), lines.column);
    line(lines.sourceRow, lines.sourceLabel, NumberText(r.source()), lines.column);
    if (run.usesProjects()) {
      line(lines.projectRow, lines.projectLabel, r.project(), lines.projectColumn);
    }
  };
  item.edit = [lines](ChangeRun& run, R& r) {
    const RevenueAccountTyped current{{r.fund(), r.source()}, r.project()};
    if (auto typed = RevenueAccountEdit(run, lines, current)) {
      r.setAccountCode(typed->code);
      r.setProject(typed->project);
    }
  };
  return item;
}

// How one change screen runs: the search, its notices and questions, and the items.
template <class R>
struct ChangePlan {
  int channel = kRecordChannel;  // the file searched, already open
  std::string_view emptyNotice;
  std::string_view searchTitle;
  std::string_view prompt;
  int promptWidth = 8;
  double (R::*number)() const = nullptr;  // the number the record is found by
  std::string_view notFound = " NO SUCH NUMBER ";
  std::string_view retry = " TRY AGAIN (Y/N)  ?";

  std::string_view title;
  int titleRow = 2;
  std::string_view question = " WHICH NUMBER TO CHANGE (0=Okay)   0";
  int questionRow = 21;
  int questionWidth = 1;
  bool redrawOutOfRange = false;  // a number that names no item draws the screen again
  std::vector<Item<R>> items;
  // Lines of the change screen that are no item (a heading over a group of items).
  struct Caption {
    int row;
    std::string_view text;
  };
  std::vector<Caption> captions;

  int emptyLinesAfterWrite = 2;
  std::string_view another = " ANY MORE (Y/N)  ?";
  // Runs before every drawing of the change screen (what the screen shows beside the record).
  std::function<void(const R&)> beforeDraw;
};

// The record the search finds: the first, counting from record 1, whose number equals the
// typed value exactly. Closed and deleted records are found too.
template <class R>
std::optional<Found<R>> FindTransactionByNumber(Program& p, const RecordFile& file,
                                                double (R::*number)() const, double sought) {
  const std::vector<R> records = Trap(p, __LINE__, [&] { return ReadAllRecords<R>(file); });
  for (std::size_t i = 0; i < records.size(); ++i) {
    if ((records[i].*number)() == sought) {
      return Found<R>{static_cast<std::int32_t>(i + 1), records[i]};
    }
  }
  return std::nullopt;
}

// The pieces of the frame that do not depend on the record type.
std::int32_t RecordCount(Program& p, const RecordFile& file);
// The search screen: the title from row 2, an empty line, the prompt and its numeric field.
double AskDocumentNumber(Program& p, std::string_view title, std::string_view prompt, int width);
// The not-found notice and the retry question: true for another search.
bool RetryAfterNotFound(Program& p, std::string_view notice, std::string_view question);
// The change question on its row, the field over its "0"; the answer as a whole number.
int AskWhichNumber(Program& p, std::string_view question, int row, int width);
// The amount typed anew on its row, offered as it stands.
std::string EditAmount(Program& p, int row, double current);
// The one-key question after a write or a refusal: true for Y.
bool AskYes(Program& p, std::string_view question);

template <class R>
void DrawChangeScreen(ChangeRun& run, const ChangePlan<R>& plan, const R& record) {
  Program& p = run.p;
  if (plan.beforeDraw) plan.beforeDraw(record);
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, plan.titleRow, 1);
  Print(p, plan.title);
  for (const auto& caption : plan.captions) {
    Locate(p, caption.row, 1);
    Print(p, caption.text);
  }
  for (const Item<R>& item : plan.items) {
    Locate(p, item.row, 1);
    Print(p, item.label);
    if (item.shown && (!item.available || item.available(record))) {
      SetColorAttribute(p, p.block.dataColor);
      Locate(p, item.row, item.column);
      Print(p, item.shown(record));
      SetColorAttribute(p, p.block.normalColor);
    }
    if (item.drawMore) item.drawMore(run, record);
  }
}

template <class R>
void EditItem(ChangeRun& run, const Item<R>& item, R& record) {
  Program& p = run.p;
  switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Number:
    case ItemKind::WholeNumber: {
      const bool numeric = item.kind != ItemKind::Text;
      item.store(record, EditAt(p, item.row, item.column, item.width, numeric, item.upperCase));
      break;
    }
    case ItemKind::Amount:
      item.store(record, EditAmount(p, item.amountRow, item.amount(record)));
      break;
    case ItemKind::Choice: {
      if (item.hint) item.hint(p);
      for (;;) {
        const std::string typed =
            EditAt(p, item.row, item.column, item.width, false, item.upperCase);
        bool taken = false;
        for (std::string_view a : item.accepted) taken = taken || typed == a;
        if (taken) {
          item.store(record, typed);
          break;
        }
        if (item.refused) item.refused(p);
      }
      break;
    }
    case ItemKind::Account:
      item.edit(run, record);
      break;
  }
}

// The change loop over the record found: the item named is edited in the buffer, the screen
// drawn again where the item or the screen says so; 0 ends the loop, and the caller writes.
template <class R>
void NumberedFieldChange(ChangeRun& run, const ChangePlan<R>& plan, R& record) {
  DrawChangeScreen(run, plan, record);
  const int count = static_cast<int>(plan.items.size());
  for (;;) {
    const int n = AskWhichNumber(run.p, plan.question, plan.questionRow, plan.questionWidth);
    if (n == 0) return;
    if (n < 1 || n > count) {
      if (plan.redrawOutOfRange) DrawChangeScreen(run, plan, record);
      continue;
    }
    const Item<R>& item = plan.items[static_cast<std::size_t>(n - 1)];
    if (item.available && !item.available(record)) {
      ShowMessage(run.p, item.unavailable);
      continue;
    }
    EditItem(run, item, record);
    if (item.then == Then::Redraw) DrawChangeScreen(run, plan, record);
  }
}

// A whole change screen: the empty-file notice, then search, change and write back until the
// user wants no more; it ends by starting the input menu.
template <class R>
[[noreturn]] void RunChangeScreen(ChangeRun& run, const ChangePlan<R>& plan) {
  Program& p = run.p;
  RecordFile& file = p.recordFile(plan.channel);
  if (RecordCount(p, file) == 0) NoticeAndReturnToMenu(p, plan.emptyNotice, "JRENTER");
  for (;;) {
    const double sought = AskDocumentNumber(p, plan.searchTitle, plan.prompt, plan.promptWidth);
    std::optional<Found<R>> found = FindTransactionByNumber(p, file, plan.number, sought);
    if (!found) {
      if (!RetryAfterNotFound(p, plan.notFound, plan.retry)) ExitToMenu(p);
      continue;
    }
    NumberedFieldChange(run, plan, found->record);
    Trap(p, __LINE__, [&] { WriteRecord(file, found->number, found->record); });
    for (int i = 0; i < plan.emptyLinesAfterWrite; ++i) NewLine(p);
    if (!AskYes(p, plan.another)) ExitToMenu(p);
  }
}

// The six change screens, each ending by starting the input menu.
[[noreturn]] void ChangeEncumbrance(ChangeRun& run);
[[noreturn]] void RemoveEncumbrance(ChangeRun& run);
[[noreturn]] void ChangeExpenditure(ChangeRun& run);
[[noreturn]] void ChangeRevenue(ChangeRun& run);
[[noreturn]] void ChangeVoid(ChangeRun& run);
[[noreturn]] void ChangeRefundOrReimbursement(ChangeRun& run);

}  // namespace lumen::jredit
