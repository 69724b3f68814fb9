#pragma once
// Fuzzed books: one input holds a job, the keys typed and the files of one data set ("A"),
// so that every input that ever failed replays on its own, whatever the sample books of the
// day hold. The seeds are the sample books with a few key scripts.
//
//   input := job (1 byte), key count (2 bytes), keys, then files
//   file  := name, NUL, length (4 bytes, least significant first), bytes
// A cut input reads as far as it goes; a name that is not a plain file name of the books is
// skipped with its bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/block.h"
#include "console/program.h"

namespace lumen::fuzz {

// The printer of the programs under the fuzzer: a file of the books' folder, so no report
// waits for a disk file's name.
inline constexpr const char* kPrinterFile = "PRINTER.OUT";

using BookFiles = std::vector<std::pair<std::string, std::string>>;  // name, bytes

struct FuzzedBooks {
  std::uint8_t job = 0;
  std::string keys;
  BookFiles files;
};

FuzzedBooks ReadFuzzedBooks(const std::uint8_t* data, std::size_t size);
std::string PackFuzzedBooks(const FuzzedBooks& books);

// Writes the files into the current directory.
void WriteBooks(const BookFiles& files);
// The input option of the settings record "PASSINFO.A", as the input menu leaves it.
void SetInputOption(std::int16_t option);
// The block a run starts with: the test block, printing to kPrinterFile.
HandOverBlock JobBlock();

// A file of which a program may change one field of its records and nothing else: the file
// keeps its length, and every record keeps every byte outside the field.
struct FieldWrite {
  std::string pattern;  // the file's name, a shell pattern
  std::size_t recordLength;
  std::size_t offset;
  std::size_t width;
};

// One way into a program: its routine, what the menu before it leaves in the settings record
// (the input option, 0 for none) and in the block (handOverCode), the files it may write
// (shell patterns) and the files of which it may write one field; every other file of the
// books must stay as it was.
struct Job {
  const char* name;
  std::function<void(Program&)> routine;
  std::int16_t inputOption;
  const char* handOverCode;
  std::vector<std::string> mayWrite;
  std::vector<FieldWrite> mayWriteField = {};
};

const std::vector<Job>& MenuJobs();
const std::vector<Job>& JraddJobs();
const std::vector<Job>& JrtallyJobs();
const std::vector<Job>& JrsumsJobs();
const std::vector<Job>& JreditJobs();
const std::vector<Job>& JrlistJobs();

}  // namespace lumen::fuzz
