#include "programs/WGHOLDS/deduction_lines.h"

#include <algorithm>
#include <optional>

namespace lumen::wgholds {

namespace {

// The number in its sign form (a blank or "-" before the digits), blanks in front, cut to its
// last `width` characters, added to the right of the key.
PackedKey AddLastCharacters(PackedKey key, std::int16_t value, int width) {
  char text[8];  // filled from the right: at most 5 digits and the sign
  int n = 0;
  int left = value < 0 ? -static_cast<int>(value) : value;
  do {
    text[7 - n++] = static_cast<char>('0' + left % 10);
    left /= 10;
  } while (left > 0);
  text[7 - n++] = value < 0 ? '-' : ' ';
  for (int i = width - 1; i >= 0; --i) {
    key = key << 8 | static_cast<unsigned char>(i < n ? text[7 - i] : ' ');
  }
  return key;
}

}  // namespace

std::vector<DeductionLine> MakeLines(const std::vector<EmployeeRecord>& employees,
                                     const std::vector<PayAccountRecord>& payAccounts,
                                     const std::vector<EmployeeDeductionRecord>& deductions,
                                     const LineVisit& visit) {
  std::vector<DeductionLine> lines;
  lines.reserve(employees.size() * 4);
  for (std::size_t e = 0; e < employees.size(); ++e) {
    const int employee = static_cast<int>(e + 1);
    const bool told = visit && visit(employee, 0, 0);
    for (int s = 1; s <= kPayAccountSlots; ++s) {
      if (told) visit(employee, s, 0);
      const std::int16_t link = employees[e].payAccountLink(s);
      if (link == kEmptySlot) continue;
      const PayAccountRecord& account = payAccounts.at(static_cast<std::size_t>(link - 1));
      for (int d = 1; d <= kDeductionSlots; ++d) {
        if (told) visit(employee, s, d);
        const std::int16_t deduction = account.deductionLink(d);
        if (deduction == kEmptySlot) continue;
        lines.push_back(
            {.employee = static_cast<std::int16_t>(e + 1),
             .slot = static_cast<std::int16_t>(s),
             .code = deductions.at(static_cast<std::size_t>(deduction - 1)).deductionCode()});
      }
    }
  }
  return lines;
}

YtdDeductionRecord LineRecord(const DeductionLine& line) {
  YtdDeductionRecord record;  // both sets of amounts zero
  record.setEmployeeNumber(line.employee);
  record.setDeductionCode(line.code);
  record.setPayAccountSlot(line.slot);
  return record;
}

std::vector<YtdDeductionRecord> MakeDeductionLines(
    const std::vector<EmployeeRecord>& employees, const std::vector<PayAccountRecord>& payAccounts,
    const std::vector<EmployeeDeductionRecord>& deductions) {
  std::vector<YtdDeductionRecord> records;
  for (const DeductionLine& line : MakeLines(employees, payAccounts, deductions)) {
    records.push_back(LineRecord(line));
  }
  return records;
}

void PutLines(const DeductionLine* lines, std::size_t n, unsigned char* into) {
  auto put = [](unsigned char* at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    at[0] = static_cast<unsigned char>(u & 0xFF);
    at[1] = static_cast<unsigned char>(u >> 8);
  };
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char* r = into + i * YtdDeductionRecord::kLength;
    put(r + YtdDeductionRecord::kEmployeeNumberOffset, lines[i].employee);
    put(r + YtdDeductionRecord::kDeductionCodeOffset, lines[i].code);
    put(r + YtdDeductionRecord::kPayAccountSlotOffset, lines[i].slot);
  }
}

PackedKey PackedDeductionKey(std::int16_t employee, std::int16_t slot, std::int16_t code) {
  return AddLastCharacters(AddLastCharacters(AddLastCharacters(0, employee, 3), slot, 2), code, 2);
}

PackedKey PackedDeductionKey(const YtdDeductionRecord& line) {
  return PackedDeductionKey(line.employeeNumber(), line.payAccountSlot(), line.deductionCode());
}

PackedKey PackKey(std::string_view key) {
  PackedKey packed = 0;
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    packed = packed << 8 | static_cast<unsigned char>(i < key.size() ? key[i] : ' ');
  }
  return packed;
}

std::string DeductionKey(std::int16_t employee, std::int16_t slot, std::int16_t code) {
  const PackedKey packed = PackedDeductionKey(employee, slot, code);
  std::string key(kKeyLength, ' ');
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    key[i] = static_cast<char>(packed >> (8 * (kKeyLength - 1 - i)) & 0xFF);
  }
  return key;
}

std::string DeductionKey(const YtdDeductionRecord& line) {
  return DeductionKey(line.employeeNumber(), line.payAccountSlot(), line.deductionCode());
}

namespace {

// The rank of a key character among the blank, the minus sign and the digits, which are all
// the characters a line's key is made of (AddLastCharacters), in their byte order; -1 for any
// other.
int CharacterRank(unsigned char c) {
  if (c == ' ') return 0;
  if (c == '-') return 1;
  if (c >= '0' && c <= '9') return 2 + (c - '0');
  return -1;
}

// The key in 26 bits, ordered as the key is (seven characters of twelve kinds each), or
// nothing when a character is none of those.
std::optional<std::uint32_t> CompactKey(PackedKey key) {
  std::uint32_t compact = 0;
  for (int i = static_cast<int>(kKeyLength) - 1; i >= 0; --i) {
    const int rank = CharacterRank(static_cast<unsigned char>(key >> (8 * i) & 0xFF));
    if (rank < 0) return std::nullopt;
    compact = compact * 12 + static_cast<std::uint32_t>(rank);
  }
  return compact;
}

}  // namespace

std::vector<std::size_t> OrderOfKeys(const std::vector<PackedKey>& keys) {
  const std::size_t n = keys.size();
  std::vector<std::size_t> order(n);
  // The lines' own keys: each key and its place made one number, the place counted down so
  // that equal keys come out in the reverse of their order, and the numbers sorted plainly.
  if (n < (std::size_t{1} << 32)) {
    std::vector<std::uint64_t> entries(n);
    bool compact = true;
    for (std::size_t i = 0; i < n && compact; ++i) {
      const std::optional<std::uint32_t> k = CompactKey(keys[i]);
      compact = k.has_value();
      if (compact) entries[i] = std::uint64_t{*k} << 32 | (0xFFFFFFFFu - i);
    }
    if (compact) {
      std::sort(entries.begin(), entries.end());
      for (std::size_t i = 0; i < n; ++i) order[i] = 0xFFFFFFFFu - (entries[i] & 0xFFFFFFFFu);
      return order;
    }
  }
  struct Entry {
    PackedKey key;
    std::size_t index;
  };
  std::vector<Entry> entries(n);
  for (std::size_t i = 0; i < n; ++i) entries[i] = {keys[i], i};
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.index > b.index;
  });
  for (std::size_t i = 0; i < n; ++i) order[i] = entries[i].index;
  return order;
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& keys) {
  std::vector<PackedKey> packed;
  packed.reserve(keys.size());
  for (const std::string& key : keys) packed.push_back(PackKey(key));
  return OrderOfKeys(packed);
}

}  // namespace lumen::wgholds
