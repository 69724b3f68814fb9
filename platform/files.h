#pragma once
// Files on the disk: the one seam through which the books, the work files, the report files
// and the error log are opened, read, written, flushed, renamed and removed. The real one is
// the Linux file system; a test puts a double in its place (platform/faulty_files.h) to meet
// a disk that fills up, a folder that is write-protected, a file that vanishes or a stop in
// the middle of a rewrite, as root or as a plain user alike.
//
// Every failure is a FileError: the run-time error number of the system (mapped from the
// machine's errno in platform/errors.cpp, nowhere else) with that errno kept beside it, so
// that a printer path can report it as a printer problem instead.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumen::platform {

enum class OpenMode {
  ReadWrite,  // records read and written anywhere; a missing file is created empty
  Append,     // text added at the end; a missing file is created
  Replace,    // emptied first; a missing file is created
  CreateNew,  // reading and writing a file made here and now; an existing name is error 58
  ReadOnly,   // reading only; a missing file is error 53
};

// An open file. Offsets count bytes from 0.
class File {
 public:
  virtual ~File() = default;
  // Reads up to n bytes at offset into `into`; fewer only where the file ends.
  virtual std::size_t readAt(std::int64_t offset, void* into, std::size_t n) = 0;
  // Writes all n bytes at offset. A write that fails part-way may leave the bytes before the
  // failure in the file; the caller decides what to put back.
  virtual void writeAt(std::int64_t offset, const void* from, std::size_t n) = 0;
  // Writes all n bytes at the end of the file (Append, Replace): the text files' way.
  virtual void append(const void* from, std::size_t n) = 0;
  virtual std::int64_t size() = 0;
  // Cuts the file (or lengthens it with zero bytes) to length bytes.
  virtual void truncate(std::int64_t length) = 0;
  // What was written is on the disk when this returns.
  virtual void sync() = 0;
  // Starts putting what was written on the disk without waiting for it, so that a sync that
  // follows waits less (or, for several files, waits for all of them at once).
  virtual void startSync() {}
  // Writes n bytes of `from`, read from its offset fromOffset on, at offset of this file, as
  // writeAt writes them; fewer only where `from` ends. Returns the bytes written. Two files of
  // the machine's own file system copy inside the kernel, the bytes never passing through the
  // program; otherwise the bytes are read whole and written in one piece.
  virtual std::size_t copyFrom(File& from, std::int64_t fromOffset, std::int64_t offset,
                               std::size_t n);
  // Waits until no other run holds the lock on this file, then holds it until unlock or
  // close; with wait false, returns false at once instead when another run holds it.
  // Advisory: it keeps out only the runs that ask for it too.
  virtual bool lock(bool wait) = 0;
  virtual void unlock() = 0;
  // Whether path still names this file: false once another run has put a new file under the
  // name (a rewrite renamed over it) or removed it.
  virtual bool stillNamed(const std::string& path) = 0;
  // Ends the file's use; the file counts as closed even when the close reports a failure.
  virtual void close() = 0;
  // Ends the use of a file whose name now leads to another file (a rewrite renamed its copy
  // over it), as close does and with its lock let go, except that the room the old file took
  // on the disk may be given back only once this program has ended or handed over: the run
  // does not wait while the system frees it.
  virtual void closeReplaced() { close(); }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  // The length of the file under path, or nothing when no such file exists.
  virtual std::optional<std::int64_t> fileLength(const std::string& path) = 0;
  bool exists(const std::string& path) { return fileLength(path).has_value(); }
  // Gives the file `from` the name `to` in one step, replacing a file of that name.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Removes the file's name; a missing file is error 53.
  virtual void remove(const std::string& path) = 0;
  // Makes the names of the directory's files durable (after a rename or a new file).
  virtual void syncDirectory(const std::string& directory) = 0;
  // The names of the files in a directory; none when it cannot be read.
  virtual std::vector<std::string> namesIn(const std::string& directory) = 0;
};

// The machine's own file system. It holds no state of its own.
FileSystem& LocalFiles();

// A work file that only this run reads and writes, in the folder of `beside`: created
// exclusively under a name no other run can hold at the same time (the name of `beside`, this
// process's number and a count, ending in "$"). Returns the file; `name` is set to its name.
std::unique_ptr<File> CreateWorkFile(FileSystem& files, const std::string& beside,
                                     std::string& name);
// Removes the work files beside `beside` that runs no longer running left behind (a run
// that was stopped half-way); those of running runs stay.
void RemoveStaleWorkFiles(FileSystem& files, const std::string& beside);

// The directory part of a path ("." for a bare name, "/" for a name at the root).
std::string DirectoryOf(const std::string& path);

}  // namespace lumen::platform
