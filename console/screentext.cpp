#include "console/screentext.h"

#include "platform/cp437.h"

namespace lumen {

std::u32string Utf8Characters(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    std::size_t length = 1;
    if (c >= 0xF0) {
      cp = c & 0x07;
      length = 4;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      length = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    out += cp;
  }
  return out;
}

char32_t ToScreenText(std::string_view utf8, std::string& bytes) {
  bytes.clear();
  for (char32_t cp : Utf8Characters(utf8)) {
    const int b = cp < 0x20 || cp == 0x7F ? -1 : platform::UnicodeToCp437(cp);
    // The PC's pictures for the control bytes (faces, arrows) would act as control
    // characters on the way to the screen.
    if (b < 0x20 || b == 0x7F) return cp;
    bytes += static_cast<char>(b);
  }
  return 0;
}

}  // namespace lumen
