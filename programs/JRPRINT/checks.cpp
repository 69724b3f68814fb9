// The check run: the working month's unwritten expenditures become checks, one for each group
// of items with one payee and one fund, at most seven items a check, in file order. Each item
// on a printed check gets the check's number and the status "2" (written), and its mailing
// address is freed for the next payment. The operator can look over every item and every check
// number first, or let the run print all at once.
//
// The books and the paper stay in step: the checks are gathered in memory, and before a
// gathered piece goes to the printer the items on it are written back as written and their
// addresses freed. The piece is one check when the operator looks each one over, and some
// dozens of checks otherwise, so a long run does not write the files once per item. A stop
// between the two leaves the items marked with their checks unprinted, never checks on paper
// whose items would be written a second time by the next run.
#include "programs/JRPRINT/checks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/accounts.h"
#include "console/console.h"
#include "console/editor.h"
#include "console/firstindex.h"
#include "console/numbers.h"
#include "console/report.h"
#include "console/frame.h"
#include "programs/JRPRINT/jrprint.h"
#include "programs/JRPRINT/words.h"
#include "records/funds.h"
#include "records/journal.h"

namespace lumen::jrprint {

namespace {

// The payee and the fund of an item as stored, byte for byte (bytes a short record lacks as 0).
struct GroupKey {
  std::array<unsigned char, 22> bytes{};
  bool operator==(const GroupKey&) const = default;
};

// The key's bytes folded into one word; the index mixes it further.
struct GroupKeyHash {
  std::size_t operator()(const GroupKey& k) const {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint64_t c = 0;
    std::memcpy(&a, k.bytes.data(), 8);
    std::memcpy(&b, k.bytes.data() + 8, 8);
    std::memcpy(&c, k.bytes.data() + 16, k.bytes.size() - 16);
    return static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^
                                    (c * 0x165667B19E3779F9ULL));
  }
};

GroupKey KeyOf(const ExpenditureRecord& x) {
  GroupKey key;
  const std::size_t size = x.bytes.size();
  const unsigned char* data = x.bytes.data();
  if (size >= 28) {
    std::memcpy(key.bytes.data(), data + 8, 20);
    std::memcpy(key.bytes.data() + 20, data, 2);
    return key;
  }
  for (std::size_t i = 0; i < 20 && 8 + i < size; ++i) key.bytes[i] = data[8 + i];
  for (std::size_t i = 0; i < 2 && i < size; ++i) key.bytes[20 + i] = data[i];
  return key;
}

}  // namespace

UnwrittenItems::UnwrittenItems(const std::vector<ExpenditureRecord>& month)
    : groupOf_(month.size(), kNone), placeOf_(month.size(), 0) {
  // Each unwritten item's group, numbered in the order of the groups' first items.
  FirstIndex<GroupKey, GroupKeyHash> groups(month.size() / 4);
  std::vector<std::uint32_t> sizes;
  for (std::size_t i = 0; i < month.size(); ++i) {
    const ExpenditureRecord& x = month[i];
    if (!x.checkStatusIs(CheckEntered)) continue;
    const GroupKey key = KeyOf(x);
    std::size_t group = sizes.size();
    if (groups.keepFirst(key, group)) {
      sizes.push_back(0);
    } else {
      group = groups.find(key);
    }
    groupOf_[i] = static_cast<std::uint32_t>(group);
    ++sizes[group];
  }
  // The groups one after the other in one table, each in file order.
  groupStart_.assign(sizes.size() + 1, 0);
  for (std::size_t g = 0; g < sizes.size(); ++g) groupStart_[g + 1] = groupStart_[g] + sizes[g];
  members_.resize(groupStart_.back());
  std::vector<std::uint32_t> next(groupStart_.begin(), groupStart_.end() - 1);
  for (std::size_t i = 0; i < month.size(); ++i) {
    if (groupOf_[i] == kNone) continue;
    placeOf_[i] = next[groupOf_[i]]++;
    members_[placeOf_[i]] = i;
  }
}

std::span<const std::size_t> UnwrittenItems::laterOfGroup(std::size_t r) const {
  if (r >= groupOf_.size() || groupOf_[r] == kNone) return {};
  return std::span<const std::size_t>(members_.data() + placeOf_[r] + 1,
                                      members_.data() + groupStart_[groupOf_[r] + 1]);
}

bool CheckTotalTooLarge(double total) {
  constexpr long long kMillionInCents = 100000000;
  return !std::isfinite(total) || RoundedUnits(total, 2) >= kMillionInCents;
}

namespace {

constexpr int kOfferRow = 21;
constexpr int kQuestionRow = 23;
constexpr int kHintRow = 24;
constexpr int kFirstItemRow = 8;  // the accepted items stand on rows 8 to 14
// Checks gathered in one piece when nobody looks them over: well below the disk file's own
// gathering, so each piece goes out in one write.
constexpr std::size_t kGatheredBytes = 32 * 1024;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A check's line ends: the first n of them end n lines (n up to 21).
constexpr std::string_view kLineEnds =
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
std::string_view LineEnds(std::size_t n) { return kLineEnds.substr(0, 2 * n); }

// "12345" or "12345-6789": the extension only when the sixth character is not a blank. The
// text is built in `room`.
std::string_view ZipText(const CheckAddressRecord& a, std::array<char, 10>& room) {
  a.zipView().copyTo(room.data());
  if (room[5] == ' ') return {room.data(), 5};
  std::memmove(room.data() + 6, room.data() + 5, 4);
  room[5] = '-';
  return {room.data(), 10};
}

std::string AccountText(const ExpenditureRecord& x) {
  return FormatExpenditureAccount(x.fund(), x.program(), x.function(), x.object());
}

struct Run {
  explicit Run(Program& program)
      : p(program), numberMask("######"), totalMask("**$######.##"), itemMask("######.##") {}
  Program& p;
  PassInfoRecord settings;
  RecordFile* monthFile = nullptr;
  RecordFile* addressFile = nullptr;
  // Of the month only its unwritten items are kept, in file order: their bytes one after the
  // other, as views into them, and each one's place in the file (counted from 0).
  std::size_t monthCount = 0;
  std::vector<unsigned char> itemBytes;
  std::vector<ExpenditureRecord> month;
  std::vector<std::uint32_t> placeInMonth;
  std::vector<CheckAddressRecord> addresses;
  FundTable<> funds;
  std::string checkDate;
  double currentCheckNumber = 0;
  bool recheck = false;

  // What is gathered and not yet out: the checks' text, and the items and addresses written
  // on them (counted from 0).
  std::string gathered;
  std::vector<std::size_t> markedItems;
  std::vector<std::size_t> freedAddresses;
  // The check being printed, built whole before it joins the gathered text, and its amount in
  // words.
  ReportLine check;
  std::string words;
  // The masks of the check's number, its total and an item's amount, parsed once.
  const NumberMask numberMask;
  const NumberMask totalMask;
  const NumberMask itemMask;

  // The address of an item: none for a record number outside the address file (a payment
  // without one, or a damaged number), which prints and shows as a blank address.
  const CheckAddressRecord* addressOf(const ExpenditureRecord& x) const {
    const int slot = x.addressRecord();
    if (slot < 1 || static_cast<std::size_t>(slot) > addresses.size()) return nullptr;
    return &addresses[static_cast<std::size_t>(slot - 1)];
  }
};

// Writes the given records (counted from 0) back to their places in the file, each run of
// neighbours in one piece; placeOf(i) is record i's place in the file, counted from 0.
template <class R, class PlaceOf>
void WriteBack(Program& p, RecordFile& file, const std::vector<R>& records,
               std::vector<std::size_t>& chosen, PlaceOf placeOf) {
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  std::size_t i = 0;
  while (i < chosen.size()) {
    std::size_t j = i + 1;
    while (j < chosen.size() && chosen[j] == chosen[j - 1] + 1 &&
           placeOf(chosen[j]) == placeOf(chosen[j - 1]) + 1) {
      ++j;
    }
    const auto piece = std::span<const R>(records).subspan(chosen[i], j - i);
    Trap(p, __LINE__, [&] {
      WriteRecords(file, piece, static_cast<std::int64_t>(placeOf(chosen[i])) + 1);
    });
    i = j;
  }
  chosen.clear();
}

// What is gathered goes out: first the items and addresses into their files, then the checks
// to the printer.
void SendGathered(Run& run) {
  WriteBack(run.p, *run.monthFile, run.month, run.markedItems,
            [&](std::size_t i) -> std::size_t { return run.placeInMonth[i]; });
  WriteBack(run.p, *run.addressFile, run.addresses, run.freedAddresses,
            [](std::size_t i) { return i; });
  if (run.gathered.empty()) return;
  // Whole checks, so the text starts at the start of a line and ends with a line end.
  Trap(run.p, __LINE__, [&] {
    run.p.textChannel(kReportChannel).printBuilt(run.gathered, 1, true);
  });
  run.gathered.clear();
}

[[noreturn]] void EndRun(Run& run) {
  SendGathered(run);
  Program& p = run.p;
  ClearScreen(p);
  Trap(p, __LINE__, [&] { p.closeAll(); });
  FinishReportOutput(p, kReportChannel);
  StartProgram(p, "JRREPORT");
}

// A check number typed into the field at column 30 of the row; a number below 1 would mark
// the check as unwritten (0) or as payroll (-1), so it is asked again.
double AskCheckNumber(Program& p, int row) {
  for (;;) {
    Locate(p, row, 30);
    const double number = ReadNumber(EditField(p, 10, 0, true, false));
    if (number >= 1) return number;
    Locate(p, row, 30);
    Print(p, Blanks(10));
  }
}

// The purchase order, the amount and the account of an item on a screen row.
void ShowItem(Program& p, int row, const ExpenditureRecord& x) {
  Locate(p, row, 1);
  PrintFittedNumber(p, x.poNumber(), 0);
  AtColumn(p, 12);
  Print(p, FormatWithMask("###,###.##", {x.amount()}));
  AtColumn(p, 28);
  Print(p, AccountText(x));
}

void ShowGroup(Run& run, const ExpenditureRecord& x) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  const CheckAddressRecord* a = run.addressOf(x);
  Locate(p, 2, 1);
  Print(p, " " + x.payee());
  Locate(p, 3, 1);
  Print(p, " " + (a != nullptr ? a->street() : ""));
  Locate(p, 4, 1);
  std::array<char, 10> zip{};
  Print(p, " " + (a != nullptr ? a->city() + "  " + a->state() + "  " +
                                     std::string(ZipText(*a, zip))
                               : ""));
  Locate(p, 7, 1);
  Print(p, " PO #          Amount           Account");
}

// Offers a candidate for the check being looked over; true when the operator takes it.
bool Offered(Program& p, const ExpenditureRecord& x) {
  ShowItem(p, kOfferRow, x);
  Locate(p, kQuestionRow, 1);
  if (SingleKeyQuestion(p, " Include this on check (Y/N)  ?", "YN") == 'N') return false;
  Locate(p, kQuestionRow, 1);
  Print(p, Blanks(34));
  return true;
}

enum class Verdict { Write, Drop, Quit };

// The operator's word on a check looked over, and its number confirmed or corrected.
Verdict ConfirmCheck(Run& run) {
  Program& p = run.p;
  Locate(p, kOfferRow, 1);
  Print(p, Blanks(43));
  Locate(p, kHintRow, 1);
  Print(p, " You can abort check writing by pressing Q");
  Locate(p, kQuestionRow, 1);
  const char answer = SingleKeyQuestion(p, " Can this check be written (Y/N)  ?", "YNQ");
  if (answer == 'Q') return Verdict::Quit;
  if (answer == 'N') {
    Print(p, "N");
    return Verdict::Drop;
  }
  Print(p, "Y");
  run.currentCheckNumber += 1;
  for (;;) {
    Locate(p, kOfferRow, 1);
    Print(p, " CHECK NUMBER             ");
    Print(p, "  ");
    SetColorAttribute(p, p.block.dataColor);
    Print(p, NumberText(run.currentCheckNumber));
    SetColorAttribute(p, p.block.normalColor);
    Locate(p, kQuestionRow, 1);
    Print(p, Blanks(38));
    Locate(p, kQuestionRow, 1);
    if (SingleKeyQuestion(p, " Is this correct (Y/N)  ?", "YN") == 'Y') {
      Print(p, "Y");
      return Verdict::Write;
    }
    Print(p, "N");
    Locate(p, kOfferRow, 1);
    Print(p, " The correct number is       ");
    run.currentCheckNumber = AskCheckNumber(p, kOfferRow);
    Locate(p, kQuestionRow, 1);
    Print(p, Blanks(35));
    Locate(p, kHintRow, 1);
    Print(p, Blanks(47));
  }
}

// A group beyond the check's figure and words: nothing is printed or stored for it.
void TooLargeNotice(Program& p) {
  Locate(p, kOfferRow, 1);
  Print(p, Blanks(43));
  Locate(p, kQuestionRow, 1);
  SetColorAttribute(p, p.block.alertColor);
  Print(p, " CHECK TOTAL TOO LARGE - NOT WRITTEN ");
  SetColorAttribute(p, p.block.normalColor);
  Locate(p, kHintRow, 1);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}

[[noreturn]] void NoFundNotice(Run& run, const ExpenditureRecord& opener) {
  SendGathered(run);
  Program& p = run.p;
  SetColorAttribute(p, p.block.alertColor);
  Print(p, " ABORT - NO FUND FOUND FOR PO # ");
  PrintFittedNumber(p, opener.poNumber(), 0);
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  EndRun(run);
}

// One item line of the check, and the item written on it: the check's number, the status
// "2", and its address record freed (its other bytes as they were read).
void PrintCheckItem(Run& run, std::size_t item) {
  ExpenditureRecord& x = run.month[item];
  run.check.put(ExpenditureAccountChars(x.fund(), x.program(), x.function(), x.object()).view())
      .put(" ")
      .put(run.itemMask, x.amount())
      .put(LineEnds(1));
  x.setCheckNumber(run.currentCheckNumber);
  x.setCheckStatus(CheckWritten);
  run.markedItems.push_back(item);
  const int slot = x.addressRecord();
  if (run.addressOf(x) != nullptr) {
    run.addresses[static_cast<std::size_t>(slot - 1)].setStatus(StatusDeleted);
    run.freedAddresses.push_back(static_cast<std::size_t>(slot - 1));
  }
}

// The 21 lines of a check.
void PrintCheck(Run& run, const std::vector<std::size_t>& items, double total,
                const FundRecord& fund) {
  ReportLine& page = run.check;
  page.clear();
  const ExpenditureRecord& first = run.month[items.front()];
  const FieldView payee = first.payeeView();
  const CheckAddressRecord blank;
  const CheckAddressRecord* found = run.addressOf(first);
  const CheckAddressRecord& address = found != nullptr ? *found : blank;
  const std::size_t count = items.size();
  auto item = [&](std::size_t k) { PrintCheckItem(run, items[k - 1]); };
  auto endLine = [&] { page.put(LineEnds(1)); };

  page.put(run.checkDate);
  page.at(12, payee);
  const FieldView fundName = fund.fundNameView();
  page.at(40, FieldView{fundName.stored.substr(0, 15), 15});
  page.at(59, run.numberMask, run.currentCheckNumber);
  page.at(68, run.totalMask, total);
  endLine();
  run.words.clear();
  AppendAmountInWords(total, run.words);
  page.put(run.words);
  endLine();
  // An invoice of blanks (a zero byte reads as a blank) is left off.
  const FieldView invoice = first.vendorInvoiceView();
  if (invoice.stored.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos) {
    page.put("Vendor Invoice: ").put(invoice);
  }
  page.at(37);
  item(1);
  if (count >= 2) {
    page.at(37);
    item(2);
  } else {
    endLine();
  }
  page.at(12, payee);
  if (count >= 3) {
    page.at(37);
    item(3);
  } else {
    endLine();
  }
  page.at(12, address.streetView());
  endLine();
  std::array<char, 10> zip{};
  page.at(12, address.cityView()).put(" ").put(address.stateView()).put(" ");
  page.put(ZipText(address, zip));
  page.put(LineEnds(2));
  for (std::size_t k = 4; k <= count; ++k) item(k);
  // The lines of the items the check does not have, and its lines 13 to 21.
  page.put(LineEnds(maxCheckItems - std::max<std::size_t>(count, 3) + 9));
  run.gathered.append(page.text());
}

// The month read once, a piece at a time, keeping its unwritten items.
void KeepUnwrittenItems(Run& run) {
  const std::size_t length = run.monthFile->recordLength();
  run.monthCount = 0;
  run.itemBytes.clear();
  run.placeInMonth.clear();
  ForEachRecordPiece<ExpenditureRecord>(
      *run.monthFile, [&](const std::vector<ExpenditureRecord>& piece) {
        for (const ExpenditureRecord& x : piece) {
          if (x.checkStatusIs(CheckEntered)) {
            run.itemBytes.insert(run.itemBytes.end(), x.bytes.data(), x.bytes.data() + length);
            run.placeInMonth.push_back(static_cast<std::uint32_t>(run.monthCount));
          }
          ++run.monthCount;
        }
        return true;
      });
  run.month.clear();
  run.month.reserve(run.placeInMonth.size());
  for (std::size_t i = 0; i < run.placeInMonth.size(); ++i) {
    run.month.emplace_back(
        Record(RecordBytes::Borrowed(run.itemBytes.data() + i * length, length)));
  }
}

void Prepare(Run& run) {
  Program& p = run.p;
  OpenReportOutput(p, kReportChannel, ReportCodes::InitOnly);
  if (p.block.printerWidth == "N") {
    Trap(p, __LINE__, [&] { p.textChannel(kReportChannel).codes(p.block.printerResetCodes); });
  }
  const std::string monthCode = run.settings.monthCode();
  run.monthFile = &static_cast<RecordFile&>(Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, monthCode, kMonthChannel);
  }));
  Trap(p, __LINE__, [&] { KeepUnwrittenItems(run); });
  run.addressFile = &static_cast<RecordFile&>(
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenCheckAddressFile(p, kAddressChannel); }));
  run.addresses =
      Trap(p, __LINE__, [&] { return ReadAllRecords<CheckAddressRecord>(*run.addressFile); });
  run.funds = Trap(p, __LINE__, [&] {
    return FundTable<>(ReadAllRecords<FundRecord>(OpenFundFile(p, kFundChannel)));
  });

  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  Print(p, " WRITE CHECKS FROM  ");
  SetColorAttribute(p, p.block.dataColor);
  Print(p, monthCode);
  SetColorAttribute(p, p.block.normalColor);
  Locate(p, 4, 1);
  if (run.monthCount == 0) {
    SetColorAttribute(p, p.block.alertColor);
    Print(p, " NO EXPENDITURES THIS MONTH ");
    SetColorAttribute(p, p.block.normalColor);
    NewLine(p);
    NewLine(p);
    EnterPause(p, " PRESS RETURN TO CONTINUE ");
    EndRun(run);
  }
  if (SingleKeyQuestion(p, " STILL WANT TO WRITE CHECKS (Y/N)  ? ", "YN") == 'N') EndRun(run);
  Print(p, "Y");
  Locate(p, 6, 1);
  Print(p, " THE DATE ON THE CHECKS IS   ");
  Print(p, run.settings.runDate());
  Locate(p, 6, 30);
  run.checkDate = EditField(p, 8, 0, false, false);
  Locate(p, 7, 1);
  Print(p, " THE FIRST CHECK NUMBER IS   ");
  run.currentCheckNumber = AskCheckNumber(p, 7) - 1;
  Locate(p, 9, 1);
  run.recheck = SingleKeyQuestion(p, " DO YOU WANT TO BE ABLE TO RECHECK THE INFORMATION (Y/N)  ?",
                                  "YN") == 'Y';
}

}  // namespace

void WriteChecks(Program& p, const PassInfoRecord& settings) {
  Run run(p);
  run.settings = settings;
  Prepare(run);
  const UnwrittenItems index(run.month);

  std::vector<std::size_t> items;
  for (std::size_t r = 0; r < run.month.size(); ++r) {
    if (!run.month[r].checkStatusIs(CheckEntered)) continue;
    const ExpenditureRecord& opener = run.month[r];
    items.clear();
    double total = 0;
    // Looking each item over, the group's screen grows item by item. Otherwise the screen
    // shows the group with all its items, drawn only when the terminal will show it before
    // the next group is drawn over it, or when a notice stops on it.
    auto showGroup = [&] {
      ShowGroup(run, opener);
      for (std::size_t k = 0; k < items.size(); ++k) {
        ShowItem(p, kFirstItemRow + static_cast<int>(k), run.month[items[k]]);
      }
    };
    if (run.recheck) ShowGroup(run, opener);
    auto offer = [&](std::size_t i) {
      const ExpenditureRecord& x = run.month[i];
      if (run.recheck && !Offered(p, x)) return;
      items.push_back(i);
      total += x.amount();
      if (run.recheck) ShowItem(p, kFirstItemRow - 1 + static_cast<int>(items.size()), x);
    };
    offer(r);
    for (std::size_t i : index.laterOfGroup(r)) {
      if (items.size() == maxCheckItems) break;
      if (run.month[i].checkStatusIs(CheckEntered)) offer(i);
    }
    if (items.empty()) continue;
    const std::optional<std::size_t> fund = run.funds.find(opener.fund());
    const bool stops = CheckTotalTooLarge(total) || !fund;
    if (!run.recheck && (stops || ProgressDue(p, run.placeInMonth[r] + 1, run.monthCount))) {
      showGroup();
    }
    if (CheckTotalTooLarge(total)) {
      SendGathered(run);
      TooLargeNotice(p);
      continue;
    }
    if (run.recheck) {
      const Verdict verdict = ConfirmCheck(run);
      if (verdict == Verdict::Quit) EndRun(run);
      if (verdict == Verdict::Drop) continue;
    } else {
      run.currentCheckNumber += 1;
    }
    if (!fund) NoFundNotice(run, opener);
    PrintCheck(run, items, total, run.funds.record(*fund));
    if (run.recheck || run.gathered.size() >= kGatheredBytes) SendGathered(run);
  }
  EndRun(run);
}

}  // namespace lumen::jrprint
