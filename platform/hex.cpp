/*
 * Turns bytes and 64-bit numbers into hexadecimal text and back; a malformed text is refused
 * whole, without handing back the part already read.
 */
#include "platform/hex.h"

namespace lumen::platform {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string HexText(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Unsigned, because a negative char would shift to a negative index into kDigits.
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::optional<std::string> HexBytes(std::string_view text) {
  // An empty text passes and gives empty bytes, not nothing.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = DigitValue(text[i]);
    int lo = DigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

std::string HexNumber(std::uint64_t value) {
  std::string hex;
  // Lowest digit first, each put in front: 31 gives F, then 1F. Testing last lets zero yield its
  // one digit.
  do {
    hex.insert(hex.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return hex;
}

std::optional<std::uint64_t> HexNumberValue(std::string_view text) {
  // Sixteen digits fill 64 bits exactly, so the sum below cannot overflow.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int d = DigitValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(d);
  }
  return value;
}

}  // namespace lumen::platform
