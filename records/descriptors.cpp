/*
 * Names and opens the four descriptor files of a data set, and turns an opened one into a look-up
 * table from code to printed name.
 */
#include "records/descriptors.h"

namespace lumen {

AccountDescriptorRecord::AccountDescriptorRecord() : bytes(kLength) {
  setDescription("");
  setStatus("");
}

std::string DescriptorFileName(DescriptorKind kind, std::string_view suffix) {
  std::string stem;
  switch (kind) {
    case DescriptorKind::Program: stem = "AD.P"; break;
    case DescriptorKind::Function: stem = "AD.F"; break;
    case DescriptorKind::Object: stem = "AD.O"; break;
    case DescriptorKind::Source: stem = "AD.S"; break;
  }
  return stem + std::string(suffix);
}

RecordFile& OpenDescriptorFile(Program& p, DescriptorKind kind, int channel) {
  return p.open(channel, DescriptorFileName(kind, p.block.dataSetSuffix),
                AccountDescriptorRecord::kLength);
}

// The reference points into this table, at a stored name or at none_, so it must not be used after
// the CodeNames it came from is gone.
const std::string& CodeNames::text(int code) const {
  auto it = names_.find(code);
  return it == names_.end() ? none_ : it->second;
}

CodeNames DescriptorNames(const RecordFile& file) {
  CodeNames names;
  for (const AccountDescriptorRecord& d : ReadAllRecords<AccountDescriptorRecord>(file)) {
    names.add(d.code(), d.description());
  }
  return names;
}

}  // namespace lumen
