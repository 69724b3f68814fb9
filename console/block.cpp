/*
 * Turns a HandOverBlock into bytes and back, and carries it as hex text in an environment
 * variable. Visit walks the fields for both directions, with ConstWriter or Reader as its io, so
 * the order of its calls is the byte layout. SerializeBlock puts the magic ahead of the fields,
 * and DeserializeBlock yields a block only when the magic matches, every field can be read and no
 * bytes remain.
 */
#include "console/block.h"

#include <cstdlib>
#include <cstring>

#include "platform/hex.h"

namespace lumen {

namespace {

constexpr char kMagic[] = "LUMENHB1";

// Numbers go out low byte first, so a text of 300 bytes starts with 2C 01 00 00. An array gets no
// length, since its size N is part of its type.
class Writer {
 public:
  void text(const std::string& s) {
    auto n = static_cast<std::uint32_t>(s.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    out += s;
  }
  void integer(std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  template <std::size_t N>
  void raw(const std::array<unsigned char, N>& a) {
    out.append(reinterpret_cast<const char*>(a.data()), N);
  }
  std::string out;
};

// Holds a reference to the input, which must outlive it. The text, integer and raw reads check the
// remaining bytes before moving pos, so pos stays within the input and the subtraction in need
// cannot wrap.
class Reader {
 public:
  explicit Reader(const std::string& s) : in(s) {}
  bool text(std::string& s) {
    if (!need(4)) return false;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(byte(pos + i)) << (8 * i);
    pos += 4;
    if (!need(n)) return false;
    s = in.substr(pos, n);
    pos += n;
    return true;
  }
  bool integer(std::int16_t& v) {
    if (!need(2)) return false;
    // byte returns an unsigned value, so FE FF joins to 65534 and the cast gives back -2.
    v = static_cast<std::int16_t>(byte(pos) | (byte(pos + 1) << 8));
    pos += 2;
    return true;
  }
  template <std::size_t N>
  bool raw(std::array<unsigned char, N>& a) {
    if (!need(N)) return false;
    std::memcpy(a.data(), in.data() + pos, N);
    pos += N;
    return true;
  }
  bool need(std::size_t n) const { return in.size() - pos >= n; }
  unsigned byte(std::size_t i) const { return static_cast<unsigned char>(in[i]); }
  const std::string& in;
  std::size_t pos = 0;
};

// One list of the variables in their order serves both directions.
template <typename Io>
bool Visit(Io& io, auto& b) {
  // Once a read fails, the later ones are skipped and their fields stay untouched.
  bool ok = true;
  for (auto& row : b.dataSets)
    for (auto& cell : row) ok = ok && io.text(cell);
  return ok && io.text(b.userRights) && io.text(b.dataSetSuffix) && io.text(b.dataSetTitle) &&
         io.integer(b.dataSetCount) && io.text(b.headerMonth) && io.text(b.userMonthCode) &&
         io.integer(b.userFiscalMonth) && io.text(b.programDir) && io.text(b.usersDir) &&
         io.text(b.headerTitle) && io.text(b.oldYearDir) && io.text(b.newYearDir) &&
         io.integer(b.normalColor) && io.integer(b.reserved15) && io.integer(b.dataColor) &&
         io.integer(b.editColor) && io.integer(b.menuBarColor) && io.integer(b.alertColor) &&
         io.text(b.printerDevice) && io.text(b.printerWidth) && io.text(b.printerResetCodes) &&
         io.text(b.printerCompressCodes) && io.text(b.printerInitCodes) &&
         io.raw(b.reserved25) && io.text(b.lastDiskFile) && io.text(b.entryDate) &&
         io.integer(b.fiscalStartMonth) && io.integer(b.userNumber) && io.raw(b.reserved30) &&
         io.text(b.inputText) && io.integer(b.messageShown) && io.integer(b.errorFlag) &&
         io.integer(b.menuChoice) && io.text(b.handOverCode) && io.text(b.programName) &&
         io.raw(b.reserved37);
}

// Writer's methods return nothing; the comma supplies the true that lets the && chain in Visit go
// on to the next field.
struct ConstWriter {
  Writer& w;
  bool text(const std::string& s) { return w.text(s), true; }
  bool integer(std::int16_t v) { return w.integer(v), true; }
  template <std::size_t N>
  bool raw(const std::array<unsigned char, N>& a) {
    return w.raw(a), true;
  }
};

}  // namespace

std::string SerializeBlock(const HandOverBlock& block) {
  Writer w;
  w.out = kMagic;
  ConstWriter cw{w};
  Visit(cw, block);
  return w.out;
}

std::optional<HandOverBlock> DeserializeBlock(const std::string& bytes) {
  const std::size_t magic = sizeof kMagic - 1;
  if (bytes.size() < magic || bytes.compare(0, magic, kMagic) != 0) return std::nullopt;
  Reader r(bytes);
  r.pos = magic;
  HandOverBlock block;
  // Bytes left after the last field also reject the input, and a partly filled block is dropped.
  if (!Visit(r, block) || r.pos != bytes.size()) return std::nullopt;
  return block;
}

// The serialized form contains zero bytes, for instance in the lengths of short texts, which an
// environment value cannot hold; hex digits avoid that.
std::string BlockText(const HandOverBlock& block) {
  return platform::HexText(SerializeBlock(block));
}

std::optional<HandOverBlock> BlockFromText(std::string_view text) {
  std::optional<std::string> bytes = platform::HexBytes(text);
  if (!bytes) return std::nullopt;
  return DeserializeBlock(*bytes);
}

platform::StartVariables HandOverVariables(const HandOverBlock& block) {
  return {{kHandOverVariable, BlockText(block)}};
}

std::optional<HandOverBlock> BlockFromEnvironment() {
  const char* text = std::getenv(kHandOverVariable);
  if (text == nullptr) return std::nullopt;
  return BlockFromText(text);
}

}  // namespace lumen
