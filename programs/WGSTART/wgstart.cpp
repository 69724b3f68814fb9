#include "programs/WGSTART/wgstart.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/menu.h"
#include "console/numbers.h"
#include "programs/WGSTART/budgets.h"
#include "records/accounts.h"
#include "records/journal.h"
#include "records/payroll.h"
#include "records/record.h"

namespace lumen {

namespace {

using namespace wgstart;

constexpr int kHelpRow = 12;

const std::vector<MenuLine> kHeadings = {{"PAYROLL INITIALIZATION MENU", 2, 25}};

enum Item { ZeroQuarterlyTotals = 1, GetBudgets, InitializeEmployeeInfo, InitializeEncumbrances, End };

const std::vector<MenuLine> kItems = {
    {"Zero out quarterly totals for deductions", 4, 21},
    {"Get budgets", 5, 21},
    {"Initialize employee info", 6, 21},
    {"Initialize payroll encumbrances", 7, 21},
    {"End initialization", 9, 21},
};

bool AskYesNo(Program& p, std::string_view question) {
  return SingleKeyQuestion(p, question, "YN") == 'Y';
}

void BlankRows(Program& p, int from, int to) {
  for (int row = from; row <= to; ++row) {
    Locate(p, row, 1);
    Print(p, std::string(75, ' '));
  }
}

// A. The quarters' deduction totals start the year at zero; the quarter's FICA file goes.
void ZeroOutQuarterlyTotals(Program& p) {
  NewLine(p);
  PrintLine(p, " Please wait...");
  Trap(p, __LINE__, [&] { DeletePayrollFile(kQuarterFicaFile, p.files); });
  RecordFile& totals = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenPayrollFile<QuarterTotalsRecord>(p, kQuarterTotalsChannel, kQuarterTotalsFile);
  });
  const std::vector<QuarterTotalsRecord> zeros(QuarterTotalsRecord::kRecordsZeroed);
  Trap(p, __LINE__, [&] { WriteRecords(totals, zeros); });
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

// A data set's new budget lines and changed encumbrances, held while the answers come typed
// ahead and written before the run waits for the user and at the end of the data set: a stop
// finds on the disk everything answered before the run last waited, and a long run of answers
// typed ahead costs one write per stretch of neighbouring records instead of one per record.
class HeldWrites {
 public:
  // `first` is done before the writes whenever the run is about to wait.
  HeldWrites(Program& p, RecordFile& budget, RecordFile& encumbranceFile,
             std::vector<EncumbranceRecord>& encumbrances, std::function<void()> first)
      : p_(p), budget_(budget), encumbranceFile_(encumbranceFile), encumbrances_(encumbrances),
        nextBudgetLine_(budget.count() + 1) {
    p_.beforeWaiting = [this, first = std::move(first)] {
      first();
      write();
    };
  }
  ~HeldWrites() { p_.beforeWaiting = nullptr; }
  HeldWrites(const HeldWrites&) = delete;
  HeldWrites& operator=(const HeldWrites&) = delete;

  void appendBudgetLine(const PayrollBudgetRecord& line) {
    const unsigned char* bytes = line.bytes.data();
    lines_.insert(lines_.end(), bytes, bytes + PayrollBudgetRecord::kLength);
  }
  // Record `slot` (from 1; one past the end appends a fresh one) of the encumbrance file, to
  // be made anew in place.
  EncumbranceRecord& encumbranceAt(std::int32_t slot) {
    const auto i = static_cast<std::size_t>(slot - 1);
    if (i == encumbrances_.size()) encumbrances_.emplace_back();
    encumbranceChanged(i);
    return encumbrances_.at(i);
  }
  // Record i (from 0) of the encumbrances read was changed in place.
  void encumbranceChanged(std::size_t i) { changed_.push_back(i); }

  void write() {
    if (writing_) return;  // a failed write's own question waits meanwhile
    writing_ = true;
    if (!lines_.empty()) {
      Trap(p_, __LINE__, [&] { budget_.writePacked(nextBudgetLine_, lines_); });
      nextBudgetLine_ += static_cast<std::int64_t>(lines_.size() / PayrollBudgetRecord::kLength);
      lines_.clear();
    }
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    // Each stretch of neighbouring records changed goes in one write.
    std::vector<unsigned char> packed;
    for (std::size_t k = 0; k < changed_.size();) {
      std::size_t end = k + 1;
      while (end < changed_.size() && changed_[end] == changed_[end - 1] + 1) ++end;
      packed.assign((end - k) * EncumbranceRecord::kLength, 0);
      for (std::size_t j = k; j < end; ++j) {
        const Record& r = encumbrances_[changed_[j]].bytes;
        std::memcpy(packed.data() + (j - k) * EncumbranceRecord::kLength, r.data(),
                    std::min(r.size(), EncumbranceRecord::kLength));
      }
      const auto first = static_cast<std::int64_t>(changed_[k]) + 1;
      Trap(p_, __LINE__, [&] { encumbranceFile_.writePacked(first, packed); });
      k = end;
    }
    changed_.clear();
    writing_ = false;
  }

 private:
  Program& p_;
  RecordFile& budget_;
  RecordFile& encumbranceFile_;
  std::vector<EncumbranceRecord>& encumbrances_;
  std::int64_t nextBudgetLine_;
  std::vector<unsigned char> lines_;  // the budget lines one after the other
  std::vector<std::size_t> changed_;
  bool writing_ = false;
};

// One account's rows of the screen (5 to 7, and 9 to 18 while it is encumbered), drawn when
// the user can see them: while the answers come typed ahead and the terminal shows no new
// picture, what the account shows is only noted; the moment the run would wait for a key,
// everything noted is drawn, in the order it was shown. Every account draws over the same
// rows and leaves rows 9 to 18 blank again, so what a later account draws covers all that an
// earlier one noted, and the screen the user waits at is the one drawing everything gives.
class AccountRows {
 public:
  explicit AccountRows(Program& p) : p_(p) {}

  // A new account offered: what the last one noted is covered by this one's rows.
  void offer(const ExpenditureAccountRecord& account) {
    account_ = &account;
    noted_ = 0;
    live_ = !p_.console.keyTypedAhead() || p_.console.frameDue();
    show({Step::Offer});
  }
  // The question with its accepted keys; the answer comes back in capitals.
  char ask(std::string_view question, std::string_view accepted) {
    if (live_) return SingleKeyQuestion(p_, question, accepted);
    show({Step::Question, question});
    return SingleKeyQuestion(p_, "", accepted);
  }
  void answered(char answer) { show({Step::Answer, answer == 'Y' ? "Y" : "N"}); }
  void offerEncumbrance(double remaining) {
    remaining_ = remaining;
    show({Step::Encumbrance});
  }
  void done() { show({Step::Blank}); }
  // Everything noted drawn now; from here on this account draws as it goes.
  void catchUp() {
    for (std::size_t i = 0; i < noted_; ++i) draw(steps_[i]);
    noted_ = 0;
    live_ = true;
  }

 private:
  struct Step {
    enum Kind { Offer, Question, Answer, Encumbrance, Blank } kind;
    std::string_view text = {};
  };

  void show(const Step& step) {
    if (live_) {
      draw(step);
    } else {
      steps_.at(noted_++) = step;
    }
  }

  void draw(const Step& step) {
    switch (step.kind) {
      case Step::Offer: {
        BlankRows(p_, 5, 7);
        Locate(p_, 5, 2);
        ShowCursor(p_, true);
        const ExpenditureAccountCode code = account_->accountCode();
        PrintLine(p_, FormatExpenditureAccount(code.fund, code.program, code.function,
                                               code.object) +
                          "   ");
        NewLine(p_);
        break;
      }
      case Step::Question: Print(p_, step.text); break;
      case Step::Answer: PrintLine(p_, step.text); break;
      case Step::Encumbrance:
        NewLine(p_);
        PrintLine(p_, " ENCUMBER THIS ACCOUNT      AMOUNT REMAINING =" +
                          FormatWithMask("$$##,###.##", {remaining_}));
        NewLine(p_);
        PrintLine(p_, " A - All of the budget amount remaining");
        PrintLine(p_, " N - None of the budget amount");
        PrintLine(p_, " S - Some of the budget amount remaining");
        NewLine(p_);
        break;
      case Step::Blank: BlankRows(p_, 9, 18); break;
    }
  }

  Program& p_;
  const ExpenditureAccountRecord* account_ = nullptr;
  double remaining_ = 0;
  bool live_ = true;
  // An account shows at most these: the offer, its question and answer, the encumbrance
  // offer and its question, the blanking.
  std::array<Step, 6> steps_{};
  std::size_t noted_ = 0;
};

// One data set's part of "Get budgets": its payroll encumbrances of the last run retired, then
// every account offered for the payroll budget and, when asked for, encumbered.
void GatherDataSet(Program& p, int row, bool encumber, RecordFile& budget) {
  const auto& set = p.block.dataSets[static_cast<std::size_t>(row)];
  const std::string& suffix = set[1];
  double counter = row == 1 ? wgstart::kFirstSetCounter : wgstart::kOtherSetCounter;
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " Getting " + set[2] + " budgets");

  RecordFile& accountFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return p.open(kAccountChannel, ExpenditureAccountFileName(suffix),
                  ExpenditureAccountRecord::kLength);
  });
  RecordFile& encumbranceFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return p.open(kEncumbranceChannel, EncumbranceFileName(suffix), EncumbranceRecord::kLength);
  });
  std::vector<EncumbranceRecord> encumbrances =
      Trap(p, __LINE__, [&] { return ReadAllRecords<EncumbranceRecord>(encumbranceFile); });
  const wgstart::PayrollEncumbranceModel model(p.block.entryDate);
  PayrollBudgetRecord line;  // each account's budget line in turn
  AccountRows rows(p);
  HeldWrites held(p, budget, encumbranceFile, encumbrances, [&] { rows.catchUp(); });
  for (std::size_t i : wgstart::RetirePayrollEncumbrances(encumbrances)) held.encumbranceChanged(i);
  // The free slots are known from here on: the new encumbrances take them in turn, so the file
  // is never searched again.
  wgstart::FreeSlots slots(encumbrances);
  const std::vector<ExpenditureAccountRecord> accounts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<ExpenditureAccountRecord>(accountFile); });

  for (const ExpenditureAccountRecord& account : accounts) {
    if (account.status() == StatusDeleted) continue;
    rows.offer(account);
    const char taken = rows.ask(" Do you want this account (Y or N) ? ", "YN");
    rows.answered(taken);
    if (taken != 'Y') continue;
    wgstart::MakeBudgetLine(account, suffix, line);
    held.appendBudgetLine(line);
    if (!encumber) continue;

    const double remaining = account.budget() - line.spentAmount();
    rows.offerEncumbrance(remaining);
    const char choice = rows.ask(" Press the letter of your choice...", "ANS");
    double amount = remaining;
    if (choice == 'S') {
      // The amount is typed in the field on the screen: the screen is drawn from here on.
      rows.catchUp();
      PrintLine(p, "S");
      NewLine(p);
      Print(p, " Enter the amount to encumber:   ");
      // Whatever is typed is taken, 0 and more than remains included.
      amount = ReadNumber(EditField(p, 10, 2, true, true));
    }
    if (choice != 'N') {
      counter += 1;
      model.makeInto(account, amount, counter, held.encumbranceAt(slots.take()));
    }
    rows.done();
  }
  // The last account's rows stand on the screen as drawn.
  rows.catchUp();
  held.write();
}

// B. The payroll budget afresh from the data sets' expenditure accounts, with the payroll
// encumbrances of every data set renewed.
void GetPayrollBudgets(Program& p) {
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  Print(p, " WARNING!!! ");
  SetColorAttribute(p, p.block.normalColor);
  PrintLine(p, " This option deletes all accounts and budgets ");
  PrintLine(p, " currently on file. ");
  NewLine(p);
  if (!AskYesNo(p, " Do you want to continue (Y or N) ? ")) return;
  PrintLine(p, "Y");
  NewLine(p);
  NewLine(p);
  PrintLine(p, " 1 - GET BUDGETS FROM THE LEDGER");
  PrintLine(p, " 2 - ENTER THEM MANUALLY");
  NewLine(p);
  const char choice = SingleKeyQuestion(p, " Press the number of your choice...", "12");
  ClearScreen(p);
  Trap(p, __LINE__, [&] { DeletePayrollFile(kPayrollBudgetFile, p.files); });
  Trap(p, __LINE__, [&] { DeletePayrollFile(kQuarterFicaFile, p.files); });
  if (choice == '2') {
    ClearScreen(p);
    PrintLine(p, " FOR MANUAL ENTRY OF ACCOUNTS TAKE THE ADD ");
    PrintLine(p, " ACCOUNT OPTION OF THE DATA BASE PROGRAM. ");
    NewLine(p);
    EnterPause(p, " Press RETURN to continue... ");
    return;
  }
  NewLine(p);
  const bool encumber =
      AskYesNo(p, " Do you want to set up encumbrances for the payroll (Y or N) ? ");
  RecordFile& budget = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenPayrollFile<PayrollBudgetRecord>(p, kBudgetChannel, kPayrollBudgetFile);
  });
  // The block holds rows for seven data sets at most.
  const int sets = std::clamp<int>(p.block.dataSetCount, 0, 7);
  for (int row = 1; row <= sets; ++row) GatherDataSet(p, row, encumber, budget);
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

// C. The explanation of the employee reset, which runs as a program of its own.
void OfferEmployeeReset(Program& p) {
  ClearScreen(p);
  Trap(p, __LINE__, [&] { p.closeAll(); });
  NewLine(p);
  PrintLine(p, " THIS ROUTINE DOES THE FOLLOWING");
  NewLine(p);
  PrintLine(p, " 1.  Deletes all unwanted employees from the employee file");
  PrintLine(p, " 2.  Zeroes out YTD information");
  PrintLine(p, " 3.  Adds 1 to employee's age");
  NewLine(p);
  PrintLine(p, " DO NOT TAKE THIS OPTION IF YOU HAVE NO EMPLOYEES");
  NewLine(p);
  if (!AskYesNo(p, "  CONTINUE (Y/N) ? ")) return;
  StartProgram(p, "WGSTAFF", true);
}

// The flag typed for a slot: Y or N, or Enter for the flag it has.
char AskFlag(Program& p, char current) {
  for (;;) {
    const Key key = WaitKey(p);
    if (key.size() != 1) continue;
    switch (key[0]) {
      case 'Y': case 'y': return kEncumbered;
      case 'N': case 'n': return kNotEncumbered;
      case '\r': return current;
      default: break;
    }
  }
}

// One employee's screen: every pay account with its flag, asked until the user is content.
PayEncumbranceFlagsRecord AskEmployeeFlags(Program& p, const EmployeeRecord& employee,
                                           const std::vector<PayAccountRecord>& payAccounts) {
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " " + employee.employeeName());
  NewLine(p);
  Print(p, "PAY ACCT");
  AtColumn(p, 31);
  PrintLine(p, "ENCUMBERED (Y or N)");
  NewLine(p);
  for (int s = 1; s <= kPayAccountSlots; ++s) {
    Locate(p, s + 5, 1);
    Print(p, FormatWithMask("####", {static_cast<double>(s)}));
    const std::int16_t link = employee.payAccountLink(s);
    if (link == kEmptySlot) continue;
    // A link outside the pay-account file shows the zeroed account a read past its end gives.
    PayAccountRecord account;
    if (link > 0 && static_cast<std::size_t>(link) <= payAccounts.size()) {
      account = payAccounts[static_cast<std::size_t>(link - 1)];
    }
    const ExpenditureAccountCode c = account.chargeAccount();
    Locate(p, s + 5, 10);
    Print(p, FormatExpenditureAccount(c.fund, c.program, c.function, c.object));
    Locate(p, s + 5, 40);
    Print(p, "N");
  }
  PayEncumbranceFlagsRecord flags;  // every flag starts as "N"
  for (;;) {
    for (int s = 1; s <= kPayAccountSlots; ++s) {
      if (employee.payAccountLink(s) == kEmptySlot) continue;
      Locate(p, s + 5, 40);
      ShowCursor(p, true);
      const char flag = AskFlag(p, flags.flag(s));
      Print(p, std::string(1, flag));
      flags.setFlag(s, flag);
    }
    Locate(p, 20, 2);
    if (AskYesNo(p, "Are these OK (Y or N) ? ")) return flags;
  }
}

// D. Every employee's encumbrance flags written anew.
void InitializePayrollEncumbrances(Program& p) {
  ClearScreen(p);
  NewLine(p);
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, " WARNING!!! ");
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  PrintLine(p, " If you proceed with this option, you will be initializing the");
  PrintLine(p, " use of encumbrances for the payroll for all employees now in");
  PrintLine(p, " your database.");
  NewLine(p);
  if (!AskYesNo(p, " Do you want to continue (Y or N) ? ")) return;

  const std::vector<EmployeeRecord> employees =
      ReadPayrollFile<EmployeeRecord>(p, kEmployeeChannel, kEmployeeFile);
  const std::vector<PayAccountRecord> payAccounts =
      ReadPayrollFile<PayAccountRecord>(p, kPayAccountChannel, kPayAccountFile);
  // The flags already stored are not read: every employee's record is written anew.
  RecordFile& flagsFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenPayrollFile<PayEncumbranceFlagsRecord>(p, kFlagsChannel, kPayEncumbranceFlagsFile);
  });
  for (std::size_t e = 0; e < employees.size(); ++e) {
    const PayEncumbranceFlagsRecord flags =
        employees[e].employeeStatus() == StatusDeleted ? PayEncumbranceFlagsRecord()
                                                       : AskEmployeeFlags(p, employees[e], payAccounts);
    Trap(p, __LINE__, [&] { WriteRecord(flagsFile, static_cast<std::int64_t>(e) + 1, flags); });
  }
  ClearScreen(p);
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

}  // namespace

void RunWgstart(Program& p) {
  ProgramPrologue(p, "WGSTART", EditorVersion::A);
  // The heading stands without the data set's title: the year start works on all of them.
  const Menu menu = BuildMenuFromData(kHeadings, kItems);
  for (;;) {
    const int choice = SelectMenuChoice(p, menu, kHelpRow);
    Trap(p, __LINE__, [&] { p.closeAll(); });
    switch (choice) {
      case ZeroQuarterlyTotals: ZeroOutQuarterlyTotals(p); break;
      case GetBudgets: GetPayrollBudgets(p); break;
      case InitializeEmployeeInfo: OfferEmployeeReset(p); break;
      case InitializeEncumbrances: InitializePayrollEncumbrances(p); break;
      case End: StartProgram(p, "MENU", false);
      default: break;
    }
  }
}

}  // namespace lumen
