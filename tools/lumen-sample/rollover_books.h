#pragma once
// The sample books' investments and asset accounts of a data set, which programs outside the
// system keep and the new-year roll-over carries: records of placeholder bytes, most active,
// some deleted or with another status, which the roll-over leaves behind.
#include <string>

namespace lumen::sample {

// Writes "INVEST.DA" and "ASSETACT.DA" + suffix into the books folder with the given numbers
// of records; every fourth is not active ("D", blank or "X" in turn).
void WriteRollOverBooks(const std::string& booksDir, const std::string& suffix, int investments,
                        int assetAccounts);

}  // namespace lumen::sample
