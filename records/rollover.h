#pragma once
// The ledger's side files that the new-year roll-over carries for every data set besides the
// balance-sheet account names: the investments and the asset accounts. Programs outside the
// system keep both; the roll-over only reads their status and carries every other byte as it
// stands.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace lumen {

// One investment ("INVEST.DA" + suffix).
struct InvestmentRecord {
  static constexpr std::size_t kLength = 23;
  static constexpr std::size_t kStatusOffset = 22;
  Record bytes;

  InvestmentRecord();
  explicit InvestmentRecord(Record read) : bytes(std::move(read)) {}

  std::string status() const { return bytes.text(kStatusOffset, 1); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
};

// One asset account ("ASSETACT.DA" + suffix).
struct AssetAccountRecord {
  static constexpr std::size_t kLength = 3;
  static constexpr std::size_t kStatusOffset = 2;
  Record bytes;

  AssetAccountRecord();
  explicit AssetAccountRecord(Record read) : bytes(std::move(read)) {}

  std::string status() const { return bytes.text(kStatusOffset, 1); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
};

std::string InvestmentFileName(std::string_view suffix);
std::string AssetAccountFileName(std::string_view suffix);

// The records of a file read whole whose status (one character at statusOffset) is "A", in
// file order and unchanged: what the roll-over carries into the new year.
std::vector<Record> ActiveRecords(const std::vector<Record>& records, std::size_t statusOffset);

}  // namespace lumen
