/*
 * Names the two side files, gives fresh records a blank status and picks out the active records by
 * copying them.
 */
#include "records/rollover.h"

namespace lumen {

// A fresh record: zero bytes, a blank status.
InvestmentRecord::InvestmentRecord() : bytes(kLength) { setStatus(""); }
AssetAccountRecord::AssetAccountRecord() : bytes(kLength) { setStatus(""); }

std::string InvestmentFileName(std::string_view suffix) {
  return "INVEST.DA" + std::string(suffix);
}

std::string AssetAccountFileName(std::string_view suffix) {
  return "ASSETACT.DA" + std::string(suffix);
}

std::vector<Record> ActiveRecords(const std::vector<Record>& records, std::size_t statusOffset) {
  std::vector<Record> active;
  for (const Record& r : records) {
    // Only an exact "A" passes, so a record with a blank status is left out too.
    if (r.text(statusOffset, 1) == StatusActive) active.push_back(r);
  }
  return active;
}

}  // namespace lumen
