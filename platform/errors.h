#pragma once
// Run-time errors. Every failure a program meets (a file, a device, a printer, a number that
// does not fit) becomes one of the system's run-time error numbers, carried by this exception
// to the program's error trap. The mapping from the machine's own failures lives here alone.
#include <stdexcept>
#include <string>

namespace lumen::platform {

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number)
      : std::runtime_error("run-time error " + std::to_string(number)), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// A failed file operation: its run-time error number, and the errno of the machine it came
// from (a printer path reports the same failure as a printer problem).
class FileError : public RuntimeError {
 public:
  FileError(int number, int systemError) : RuntimeError(number), systemError_(systemError) {}
  int systemError() const { return systemError_; }

 private:
  int systemError_;
};

// Error numbers the system knows by name.
namespace err {
inline constexpr int OutOfData = 4;
inline constexpr int IllegalCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int CaseElseMissing = 39;
inline constexpr int FieldOverflow = 50;
inline constexpr int Internal = 51;
inline constexpr int BadFileNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int FileExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMedia = 72;
inline constexpr int RenameAcrossDisks = 74;
inline constexpr int PathAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

// The error number of a failed file operation, from its errno. A missing file is 53, a
// missing directory 76, a full disk 61, a read-only file system 70.
int FileErrorNumber(int errnoValue);

// The error number of a failed printer: it could not be reached (opening) or failed while
// the report was written to it.
int PrinterErrorNumber(int errnoValue, bool opening);

[[noreturn]] inline void Raise(int number) { throw RuntimeError(number); }
// Throws the FileError of a failed file operation.
[[noreturn]] void RaiseFileError(int errnoValue);
// Throws the FileError of a file that could not be created: a missing directory makes the
// path wrong (76), not the file.
[[noreturn]] void RaiseCreateError(int errnoValue);

}  // namespace lumen::platform
