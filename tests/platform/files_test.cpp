// The file seam: the machine's failures as the system's error numbers, the lock that lets two
// runs take turns, and the test double's faults, which root and a plain user meet alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The table holds each failing call as a lambda so that none runs before ErrorOf is there to catch
// what it throws. A missing file gives 53, while a missing folder on the way to a new file gives
// 76.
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
         // On Linux every write to this device fails with ENOSPC, so the test meets a full disk
         // without filling one.
         auto f = fs.open("/dev/full", OpenMode::Append);
         f->append("x", 1);
       }, 61},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.step), c.number) << c.what;
  // GONE still has no length, so the failed open and rename above left no file of that name
  // behind.
  EXPECT_EQ(fs.fileLength("THERE"), 1);
  EXPECT_FALSE(fs.fileLength("GONE").has_value());
}

// Two opens within one process stand for the two runs, which works only because a lock belongs to
// the open file and not to the process. With false, a lock held elsewhere is answered with false
// at once.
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

// The other process holding the file open under the inode of `file`, or 0: the process that
// keeps a replaced file until this one has let go of it.
pid_t OtherHolderOf(const std::filesystem::path& file, ino_t inode) {
  namespace fs = std::filesystem;
  // With an error code, a folder that cannot be opened, such as another user's fd list, gives an
  // empty range instead of an exception.
  std::error_code ec;
  for (const auto& proc : fs::directory_iterator("/proc", ec)) {
    const std::string name = proc.path().filename();
    // Only all-digit names are processes; skipping the rest also keeps stol from throwing.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::stol(name) == ::getpid()) continue;
    for (const auto& fd : fs::directory_iterator(proc.path() / "fd", ec)) {
      struct stat st {};
      // stat follows the link to the open file itself, even once its name leads elsewhere. Inode
      // numbers repeat across file systems, so the name is compared too, by find because Linux
      // adds " (deleted)" to the link text of a replaced file.
      if (::stat(fd.path().c_str(), &st) == 0 && st.st_ino == inode &&
          fs::read_symlink(fd.path(), ec).string().find(file.filename().string()) !=
              std::string::npos) {
        return static_cast<pid_t>(std::stol(name));
      }
    }
  }
  return 0;
}

TEST(LocalFiles, AFileReplacedByARewriteIsClosedItsLockGoneAndItsRoomFreedLater) {
  testing::TempDir dir;
  FileSystem& fs = platform::LocalFiles();
  auto old = fs.open("EXP.ACA", OpenMode::ReadWrite);
  old->writeAt(0, "OLD", 3);
  ASSERT_TRUE(old->lock(false));
  // A second run waits for the old file's lock.
  auto waiting = fs.open("EXP.ACA", OpenMode::ReadWrite);
  // The inode has to be noted before the rename, since afterwards the name leads to the new file.
  struct stat before {};
  ASSERT_EQ(::stat("EXP.ACA", &before), 0);
  auto copy = fs.open("EXP.ACA.1$", OpenMode::CreateNew);
  copy->writeAt(0, "NEW", 3);
  copy->sync();
  copy->close();
  fs.rename("EXP.ACA.1$", "EXP.ACA");

  // The old file stays open in another process, yet its lock must go now: the waiting run gets it
  // below, and stillNamed then tells that run its handle is no longer the file of that name.
  old->closeReplaced();
  EXPECT_EQ(ErrorOf([&] { old->size(); }), platform::err::BadFileNumber);
  EXPECT_TRUE(waiting->lock(false));
  EXPECT_FALSE(waiting->stillNamed("EXP.ACA"));
  EXPECT_EQ(testing::ReadFile("EXP.ACA"), "NEW");
  // The waiting run lets go of the old file too; another process still holds it, so neither
  // close here is the one that frees it.
  waiting->close();
  EXPECT_NE(OtherHolderOf(std::filesystem::absolute("EXP.ACA"), before.st_ino), 0);
}

TEST(LocalFiles, AFlushStartedAheadCoversTheBytesWrittenBeforeAndAfterIt) {
  testing::TempDir dir;
  FileSystem& fs = platform::LocalFiles();
  struct Case {
    const char* what;
    std::function<void(platform::File&)> steps;
    std::string bytes;
  };
  const Case cases[] = {
      {"started, then waited for", [](platform::File& f) {
         f.writeAt(0, "AB", 2);
         f.startSync();
         f.sync();
       }, "AB"},
      {"started, written to, then waited for", [](platform::File& f) {
         f.writeAt(0, "AB", 2);
         f.startSync();
         f.writeAt(2, "CD", 2);
         f.sync();
       }, "ABCD"},
      {"started twice, then closed", [](platform::File& f) {
         // The second start comes while the first may still be under way, and no sync follows, so
         // close has to cope with whatever is pending. The cut to one byte leaves "A" of "AB".
         f.writeAt(0, "AB", 2);
         f.startSync();
         f.startSync();
         f.truncate(1);
       }, "A"},
  };
  for (const Case& c : cases) {
    // CreateNew refuses a name in use, so the file of the case before must go first.
    std::filesystem::remove("F");
    auto f = fs.open("F", OpenMode::CreateNew);
    c.steps(*f);
    f->close();
    EXPECT_EQ(testing::ReadFile("F"), c.bytes) << c.what;
  }
}

TEST(FaultyFiles, AFullDiskFailsTheNthWriteWithPartOfItOnTheDisk) {
  testing::TempDir dir;
  FaultyFiles fs;
  auto f = fs.open("ENCUMB.A", OpenMode::ReadWrite);
  f->writeAt(0, "AAAA", 4);
  // Writes count from this call: BBBB is the first and passes, CCCC and DDDD are the second and
  // third and fail with 3 bytes written, and EEEE passes again.
  fs.fullDiskAtWrite(2, 2, 3);
  f->writeAt(4, "BBBB", 4);
  EXPECT_EQ(ErrorOf([&] { f->writeAt(8, "CCCC", 4); }), 61);
  EXPECT_EQ(ErrorOf([&] { f->writeAt(8, "DDDD", 4); }), 61);
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), "AAAABBBBDDD");  // each failed write left 3 bytes
  f->writeAt(8, "EEEE", 4);                                 // room again
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), "AAAABBBBEEEE");
  // The total takes in the write before the fault was set and the two that failed.
  EXPECT_EQ(fs.writes(), 5);
}

TEST(FaultyFiles, OpensAndRenamesFailAsTold) {
  testing::TempDir dir;
  FaultyFiles fs;
  // The fault matches the file name behind a folder and strikes before the disk is asked; the
  // missing folder books would otherwise give 76.
  fs.failOpen("VEND", EROFS, 1);
  EXPECT_EQ(ErrorOf([&] { fs.open("books/VEND", OpenMode::ReadWrite); }), 70);
  EXPECT_EQ(ErrorOf([&] { fs.open("VEND", OpenMode::ReadWrite); }), 0);  // once only
  // No count this time, so the fault meets both opens; the same ENOENT reads as 53 or 76 depending
  // on the mode.
  fs.failOpen("", ENOENT);
  EXPECT_EQ(ErrorOf([&] { fs.open("ANY", OpenMode::ReadOnly); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.open("ANY", OpenMode::ReadWrite); }), 76);
  // The open fault has to end here. VEND exists by now, created by the second open above, so the
  // failed rename has a file to leave in place.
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
  // Steps count from here, so the open above is not one. AA is step 1; BB is step 2 and leaves no
  // byte, and each later call throws as well.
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
