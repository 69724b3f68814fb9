// The month-end posting. Month p of every ledger account is first set to 0, so posting the
// same month again gives the same result and a run stopped part-way is mended by running it
// again. Each ledger file is read once; the accounts are found through a map from (fund,
// account) to the first record with that key, the month is worked out in memory, and the
// ledger is written back once, every record in its place and the added ones after the last:
// the fund-balance accounts first, then the missing accounts in the order they were met.
#include "programs/LDCLOSE/ldclose.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "handover/records.h"
#include "records/funds.h"
#include "records/ledger.h"
#include "records/record.h"

namespace lumen {

namespace {

// The channels of the run, one file on each.
constexpr int kSettingsChannel = 1;
constexpr int kLedgerAccountChannel = 2;
constexpr int kTransferChannel = 3;
constexpr int kFundChannel = 4;
constexpr int kManualChannel = 5;

// The ledger accounts of the run, in file order, with the first record of each key.
class Ledger {
 public:
  explicit Ledger(std::vector<LedgerAccountRecord> records) : records_(std::move(records)) {
    for (std::size_t i = 0; i < records_.size(); ++i)
      first_.emplace(Key(records_[i].fund(), records_[i].account()), i);
  }

  std::vector<LedgerAccountRecord>& records() { return records_; }
  // The first record of the key; a zeroed one is added after the last when there is none.
  LedgerAccountRecord& find(std::int16_t fund, std::int16_t account) {
    const auto [at, added] = first_.emplace(Key(fund, account), records_.size());
    if (added) records_.push_back(ZeroedLedgerAccount(fund, account));
    return records_[at->second];
  }

 private:
  // The two 2-byte fields as stored: equal keys are equal bytes.
  static std::uint32_t Key(std::int16_t fund, std::int16_t account) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16) |
           static_cast<std::uint16_t>(account);
  }
  std::vector<LedgerAccountRecord> records_;
  std::unordered_map<std::uint32_t, std::size_t> first_;
};

// A phase's title on row 12, the line blanked first.
void PhaseTitle(Program& p, int column, std::string_view title) {
  Locate(p, 12, 10);
  Print(p, std::string(65, ' '));
  Locate(p, 12, column);
  Print(p, title);
}

// How many records are still to do after record i (from 1) of n, at row 14, column 37.
void ShowRemaining(Program& p, std::size_t i, std::size_t n) {
  if (!ProgressDue(p, i, n)) return;
  Locate(p, 14, 37);
  ShowCursor(p, true);
  Print(p, FormatWithMask("####", {static_cast<double>(n - i)}));
}

// A line of the month booked to its account: "D" a debit, every other side a credit, the
// amount as stored (a negative debit lowers the debits).
void Book(LedgerAccountRecord& a, int month, bool debit, double amount) {
  if (debit)
    a.setDebitsByMonth(month, a.debitsByMonth(month) + amount);
  else
    a.setCreditsByMonth(month, a.creditsByMonth(month) + amount);
}

bool Confirmed(Program& p, const PassInfoRecord& settings) {
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " POST TOTALS FOR  " + settings.monthCode());
  NewLine(p);
  PrintLine(p, " This is the end-of-the-month step that prepares you for printing");
  PrintLine(p, " a balance sheet and also gets ready for the next month.");
  NewLine(p);
  ShowCursor(p, true);
  return SingleKeyQuestion(p, " Continue (Y/N)  ?", "YN") == 'Y';
}

}  // namespace

void RunLdclose(Program& p) {
  ProgramPrologue(p, "LDCLOSE", EditorVersion::B);
  const PassInfoRecord settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  const int month = settings.fiscalMonth();
  if (!Confirmed(p, settings)) StartProgram(p, "LDHOME");

  ClearScreen(p);
  Locate(p, 10, 26);
  ShowCursor(p, true);
  Print(p, "Posting totals, please wait.... ");

  RecordFile& ledgerFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenLedgerAccountFile(p, kLedgerAccountChannel);
  });
  RecordFile& transferFile =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenTransferFile(p, kTransferChannel); });
  RecordFile& fundFile =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  const std::string monthCode = settings.monthCode();
  RecordFile& manualFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenManualTransactionFile(p, monthCode, kManualChannel);
  });
  Ledger ledger(
      Trap(p, __LINE__, [&] { return ReadAllRecords<LedgerAccountRecord>(ledgerFile); }));
  const auto lines =
      Trap(p, __LINE__, [&] { return ReadAllRecords<JournalTransferRecord>(transferFile); });
  const auto funds = Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(fundFile); });
  const auto manual =
      Trap(p, __LINE__, [&] { return ReadAllRecords<ManualTransactionRecord>(manualFile); });

  // Every record's month is cleared, whatever its fund, account or status; a second record
  // of a key is never posted to and so keeps 0.
  if (const std::size_t n = ledger.records().size(); n > 0) {
    PhaseTitle(p, 26, "Setting account totals to zero.");
    for (std::size_t i = 0; i < n; ++i) {
      ShowRemaining(p, i + 1, n);
      ledger.records()[i].setDebitsByMonth(month, 0);
      ledger.records()[i].setCreditsByMonth(month, 0);
    }
  }

  PhaseTitle(p, 30, "Checking fund balances.");
  for (std::size_t i = 0; i < funds.size(); ++i) {
    ShowRemaining(p, i + 1, funds.size());
    if (funds[i].status() == StatusDeleted) continue;
    ledger.find(funds[i].fundNumber(), FundBalanceAccount);
  }

  // A deleted fund's lines are posted as well.
  if (!lines.empty()) {
    PhaseTitle(p, 23, "Adding in Budget Journal transactions.");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ShowRemaining(p, i + 1, lines.size());
      const JournalTransferRecord& t = lines[i];
      Book(ledger.find(t.fund(), t.account()), month, t.isDebit(), t.amount());
    }
  }

  if (!manual.empty()) {
    PhaseTitle(p, 26, "Adding in manual transactions.");
    for (std::size_t i = 0; i < manual.size(); ++i) {
      ShowRemaining(p, i + 1, manual.size());
      const ManualTransactionRecord& m = manual[i];
      if (m.isDeleted()) continue;
      Book(ledger.find(m.fund(), m.account()), month, m.isDebit(), m.amount());
    }
  }

  Trap(p, __LINE__, [&] { WriteRecords(ledgerFile, ledger.records()); });
  StartProgram(p, "LDHOME");
}

}  // namespace lumen
