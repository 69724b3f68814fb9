/*
 * Finds fuzz targets by name, cuts their input into values and keys, and reports the properties an
 * input breaks. A target takes its bytes apart with a Reader, whose position only moves forward,
 * and may pass the rest to TypeKeys. Fault goes through one handler shared by the whole process,
 * so a replacement stays until the next SetFaultHandler.
 */
#include "tests/fuzz/fuzz.h"

#include <cstdio>
#include <cstdlib>

#include "console/recordfile.h"

namespace lumen::fuzz {

namespace {
FaultHandler& Handler() {
  static FaultHandler handler;
  return handler;
}
}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"block_transport", FuzzBlockTransport},
      {"record_layouts", FuzzRecordLayouts},
      {"numbers", FuzzNumbers},
      {"settings", FuzzSettings},
      {"field_editor", FuzzFieldEditor},
      {"menu_selector", FuzzMenuSelector},
      {"menus", FuzzMenus},
      {"jradd", FuzzJradd},
      {"jrtally", FuzzJrtally},
      {"jrsums", FuzzJrsums},
      {"jredit", FuzzJredit},
      {"jrlist", FuzzJrlist},
  };
  return targets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& t : Targets()) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

void Fault(const std::string& what) {
  // With a handler set, Fault returns and the target runs on past the broken property.
  if (Handler()) {
    Handler()(what);
    return;
  }
  std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
  std::abort();
}

void SetFaultHandler(FaultHandler handler) { Handler() = std::move(handler); }

std::uint8_t Reader::byte() { return done() ? 0 : data_[at_++]; }

std::uint16_t Reader::u16() {
  // The low byte is read in its own statement because the operands of | have no fixed order: 34 12
  // must give 0x1234.
  std::uint16_t lo = byte();
  return static_cast<std::uint16_t>(lo | (byte() << 8));
}

std::uint32_t Reader::u32() {
  std::uint32_t lo = u16();
  return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

double Reader::real() {
  unsigned char b[8];
  for (unsigned char& c : b) c = byte();
  return DecodeReal(b);
}

std::string Reader::bytes(std::size_t n) {
  // A length taken from the input may far exceed what is left.
  if (n > left()) n = left();
  std::string s(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += n;
  return s;
}

std::string Reader::text() {
  std::string s;
  while (!done()) {
    char c = static_cast<char>(data_[at_++]);
    if (c == '\0') break;
    s += c;
  }
  return s;
}

std::string Reader::rest() { return bytes(left()); }

void TypeKeys(platform::ScriptedConsole& keys, std::string_view bytes, std::size_t limit) {
  std::size_t typed = 0;
  bool atPoll = false;
  for (std::size_t i = 0; i < bytes.size() && typed < limit; ++i) {
    platform::Key k;
    // The mark counts as no key towards the limit and holds until the next key: 01 00 'H' 'A'
    // gives an extended key at the poll, then a plain 'A'.
    if (bytes[i] == '\x01') {
      atPoll = true;
      continue;
    }
    if (bytes[i] == '\0') {
      // A NUL at the very end has no code byte after it and types nothing.
      if (i + 1 == bytes.size()) break;
      k = platform::ExtendedKey(bytes[++i]);
    } else {
      k = platform::Key(1, bytes[i]);
    }
    if (atPoll) {
      keys.keyAtPoll(k);
    } else {
      keys.key(k);
    }
    atPoll = false;
    ++typed;
  }
}

}  // namespace lumen::fuzz
