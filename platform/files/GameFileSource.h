#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The platform's loaders (pictures, sounds, music) never open files themselves:
// they ask for a file's whole content by the name the game uses, and the game
// answers through its file layer, so pictures and sounds come out of pack
// archives too. Until the game registers its reader, plain files are read.
namespace platform {

// Fills `content` with the whole file and returns true, or returns false.
using GameFileReader = bool (*)(const std::string& name, std::vector<std::uint8_t>& content);

void SetGameFileReader(GameFileReader reader);
bool ReadGameFile(const std::string& name, std::vector<std::uint8_t>& content);

} // namespace platform
