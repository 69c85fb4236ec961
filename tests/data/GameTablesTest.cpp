// The game's own tables of numbered pictures and sound effects name files; each of them
// is in the sample data and loads.
#include <gtest/gtest.h>

#include "platform/audio/WavReader.h"
#include "platform/files/GameFileSource.h"
#include "platform/gfx/Plane.h"
#include "resources/File.h"
#include "resources/ImageIdTable.h"
#include "resources/SoundTable.h"

#include <string>
#include <vector>

namespace {

class GameTables : public testing::Test {
protected:
    void SetUp() override {
        savedBase = GetBaseDirectory();
        SetBaseDirectory(LARKWIND_SAMPLE_DATA_DIR);
        UseFileLayerForPlatformReads();
    }
    void TearDown() override {
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory(savedBase);
    }
    std::string savedBase;
};

TEST_F(GameTables, EveryNumberedImageLoads) {
    std::vector<int> failed;
    for (int id = 0; id < ImageIdCount; ++id) {
        const std::string path = ImageIdTable[id].path;
        if (path == " ") continue; // ids without a picture
        CFastPlane plane;
        if (plane.LoadImageFile(path) != 0 || plane.Width() <= 0) failed.push_back(id);
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " ids fail, first " << (failed.empty() ? -1 : failed[0]) << " "
                                << (failed.empty() ? "" : ImageIdTable[failed[0]].path);
}

TEST_F(GameTables, EverySoundEffectIsAWave) {
    for (const SoundEffectName& effect : SoundEffectNames) {
        if (effect.Path == nullptr) continue; // the table's end
        CFile file;
        ASSERT_EQ(file.Read(effect.Path), 0) << effect.Path;
        const std::vector<std::uint8_t> bytes(file.GetData(), file.GetData() + file.GetSize());
        EXPECT_TRUE(platform::audio::ParseWav(bytes).has_value()) << effect.Path;
    }
}

} // namespace
