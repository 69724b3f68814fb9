#pragma once
// What the items of LDENTRY share: the run's settings, date and defaults, the channels, the
// funds and ledger account names read once at the start, the report output, and the screen
// idioms every item repeats.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/firstindex.h"
#include "console/program.h"
#include "console/report.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"

namespace lumen::ldentry {

// Channels of the run.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kManualChannel = 2;
inline constexpr int kLedgerNameChannel = 3;
inline constexpr int kFundChannel = 4;
inline constexpr int kTransferChannel = 5;
inline constexpr int kLedgerAccountChannel = 6;
inline constexpr int kJournalChannel = 7;
inline constexpr int kReportChannel = 8;

// Every amount on the screen and on paper.
inline constexpr std::string_view kMask = "#####,###.##";

// The ledger account names of "ACCT.DA", read once. An account can be booked when a name
// with its number has status "A"; a name is shown for a number whatever its status. The
// first record with a number wins either way.
class LedgerNames {
 public:
  LedgerNames() = default;
  explicit LedgerNames(std::vector<BalanceSheetAccountRecord> records);

  bool empty() const { return records_.empty(); }
  // The name of the first active record with the number, if any.
  std::optional<std::string> bookable(int number) const;
  // The name of the first record with the number, if any.
  std::optional<std::string> nameOf(int number) const;
  // The first record with the number, or null.
  const BalanceSheetAccountRecord* firstOf(int number) const;

 private:
  std::vector<BalanceSheetAccountRecord> records_;
  FirstIndex<int> first_;
  FirstIndex<int> firstActive_;
};

struct Run {
  Run(Program& program) : p(program), report(program, kReportChannel) {}
  Program& p;
  PassInfoRecord settings;  // record 1 as read at the start
  std::string today;        // "MM-DD-YY"
  FundTable<> funds;        // the fund file as it stood at the start
  LedgerNames names;
  ReportWriter report;

  // Add's offers: the last description, fund and account typed.
  double runningTotal = 0;
  std::string descriptionDefault = " ";
  std::int16_t fundDefault = 0;
  std::int16_t accountDefault = 0;
};

// The menu's items A to F.
void AddManualTransaction(Run& run);
void ChangeManualTransaction(Run& run);
void DeleteManualTransaction(Run& run);
void ListManualTransactions(Run& run);
void TransferFromBudgetJournal(Run& run);
void TransferSummaryReport(Run& run);

// The numbered list of the month's transactions on the screen, the deleted ones with 0.00.
void ShowManualTransactionList(Run& run);

// A screen of an item: cleared, a blank line, the title, a blank line.
void ItemScreen(Program& p, std::string_view title);
// A notice on a line of its own in the alert colour: a blank line before it, the colour back
// to normal after it.
void AlertLine(Program& p, std::string_view notice);
// The pause after a notice or a listing: a blank line, then the Enter pause.
void ReturnPause(Program& p);
// Nothing to work on: the notice and the pause; the item then goes back to the menu.
void EmptyNotice(Program& p, std::string_view notice);

// A whole number typed into a numeric field of the width at the cursor.
std::int16_t EditWholeNumber(Program& p, int width);
// A prompt ending in a "0" with the cursor back on the "0", and the number typed over it.
std::int16_t AskNumber(Program& p, std::string_view promptEndingInZero, int width);

}  // namespace lumen::ldentry
