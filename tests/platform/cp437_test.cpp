#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace lumen::platform {
namespace {

TEST(Cp437, GlyphsOfTheFormsAndTexts) {
  struct Case {
    unsigned char byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0, U' '},        // an empty cell shows as a blank
      {24, U'\u2191'},  // up arrow
      {25, U'\u2193'},  // down arrow
      {26, U'\u2192'},  // right arrow
      {27, U'\u2190'},  // left arrow
      {1, U'\u263A'},   // smiling face
      {127, U'\u2302'}, // house
      {'A', U'A'},
      {'~', U'~'},
      {130, U'\u00E9'}, // e acute
      {154, U'\u00DC'}, // U umlaut
      {156, U'\u00A3'}, // pound sign
      {179, U'\u2502'}, // single vertical line
      {186, U'\u2551'}, // double vertical line
      {196, U'\u2500'}, // single horizontal line
      {201, U'\u2554'}, // double top-left corner
      {205, U'\u2550'}, // double horizontal line
      {188, U'\u255D'}, // double bottom-right corner
      {218, U'\u250C'}, // single top-left corner
      {217, U'\u2518'}, // single bottom-right corner
      {176, U'\u2591'}, // light shade
      {219, U'\u2588'}, // full block
      {225, U'\u00DF'}, // sharp s
      {227, U'\u03C0'}, // pi
      {241, U'\u00B1'}, // plus-minus
      {248, U'\u00B0'}, // degree
      {254, U'\u25A0'}, // black square
      {255, U'\u00A0'}, // no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBackFromIt) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    char32_t g = Cp437ToUnicode(static_cast<unsigned char>(b));
    EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " repeats a glyph";
    EXPECT_EQ(UnicodeToCp437(g), b) << "byte " << b;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // the euro sign is not in the set
  EXPECT_EQ(UnicodeToCp437(U'\x07'), -1);
}

}  // namespace
}  // namespace lumen::platform
