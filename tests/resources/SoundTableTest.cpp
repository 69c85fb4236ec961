/*
 * Plays a small table of sound effects through the headless mixer and judges it by the samples
 * that come out. The fixture writes ramp sounds to a temporary folder, so the first sample of a
 * frame tells where a sound stands: 1 at its start, 769 one frame later. A test frame is Play,
 * RunFrame and then Tick, which moves the cool-downs on. The base directory and the platform's
 * file reader are global and are reset after each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/clock/Clock.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/SoundTable.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "tools/lib/PackWriter.h"

namespace {

// One game frame of the headless clock; returns the first rendered left sample.
int RunFrame() {
    auto& mixer = platform::audio::Mixer::Get();
    mixer.StartCapture();
    platform::AdvanceVirtualClock(16000);
    auto frames = mixer.TakeCapture();
    return frames.empty() ? 0 : frames[0];
}

// The number is the release level used when unloading. SetUp writes no missing.wav, and the null
// name ends the table without being counted, so Count is 4.
const SoundEffectName TestNames[] = {
    {"sound/a.wav", 1}, {"sound/b.wav", 1}, {"sound/missing.wav", 1}, {"sound/c.wav", 3}, {nullptr, 0},
};

class SoundTableTest : public testing::Test {
  protected:
    void SetUp() override {
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads();
        for (const char* name : {"sound/a.wav", "sound/b.wav", "sound/c.wav"})
            folder.Write(name, RampWav(4800));
        table.SetNames(TestNames);
    }
    void TearDown() override {
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory("");
    }

    TempFolder folder;
    CTaviskSTGSoundTable table;
};

// With a cool-down of 2 a start blocks its id for that frame and the next: frame 1 starts, frame 2
// is refused and runs on at 769, frame 3 starts again at 1. No Load is needed first.
TEST_F(SoundTableTest, ACoolDownRefusesReplaysOfThatIdOnly) {
    table.SetCoolDown(2);
    for (int i = 0; i < 20; ++i)
        table.Play(0); // twenty objects in one frame: one start
    table.Play(1);
    ASSERT_NE(table.GetSound(0), nullptr);
    EXPECT_TRUE(table.GetSound(0)->IsPlaying());
    EXPECT_TRUE(table.GetSound(1)->IsPlaying()) << "each id has its own cool-down";
    // The mixer adds up what is playing, so a second ramp would turn the expected 1 into 2.
    table.GetSound(1)->StopPlayback();
    EXPECT_EQ(RunFrame(), 1);
    table.Tick();

    table.Play(0); // the next frame: refused, the sound runs on
    EXPECT_EQ(RunFrame(), 1 + 768);
    table.Tick();

    table.Play(0); // the frame after: starts again from the beginning
    EXPECT_EQ(RunFrame(), 1);
    table.Tick();

    table.PlayNow(0); // ignores the cool-down
    EXPECT_EQ(RunFrame(), 1);
}

// 0 and -3 are both raised to 1, where a single Tick frees the id again.
TEST_F(SoundTableTest, CoolDownIsAtLeastOneFrame) {
    EXPECT_EQ(CTaviskSTGSoundTable().GetCoolDown(), 5);
    for (int frames : {0, -3}) {
        table.SetCoolDown(frames);
        EXPECT_EQ(table.GetCoolDown(), 1);
        table.Play(1);
        table.Play(1);
        RunFrame();
        table.Tick();
        table.Play(1);
        EXPECT_EQ(RunFrame(), 1) << "a cool-down of one frame lets the next frame play";
        table.Tick();
    }
}

// 4 is the first id past this table, 34 the first past the game's own.
TEST_F(SoundTableTest, IdsOutsideTheTableDoNothing) {
    for (int id : {-1, 4, 34, 99999}) {
        table.Play(id);
        table.PlayNow(id);
        table.Unload(id);
        EXPECT_EQ(table.Load(id), 1);
        EXPECT_EQ(table.GetSound(id), nullptr);
        EXPECT_EQ(table.Entry(id), nullptr);
    }
    EXPECT_EQ(table.Count(), 4);
}

// LoadAttempted remembers the failure, so writing the file changes nothing until Unload clears the
// flag.
TEST_F(SoundTableTest, AFailedLoadIsNotRetriedUntilUnloaded) {
    EXPECT_EQ(table.Load(2), 1);
    table.Play(2); // silent, no crash
    folder.Write("sound/missing.wav", RampWav(48));
    EXPECT_EQ(table.Load(2), 1);
    EXPECT_TRUE(table.Entry(2)->LoadAttempted);
    table.Unload(2);
    EXPECT_FALSE(table.Entry(2)->LoadAttempted);
    EXPECT_EQ(table.Load(2, 12345), 0);
}

TEST_F(SoundTableTest, UnloadRangeClampsAndHonoursReleaseLevels) {
    for (int id = 0; id < table.Count(); ++id)
        table.Load(id);
    // The range -5 to 99 is cut to ids 0 to 3. Level 1 sounds go at release level 2, a level 3
    // sound does not.
    table.UnloadRange(-5, 99, 2);
    EXPECT_EQ(table.Entry(0)->Sound, nullptr);
    EXPECT_EQ(table.Entry(1)->Sound, nullptr);
    EXPECT_NE(table.Entry(3)->Sound, nullptr) << "release level 3 stays at level 2";
    table.UnloadAll(99999);
    EXPECT_EQ(table.Entry(3)->Sound, nullptr);
    EXPECT_FALSE(table.Entry(3)->LoadAttempted);

    table.SetNames(SoundEffectNames.data());
    EXPECT_EQ(table.Count(), 34);
    EXPECT_EQ(table.Entry(33)->FileName, "GameData/StageClear/LevelUp.wav");
}

TEST(LoadSoundWithFallback, LoadsAPackMemberThroughATemporaryCopy) {
    TempFolder folder;
    SetBaseDirectory(folder.Path().string());
    std::string wav = RampWav(48);
    std::string error;
    ASSERT_TRUE(packwriter::WriteArchive((folder.Path() / "sound.dat").string(), packwriter::Layout::Plain,
                                         {{"fx.wav", {wav.begin(), wav.end()}, packwriter::Storage::Auto}},
                                         error))
        << error;
    // The platform reads plain files here, so only the fallback finds the member.
    CSound sound;
    EXPECT_TRUE(LoadSoundWithFallback(sound, "sound/fx.wav"));
    EXPECT_TRUE(sound.HasBuffer());
    CSound missing;
    EXPECT_FALSE(LoadSoundWithFallback(missing, "sound/none.wav"));
    // This file exists but has just the 12 bytes of a RIFF header and no chunks.
    folder.Write("sound/bad.wav", "RIFF....WAVE");
    EXPECT_FALSE(LoadSoundWithFallback(missing, "sound/bad.wav"));
    SetBaseDirectory("");
}

} // namespace
