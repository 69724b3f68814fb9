// Total Month Up: the working month's column of every expenditure and revenue account is
// recomputed from the month's expenditures and receipts, the sub-accounts' month totals with
// them, and the month is marked as totalled so that its totals reports may run.
//
// Each half reads its files once. Accounts and sub-accounts are found through maps that keep
// the first record of every key in file order, which is the record a search from record 1
// would find. A half keeps its sums in memory and writes nothing until every record of the
// month has found its account, so a half that stops leaves its files as they were. Each file
// it recomputes is written whole to a copy; the copies take their files' names together at
// the end of the run (or before the notice of a half that stops), the sub-accounts once with
// the sums of both halves, so a run stopped at any moment leaves every file the old one or
// the new one, never a mixture, and the run waits for the disk once.
//
// The month's files are read a piece at a time and the look-ups of a record are fetched a few
// records ahead, so the time per record stays the same however large the books grow.
#include <algorithm>
#include <optional>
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

// How many records ahead of the one being added up a pass starts fetching the look-ups.
constexpr std::size_t kAhead = 8;

// Which of the n sub-accounts carry an account's codes (codesOf(i) gives sub-account i's), the
// look-ups fetched a few sub-accounts ahead.
template <class Accounts, class CodesOf>
std::vector<bool> OfKind(std::size_t n, const Accounts& accountOf, CodesOf&& codesOf) {
  std::vector<bool> ofKind(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) accountOf.prefetch(codesOf(i + kAhead));
    ofKind[i] = accountOf.contains(codesOf(i));
  }
  return ofKind;
}

// The month's records added up into their accounts' and sub-accounts' sums, in file order, a
// piece of the file at a time: first every record of the piece is looked up (each look-up's
// memory fetched a few records ahead), then the amounts are added (each sum fetched ahead
// too), so the pass waits for memory hardly at all however large the books have grown. A
// record whose account is not there stops the pass: it comes back as `failure`, and `done`
// tells how many records came before it. The progress line shows the count at the end of
// each piece.
template <class R, class Accounts, class Subs, class AccountKeyOf, class SubKeyOf>
void AddUp(Program& p, RecordFile& file, int row, const Accounts& accountOf, const Subs& subOf,
           AccountKeyOf&& accountKey, SubKeyOf&& subKey, std::vector<double>& totals,
           std::vector<double>& subSums, std::optional<R>& failure, std::size_t& done) {
  const auto count = static_cast<std::size_t>(Trap(p, __LINE__, [&] { return file.count(); }));
  constexpr std::size_t npos = FirstIndex<int>::npos;
  std::vector<std::size_t> accountAt, subAt;
  std::vector<double> amounts;
  // A pass that a disk error stops is made again from the first record.
  Trap(p, __LINE__, [&] {
    done = 0;
    failure.reset();
    std::fill(totals.begin(), totals.end(), 0.0);
    std::fill(subSums.begin(), subSums.end(), 0.0);
    ForEachRecordPiece<R>(file, [&](const std::vector<R>& piece) {
      const std::size_t n = piece.size();
      accountAt.resize(n);
      subAt.resize(n);
      amounts.resize(n);
      std::size_t upTo = n;
      for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) {
          accountOf.prefetch(accountKey(piece[k + kAhead]));
          if (!subOf.empty()) subOf.prefetch(subKey(piece[k + kAhead]));
        }
        accountAt[k] = accountOf.find(accountKey(piece[k]));
        if (accountAt[k] == npos) {
          upTo = k;
          failure = piece[k];  // a copy: the piece's buffer goes with the pass
          break;
        }
        subAt[k] = subOf.empty() ? npos : subOf.find(subKey(piece[k]));
        amounts[k] = piece[k].amount();
      }
      for (std::size_t k = 0; k < upTo; ++k) {
        if (k + kAhead < upTo) {
          __builtin_prefetch(&totals[accountAt[k + kAhead]]);
          if (subAt[k + kAhead] != npos) __builtin_prefetch(&subSums[subAt[k + kAhead]]);
        }
        totals[accountAt[k]] += amounts[k];
        if (subAt[k] != npos) subSums[subAt[k]] += amounts[k];
      }
      done += upTo;
      if (failure) return false;
      ShowProgress(p, row, done, count);
      return true;
    });
  });
  // A pass that stops at a record draws that record's count before it says why.
  if (failure) ShowProgress(p, row, done + 1, count, true);
}

// What the run has to put on the disk, and the sub-accounts of the whole run, read once. Each
// half that runs through sets the month of the sub-accounts of its own kind and adds its
// account file; the sub-accounts go last, once, with what every finished half set.
struct RunFiles {
  explicit RunFiles(Program& p) : rewrites(p) {}
  std::string subAccountFile;
  std::vector<SubAccountRecord> subs;
  FileRewrites rewrites;

  // Every file of the finished halves in place: the account files first, then the
  // sub-accounts.
  void put(Program& p) {
    Trap(p, __LINE__, [&] { rewrites.add(subAccountFile, SubAccountRecord::kLength, subs); });
    Trap(p, __LINE__, [&] { rewrites.commit(); });
  }
};

// A record without an account stops the job. Nothing of the half it stops has been written;
// what the halves before it finished is put on the disk before the notice.
[[noreturn]] void Abort(Program& p, RunFiles& files, bool anyHalfDone, std::string_view notice,
                        double number) {
  if (anyHalfDone) files.put(p);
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

// Sets month m of the sub-accounts of one kind to their new sums; those of the other kind
// stay as they were read (or as the other half set them).
void SetSubAccounts(RunFiles& files, const std::vector<bool>& ofKind,
                    const std::vector<double>& sums, int m) {
  for (std::size_t i = 0; i < files.subs.size(); ++i) {
    if (ofKind[i]) files.subs[i].setMonthTotal(m, sums[i]);
  }
}

std::uint64_t AccountKey(const ExpenditureAccountRecord& a) {
  return ExpenditureKey(a.fund(), a.program(), a.function(), a.object());
}
std::uint64_t AccountKey(const ExpenditureRecord& x) {
  return ExpenditureKey(x.fund(), x.program(), x.function(), x.object());
}

void ExpenditureHalf(TallyRun& run, RunFiles& files) {
  Program& p = run.p;
  const int m = run.month;
  const std::vector<SubAccountRecord>& subs = files.subs;
  Locate(p, 1, 1);
  NewLine(p);
  PrintLine(p, " UPDATING EXPENDITURE TOTALS");
  RecordFile& monthFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, run.monthCode(m), kMonthChannel);
  });
  RecordFile& accountFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenExpenditureAccountFile(p, kAccountChannel); });
  std::vector<ExpenditureAccountRecord> accounts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<ExpenditureAccountRecord>(accountFile); });

  FirstIndex<std::uint64_t> accountOf(accounts.size());
  accountOf.keepFirstOfEach(accounts.size(), [&](std::size_t i) { return AccountKey(accounts[i]); });
  // A sub-account belongs to the expenditures when its keys are an expenditure account's
  // fund, program, function and object as stored. Only those can match an expenditure: one
  // whose codes no account has stops the job.
  auto codesOf = [&](std::size_t i) {
    const SubAccountRecord& sub = subs[i];
    return ExpenditureKey(sub.fund(), sub.programOrSource(), sub.function(), sub.object());
  };
  const std::vector<bool> ofKind = OfKind(subs.size(), accountOf, codesOf);
  FirstIndex<ExpenditureMatchKey, MatchHash> subOf(subs.size());
  subOf.keepFirstOfEach(
      subs.size(), [&](std::size_t i) { return ExpenditureMatchOf(subs[i]); },
      [&](std::size_t i) { return static_cast<bool>(ofKind[i]); });

  std::vector<double> totals(accounts.size(), 0.0);
  std::vector<double> subSums(subs.size(), 0.0);
  std::optional<ExpenditureRecord> failure;
  std::size_t done = 0;
  ShowCursor(p, false);
  AddUp(
      p, monthFile, 3, accountOf, subOf, [](const ExpenditureRecord& x) { return AccountKey(x); },
      [](const ExpenditureRecord& x) { return MatchKey(x); }, totals, subSums, failure, done);
  if (failure) {
    Abort(p, files, false, " TOTALS ABORTED - NO ACCOUNT FOR PURCHASE ORDER # ",
          failure->poNumber());
  }

  Locate(p, 6, 1);
  PrintLine(p, " WRITING TOTALS TO DISK");
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    ShowProgress(p, 7, i + 1, accounts.size());
    accounts[i].setExpendedByMonth(m, totals[i]);
  }
  const std::string name = accountFile.name();
  Trap(p, __LINE__, [&] { files.rewrites.add(name, ExpenditureAccountRecord::kLength, accounts); });
  SetSubAccounts(files, ofKind, subSums, m);
}

void RevenueHalf(TallyRun& run, RunFiles& files, bool afterExpenditures) {
  Program& p = run.p;
  const int m = run.month;
  const std::vector<SubAccountRecord>& subs = files.subs;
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
  std::vector<RevenueAccountRecord> accounts =
      Trap(p, __LINE__, [&] { return ReadAllRecords<RevenueAccountRecord>(accountFile); });

  FirstIndex<std::uint32_t> accountOf(accounts.size());
  accountOf.keepFirstOfEach(accounts.size(), [&](std::size_t i) {
    return RevenueKey(accounts[i].fund(), accounts[i].source());
  });
  // A sub-account belongs to the revenues when its fund and its source, cut as a receipt's
  // source is cut for the look-up, are a revenue account's. Only those can match a receipt.
  auto codesOf = [&](std::size_t i) {
    const SubAccountRecord& sub = subs[i];
    return RevenueKey(sub.fund(), AccountSource(run.settings, sub.programOrSource()));
  };
  const std::vector<bool> ofKind = OfKind(subs.size(), accountOf, codesOf);
  FirstIndex<std::uint64_t> subOf(subs.size());
  subOf.keepFirstOfEach(
      subs.size(), [&](std::size_t i) { return RevenueMatchOf(subs[i]); },
      [&](std::size_t i) { return static_cast<bool>(ofKind[i]); });

  std::vector<double> totals(accounts.size(), 0.0);
  std::vector<double> subSums(subs.size(), 0.0);
  std::optional<RevenueRecord> failure;
  std::size_t done = 0;
  const PassInfoRecord& settings = run.settings;
  ShowCursor(p, false);
  // The sub-account is matched on the source as stored, not cut.
  AddUp(
      p, monthFile, 15, accountOf, subOf,
      [&](const RevenueRecord& r) {
        return RevenueKey(r.fund(), AccountSource(settings, r.source()));
      },
      [](const RevenueRecord& r) { return MatchKey(r); }, totals, subSums, failure, done);
  if (failure) {
    Abort(p, files, afterExpenditures, " TOTALS ABORTED - NO ACCOUNT FOR RECEIPT # ",
          failure->receiptNumber());
  }

  Locate(p, 19, 1);
  PrintLine(p, " WRITING TOTALS TO DISK");
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    ShowProgress(p, 20, i + 1, accounts.size());
    accounts[i].setRevenueByMonth(m, totals[i]);
  }
  const std::string name = accountFile.name();
  Trap(p, __LINE__, [&] { files.rewrites.add(name, RevenueAccountRecord::kLength, accounts); });
  SetSubAccounts(files, ofKind, subSums, m);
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

  RunFiles files(p);
  const RecordFile& subFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenSubAccountFile(p, kSubAccountChannel); });
  files.subAccountFile = subFile.name();
  files.subs = Trap(p, __LINE__, [&] { return ReadAllRecords<SubAccountRecord>(subFile); });
  ClearScreen(p);
  ShowScreenHeader(p);

  const bool expenditures = choice == 'E' || choice == 'B';
  if (expenditures) ExpenditureHalf(run, files);
  if (choice == 'R' || choice == 'B') RevenueHalf(run, files, expenditures);
  files.put(p);

  run.settings.setMonthTotalsFlag(run.month, MonthTotalled);
  WritePassInfo(p, kSettingsChannel, run.settings);
  StartProgram(p, "JRENTER");
}

}  // namespace lumen::jrtally
