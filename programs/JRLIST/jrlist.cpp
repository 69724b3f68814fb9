/*
 * Prepares one run and hands it to a single listing. The settings record is read first, because
 * the header month, the calendar month and the working year are all taken from it. The table is
 * then searched by code, and the matching entry gets the filled Listing, with the fund table
 * loaded beforehand if the entry asks for it. Control is not meant to come back from a listing:
 * whatever leaves the loop, matched or not, runs into the error raised below it.
 */
#include "programs/JRLIST/jrlist.h"

#include <string_view>

#include "console/accounts.h"
#include "handover/handover.h"
#include "platform/errors.h"
#include "programs/JRLIST/listing.h"

namespace lumen {

namespace {

using jrlist::Listing;

// The listings by handOverCode, in the order they are looked up. The transaction listings
// total by fund, so the fund table is loaded before them.
struct Dispatch {
  std::string_view code;
  bool loadsFundTable;
  void (*listing)(Listing&);
};

constexpr Dispatch kListings[] = {
    {HandOverCode::Encumb, true, jrlist::ListEncumbrances},
    {HandOverCode::Exp, true, jrlist::ListExpenditures},
    {HandOverCode::Rev, true, jrlist::ListReceipts},
    {HandOverCode::ExpAcct, false, jrlist::ListExpenditureAccounts},
    {HandOverCode::Funds, false, jrlist::ListFunds},
    {HandOverCode::RevAcct, false, jrlist::ListRevenueAccounts},
    {HandOverCode::AcctDescript, false, jrlist::ListAccountDescriptors},
    {HandOverCode::Vend, false, jrlist::ListVendors},
    {HandOverCode::Outstand, false, jrlist::ListOutstandingChecks},
    {HandOverCode::Voids, true, jrlist::ListVoids},
    {HandOverCode::Reimb, true, jrlist::ListRefundsOrReimbursements},
};

}  // namespace

void RunJrlist(Program& p) {
  ProgramPrologue(p, "JRLIST", EditorVersion::A, true);
  Listing run(p);
  run.monthNames.assign(kShortMonthNames.begin(), kShortMonthNames.end());
  run.settings = ReadPassInfo(p, jrlist::kSettingsChannel, PassInfoRecord::kViewLength);
  p.block.headerMonth = run.settings.monthCode();
  // Looked up in the unrotated kShortMonthNames, so the result counts from January whatever month
  // the fiscal year starts in.
  run.calendarMonth = jrlist::CalendarMonthOf(run.settings.monthCode());
  RotateMonthNames(run.monthNames, p.block.fiscalStartMonth);
  run.workingYear = CalendarYearOfPeriod(run.settings.fiscalYear(), run.settings.fiscalMonth(),
                                         p.block.fiscalStartMonth);

  for (const Dispatch& d : kListings) {
    if (p.block.handOverCode != d.code) continue;
    // Must precede the listing: with an empty table AddToFundTotal finds no fund and drops the
    // amounts.
    if (d.loadsFundTable) jrlist::LoadFundTable(run);
    d.listing(run);
    break;
  }
  // No listing of this program has that code.
  Trap(p, __LINE__, [] { platform::Raise(platform::err::CaseElseMissing); });
}

}  // namespace lumen
