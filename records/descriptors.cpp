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

}  // namespace lumen
