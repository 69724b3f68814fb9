// The descriptor record: every field at its place, and the four file names of a data set.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace lumen
