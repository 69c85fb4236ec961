#pragma once

#include <string>

// The game spells one folder or file several ways ("GameData/basic" and "GameData/BASIC",
// ".BMP" and ".bmp") and builds Shift-JIS names, while Linux file systems are
// case-sensitive and hold UTF-8 names. These look-ups find what the game means.
//
// Paths use '/' only. Each component is matched exactly first, then against the folder's
// entries with A..Z folded to a..z (nothing else is folded). A component that is not valid
// UTF-8 is taken as Shift-JIS and tried converted to UTF-8 first, then as its own bytes.
// Folder listings are cached; a name that is missing from a cached listing is looked up
// again on disk, so a file made after the listing is still found.
namespace platform {

// True when something (file or folder) exists at the path so matched; `actual` is then its
// real spelling on disk. Relative paths are taken from the current directory.
bool FindPathIgnoringCase(const std::string& path, std::string& actual);

// The real path under which to create or replace a file: the existing folders and file as
// matched above, and any missing part spelt as the game gives it (as UTF-8).
std::string PathForWriting(const std::string& path);

// Forgets every cached listing (tests that rename folders behind the cache's back).
void ForgetFolderListings();

} // namespace platform
