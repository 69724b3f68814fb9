// Total Month Up: the working month's column of every expenditure and revenue account is
// recomputed from the month's expenditures and receipts, the sub-accounts' month totals with
// them, and the month is marked as totalled, once both its sides are, so that its totals
// reports may run.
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

// The code of every account in file order, read a piece at a time.
template <class Account, class KeyOf>
auto AccountCodes(Program& p, RecordFile& file, KeyOf&& keyOf) {
  std::vector<decltype(keyOf(std::declval<const Account&>()))> codes;
  Trap(p, __LINE__, [&] {
    codes.clear();
    ForEachRecordPiece<Account>(file, [&](const std::vector<Account>& piece) {
      for (const Account& a : piece) codes.push_back(keyOf(a));
      return true;
    });
  });
  return codes;
}

// One pass over the sub-accounts: which of them carry an account's codes (codesOf gives a
// sub-account's), and the first sub-account of each match key among those, the look-ups
// fetched a few sub-accounts ahead. Only those can match a record of the month: a record
// whose codes no account has stops the job.
template <class Accounts, class Subs, class CodesOf, class MatchOf>
std::vector<bool> IndexSubAccounts(Program& p, RecordFile& subFile, const Accounts& accountOf,
                                   Subs& subOf, CodesOf&& codesOf, MatchOf&& matchOf) {
  std::vector<bool> ofKind;
  Trap(p, __LINE__, [&] {
    ofKind.clear();
    ForEachRecordPiece<SubAccountRecord>(subFile, [&](const std::vector<SubAccountRecord>& piece) {
      for (std::size_t k = 0; k < piece.size(); ++k) {
        if (k + kAhead < piece.size()) {
          accountOf.prefetch(codesOf(piece[k + kAhead]));
          subOf.prefetch(matchOf(piece[k + kAhead]));
        }
        const bool of = accountOf.contains(codesOf(piece[k]));
        // Kept again after a disk error: the first of each key stays the first.
        if (of) subOf.keepFirst(matchOf(piece[k]), ofKind.size());
        ofKind.push_back(of);
      }
      return true;
    });
  });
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

// What each half that ran through found for the sub-accounts: which ones are of its kind and
// their new sums for the month.
struct SubAccountSums {
  bool done = false;
  std::vector<bool> ofKind;
  std::vector<double> sums;
};

// What the run has to put on the disk. Each half that runs through adds its account file;
// the sub-accounts go last, once, with the sums of every finished half: month m of a
// sub-account of a half's kind is set to that half's sum, the revenues' after the
// expenditures', and every other byte stays as the file holds it.
struct RunFiles {
  RunFiles(Program& p, RecordFile& subs, int month)
      : subFile(subs), subAccountFile(subs.name()), m(month), rewrites(p) {}
  RecordFile& subFile;
  std::string subAccountFile;
  int m;
  SubAccountSums expenditures, revenues;
  FileRewrites rewrites;

  void put(Program& p) {
    Trap(p, __LINE__, [&] {
      rewrites.addInPieces<SubAccountRecord>(
          subAccountFile, SubAccountRecord::kLength,
          [&](std::vector<SubAccountRecord>& piece, std::size_t first) {
            for (const SubAccountSums* half : {&expenditures, &revenues}) {
              if (!half->done) continue;
              for (std::size_t k = 0; k < piece.size(); ++k) {
                const std::size_t i = first + k;
                if (i < half->ofKind.size() && half->ofKind[i]) {
                  piece[k].setMonthTotal(m, half->sums[i]);
                }
              }
            }
          });
    });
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

// The new month column of every account, written to the copy a piece at a time with the
// count shown as it goes; a record past the table (added since the half began) goes as it is.
template <class Account, class SetMonth>
void PutAccounts(Program& p, RunFiles& files, const std::string& name, int row,
                 const std::vector<double>& totals, SetMonth&& setMonth) {
  Trap(p, __LINE__, [&] {
    files.rewrites.addInPieces<Account>(
        name, Account::kLength, [&](std::vector<Account>& piece, std::size_t first) {
          for (std::size_t k = 0; k < piece.size() && first + k < totals.size(); ++k) {
            setMonth(piece[k], totals[first + k]);
          }
          ShowProgress(p, row, std::min(first + piece.size(), totals.size()), totals.size());
        });
  });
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
  Locate(p, 1, 1);
  NewLine(p);
  PrintLine(p, " UPDATING EXPENDITURE TOTALS");
  RecordFile& monthFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, run.monthCode(m), kMonthChannel);
  });
  RecordFile& accountFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenExpenditureAccountFile(p, kAccountChannel); });
  const std::vector<std::uint64_t> codes = AccountCodes<ExpenditureAccountRecord>(
      p, accountFile, [](const ExpenditureAccountRecord& a) { return AccountKey(a); });
  FirstIndex<std::uint64_t> accountOf(codes.size());
  accountOf.keepFirstOfEach(codes.size(), [&](std::size_t i) { return codes[i]; });
  // A sub-account belongs to the expenditures when its keys are an expenditure account's
  // fund, program, function and object as stored.
  const auto subCount = static_cast<std::size_t>(files.subFile.count());
  FirstIndex<ExpenditureMatchKey, MatchHash> subOf(subCount);
  SubAccountSums& subs = files.expenditures;
  subs.ofKind = IndexSubAccounts(
      p, files.subFile, accountOf, subOf,
      [](const SubAccountRecord& sub) {
        return ExpenditureKey(sub.fund(), sub.programOrSource(), sub.function(), sub.object());
      },
      [](const SubAccountRecord& sub) { return ExpenditureMatchOf(sub); });

  std::vector<double> totals(codes.size(), 0.0);
  subs.sums.assign(subs.ofKind.size(), 0.0);
  std::optional<ExpenditureRecord> failure;
  std::size_t done = 0;
  ShowCursor(p, false);
  AddUp(
      p, monthFile, 3, accountOf, subOf, [](const ExpenditureRecord& x) { return AccountKey(x); },
      [](const ExpenditureRecord& x) { return MatchKey(x); }, totals, subs.sums, failure, done);
  if (failure) {
    Abort(p, files, false, " TOTALS ABORTED - NO ACCOUNT FOR PURCHASE ORDER # ",
          failure->poNumber());
  }

  Locate(p, 6, 1);
  PrintLine(p, " WRITING TOTALS TO DISK");
  PutAccounts<ExpenditureAccountRecord>(
      p, files, accountFile.name(), 7, totals,
      [m](ExpenditureAccountRecord& a, double total) { a.setExpendedByMonth(m, total); });
  subs.done = true;
}

void RevenueHalf(TallyRun& run, RunFiles& files, bool afterExpenditures) {
  Program& p = run.p;
  const int m = run.month;
  const PassInfoRecord& settings = run.settings;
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
  const std::vector<std::uint32_t> codes = AccountCodes<RevenueAccountRecord>(
      p, accountFile, [](const RevenueAccountRecord& a) { return RevenueKey(a.fund(), a.source()); });
  FirstIndex<std::uint32_t> accountOf(codes.size());
  accountOf.keepFirstOfEach(codes.size(), [&](std::size_t i) { return codes[i]; });
  // A sub-account belongs to the revenues when its fund and its source, cut as a receipt's
  // source is cut for the look-up, are a revenue account's.
  const auto subCount = static_cast<std::size_t>(files.subFile.count());
  FirstIndex<std::uint64_t> subOf(subCount);
  SubAccountSums& subs = files.revenues;
  subs.ofKind = IndexSubAccounts(
      p, files.subFile, accountOf, subOf,
      [&](const SubAccountRecord& sub) {
        return RevenueKey(sub.fund(), AccountSource(settings, sub.programOrSource()));
      },
      [](const SubAccountRecord& sub) { return RevenueMatchOf(sub); });

  std::vector<double> totals(codes.size(), 0.0);
  subs.sums.assign(subs.ofKind.size(), 0.0);
  std::optional<RevenueRecord> failure;
  std::size_t done = 0;
  ShowCursor(p, false);
  // The sub-account is matched on the source as stored, not cut.
  AddUp(
      p, monthFile, 15, accountOf, subOf,
      [&](const RevenueRecord& r) {
        return RevenueKey(r.fund(), AccountSource(settings, r.source()));
      },
      [](const RevenueRecord& r) { return MatchKey(r); }, totals, subs.sums, failure, done);
  if (failure) {
    Abort(p, files, afterExpenditures, " TOTALS ABORTED - NO ACCOUNT FOR RECEIPT # ",
          failure->receiptNumber());
  }

  Locate(p, 19, 1);
  PrintLine(p, " WRITING TOTALS TO DISK");
  PutAccounts<RevenueAccountRecord>(
      p, files, accountFile.name(), 20, totals,
      [m](RevenueAccountRecord& a, double total) { a.setRevenueByMonth(m, total); });
  subs.done = true;
}

// The month's flag after a run that totalled the chosen side or both. The month is totalled
// once both sides have been totalled since its last change: "B" does both; "E" or "R" alone
// completes a month whose other side is done (or that nothing changed since it was totalled)
// and otherwise leaves the mark of its own side: that side's totals report may run, the other
// side's waits.
char FlagAfterTotalling(char flag, char choice) {
  if (choice == 'B' || flag == MonthTotalled) return MonthTotalled;
  const bool expenditures = choice == 'E';
  const char other = expenditures ? MonthReceiptsTotalled : MonthExpendituresTotalled;
  if (flag == other) return MonthTotalled;
  return expenditures ? MonthExpendituresTotalled : MonthReceiptsTotalled;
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

  RecordFile& subFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenSubAccountFile(p, kSubAccountChannel); });
  RunFiles files(p, subFile, run.month);
  ClearScreen(p);
  ShowScreenHeader(p);

  const bool expenditures = choice == 'E' || choice == 'B';
  if (expenditures) ExpenditureHalf(run, files);
  if (choice == 'R' || choice == 'B') RevenueHalf(run, files, expenditures);
  files.put(p);

  run.settings.setMonthTotalsFlag(run.month,
                                  FlagAfterTotalling(run.settings.monthTotalsFlag(run.month), choice));
  WritePassInfo(p, kSettingsChannel, run.settings);
  StartProgram(p, "JRENTER");
}

}  // namespace lumen::jrtally
