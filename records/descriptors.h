#pragma once
// The account descriptors: the printed names of program, function, object and revenue source
// codes, one file of each kind per data set ("AD.P", "AD.F", "AD.O", "AD.S" + suffix). Tools
// outside the system keep the files; the reports read them. A file names group codes as well as
// single codes (the program group 200 is named under code 200). The key is the code, nothing
// keeps it unique, and the first record in file order wins; a deleted descriptor still names its
// code in the totals reports.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "console/program.h"
#include "console/recordfile.h"
#include "records/record.h"

namespace lumen {

// The four descriptor files of a data set.
enum class DescriptorKind { Program, Function, Object, Source };

struct AccountDescriptorRecord {
  static constexpr std::size_t kLength = 23;
  static constexpr std::size_t kStatusOffset = 22;
  static constexpr std::size_t kDescriptionWidth = 20;
  Record bytes;

  AccountDescriptorRecord();
  explicit AccountDescriptorRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t code() const { return bytes.integer(0); }
  std::string description() const { return bytes.text(2, kDescriptionWidth); }
  std::string status() const { return bytes.text(kStatusOffset, 1); }

  void setCode(std::int16_t v) { bytes.setInteger(0, v); }
  void setDescription(std::string_view v) { bytes.setText(2, kDescriptionWidth, v); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
};

// Code-to-name look-ups built in one pass over a file: the first record with a code wins.
class CodeNames {
 public:
  void add(int code, std::string name) { names_.try_emplace(code, std::move(name)); }
  // The name, or two blanks when no record holds the code.
  const std::string& text(int code) const;

 private:
  std::unordered_map<int, std::string> names_;
  std::string none_ = "  ";
};

// The names of a descriptor file, every record of it (deleted ones too) in file order.
CodeNames DescriptorNames(const RecordFile& file);

// "AD.P", "AD.F", "AD.O" or "AD.S" followed by the data set's suffix.
std::string DescriptorFileName(DescriptorKind kind, std::string_view suffix);

// Opens the data set's descriptor file of that kind on the channel (closed first if open),
// created empty when missing.
RecordFile& OpenDescriptorFile(Program& p, DescriptorKind kind, int channel);

}  // namespace lumen
