#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string_view>

// Numbers in stage scripts are read the way a C++ text stream reads them: leading white space
// (blank, tab, CR, LF, VT, FF) is skipped, a sign is accepted, and reading stops at the first
// character that cannot continue the number. Unlike a stream, a failed read stores nothing, and
// once a read has failed every later read from the same reader fails too, so the items after
// it keep their presets. A value out of range is a failed read.
class CTaviskSTGScriptNumbers {
public:
    explicit CTaviskSTGScriptNumbers(std::string_view text) : text(text) {}

    bool ReadInt(int& value) { return ReadInteger(value, 10); }
    bool ReadHex(int& value) { return ReadInteger(value, 16); }
    bool ReadReal(double& value);
    // Skips white space and takes one character, whatever it is (a separator between numbers).
    bool ReadChar(char& c);
    // Integers separated by one character each, as far as they can be read.
    void ReadSeparatedInts(std::initializer_list<int*> values) {
        char separator;
        for (int* value : values)
            if ((value != *values.begin() && !ReadChar(separator)) || !ReadInt(*value)) return;
    }

    // The text not read yet.
    std::string_view Rest() const { return text.substr(position); }

private:
    bool ReadInteger(int& value, int base);
    void SkipSpace();

    std::string_view text;
    std::size_t position = 0;
    bool failed = false;
};

// One number from the start of `text`; `value` keeps what it held when none can be read.
inline bool ReadScriptInt(std::string_view text, int& value) { return CTaviskSTGScriptNumbers(text).ReadInt(value); }
inline bool ReadScriptHex(std::string_view text, int& value) { return CTaviskSTGScriptNumbers(text).ReadHex(value); }
inline bool ReadScriptReal(std::string_view text, double& value) { return CTaviskSTGScriptNumbers(text).ReadReal(value); }

// Values the script computes from its numbers (measure offsets, cell rows, fixed point) are
// kept inside int rather than overflowing.
inline int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
inline int TruncateToInt(double value) {
    if (!(value > INT_MIN)) return INT_MIN; // NaN included
    if (value >= INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// Keywords are compared case-sensitively with the first characters of a text.
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
