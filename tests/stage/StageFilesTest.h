#pragma once

#include <cstdint>
#include <string>

#include "StageTestHost.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "support/TempFolder.h"

// A 24-bit BMP of one colour (0x00RRGGBB), for the pictures a test script names.
inline std::string SolidBmp(int width, int height, std::uint32_t rgb) {
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t size = 54 + rowBytes * height;
    std::string bmp(size, '\0');
    const auto put = [&bmp](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>(value >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, width, 4), put(22, height, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, rowBytes * height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put(54 + y * rowBytes + x * 3, rgb, 3);
    return bmp;
}

// A stage whose files live in a temporary folder that is the game's base directory.
struct StageWithFiles : StageUnderTest {
    TempFolder folder;
    std::string savedBase = GetBaseDirectory();

    StageWithFiles() {
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads();
    }
    ~StageWithFiles() {
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory(savedBase);
    }

    void WriteScript(const std::string& relative, std::initializer_list<std::string> lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        folder.Write(relative, text);
    }
};
