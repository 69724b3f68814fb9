#pragma once
// The sample books' way with whole record files: the records of a file that may not be there
// yet, and a file written afresh with exactly the records given.
#include <filesystem>
#include <vector>

#include "console/recordfile.h"
#include "records/record.h"

namespace lumen::sample {

// The records of the file in order; none when the file is not there.
template <class R>
std::vector<R> ReadIfPresent(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return {};
  return ReadAllRecords<R>(RecordFile(path.string(), R::kLength));
}

// A fresh file holding exactly the records.
template <class R>
void WriteFresh(const std::filesystem::path& path, const std::vector<R>& records) {
  std::filesystem::remove(path);
  RecordFile file(path.string(), R::kLength);
  WriteRecords(file, records);
  file.flush();
  file.close();
}

}  // namespace lumen::sample
