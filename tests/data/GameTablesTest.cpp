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
    EXPECT_TRUE(failed.empty()) << failed.size() << " ids fail, first " << (failed.empty() ? -1 : failed[0])
                                << " " << (failed.empty() ? "" : ImageIdTable[failed[0]].path);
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

#include "platform/audio/MidiSynth.h"
#include "tools/lib/SampleInventory.h"

namespace {

// The synthesizer reads every MIDI song of the sample data and is still playing it after
// a moment (a file it could not read would have ended at once).
TEST_F(GameTables, EveryMidiSongPlaysInTheSynthesizer) {
    platform::audio::MidiSynth synth(48000);
    std::vector<float> left(4096), right(4096);
    // The check itself: a file with a header and a track of nonsense stops at once.
    const std::vector<std::uint8_t> broken{'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 1,    0,    1,    1,
                                           0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0xF4, 0xF5, 0xF9, 0xFD};
    synth.Play(this, broken, false);
    synth.Render(left.data(), right.data(), int(left.size()));
    ASSERT_FALSE(synth.IsPlaying(this));
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        if (f.entry->look != tools::Look::Song) continue;
        CFile file;
        ASSERT_EQ(file.Read(f.path), 0) << f.path;
        const std::vector<std::uint8_t> song(file.GetData(), file.GetData() + file.GetSize());
        synth.Play(this, song, false);
        synth.Render(left.data(), right.data(), int(left.size()));
        EXPECT_TRUE(synth.IsPlaying(this)) << f.path;
        synth.Stop(this);
    }
}

} // namespace
