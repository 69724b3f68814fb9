// The hexadecimal codec of everything the programs of a chain hand each other.
#include <gtest/gtest.h>

#include <string>

#include "platform/hex.h"

namespace lumen::platform {
namespace {

TEST(Hex, BytesBothWays) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // Strings with a zero byte are given their length, as the plain constructor would end at that
  // byte.
  const Case cases[] = {
      {"", ""},
      {std::string("\0", 1), "00"},
      {"\x1b@", "1B40"},
      {std::string("\xff\x00\x80\x7f", 4), "FF00807F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexText(c.bytes), c.text);
    EXPECT_EQ(HexBytes(c.text), c.bytes);
  }
  EXPECT_EQ(HexBytes("ff0a"), std::string("\xff\x0a", 2));  // either case reads
  // Half a byte, a letter past F, a blank or a 0x prefix refuses the whole text; no part of it is
  // returned.
  for (const char* bad : {"F", "FFF", "0G", " 0", "0x"}) {
    EXPECT_FALSE(HexBytes(bad).has_value()) << bad;
  }
}

// Numbers carry no leading zeros, so an odd count of digits is fine here. Sixteen digits fill 64
// bits; the seventeen-digit text is refused rather than wrapped to 0.
TEST(Hex, NumbersBothWays) {
  EXPECT_EQ(HexNumber(0), "0");
  EXPECT_EQ(HexNumber(0x8A3B), "8A3B");
  EXPECT_EQ(HexNumber(~0ull), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(HexNumberValue("8a3B"), 0x8A3Bu);
  EXPECT_EQ(HexNumberValue("FFFFFFFFFFFFFFFF"), ~0ull);
  for (const char* bad : {"", "10000000000000000", "-1", "1 "}) {
    EXPECT_FALSE(HexNumberValue(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace lumen::platform
