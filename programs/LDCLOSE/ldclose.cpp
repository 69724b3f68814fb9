// The month-end posting. Month p of every ledger account is first set to 0, so posting the
// same month again gives the same result and a run stopped part-way is mended by running it
// again. Each ledger file is read once; the accounts are found through a flat index from
// (fund, account) to the first record with that key, the month is worked out in the bytes as
// read, and the ledger is written back once, in two large writes: every record in its place,
// then the added ones after the last, the fund-balance accounts first and the missing accounts
// in the order they were met.
#include "programs/LDCLOSE/ldclose.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/firstindex.h"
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

// The ledger accounts of the run as the file's bytes, read in one piece, each record changed
// where it lies; the records added go after the last, in a piece of their own. The first
// record of each key is found through a flat index.
class Ledger {
 public:
  static constexpr std::size_t kLength = LedgerAccountRecord::kLength;

  explicit Ledger(PackedRecords<LedgerAccountRecord> read)
      : read_(std::move(read)), first_(read_.size()) {
    first_.keepFirstOfEach(read_.size(), [&](std::size_t i) {
      const LedgerAccountRecord r = read_[i];
      return Key(r.fund(), r.account());
    });
  }

  // The records read from the file.
  std::size_t count() const { return read_.size(); }
  // Record i (from 0): the bytes where they lie, changed in place; good until a record is
  // added.
  LedgerAccountRecord at(std::size_t i) {
    if (i < read_.size()) return read_[i];
    return LedgerAccountRecord(
        Record(RecordBytes::Borrowed(added_.data() + (i - read_.size()) * kLength, kLength)));
  }
  // The first record of the key; a zeroed one is added after the last when there is none.
  LedgerAccountRecord find(std::int16_t fund, std::int16_t account) {
    const std::uint32_t key = Key(fund, account);
    std::size_t i = first_.find(key);
    if (i == FirstIndex<std::uint32_t>::npos) {
      i = read_.size() + added_.size() / kLength;
      first_.keepFirst(key, i);
      const LedgerAccountRecord zeroed = ZeroedLedgerAccount(fund, account);
      added_.insert(added_.end(), zeroed.bytes.data(), zeroed.bytes.data() + kLength);
    }
    return at(i);
  }
  // Every record back in its place, the added ones after them.
  void write(RecordFile& file) const {
    if (!read_.empty()) file.writePacked(1, read_.data(), read_.size() * kLength);
    if (!added_.empty())
      file.writePacked(static_cast<std::int64_t>(read_.size()) + 1, added_.data(),
                       added_.size());
  }

 private:
  // The two 2-byte fields as stored: equal keys are equal bytes.
  static std::uint32_t Key(std::int16_t fund, std::int16_t account) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16) |
           static_cast<std::uint16_t>(account);
  }
  PackedRecords<LedgerAccountRecord> read_;
  std::vector<unsigned char> added_;
  FirstIndex<std::uint32_t> first_;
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
void Book(LedgerAccountRecord a, int month, bool debit, double amount) {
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
  Ledger ledger(Trap(p, __LINE__, [&] { return PackedRecords<LedgerAccountRecord>(ledgerFile); }));
  const auto lines =
      Trap(p, __LINE__, [&] { return PackedRecords<JournalTransferRecord>(transferFile); });
  const auto funds = Trap(p, __LINE__, [&] { return PackedRecords<FundRecord>(fundFile); });
  const auto manual =
      Trap(p, __LINE__, [&] { return PackedRecords<ManualTransactionRecord>(manualFile); });

  // Every record's month is cleared, whatever its fund, account or status; a second record
  // of a key is never posted to and so keeps 0.
  if (const std::size_t n = ledger.count(); n > 0) {
    PhaseTitle(p, 26, "Setting account totals to zero.");
    for (std::size_t i = 0; i < n; ++i) {
      ShowRemaining(p, i + 1, n);
      LedgerAccountRecord r = ledger.at(i);
      r.setDebitsByMonth(month, 0);
      r.setCreditsByMonth(month, 0);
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
      const JournalTransferRecord t = lines[i];
      Book(ledger.find(t.fund(), t.account()), month, t.isDebit(), t.amount());
    }
  }

  if (!manual.empty()) {
    PhaseTitle(p, 26, "Adding in manual transactions.");
    for (std::size_t i = 0; i < manual.size(); ++i) {
      ShowRemaining(p, i + 1, manual.size());
      const ManualTransactionRecord m = manual[i];
      if (m.isDeleted()) continue;
      Book(ledger.find(m.fund(), m.account()), month, m.isDebit(), m.amount());
    }
  }

  Trap(p, __LINE__, [&] { ledger.write(ledgerFile); });
  StartProgram(p, "LDHOME");
}

}  // namespace lumen
