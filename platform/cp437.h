#pragma once
// The PC character set. The screen holds bytes, as the programs wrote them; a UTF-8 terminal
// needs the glyph each byte stands for: the box-drawing characters of the forms, the arrows,
// the accented letters of names and addresses.
namespace lumen::platform {

// The glyph of a byte. Byte 0 is a blank; byte 255 is the no-break space.
char32_t Cp437ToUnicode(unsigned char byte);

// The byte whose glyph is ch (a typed accented letter, for example), or -1 when the PC
// character set has none. A blank is byte 32.
int UnicodeToCp437(char32_t ch);

}  // namespace lumen::platform
