/*
 * Checks where ReadGameFile gets its bytes: from disk by default, or from the registered reader
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/files/GameFileSource.h"
#include "support/TempFolder.h"

namespace {

bool ReadFromMemory(const std::string& name, std::vector<std::uint8_t>& content) {
    if (name != "packed/member.bin") return false;
    content = {1, 2, 3};
    return true;
}

TEST(GameFileSource, ReadsPlainFilesUntilTheGameRegistersItsReader) {
    TempFolder folder;
    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end.
    auto file = folder.Write("a.bin", std::string("xy\0z", 4));
    std::vector<std::uint8_t> content;
    ASSERT_TRUE(platform::ReadGameFile(file.string(), content));
    EXPECT_EQ(content, (std::vector<std::uint8_t>{'x', 'y', 0, 'z'}));
    // content still holds the first file, so the failed read has to empty it.
    EXPECT_FALSE(platform::ReadGameFile((folder.Path() / "missing").string(), content));
    EXPECT_TRUE(content.empty());

    platform::SetGameFileReader(&ReadFromMemory);
    EXPECT_TRUE(platform::ReadGameFile("packed/member.bin", content));
    EXPECT_EQ(content, (std::vector<std::uint8_t>{1, 2, 3}));
    // The file is still on disk, but a registered reader that refuses a name is not backed up by
    // it.
    EXPECT_FALSE(platform::ReadGameFile(file.string(), content));
    platform::SetGameFileReader(nullptr);
    EXPECT_TRUE(platform::ReadGameFile(file.string(), content));
}

} // namespace
