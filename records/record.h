#pragma once
// What the record types of the books share. Every record type is a thin typed view over the
// bytes of one record as they were read: its accessors read and write single fields at their
// places, and a record written back carries every byte the program did not set exactly as it
// came from the file. A record made afresh starts with blank texts and zero numbers.
#include <cstdint>
#include <string_view>

#include "console/recordfile.h"

namespace lumen {

// RecordStatus of the files that retire records instead of removing them.
inline constexpr std::string_view StatusActive = "A";
inline constexpr std::string_view StatusDeleted = "D";

// An expenditure account code: four whole numbers, kept apart and joined only for printing.
struct ExpenditureAccountCode {
  std::int16_t fund = 0;
  std::int16_t program = 0;
  std::int16_t function = 0;
  std::int16_t object = 0;
  bool operator==(const ExpenditureAccountCode&) const = default;
};

// A revenue account code: fund and source.
struct RevenueAccountCode {
  std::int16_t fund = 0;
  std::int16_t source = 0;
  bool operator==(const RevenueAccountCode&) const = default;
};

// Record n of a file, as the record type R.
template <class R>
R ReadRecord(const RecordFile& file, std::int64_t n) {
  return R(file.read(n));
}

// Writes a record at n (count + 1 appends).
template <class R>
void WriteRecord(RecordFile& file, std::int64_t n, const R& record) {
  file.write(n, record.bytes);
}

// Writes a record after the last one.
template <class R>
void AppendRecord(RecordFile& file, const R& record) {
  file.append(record.bytes);
}

}  // namespace lumen
