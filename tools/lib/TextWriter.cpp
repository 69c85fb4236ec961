/*
 * Builds one string from a list of lines; an empty list gives an empty string, while an empty line
 * still adds its CR LF.
 */
#include "tools/lib/TextWriter.h"

namespace tools {

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace tools
