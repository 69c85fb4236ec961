/*
 * Converts text between code page 932 and UTF-8 through iconv, and checks UTF-8 by its byte
 * pattern. Both conversions share Convert, which opens and closes its own iconv descriptor on each
 * call.
 */
#include "platform/files/ShiftJis.h"

#include <iconv.h>

namespace platform {

namespace {

bool Convert(const char* to, const char* from, const std::string& in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result(in.size() * 4 + 4, '\0');
    char* source = const_cast<char*>(in.data());
    size_t sourceLeft = in.size();
    char* target = result.data();
    size_t targetLeft = result.size();
    // The second call, without a source, flushes any pending shift state. Malformed or cut-off
    // input fails the whole conversion and leaves the caller's string untouched.
    bool ok = iconv(cd, &source, &sourceLeft, &target, &targetLeft) != static_cast<size_t>(-1) &&
              iconv(cd, nullptr, nullptr, &target, &targetLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return false;
    // Trims the unused room: "abc" gets 16 bytes, 13 stay free, 3 are kept.
    result.resize(result.size() - targetLeft);
    out = std::move(result);
    return true;
}

} // namespace

bool ShiftJisToUtf8(const std::string& shiftJis, std::string& utf8) { return Convert("UTF-8", "CP932", shiftJis, utf8); }

bool Utf8ToShiftJis(const std::string& utf8, std::string& shiftJis) { return Convert("CP932", "UTF-8", utf8, shiftJis); }

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t follow;
        if (c < 0x80) follow = 0;
        else if (c >= 0xC2 && c <= 0xDF) follow = 1;
        else if (c >= 0xE0 && c <= 0xEF) follow = 2;
        else if (c >= 0xF0 && c <= 0xF4) follow = 3;
        else return false;
        // Keeps the loop below inside the text: a lead needing 2 more bytes is refused when only 2
        // bytes remain, itself included.
        if (text.size() - i <= follow) return false;
        for (size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += follow + 1;
    }
    return true;
}

} // namespace platform
