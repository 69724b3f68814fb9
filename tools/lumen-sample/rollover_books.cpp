/*
 * Builds numbered placeholder records in memory, one template serving both record types, and
 * writes each set to its own file in the books folder.
 */
#include "tools/lumen-sample/rollover_books.h"

#include <filesystem>
#include <vector>

#include "records/rollover.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

// Status of record i (from 0): active, but every fourth deleted, blank or "X" in turn.
const char* StatusOf(int i) {
  if (i % 4 != 3) return "A";
  static const char* const kOthers[] = {"D", " ", "X"};
  // i / 4 counts the groups of four: i = 3, 7, 11 pick "D", " ", "X", and i = 15 starts again at
  // "D".
  return kOthers[(i / 4) % 3];
}

template <class R>
std::vector<R> Placeholders(int count, const std::string& stem) {
  std::vector<R> records;
  for (int i = 0; i < count; ++i) {
    R r;
    std::string text = stem + std::to_string(i + 1);
    // Pads short text with blanks and cuts long text, so it ends just before the status, which is
    // set separately.
    text.resize(R::kStatusOffset, ' ');
    r.bytes.setRaw(0, text);
    r.setStatus(StatusOf(i));
    records.push_back(r);
  }
  return records;
}

}  // namespace

void WriteRollOverBooks(const std::string& booksDir, const std::string& suffix, int investments,
                        int assetAccounts) {
  const std::filesystem::path dir(booksDir);
  WriteFresh(dir / InvestmentFileName(suffix), Placeholders<InvestmentRecord>(investments, "BOND "));
  WriteFresh(dir / AssetAccountFileName(suffix), Placeholders<AssetAccountRecord>(assetAccounts, ""));
}

}  // namespace lumen::sample
