// Total Month Up: the working month's column of every expenditure and revenue account is
// recomputed from the month's expenditures and receipts, the sub-accounts' month totals with
// them, and the month is marked as totalled so that its totals reports may run.
//
// Each half reads its files once. Accounts and sub-accounts are found through maps that keep
// the first record of every key in file order, which is the record a search from record 1
// would find. A half keeps its sums in memory and writes nothing until every record of the
// month has found its account, so a half that stops leaves its files as they were. Each file
// it recomputes is written whole to a copy that takes the file's name in one step, so a run
// stopped at any moment leaves every file the old one or the new one, never a mixture.
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/firstindex.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "programs/JRTALLY/tally.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/record.h"

namespace lumen::jrtally {

namespace {

// The four parts of an expenditure account code as one key.
std::uint64_t ExpenditureKey(std::int16_t fund, std::int16_t program, std::int16_t function,
                             std::int16_t object) {
  auto part = [](std::int16_t v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
  return part(fund) << 48 | part(program) << 32 | part(function) << 16 | part(object);
}

std::uint32_t RevenueKey(std::int16_t fund, std::int16_t source) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16 |
         static_cast<std::uint16_t>(source);
}

// A receipt's source as the revenue accounts know it: cut to whole tens when the budget keeps
// three significant digits.
std::int16_t AccountSource(const PassInfoRecord& settings, std::int16_t source) {
  if (settings.sourceDigits() == 3) return static_cast<std::int16_t>(source / 10 * 10);
  return source;
}

struct MatchHash {
  std::size_t operator()(const ExpenditureMatchKey& k) const {
    return std::hash<std::uint64_t>()(k.codes * 0x9E3779B97F4A7C15ull ^ k.unitAndProject);
  }
};

// The count of a long pass. Only the counts the terminal will show are drawn, and the last one
// always; a pass that stops at a record draws that record's count before it says why.
void ShowProgress(Program& p, int row, std::size_t n, std::size_t count, bool always = false) {
  if (!always && !ProgressDue(p, n, count)) return;
  Locate(p, row, 1);
  PrintLine(p, " UPDATING # " + NumberText(static_cast<long long>(n)) + " OF " +
                   NumberText(static_cast<long long>(count)));
}

// A record without an account stops the job; nothing of this half has been written.
[[noreturn]] void Abort(Program& p, std::string_view notice, double number) {
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  Print(p, notice);
  PrintFittedNumber(p, number, 0);
  PrintLine(p, " ");
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  StartProgram(p, "JRENTER");
}

// The sub-accounts of the whole run, read once; each half writes those of its own kind.
struct SubAccounts {
  std::vector<SubAccountRecord> records;
};

// Sets month m of the sub-accounts of one kind to their new sums and writes the file back
// whole; the sub-accounts of the other kind go back as they were read (or as the other half
// left them).
void WriteSubAccounts(Program& p, SubAccounts& subs, const std::vector<bool>& ofKind,
                      const std::vector<double>& sums, int m) {
  for (std::size_t i = 0; i < subs.records.size(); ++i) {
    if (ofKind[i]) subs.records[i].setMonthTotal(m, sums[i]);
  }
  Trap(p, __LINE__, [&] { ReplaceRecords(p, kSubAccountChannel, subs.records); });
}

void ExpenditureHalf(TallyRun& run, SubAccounts& subs) {
  Program& p = run.p;
  const int m = run.month;
  Locate(p, 1, 1);
  NewLine(p);
  PrintLine(p, " UPDATING EXPENDITURE TOTALS");
  RecordFile& monthFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, run.monthCode(m), kMonthChannel);
  });
  RecordFile& accountFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenExpenditureAccountFile(p, kAccountChannel); });
  const std::vector<ExpenditureRecord> expenditures =
      Trap(p, __LINE__, [&] { return ReadAllRecords<ExpenditureRecord>(monthFile); });
  std::vector<ExpenditureAccountRecord> accounts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<ExpenditureAccountRecord>(accountFile); });

  FirstIndex<std::uint64_t> accountOf(accounts.size());
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const ExpenditureAccountRecord& a = accounts[i];
    accountOf.keepFirst(ExpenditureKey(a.fund(), a.program(), a.function(), a.object()), i);
  }
  FirstIndex<ExpenditureMatchKey, MatchHash> subOf(subs.records.size());
  for (std::size_t i = 0; i < subs.records.size(); ++i) {
    subOf.keepFirst(ExpenditureMatchOf(subs.records[i]), i);
  }

  std::vector<double> totals(accounts.size(), 0.0);
  std::vector<double> subSums(subs.records.size(), 0.0);
  ShowCursor(p, false);
  for (std::size_t j = 0; j < expenditures.size(); ++j) {
    ShowProgress(p, 3, j + 1, expenditures.size());
    const ExpenditureRecord& x = expenditures[j];
    const std::size_t account =
        accountOf.find(ExpenditureKey(x.fund(), x.program(), x.function(), x.object()));
    if (account == accountOf.npos) {
      ShowProgress(p, 3, j + 1, expenditures.size(), true);
      Abort(p, " TOTALS ABORTED - NO ACCOUNT FOR PURCHASE ORDER # ", x.poNumber());
    }
    totals[account] += x.amount();
    if (!subOf.empty()) {
      const std::size_t sub = subOf.find(MatchKey(x));
      if (sub != subOf.npos) subSums[sub] += x.amount();
    }
  }

  Locate(p, 6, 1);
  PrintLine(p, " WRITING TOTALS TO DISK");
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    ShowProgress(p, 7, i + 1, accounts.size());
    accounts[i].setExpendedByMonth(m, totals[i]);
  }
  Trap(p, __LINE__, [&] { ReplaceRecords(p, kAccountChannel, accounts); });

  // A sub-account belongs to the expenditures when its keys are an expenditure account's
  // fund, program, function and object as stored.
  std::vector<bool> ofKind(subs.records.size());
  for (std::size_t i = 0; i < subs.records.size(); ++i) {
    const SubAccountRecord& sub = subs.records[i];
    ofKind[i] = accountOf.contains(
        ExpenditureKey(sub.fund(), sub.programOrSource(), sub.function(), sub.object()));
  }
  WriteSubAccounts(p, subs, ofKind, subSums, m);
}

void RevenueHalf(TallyRun& run, SubAccounts& subs) {
  Program& p = run.p;
  const int m = run.month;
  Trap(p, __LINE__, [&] {
    p.close(kMonthChannel);
    p.close(kAccountChannel);
  });
  Locate(p, 14, 1);
  PrintLine(p, " UPDATING RECEIPT TOTALS");
  RecordFile& monthFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthRevenueFile(p, run.monthCode(m), kMonthChannel);
  });
  RecordFile& accountFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenRevenueAccountFile(p, kAccountChannel); });
  const std::vector<RevenueRecord> receipts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<RevenueRecord>(monthFile); });
  std::vector<RevenueAccountRecord> accounts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<RevenueAccountRecord>(accountFile); });

  FirstIndex<std::uint32_t> accountOf(accounts.size());
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    accountOf.keepFirst(RevenueKey(accounts[i].fund(), accounts[i].source()), i);
  }
  FirstIndex<std::uint64_t> subOf(subs.records.size());
  for (std::size_t i = 0; i < subs.records.size(); ++i) {
    subOf.keepFirst(RevenueMatchOf(subs.records[i]), i);
  }

  std::vector<double> totals(accounts.size(), 0.0);
  std::vector<double> subSums(subs.records.size(), 0.0);
  ShowCursor(p, false);
  for (std::size_t j = 0; j < receipts.size(); ++j) {
    ShowProgress(p, 15, j + 1, receipts.size());
    const RevenueRecord& r = receipts[j];
    const std::size_t account =
        accountOf.find(RevenueKey(r.fund(), AccountSource(run.settings, r.source())));
    if (account == accountOf.npos) {
      ShowProgress(p, 15, j + 1, receipts.size(), true);
      Abort(p, " TOTALS ABORTED - NO ACCOUNT FOR RECEIPT # ", r.receiptNumber());
    }
    totals[account] += r.amount();
    // The sub-account is matched on the source as stored, not cut.
    if (!subOf.empty()) {
      const std::size_t sub = subOf.find(MatchKey(r));
      if (sub != subOf.npos) subSums[sub] += r.amount();
    }
  }

  Locate(p, 19, 1);
  PrintLine(p, " WRITING TOTALS TO DISK");
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    ShowProgress(p, 20, i + 1, accounts.size());
    accounts[i].setRevenueByMonth(m, totals[i]);
  }
  Trap(p, __LINE__, [&] { ReplaceRecords(p, kAccountChannel, accounts); });

  // A sub-account belongs to the revenues when its fund and its source, cut as a receipt's
  // source is cut for the look-up, are a revenue account's.
  std::vector<bool> ofKind(subs.records.size());
  for (std::size_t i = 0; i < subs.records.size(); ++i) {
    const SubAccountRecord& sub = subs.records[i];
    ofKind[i] = accountOf.contains(
        RevenueKey(sub.fund(), AccountSource(run.settings, sub.programOrSource())));
  }
  WriteSubAccounts(p, subs, ofKind, subSums, m);
}

}  // namespace

void TotalMonthUp(TallyRun& run) {
  Program& p = run.p;
  ClearScreen(p);
  ShowScreenHeader(p);
  NewLine(p);
  PrintLine(p, "  TOTAL MONTH UP");
  for (int i = 0; i < 4; ++i) NewLine(p);
  PrintLine(p, "  E = Expenditures ");
  PrintLine(p, "  R = Revenues ");
  PrintLine(p, "  B = Both ");
  NewLine(p);
  const char choice = SingleKeyQuestion(p, " Press the letter of your choice...", "ERB");

  SubAccounts subs;
  const RecordFile& subFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenSubAccountFile(p, kSubAccountChannel); });
  subs.records = Trap(p, __LINE__, [&] { return ReadAllRecords<SubAccountRecord>(subFile); });
  ClearScreen(p);
  ShowScreenHeader(p);

  if (choice == 'E' || choice == 'B') ExpenditureHalf(run, subs);
  if (choice == 'R' || choice == 'B') RevenueHalf(run, subs);

  run.settings.setMonthTotalsFlag(run.month, MonthTotalled);
  WritePassInfo(p, kSettingsChannel, run.settings);
  StartProgram(p, "JRENTER");
}

}  // namespace lumen::jrtally
