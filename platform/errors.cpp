/*
 * Translates errno values into run-time error numbers and throws them for file operations. Files
 * and printers have separate mappings, because a full disk means something else on a printer path.
 * The two Raise functions keep the original errno in the FileError, so a caller can still map it
 * again.
 */
#include "platform/errors.h"

#include <cerrno>

namespace lumen::platform {

int FileErrorNumber(int e) {
  switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case EROFS: return err::PermissionDenied;
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EBUSY: return err::PathAccess;
    case EEXIST:
    case ENOTEMPTY: return err::FileExists;
    case EXDEV: return err::RenameAcrossDisks;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    case EISDIR:  // a directory where a file name belongs
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return err::BadFileName;
    case ELOOP: return err::PathNotFound;
    case EIO: return err::DeviceIO;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return err::DiskNotReady;
    case ENOMEM: return err::OutOfMemory;
    case EBADF: return err::BadFileNumber;
    // An errno not listed still becomes an error, 57, never 0.
    default: return err::DeviceIO;
  }
}

int PrinterErrorNumber(int e, bool opening) {
  // Opening ignores the errno: ENOSPC gives 68 here, but 27 once writing has begun.
  if (opening) return err::DeviceUnavailable;
  if (e == ENOSPC || e == EDQUOT) return err::OutOfPaper;
  if (e == ETIMEDOUT || e == EAGAIN) return err::DeviceTimeout;
  return err::DeviceFault;
}

void RaiseFileError(int e) { throw FileError(FileErrorNumber(e), e); }

void RaiseCreateError(int e) {
  throw FileError(e == ENOENT ? err::PathNotFound : FileErrorNumber(e), e);
}

}  // namespace lumen::platform
