// pack: makes the pack archive of one data folder.
//
//   pack [--ex] [--scramble] FOLDER [ARCHIVE]
//
// Every file directly in FOLDER becomes a member. --ex writes the layout with LZSS-packed
// members (each packed only when that makes it smaller); --scramble tags and scrambles every
// member's content. ARCHIVE defaults to FOLDER + ".dat", beside the folder, where the game
// looks for it.
#include <cstdio>
#include <string>

#include "tools/lib/PackWriter.h"

int main(int argc, char** argv) {
    packwriter::Layout layout = packwriter::Layout::Plain;
    bool scramble = false;
    std::string folder, archive;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--ex") layout = packwriter::Layout::Ex;
        else if (argument == "--scramble") scramble = true;
        else if (folder.empty()) folder = argument;
        else if (archive.empty()) archive = argument;
        else folder.clear(), i = argc; // too many names: show the usage
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: pack [--ex] [--scramble] FOLDER [ARCHIVE]\n");
        return 2;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (archive.empty()) archive = folder + ".dat";

    std::vector<packwriter::Member> members;
    std::string error;
    if (!packwriter::ReadFolderMembers(folder, members, error)) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    if (scramble) {
        for (auto& member : members) member.content = packwriter::Scramble(member.content);
    }
    if (!packwriter::WriteArchive(archive, layout, members, error)) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu members\n", archive.c_str(), members.size());
    return 0;
}
