/*
 * Turns script text into frame ranges and plays such ranges back as key states. ParseKeyScript
 * only fills the caller's list; playback starts when that list is given to SetKeyScript. From then
 * on BeginSample moves the shared frame number and the two read functions hold the codes of the
 * ranges covering it. BeginSample therefore has to run once before the reads of each poll.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "platform/input/headless/HeadlessKeys.h"

namespace platform::input {

namespace {

std::vector<KeyScriptRange> script;
// Starts at -1 so that the first BeginSample lands on frame 0.
int frame = -1;
bool joystickConnected = true;

// Ranges can be built without the parser, so codes outside the device are dropped here.
void HoldCodes(const std::vector<int>& codes, std::vector<bool>& held) {
    for (int code : codes)
        if (code >= 0 && code < static_cast<int>(held.size())) held[code] = true;
}

// The member pointer picks the keyboard or joystick list. Overlapping ranges add up, since codes
// are only ever set and never cleared.
template <typename Member> void ReadScript(Member codes, std::vector<bool>& held) {
    for (const KeyScriptRange& range : script)
        if (frame >= range.firstFrame && frame <= range.lastFrame) HoldCodes(range.*codes, held);
}

// Names are stored in lower case because ParseKey lowers the word before comparing.
struct KeyName {
    const char* name;
    bool joystick;
    int code;
};

// Names a script may use, indexed by nothing: looked up by name.
constexpr KeyName keyNames[] = {
    {"esc", false, dik::Escape},      {"tab", false, dik::Tab},
    {"p", false, dik::P},             {"d", false, dik::D},
    {"f", false, dik::F},             {"z", false, dik::Z},
    {"x", false, dik::X},             {"lshift", false, dik::LeftShift},
    {"rshift", false, dik::RightShift}, {"f1", false, dik::F1},
    {"up", false, dik::Up},           {"down", false, dik::Down},
    {"left", false, dik::Left},       {"right", false, dik::Right},
    {"num8", false, dik::Numpad8},    {"num2", false, dik::Numpad2},
    {"num4", false, dik::Numpad4},    {"num6", false, dik::Numpad6},
    {"joyup", true, joy::Up},         {"joydown", true, joy::Down},
    {"joyleft", true, joy::Left},     {"joyright", true, joy::Right},
    {"joybutton1", true, joy::Button(1)}, {"joybutton2", true, joy::Button(2)},
    {"joybutton3", true, joy::Button(3)}, {"joybutton4", true, joy::Button(4)},
    {"joybutton5", true, joy::Button(5)}, {"joybutton6", true, joy::Button(6)},
};
static_assert(std::size(keyNames) == 28);

// Accepts a whole non-negative number: "12x" fails on the leftover character, "-3" on the sign and
// a number too big for int on the conversion error. The value may already be changed when it
// fails.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool ParseKey(std::string_view word, KeyScriptRange& range) {
    std::string lower = Lower(word);
    int code = 0;
    // An out-of-range code such as "kb:300" falls through to the name table, matches nothing there
    // and is refused.
    if (lower.starts_with("kb:") && ParseInt(std::string_view(lower).substr(3), code) && code < dik::CodeCount) {
        range.keyboard.push_back(code);
        return true;
    }
    if (lower.starts_with("joy:") && ParseInt(std::string_view(lower).substr(4), code) && code < joy::CodeCount) {
        range.joystick.push_back(code);
        return true;
    }
    for (const KeyName& key : keyNames) {
        if (lower != key.name) continue;
        (key.joystick ? range.joystick : range.keyboard).push_back(key.code);
        return true;
    }
    return false;
}

// "5" gives 5 to 5, "12-40" gives 12 to 40 and "100-" runs on without end. "-5" fails on its empty
// first number and "40-12" on its order.
bool ParseFrames(std::string_view word, KeyScriptRange& range) {
    std::size_t dash = word.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseInt(word, range.firstFrame)) return false;
        range.lastFrame = range.firstFrame;
        return true;
    }
    if (!ParseInt(word.substr(0, dash), range.firstFrame)) return false;
    std::string_view last = word.substr(dash + 1);
    if (last.empty()) {
        range.lastFrame = KeyScriptRange::Forever;
        return true;
    }
    return ParseInt(last, range.lastFrame) && range.lastFrame >= range.firstFrame;
}

// The words are views into the line, so they are valid only as long as the text behind it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks leave an empty span, which is not a word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

void SetKeyScript(std::vector<KeyScriptRange> ranges) {
    script = std::move(ranges);
    // Rewinding here makes a replaced script start at its own frame 0.
    frame = -1;
}

void ClearKeyScript() { SetKeyScript({}); }

int KeyScriptFrame() { return frame; }

void SetScriptedJoystickConnected(bool connected) { joystickConnected = connected; }

// Parses into a local list, so a bad line leaves the caller's ranges as they were.
bool ParseKeyScript(std::string_view text, std::vector<KeyScriptRange>& ranges, std::string& error) {
    std::vector<KeyScriptRange> parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the text then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines are skipped, so the number in the error matches the text.
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        KeyScriptRange range;
        // A line with frames but no keys is accepted and holds nothing.
        bool ok = ParseFrames(words[0], range);
        for (std::size_t i = 1; ok && i < words.size(); ++i) ok = ParseKey(words[i], range);
        if (!ok) {
            error = "key script line " + std::to_string(lineNumber) + ": cannot read \"" + std::string(line) + "\"";
            return false;
        }
        parsed.push_back(std::move(range));
    }
    ranges = std::move(parsed);
    return true;
}

namespace headless {

void BeginSample() {
    // Stops at the largest int, since going past it would be signed overflow.
    if (frame < KeyScriptRange::Forever) ++frame;
}

void ReadKeyboard(std::vector<bool>& held) { ReadScript(&KeyScriptRange::keyboard, held); }

bool ReadJoystick(std::vector<bool>& held) {
    // Frames still advance while the pad is unplugged, so a reconnected one resumes at the current
    // frame.
    if (!joystickConnected) return false;
    ReadScript(&KeyScriptRange::joystick, held);
    return true;
}

} // namespace headless

} // namespace platform::input
