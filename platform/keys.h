#pragma once
// Keys as the programs see them: one character for an ordinary key, two for an extended key
// (a NUL, then the character that names the key).
#include <string>

namespace lumen::platform {

using Key = std::string;

inline Key ExtendedKey(char name) { return Key{'\0', name}; }
inline bool IsExtended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }

namespace keys {
inline const Key Up = ExtendedKey('H');
inline const Key Down = ExtendedKey('P');
inline const Key Left = ExtendedKey('K');
inline const Key Right = ExtendedKey('M');
inline const Key Home = ExtendedKey('G');
inline const Key End = ExtendedKey('O');
inline const Key Ins = ExtendedKey('R');
inline const Key Del = ExtendedKey('S');
inline const Key PageUp = ExtendedKey('I');
inline const Key PageDown = ExtendedKey('Q');
inline const Key F1 = ExtendedKey(';');
inline const Key Enter = Key(1, '\r');
inline const Key Esc = Key(1, '\x1b');
inline const Key Backspace = Key(1, '\b');
inline const Key Tab = Key(1, '\t');
inline const Key CtrlD = Key(1, '\x04');
inline const Key CtrlE = Key(1, '\x05');
}  // namespace keys

}  // namespace lumen::platform
