#pragma once
// Output streams of the reports: a printer device named in the settings, or a disk file.
//
// A printer device with a "/" in its name is a path (a device node or a spool file; a regular
// file is appended to, never emptied). "PRN" and "LPT1" to "LPT3" mean the default printer
// queue; any other name is a queue of that name. A queue gets the report through `lp`, started
// without a shell when the report is finished; a job that would carry nothing but printer codes
// is not submitted. Failures are run-time errors (a printer problem, a disk problem).
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace lumen::platform {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Writes bytes; `codes` marks printer control codes, which alone do not make a print job.
  virtual void write(std::string_view bytes, bool codes = false) = 0;
  // Ends the stream. A close that failed may be tried again.
  virtual void close() = 0;
  // Whether the stream gathers its output and writes it in large pieces anyway (a disk file),
  // so that its writer may hand it many lines at once; a printer gets every line as printed.
  virtual bool gathers() const { return false; }
};

// How long a printer may keep the program waiting before it is a printer problem (which the
// user can put right and retry, or give up on): a device or pipe that cannot take output when
// it is opened, and a write that makes no progress.
struct PrinterLimits {
  int openMilliseconds = 1000;
  int stallMilliseconds = 5000;
  // A queue's `lp` may take this long, and beyond it the time the job takes at a slow disk's
  // speed; an `lp` that takes longer is ended and the job is a printer time-out.
  int queueMilliseconds = 5000;
};

// Opens the printer device named in the settings (not "DISK FILE"). Never blocks: a device
// node or named pipe is opened without waiting (a pipe that nobody reads is a printer problem
// at once), and a write that makes no progress for the stall limit is a printer time-out.
// After a failed write the retried step writes its text again from its start.
std::unique_ptr<OutputSink> OpenPrinter(const std::string& device, const PrinterLimits& limits = {});

// Opens a text file for writing on the given file system: appended to, or emptied first.
std::unique_ptr<OutputSink> OpenTextFile(const std::string& path, bool append,
                                         FileSystem& files = LocalFiles());

// The real path of a name typed in upper case: each directory and the file are looked up
// without regard to case, as the original file system did (an exact match wins; among names
// that differ only in case, the first in name order). A missing last component keeps its
// spelling as typed; a missing directory is kept as typed as well.
std::string ResolveCaseInsensitive(const std::string& path);

}  // namespace lumen::platform
