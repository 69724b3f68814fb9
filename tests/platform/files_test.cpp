// The file seam: the machine's failures as the system's error numbers, the lock that lets two
// runs take turns, and the test double's faults, which root and a plain user meet alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/faulty_files.h"
#include "platform/files.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using platform::FaultyFiles;
using platform::FileSystem;
using platform::OpenMode;
using testing::ErrorOf;

TEST(LocalFiles, FailuresBecomeTheSystemsErrorNumbers) {
  testing::TempDir dir;
  testing::WriteFile("THERE", "x");
  std::filesystem::create_directory("FOLDER");
  FileSystem& fs = platform::LocalFiles();
  struct Case {
    const char* what;
    std::function<void()> step;
    int number;
  };
  const Case cases[] = {
      {"reading a missing file", [&] { fs.open("GONE", OpenMode::ReadOnly); }, 53},
      {"creating in a missing folder", [&] { fs.open("NOWHERE/F", OpenMode::ReadWrite); }, 76},
      {"a new file under a name in use", [&] { fs.open("THERE", OpenMode::CreateNew); }, 58},
      {"a folder where a file belongs", [&] { fs.open("FOLDER", OpenMode::ReadWrite); }, 64},
      {"removing a missing file", [&] { fs.remove("GONE"); }, 53},
      {"renaming a missing file", [&] { fs.rename("GONE", "ELSE"); }, 53},
      {"a full disk", [&] {
         auto f = fs.open("/dev/full", OpenMode::Append);
         f->append("x", 1);
       }, 61},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.step), c.number) << c.what;
  EXPECT_EQ(fs.fileLength("THERE"), 1);
  EXPECT_FALSE(fs.fileLength("GONE").has_value());
}

TEST(LocalFiles, TwoRunsRewritingOneFileTakeTurns) {
  testing::TempDir dir;
  FileSystem& fs = platform::LocalFiles();
  auto first = fs.open("SEP.EXA", OpenMode::ReadWrite);
  auto second = fs.open("SEP.EXA", OpenMode::ReadWrite);
  EXPECT_TRUE(first->lock(false));
  EXPECT_FALSE(second->lock(false));
  first->unlock();
  EXPECT_TRUE(second->lock(false));
  second->close();  // closing lets go of the lock too
  EXPECT_TRUE(first->lock(false));
}

TEST(FaultyFiles, AFullDiskFailsTheNthWriteWithPartOfItOnTheDisk) {
  testing::TempDir dir;
  FaultyFiles fs;
  auto f = fs.open("ENCUMB.A", OpenMode::ReadWrite);
  f->writeAt(0, "AAAA", 4);
  fs.fullDiskAtWrite(2, 2, 3);
  f->writeAt(4, "BBBB", 4);
  EXPECT_EQ(ErrorOf([&] { f->writeAt(8, "CCCC", 4); }), 61);
  EXPECT_EQ(ErrorOf([&] { f->writeAt(8, "DDDD", 4); }), 61);
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), "AAAABBBBDDD");  // each failed write left 3 bytes
  f->writeAt(8, "EEEE", 4);                                 // room again
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), "AAAABBBBEEEE");
  EXPECT_EQ(fs.writes(), 5);
}

TEST(FaultyFiles, OpensAndRenamesFailAsTold) {
  testing::TempDir dir;
  FaultyFiles fs;
  fs.failOpen("VEND", EROFS, 1);
  EXPECT_EQ(ErrorOf([&] { fs.open("books/VEND", OpenMode::ReadWrite); }), 70);
  EXPECT_EQ(ErrorOf([&] { fs.open("VEND", OpenMode::ReadWrite); }), 0);  // once only
  fs.failOpen("", ENOENT);
  EXPECT_EQ(ErrorOf([&] { fs.open("ANY", OpenMode::ReadOnly); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.open("ANY", OpenMode::ReadWrite); }), 76);
  fs.clear();
  fs.failRename(1, EIO);
  EXPECT_EQ(ErrorOf([&] { fs.rename("VEND", "VEND.OLD"); }), 57);
  EXPECT_TRUE(fs.exists("VEND"));
  EXPECT_FALSE(fs.exists("VEND.OLD"));
}

TEST(FaultyFiles, NothingReachesTheDiskAfterAStop) {
  testing::TempDir dir;
  FaultyFiles fs;
  auto f = fs.open("SEP.EXA", OpenMode::ReadWrite);
  fs.stopAtStep(2);
  f->writeAt(0, "AA", 2);
  EXPECT_THROW(f->writeAt(2, "BB", 2), platform::StopHere);
  EXPECT_THROW(fs.rename("SEP.EXA", "X"), platform::StopHere);
  EXPECT_THROW(fs.open("OTHER", OpenMode::ReadWrite), platform::StopHere);
  EXPECT_EQ(testing::ReadFile("SEP.EXA"), "AA");
  EXPECT_FALSE(std::filesystem::exists("OTHER"));
  EXPECT_TRUE(fs.stopped());
}

}  // namespace
}  // namespace lumen
