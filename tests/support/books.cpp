/*
 * Writes and reads single records through RecordFile, and splits or builds report text so that a
 * test can compare it line by line.
 */
#include "tests/support/books.h"

namespace lumen::testing {

void WriteSettingsRecord(const PassInfoRecord& r, const std::string& suffix) {
  RecordFile f("PASSINFO." + suffix, r.size());
  f.write(1, r.record());
  f.close();
}

PassInfoRecord ReadSettingsRecord(const std::string& suffix) {
  RecordFile f("PASSINFO." + suffix, PassInfoRecord::kLength);
  return PassInfoRecord(f.read(1));
}

void WriteUser(int number, const UserRecord& r) {
  RecordFile f("USERS.DAT", UserRecord::kLength);
  f.write(number, r.record());
  f.close();
}

std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // What follows the last line end is kept too: text ending in "\r\n" gives a final empty line,
  // and empty text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

std::string LineAtColumns(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string line;
  for (const auto& [column, text] : pieces) {
    // The resize both pads and cuts: {1, "ABCDE"} followed by {4, "X"} gives "ABCX".
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

UserRecord ReadUser(int number) {
  RecordFile f("USERS.DAT", UserRecord::kLength);
  return UserRecord(f.read(number));
}

}  // namespace lumen::testing
