#pragma once
// The books of a test by file name: records written and read back through the records' own
// layouts (in the current directory unless the name says otherwise), the settings record of a
// data set and the users' file. Every test writes its fixtures and reads its results so.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/record.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::testing {

// The file holds exactly these records afterwards, as the sample books write theirs.
template <class R>
void WriteAll(const std::filesystem::path& name, const std::vector<R>& records) {
  sample::WriteFresh(name, records);
}

// Every record of the file as the record type R; none when the file is not there (a missing
// file is not created).
template <class R>
std::vector<R> ReadAll(const std::filesystem::path& name) {
  return sample::ReadIfPresent<R>(name);
}

// The first record of the file as the record type R.
template <class R>
R ReadFirst(const std::filesystem::path& name) {
  RecordFile f(name.string(), R::kLength);
  return R(f.read(1));
}

// The settings record ("PASSINFO." + suffix), written at the length the record has.
void WriteSettingsRecord(const PassInfoRecord& r, const std::string& suffix = "A");
PassInfoRecord ReadSettingsRecord(const std::string& suffix = "A");

// A report's text split at its line ends; a form feed stays at the start of the line after it.
std::vector<std::string> ReportLines(const std::string& text);
// A report line laid out by hand: each text starting at its column (from 1), a text that
// reaches past the next column cut there.
std::string LineAtColumns(const std::vector<std::pair<int, std::string>>& pieces);

// Record `number` of the users' file "USERS.DAT".
void WriteUser(int number, const UserRecord& r);
UserRecord ReadUser(int number);

}  // namespace lumen::testing
