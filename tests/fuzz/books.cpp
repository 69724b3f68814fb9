/*
 * Turns a fuzz input into a job number, typed keys and book files, and packs such a set back into
 * an input. ReadFuzzedBooks and PackFuzzedBooks must keep to one byte layout, or a packed input
 * would replay differently. SetInputOption belongs after WriteBooks, which would overwrite the
 * option if the files include the settings.
 */
#include "tests/fuzz/books.h"

#include "console/recordfile.h"
#include "handover/records.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/bench.h"

namespace lumen::fuzz {

namespace {

// A plain name of the books' folder: no folder part, no hidden file, nothing a shell or the
// test's own printer file would mean otherwise.
bool PlainBookName(const std::string& name) {
  if (name.empty() || name.size() > 12 || name[0] == '.' || name == kPrinterFile) return false;
  for (char c : name) {
    // With no '/' in the set, a name cannot lead to another folder.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '$' ||
                    c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

FuzzedBooks ReadFuzzedBooks(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  FuzzedBooks books;
  books.job = in.byte();
  books.keys = in.bytes(in.u16());
  // text() takes at least one byte while any are left, so the loop ends.
  while (!in.done()) {
    std::string name = in.text();
    std::string bytes = in.bytes(in.u32());
    if (PlainBookName(name)) books.files.emplace_back(std::move(name), std::move(bytes));
  }
  return books;
}

std::string PackFuzzedBooks(const FuzzedBooks& books) {
  std::string out;
  auto u16 = [&](std::size_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
  };
  out += static_cast<char>(books.job);
  u16(books.keys.size());
  out += books.keys;
  for (const auto& [name, bytes] : books.files) {
    out += name;
    out += '\0';
    // Low half first, as Reader::u32 expects: a size of 0x12345 goes out as 45 23 01 00.
    u16(bytes.size() & 0xffff);
    u16(bytes.size() >> 16);
    out += bytes;
  }
  return out;
}

void WriteBooks(const BookFiles& files) {
  for (const auto& [name, bytes] : files) testing::WriteFile(name, bytes);
}

void SetInputOption(std::int16_t option) {
  RecordFile file("PASSINFO.A", PassInfoRecord::kLength);
  // Read first, so that the record's other fields are written back unchanged.
  PassInfoRecord settings(file.read(1));
  settings.setInputOption(option);
  file.write(1, settings.record());
}

HandOverBlock JobBlock() {
  HandOverBlock block = testing::TestBlock();
  block.printerDevice = std::string("./") + kPrinterFile;
  return block;
}

}  // namespace lumen::fuzz
