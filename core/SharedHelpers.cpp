/*
 * Helpers for text and paths that work byte by byte. Case mapping covers ASCII letters only,
 * whatever the locale, and the trimming, string-case and token functions edit the caller's string
 * in place. FolderOrPackExists accepts a path found as it stands, or one that opens with .dat
 * added.
 */
#include "core/SharedHelpers.h"

#include "platform/files/CaseBlindPath.h"
#include "platform/files/DiskFile.h"
#include "platform/files/ShiftJis.h"

int Base36DigitValue(char c) {
    int lower = ToLowerChar(static_cast<unsigned char>(c));
    if (lower >= '0' && lower <= '9') return lower - '0';
    if (lower >= 'a' && lower <= 'z') return lower - 'a' + 10;
    return -1;
}

bool FolderOrPackExists(const char* path) {
    if (!path || !*path) return false;
    // The game's names may use '\' as well; the byte after a Shift-JIS lead byte is kept.
    std::string name = path;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The second byte of a Shift-JIS character can equal the backslash, and replacing it would
        // break the character.
        if (platform::IsShiftJisLeadByte(static_cast<unsigned char>(name[i]))) ++i;
        else if (name[i] == '\\') name[i] = '/';
    }
    std::string actual;
    if (platform::FindPathIgnoringCase(name, actual)) return true;
    platform::DiskFile pack;
    return platform::FindPathIgnoringCase(name + ".dat", actual) && pack.Open(actual);
}

namespace {

bool Trimmed(char c, std::uint8_t limit) {
    auto byte = static_cast<std::uint8_t>(c);
    // Limit 32 trims spaces and control bytes; bytes from 0x80 up stay even at limit 255.
    return byte <= limit && byte < 0x80;
}

} // namespace

void TrimLeft(std::string& s, std::uint8_t limit) {
    std::size_t n = 0;
    while (n < s.size() && Trimmed(s[n], limit)) ++n;
    s.erase(0, n);
}

void TrimRight(std::string& s, std::uint8_t limit) {
    std::size_t n = s.size();
    while (n > 0 && Trimmed(s[n - 1], limit)) --n;
    s.resize(n);
}

void ToLowerString(std::string& s) {
    for (char& c : s) c = static_cast<char>(ToLowerChar(static_cast<unsigned char>(c)));
}

void ToUpperString(std::string& s) {
    for (char& c : s) c = static_cast<char>(ToUpperChar(static_cast<unsigned char>(c)));
}

int ToUpperChar(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

int ToLowerChar(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

std::string CutToken(std::string& s, char delimiter) {
    std::size_t at = s.find(delimiter);
    std::string token;
    // The last token takes the whole rest and leaves s empty: "a,b" yields a, then b. An empty
    // token alone does not mean the end, as ",b" starts with one.
    if (at == std::string::npos) {
        token.swap(s);
        return token;
    }
    token = s.substr(0, at);
    s.erase(0, at + 1);
    return token;
}
