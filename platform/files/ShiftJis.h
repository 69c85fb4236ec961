#pragma once

#include <string>

// The game's own names and texts are Shift-JIS (code page 932) bytes; file names on disk
// and the text the platform draws are UTF-8.
namespace platform {

// The fixed lead-byte rule of the game's path functions: a byte of 0x80..0xA0 or 0xE0..0xFF
// starts a double-byte character, and the byte after it is part of that character (it may
// be 0x5C, the backslash, or a letter).
inline bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x80 && c <= 0xA0) || c >= 0xE0; }

bool ShiftJisToUtf8(const std::string& shiftJis, std::string& utf8);
bool Utf8ToShiftJis(const std::string& utf8, std::string& shiftJis);
bool IsValidUtf8(const std::string& text);

} // namespace platform
