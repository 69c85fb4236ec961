#pragma once

#include <string>
#include <vector>

namespace tools {

// Every data text of the game ends its lines with CR LF, the last line included:
// the demo list and loop-point readers split only at CR LF, and the stage and list
// readers trim the CR.
std::string JoinCrLf(const std::vector<std::string>& lines);

} // namespace tools
