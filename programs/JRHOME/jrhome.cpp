/*
 * Shows the journal's main menu in a loop, after reading two records that feed its headings. The
 * settings record is put in order first and supplies the organization name and fiscal year; the
 * user's record then supplies the working month, kept in the program block and in a local number.
 * That number goes through the month change dialog and comes back into the fourth heading.
 */
#include "programs/JRHOME/jrhome.h"

#include "console/frame.h"
#include "console/menu.h"
#include "console/numbers.h"
#include "handover/handover.h"
#include "handover/monthchange.h"
#include "handover/records.h"

namespace lumen {

namespace {

constexpr int kSettingsChannel = 1;
constexpr int kUsersChannel = 2;
constexpr int kHelpRow = 17;

// Headings 2 to 4 are filled in at run time.
const std::vector<MenuLine> kHeadings = {
    {"BUDGET JOURNAL", 2, 30},
    {"HEAD TWO", 3, 26},
    {"HEAD THREE", 4, 27},
    {"HEAD FOUR", 5, 25},
};

// The values count from 1 in the order of kItems, because the number of the chosen line is what
// the switch tests. Moving an entry in one list means moving it in the other.
enum Item { SetUp = 1, Input, Output, Sort, ChangeMonths, Backup, ReturnToMaster };

const std::vector<MenuLine> kItems = {
    {"Set-Up Options", 7, 27},         {"Input Options", 8, 27},
    {"Output Options", 9, 27},         {"Sort Options", 10, 27},
    {"Change Months", 11, 27},         {"Backup/Restore Options", 12, 27},
    {"Return to Master Menu", 14, 27},
};

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Last(const std::string& s, std::size_t n) {
  return s.size() <= n ? s : s.substr(s.size() - n);
}

// "1990-91  FISCAL YEAR"; the next year is the number text of the year's last two digits
// plus one, cut to two characters, so 1999 gives "1999-00" and 2005 gives "2005- 6".
std::string FiscalYearHeading(const std::string& fiscalYear) {
  double next = ReadNumber(Last(fiscalYear, 2)) + 1;
  return fiscalYear + "-" + Last(NumberText(next), 2) + "  FISCAL YEAR";
}

// Stamps today's date and brings the ledger accounts and the working month into range.
PassInfoRecord RepairSettings(Program& p, const MonthNames& names) {
  // The full record is read, not the shorter view JRENTER uses, because the ledger accounts lie
  // behind that view.
  PassInfoRecord settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kLength);
  const std::string today = p.clock.today();  // "MM-DD-YYYY"
  // The century is dropped: "03-15-1991" is stored as "03-15-91".
  settings.setRunDate(today.substr(0, 6) + Last(today, 2));
  auto outOfRange = [](int account) { return account < 100 || account > 999; };
  // One bad number resets both accounts with their names, so 99 beside a valid 450 replaces the
  // 450 too.
  if (outOfRange(settings.expenditureAccount()) || outOfRange(settings.warrantsPayableAccount())) {
    settings.setExpenditureAccount(kDefaultExpenditureAccount);
    settings.setWarrantsPayableAccount(kDefaultWarrantsPayableAccount);
    settings.setExpenditureAccountName(kDefaultExpenditureAccountName);
    settings.setWarrantsPayableAccountName(kDefaultWarrantsPayableAccountName);
  }
  // The month's number and its code are set together so that they keep naming the same month.
  if (settings.fiscalMonth() < 1 || settings.fiscalMonth() > 12) {
    settings.setFiscalMonth(1);
    settings.setMonthCode(MonthName(names, 1));
  }
  // Written on every start, even with nothing repaired, because the run date has changed.
  WritePassInfo(p, kSettingsChannel, settings);
  Trap(p, __LINE__, [&] { p.closeAll(); });
  return settings;
}

// The user's own working month goes into the block and the header; the data set's stays.
void LoadUserMonth(Program& p) {
  UserRecord user = ReadUserRecord(p, kUsersChannel);
  p.block.userMonthCode = user.monthCode();
  p.block.userFiscalMonth = user.fiscalMonth();
  p.block.headerMonth = p.block.userMonthCode;
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

}  // namespace

void RunJrhome(Program& p) {
  ProgramPrologue(p, "JRHOME", EditorVersion::A);
  const MonthNames names = FiscalMonthNames(p.block.fiscalStartMonth);
  Menu menu = BuildMenuFromData(kHeadings, kItems);

  const PassInfoRecord settings = RepairSettings(p, names);
  LoadUserMonth(p);
  // Taken only after LoadUserMonth, which puts the user's month into the block.
  int current = p.block.userFiscalMonth;
  menu.headings[1].text = TrimRight(settings.organizationName());
  menu.headings[2].text = FiscalYearHeading(settings.fiscalYear());

  if (p.block.handOverCode == HandOverCode::Heading) {
    current = MonthChangeDialog(p, MonthChangeForm::Journal, names, current);
  }

  for (;;) {
    // Rebuilt on each pass, so that a month just changed shows when the menu comes up again.
    menu.headings[3].text = "CURRENT MONTH:  " + MonthName(names, current);
    switch (SelectMenuChoice(p, menu, kHelpRow)) {
      case SetUp: StartProgram(p, "JRPREP", false);
      case Input: StartProgram(p, "JRENTER", false);
      case Output: StartProgram(p, "JRREPORT", false);
      case Sort: StartProgram(p, "JRORDER", false);
      case ChangeMonths:
        current = MonthChangeDialog(p, MonthChangeForm::Journal, names, current);
        break;
      case Backup:
        p.block.handOverCode = HandOverCode::Jrhome;
        StartProgram(p, "BACKUPS", false);
      case ReturnToMaster: StartProgram(p, "HEADING", false);
      default: break;
    }
  }
}

}  // namespace lumen
