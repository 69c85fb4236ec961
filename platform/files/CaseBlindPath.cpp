#include "platform/files/CaseBlindPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "platform/files/ShiftJis.h"

namespace platform {

namespace {

// A listing is trusted to be complete only when the folder's modification time is unchanged
// and lay this long before the scan; on coarse file-system clocks a change in the same tick
// would leave the time as it was.
constexpr std::time_t RacySeconds = 2;

struct Listing {
    timespec modified{};
    bool trusted = false;
    std::map<std::string, std::string> byFoldedName; // folded name -> first real name in byte order
};

std::mutex cacheLock;
std::map<std::string, Listing> listings; // folder path as given to the scan ("" for ".")

std::string FoldAZ(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

bool Exists(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

bool ModifiedTime(const std::string& folder, timespec& modified) {
    struct stat info{};
    if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return false;
    modified = info.st_mtim;
    return true;
}

bool Scan(const std::string& folder, Listing& listing) {
    timespec modified{};
    if (!ModifiedTime(folder, modified)) return false;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    Listing fresh;
    fresh.modified = modified;
    fresh.trusted = std::time(nullptr) - modified.tv_sec > RacySeconds;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        auto [it, added] = fresh.byFoldedName.emplace(FoldAZ(name), name);
        if (!added && name < it->second) it->second = name;
    }
    closedir(dir);
    listing = std::move(fresh);
    return true;
}

// The real name in `folder` whose folded spelling equals `folded`, through the cache.
bool FindFolded(const std::string& folder, const std::string& folded, std::string& real) {
    std::lock_guard<std::mutex> guard(cacheLock);
    auto it = listings.find(folder);
    if (it != listings.end()) {
        auto hit = it->second.byFoldedName.find(folded);
        if (hit != it->second.byFoldedName.end() && Exists(folder + hit->second)) {
            real = hit->second;
            return true;
        }
        timespec modified{};
        bool unchanged = ModifiedTime(folder, modified) && modified.tv_sec == it->second.modified.tv_sec &&
                         modified.tv_nsec == it->second.modified.tv_nsec;
        if (unchanged && it->second.trusted && hit == it->second.byFoldedName.end()) return false;
    }
    Listing& listing = listings[folder];
    if (!Scan(folder, listing)) {
        listings.erase(folder);
        return false;
    }
    auto hit = listing.byFoldedName.find(folded);
    if (hit == listing.byFoldedName.end()) return false;
    real = hit->second;
    return true;
}

// The spellings to try for one component the game built: as UTF-8 first, then its own bytes.
std::vector<std::string> Spellings(const std::string& component) {
    if (IsValidUtf8(component)) return {component};
    std::vector<std::string> spellings;
    std::string utf8;
    if (ShiftJisToUtf8(component, utf8)) spellings.push_back(utf8);
    spellings.push_back(component);
    return spellings;
}

// Matches one component inside `folder` (which is empty or ends in '/').
bool MatchComponent(const std::string& folder, const std::string& component, std::string& real) {
    std::vector<std::string> spellings = Spellings(component);
    for (const auto& spelling : spellings) {
        if (Exists(folder + spelling)) {
            real = spelling;
            return true;
        }
    }
    for (const auto& spelling : spellings) {
        if (FindFolded(folder, FoldAZ(spelling), real)) return true;
    }
    return false;
}

std::vector<std::string> Components(const std::string& path, size_t from) {
    std::vector<std::string> parts;
    size_t start = from;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Walks the path; returns how many components matched and leaves their real spelling in `real`.
size_t Walk(const std::string& path, const std::vector<std::string>& parts, std::string& real) {
    real.clear();
    if (!path.empty() && path[0] == '/') real.push_back('/');
    size_t matched = 0;
    for (const auto& part : parts) {
        std::string name;
        if (!MatchComponent(real, part, name)) break;
        real += name;
        if (++matched < parts.size()) real += '/';
    }
    return matched;
}

} // namespace

bool FindPathIgnoringCase(const std::string& path, std::string& actual) {
    if (path.empty()) return false;
    if (Exists(path)) {
        actual = path;
        return true;
    }
    std::vector<std::string> parts = Components(path, 0);
    std::string real;
    if (parts.empty() || Walk(path, parts, real) != parts.size()) return false;
    actual = real;
    return true;
}

std::string PathForWriting(const std::string& path) {
    if (Exists(path)) return path;
    std::vector<std::string> parts = Components(path, 0);
    std::string real;
    size_t matched = Walk(path, parts, real);
    for (size_t i = matched; i < parts.size(); ++i) {
        if (i > 0 && (real.empty() || real.back() != '/')) real += '/';
        real += Spellings(parts[i]).front();
    }
    if (!path.empty() && path.back() == '/' && (real.empty() || real.back() != '/')) real += '/';
    return real;
}

void ForgetFolderListings() {
    std::lock_guard<std::mutex> guard(cacheLock);
    listings.clear();
}

} // namespace platform
