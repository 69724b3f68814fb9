#pragma once
// Small payroll books for the year-start tests, written and read back through the records'
// own layouts in the test's current directory.
#include <filesystem>
#include <string>
#include <vector>

#include "console/recordfile.h"
#include "records/payroll.h"
#include "records/record.h"

namespace lumen::testing {

// The file holds exactly these records afterwards.
template <class R>
void WriteRecordsOf(const std::string& name, const std::vector<R>& records) {
  std::filesystem::remove(name);
  RecordFile f(name, R::kLength);
  for (const R& r : records) AppendRecord(f, r);
}

template <class R>
std::vector<R> RecordsOf(const std::string& name) {
  RecordFile f(name, R::kLength);
  return ReadAllRecords<R>(f);
}

// The bytes of the records one after the other, as the file holding them has them.
template <class R>
std::string Packed(const std::vector<R>& records) {
  std::string s;
  for (const R& r : records) s += r.bytes.raw(0, R::kLength);
  return s;
}

}  // namespace lumen::testing
