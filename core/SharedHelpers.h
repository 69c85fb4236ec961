#pragma once

#include <cstdint>
#include <string>

// Small helpers of the text-file readers and the front end.

// '0'..'9' -> 0..9, 'a'..'z' and 'A'..'Z' -> 10..35, anything else -1 ("no digit").
int Base36DigitValue(char c);

// True when a file or folder of that path exists, or else its pack archive (path + ".dat").
// The path is taken from the current directory, matched without regard to the case of A..Z.
bool FolderOrPackExists(const char* path);

// Remove the leading (trailing) bytes whose unsigned value is at most `limit`; with ' ' that
// is blanks, tabs, CR, LF and other control bytes. Bytes of 0x80 and above always stay.
void TrimLeft(std::string& s, std::uint8_t limit);
void TrimRight(std::string& s, std::uint8_t limit);

// 'A'..'Z' <-> 'a'..'z' byte by byte; every other byte (Shift-JIS bytes too) stays.
void ToLowerString(std::string& s);
void ToUpperString(std::string& s);
int ToUpperChar(int c);
int ToLowerChar(int c);

// Returns the text before the first `delimiter` and leaves the text after it in `s`;
// without a delimiter returns all of `s` and leaves it empty.
std::string CutToken(std::string& s, char delimiter);
