#pragma once
// What the programs tell one another besides the data files: the hand-over codes, the input
// options by which the input menu tells the entry, change and tally programs what to do, the
// user's rights with the access-denied notice, and the purchase-order form probe that decides
// whether the menus offer the purchase-order item.
#include <cstdint>
#include <string>

#include "console/program.h"

namespace lumen {

// Values of handOverCode.
struct HandOverCode {
  // Set by the master menu: the journal or ledger menu runs the month change first.
  static constexpr const char* Heading = "HEADING";
  // A menu's own name: written before it starts a program outside the system, and by the
  // journal and ledger menus at the end of a month change.
  static constexpr const char* Jrhome = "JRHOME";
  static constexpr const char* Ldhome = "LDHOME";
  static constexpr const char* Jrenter = "JRENTER";
  static constexpr const char* Jrreport = "JRREPORT";
  // The listing JRLIST produces.
  static constexpr const char* Encumb = "ENCUMB";
  static constexpr const char* Exp = "EXP";  // also the expenditure totals report of JRSUMS
  static constexpr const char* Rev = "REV";  // also the revenue totals report of JRSUMS
  static constexpr const char* Funds = "FUNDS";
  static constexpr const char* ExpAcct = "EXP ACCT";
  static constexpr const char* RevAcct = "REV ACCT";
  static constexpr const char* AcctDescript = "ACCT DESCRIPT";
  static constexpr const char* Vend = "VEND";
  static constexpr const char* Outstand = "OUTSTAND";
  static constexpr const char* Voids = "VOIDS";
  static constexpr const char* Reimb = "REIMB";
  // What JRPRINT produces.
  static constexpr const char* UserDefined = "USER-DEFINED";
  static constexpr const char* Checks = "CHECKS";
  static constexpr const char* SubAccount = "SUB-ACCOUNT";
};

// The code JRENTER writes into the settings record for JRADD (1 to 6), JREDIT (7 to 12) and
// JRTALLY (13 and 14).
enum class InputOption : std::int16_t {
  EnterEncumbrance = 1,
  PayEncumbrance = 2,
  PayWithoutEncumbrance = 3,
  EnterRevenue = 4,
  EnterVoid = 5,
  EnterRefundOrReimbursement = 6,
  ChangeEncumbrance = 7,
  ChangeExpenditure = 8,
  RemoveEncumbrance = 9,
  ChangeRevenue = 10,
  ChangeVoid = 11,
  ChangeRefundOrReimbursement = 12,
  EnterReturnedChecks = 13,
  TotalMonthUp = 14,
};

// The options that change the month's expenditures or receipts: choosing one marks the
// working month as changed, so its totals reports wait for the next Total Month Up.
bool ChangesMonthTotals(InputOption option);

// Positions in userRights.
inline constexpr int LedgerMenuRight = 2;     // ledger entry and month-end posting
inline constexpr int LedgerChangeRight = 3;   // changing ledger transactions
inline constexpr int JournalChangeRight = 5;  // entering and changing journal transactions, checks

// Right p is granted when character p of userRights is exactly "Y"; a shorter string grants
// nothing at p.
bool HasRight(const HandOverBlock& block, int position);

// Shown on the blank screen after a gated item was chosen without the right; waits for a key.
void AccessDeniedNotice(Program& p);

// programDir + "PO-FORM." + dataSetSuffix.
std::string PurchaseOrderFormFileName(const HandOverBlock& block);
// Whether the menus show the purchase-order item: the form file holds at least one byte. The
// probe creates a missing file empty, so a missing and an empty file both mean no item; where
// the file cannot be created it counts as empty, and a file that exists but cannot be opened
// for writing counts by its length.
bool ProbePurchaseOrderForm(Program& p, int channel);

}  // namespace lumen
