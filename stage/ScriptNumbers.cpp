/*
 * Reads integers, reals and single characters one after another from a script text. The number
 * readers scan ahead with a local index and move the shared position past the number only on
 * success. A failure sets a flag that every read tests first, so callers can chain reads and keep
 * the presets of items not reached.
 */
#include "stage/ScriptNumbers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

bool IsStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// 99 lies above both bases in use, 10 and 16, so any other character ends the digit loop in
// ReadInteger.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

} // namespace

void CTaviskSTGScriptNumbers::SkipSpace() {
    while (position < text.size() && IsStreamSpace(text[position])) ++position;
}

bool CTaviskSTGScriptNumbers::ReadInteger(int& value, int base) {
    if (failed) return false;
    SkipSpace();
    std::size_t p = position;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    long long magnitude = 0;
    bool any = false;
    bool overflow = false;
    for (; p < text.size() && DigitValue(text[p]) < base; ++p) {
        any = true;
        magnitude = magnitude * base + DigitValue(text[p]);
        // One past INT_MAX is let through because it is the magnitude of INT_MIN: -2147483648 is
        // read, 2147483648 fails the range test below. Larger values are pinned here, so a long
        // run of digits cannot overflow the long long.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) overflow = true, magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (!any || overflow || result > INT_MAX || result < INT_MIN) {
        failed = true;
        return false;
    }
    value = static_cast<int>(result);
    position = p;
    return true;
}

bool CTaviskSTGScriptNumbers::ReadReal(double& value) {
    if (failed) return false;
    SkipSpace();
    // Gather what a stream would take as a number: sign, digits, point, digits, exponent.
    std::size_t p = position;
    std::string number;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) number += text[p++];
    bool digits = false;
    for (; p < text.size() && IsDecimalDigit(text[p]); ++p) number += text[p], digits = true;
    if (p < text.size() && text[p] == '.') {
        number += text[p++];
        for (; p < text.size() && IsDecimalDigit(text[p]); ++p) number += text[p], digits = true;
    }
    bool valid = digits;
    if (digits && p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        number += text[p++];
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) number += text[p++];
        bool exponentDigits = false;
        for (; p < text.size() && IsDecimalDigit(text[p]); ++p) number += text[p], exponentDigits = true;
        // An exponent letter commits the number: "2e5" gives 200000, while "2e" fails as a whole
        // instead of giving 2.
        valid = exponentDigits;
    }
    if (!valid) {
        failed = true;
        return false;
    }
    errno = 0;
    const double result = std::strtod(number.c_str(), nullptr);
    // ERANGE can also report a value too small for a double; that near-zero result is kept, and
    // only a huge one fails.
    if (errno == ERANGE && (result > 1.0 || result < -1.0)) {
        failed = true;
        return false;
    }
    value = result;
    position = p;
    return true;
}

bool CTaviskSTGScriptNumbers::ReadChar(char& c) {
    if (failed) return false;
    SkipSpace();
    if (position >= text.size()) {
        failed = true;
        return false;
    }
    c = text[position++];
    return true;
}
