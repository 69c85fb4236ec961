#pragma once

#include <cstddef>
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

    bool Failed() const { return failed; }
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
