/*
 * Hands whole-file requests to one reader function shared by the process.
 */
#include "platform/files/GameFileSource.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace {

bool ReadPlainFile(const std::string& name, std::vector<std::uint8_t>& content) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

GameFileReader activeReader = &ReadPlainFile;

} // namespace

// Null restores the plain reader, so the pointer can always be called.
void SetGameFileReader(GameFileReader reader) { activeReader = reader ? reader : &ReadPlainFile; }

bool ReadGameFile(const std::string& name, std::vector<std::uint8_t>& content) {
    // Keeps old bytes from outliving a reader that fails early.
    content.clear();
    return activeReader(name, content);
}

} // namespace platform
