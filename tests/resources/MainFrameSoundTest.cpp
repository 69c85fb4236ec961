/*
 * Runs the sound effects and music of the main frame on real files in a temporary folder. SetUp
 * writes a short ramp for each effect that has a path and makes the main frame there; the tests
 * call its operations and look at the sound table and music slots behind them. The working folder,
 * the base directory, the file reader and SoundOffLevel belong to the whole process, so TearDown
 * has to put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainFrame.h"
#include "platform/audio/Sound.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/MusicPlayer.h"
#include "resources/SoundTable.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"

namespace {

// The main frame's sound operations, on a main frame made in a fresh working folder (its
// destructor writes system.dat there).
class MainFrameSoundTest : public testing::Test {
  protected:
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads();
        for (const auto& row : SoundEffectNames)
            if (row.Path) folder.Write(row.Path, RampWav(480));
        frame = std::make_unique<CTaviskSTGMain>();
        frame->SoundTable = std::make_unique<CTaviskSTGSoundTable>();
        SoundOffLevel = 0;
    }
    void TearDown() override {
        // Goes first, while the temporary folder is still the working one; otherwise its
        // destructor would write system.dat into the previous folder.
        frame.reset();
        SoundOffLevel = 0;
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory("");
        // The folder member is destroyed only after TearDown, when the process has already left
        // it.
        std::filesystem::current_path(previousFolder);
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::unique_ptr<CTaviskSTGMain> frame;
};

TEST_F(MainFrameSoundTest, SetUpInstallsTheTableAndLoadsTheFirstThirteen) {
    frame->SetUpSoundEffects();
    const CTaviskSTGSoundTable& table = *frame->SoundTable;
    EXPECT_EQ(table.Count(), 34);
    EXPECT_EQ(table.GetCoolDown(), 2);
    // Ids 0 to 12 are loaded at once; 13 to 33 have their rows but no sound until they are first
    // needed.
    for (int id = 0; id < 34; ++id)
        EXPECT_EQ(table.Entry(id)->Sound != nullptr, id <= 12) << id;
}

TEST_F(MainFrameSoundTest, SoundOffSilencesEffectsButStillLoadsThem) {
    frame->SetUpSoundEffects();
    SoundOffLevel = 2;
    frame->PlaySoundEffect(20);
    EXPECT_EQ(frame->SoundTable->Entry(20)->Sound, nullptr) << "nothing played, nothing loaded";
    // Asking for the sound loads it even while sound is off; only playing is held back.
    CSound* sound = frame->GetSoundEffect(20);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsPlaying());

    SoundOffLevel = 0;
    frame->PlaySoundEffect(20);
    // The pointer from before is still good, because playing uses the sound already loaded. After
    // ReleaseSoundEffect it is not, so the row is checked instead.
    EXPECT_TRUE(sound->IsPlaying());
    frame->PlaySoundEffect(99); // outside the table
    frame->ReleaseSoundEffect(20);
    EXPECT_EQ(frame->SoundTable->Entry(20)->Sound, nullptr);
}

TEST_F(MainFrameSoundTest, MusicRunsOnTheMainFramesFields) {
    folder.Write("sound/a.wav", RampWav(48000));
    folder.Write("sound/b.wav", RampWav(48000));
    int a = frame->LoadMusic("sound/a", true, false), b = frame->LoadMusic("sound/b", true, false);
    EXPECT_EQ(frame->GetMusicName(b), "sound/b");
    // Two tracks fill slots 0 and 1, so 2 is the first index past the end; it and -1 give an empty
    // name.
    EXPECT_EQ(frame->GetMusicName(2), "");
    EXPECT_EQ(frame->GetMusicName(-1), "");
    frame->PlayMusic(a);
    EXPECT_EQ(frame->GetCurrentMusic(), a);
    frame->PlayMusic(b);
    frame->UpdateMusicFade();
    // The switch starts at 50 and each update takes one off, so 49 are left and a has its first
    // fade volume.
    EXPECT_EQ(frame->MusicFadeOut, 49);
    EXPECT_EQ(frame->MusicSlots[a].Sound->GetVolume(), -6);
    frame->EndMusicFadeNow();
    // Ending the fade only shortens it; this update makes the switch.
    frame->UpdateMusicFade();
    EXPECT_EQ(frame->GetCurrentMusic(), b);
    EXPECT_TRUE(frame->MusicSlots[b].Sound->IsPlaying());
    // The track is playing, so it is faded out first, and its slot is emptied only after the 50
    // updates below.
    frame->ReleaseMusic(b);
    for (int i = 0; i < 50; ++i)
        frame->UpdateMusicFade();
    EXPECT_EQ(frame->GetCurrentMusic(), -1);
    EXPECT_EQ(frame->MusicSlots[b].Sound, nullptr);
}

} // namespace
