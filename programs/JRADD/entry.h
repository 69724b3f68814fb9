#pragma once
// What the entry dialogs of JRADD share: the channel plan, the state of one run, the screen
// frame of every entry screen and the fields at their columns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/frame.h"
#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "programs/JRADD/account_entry.h"
#include "records/accounts.h"
#include "records/record.h"

namespace lumen::jradd {

// The channels of the run, one file on each.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kExpenditureAccountChannel = 2;
inline constexpr int kEncumbranceChannel = 3;
inline constexpr int kMonthExpenditureChannel = 4;
inline constexpr int kRevenueAccountChannel = 5;
inline constexpr int kCheckAddressChannel = 6;
inline constexpr int kVendorChannel = 7;
inline constexpr int kMonthRevenueChannel = 8;
inline constexpr int kVoidChannel = 9;
inline constexpr int kRefundChannel = 10;
inline constexpr int kReimbursementChannel = 11;
inline constexpr int kBalanceSheetAccountChannel = 12;

// What one run keeps from one entry to the next. A run is one dialog; all of it is lost at
// the exit.
struct EntryRun {
  explicit EntryRun(Program& program) : p(program) {}

  Program& p;
  PassInfoRecord settings;  // the data set's settings as read at start; never written
  AccountEntry account;     // the current account code, offered as the next defaults
  std::string purpose;      // the purpose typed for the previous entry, offered next
  // The ledger account names, open for the whole run, with their count at start.
  const RecordFile* ledgerNames = nullptr;
  std::int32_t ledgerNameCount = 0;

  BalanceSheetAccounts names() const { return {*ledgerNames, ledgerNameCount}; }
};

// The frame of every entry screen: a clear screen with the header and the title on row 2.
void EntryScreen(Program& p, std::string_view title);
// Every way out of the program: the input menu again, on a clear screen with every file closed.
[[noreturn]] void ExitToMenu(Program& p);

// A notice in the alert colour on a line of its own, the colour back to normal after it.
void AlertLine(Program& p, std::string_view notice);

// Fields edited at a column of the cursor's row, over whatever the screen shows there.
std::string EditTextAt(Program& p, int column, int width, bool upperCase = false);
// A number typed with the given decimals, rounded to them.
double EditNumberAt(Program& p, int column, int width, int decimals);
// A whole number that an integer field of a record holds.
std::int16_t EditWholeNumberAt(Program& p, int column, int width);

// The purpose: the prompt, the purpose typed for the previous entry of the run as the
// default, and a field of 20 at the column over it; what is typed is kept for the next entry.
const std::string& AskPurpose(EntryRun& run, std::string_view prompt, int column);

// The month files are named by the working month; a month code that names no month stops the
// program (run-time error 5) before any file is opened.
void RequireWorkingMonth(EntryRun& run);

// A payee as the entry screens take it: a name typed, or a "." and a vendor number, which
// gives the vendor's name and keeps the vendor for the check's address.
struct Payee {
  std::string name;
  std::optional<VendorRecord> vendor;
};
// Asks until a payee is given: the prompt on a row of its own, the field of 20 at the column;
// an invalid vendor number is refused with a notice and the given number of empty lines.
Payee AskPayee(Program& p, const RecordFile& vendors, std::string_view prompt, int column,
               int emptyLinesAfterRefusal);

// The six dialogs; each ends the program by starting the input menu.
[[noreturn]] void EnterEncumbrance(EntryRun& run);
[[noreturn]] void PayEncumbrance(EntryRun& run);
[[noreturn]] void PayWithoutEncumbrance(EntryRun& run);
[[noreturn]] void EnterRevenue(EntryRun& run);
[[noreturn]] void EnterVoid(EntryRun& run);
[[noreturn]] void EnterRefundOrReimbursement(EntryRun& run);

}  // namespace lumen::jradd
