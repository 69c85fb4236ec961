#pragma once

#include <cstdint>

// A numbered picture: its file path, and a word that is always 1 and never read.
struct ImageIdEntry {
    const char* path;
    std::int32_t flag;
};

// Image ids 0..354, indexed by id, then an entry whose path is null. Ids are written
// into code all over the game: never reorder. A path of a single blank has no picture.
inline constexpr int ImageIdCount = 355;
extern const ImageIdEntry ImageIdTable[ImageIdCount + 1];
