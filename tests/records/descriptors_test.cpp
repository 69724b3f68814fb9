// The descriptor record: every field at its place, the four file names of a data set, and the
// names a report looks up in a descriptor file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/recordfile.h"
#include "records/descriptors.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

TEST(AccountDescriptorRecord, HoldsCodeNameAndStatusAtTheirPlaces) {
  AccountDescriptorRecord d;
  d.setCode(1100);
  d.setDescription("PROPERTY TAXES AND LEVIES");  // longer than the field: cut to 20
  d.setStatus("A");
  const std::string expected = std::string("\x4C\x04", 2) + "PROPERTY TAXES AND L" + "A";
  ASSERT_EQ(d.bytes.size(), 23u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.bytes.data()), 23), expected);
  EXPECT_EQ(d.code(), 1100);
  EXPECT_EQ(d.description(), "PROPERTY TAXES AND L");

  // A short name is padded; a fresh record is blank text and code 0.
  AccountDescriptorRecord fresh;
  EXPECT_EQ(fresh.code(), 0);
  EXPECT_EQ(fresh.description(), std::string(20, ' '));
  EXPECT_EQ(fresh.status(), " ");
  fresh.setDescription("TAXES");
  EXPECT_EQ(fresh.description(), "TAXES" + std::string(15, ' '));
}

TEST(AccountDescriptorRecord, ReadsBackFromItsFileAsWritten) {
  testing::TempDir dir;
  const std::string bytes = std::string("\xD2\x04", 2) + "SUPPLIES            " + "D";
  testing::WriteFile("AD.OA", bytes + bytes);
  RecordFile file(DescriptorFileName(DescriptorKind::Object, "A"), AccountDescriptorRecord::kLength);
  ASSERT_EQ(file.count(), 2);
  AccountDescriptorRecord d(file.read(2));
  EXPECT_EQ(d.code(), 1234);
  EXPECT_EQ(d.description(), "SUPPLIES            ");
  EXPECT_EQ(d.status(), "D");
}

TEST(AccountDescriptorRecord, FileNamesCarryKindAndSuffix) {
  EXPECT_EQ(DescriptorFileName(DescriptorKind::Program, "A"), "AD.PA");
  EXPECT_EQ(DescriptorFileName(DescriptorKind::Function, "B"), "AD.FB");
  EXPECT_EQ(DescriptorFileName(DescriptorKind::Object, "C"), "AD.OC");
  EXPECT_EQ(DescriptorFileName(DescriptorKind::Source, "7"), "AD.S7");
}

TEST(DescriptorNames, TheFirstRecordOfACodeNamesItDeletedOrNot) {
  testing::TempDir dir;
  auto name = [](std::int16_t code, const char* text, const char* status) {
    AccountDescriptorRecord d;
    d.setCode(code);
    d.setDescription(text);
    d.setStatus(status);
    return d;
  };
  RecordFile file("AD.PA", AccountDescriptorRecord::kLength);
  WriteRecords(file, std::vector<AccountDescriptorRecord>{name(200, "OLD GROUP", "D"),
                                                          name(210, "READING", "A"),
                                                          name(200, "INSTRUCTION", "A")});
  const CodeNames names = DescriptorNames(file);
  EXPECT_EQ(names.text(200), "OLD GROUP           ");
  EXPECT_EQ(names.text(210), "READING             ");
  EXPECT_EQ(names.text(999), "  ");  // no record holds the code
}

}  // namespace
}  // namespace lumen
