/*
 * Plays a short ramp through the headless mixer and compares the samples with computed ones, so
 * that the introduction, the loop point and the end of a sound are checked to the frame. Time
 * moves only when Render advances the virtual clock, which makes the mixer produce the samples it
 * captures. Since frame i of the ramp holds i + 1, a sample tells which frame was played.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/audio/Mixer.h"
#include "platform/clock/Clock.h"
#include "resources/LoopSound.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"

namespace {

// Left samples of `milliseconds` rendered by the headless mixer.
std::vector<int> Render(int milliseconds) {
    auto& mixer = platform::audio::Mixer::Get();
    mixer.StartCapture();
    // The clock takes microseconds. The mixer gives 48 frames a millisecond, so Render(6) returns
    // 288 values.
    platform::AdvanceVirtualClock(static_cast<std::uint64_t>(milliseconds) * 1000);
    auto stereo = mixer.TakeCapture();
    std::vector<int> left;
    // Left and right samples alternate, so every second one belongs to the left channel.
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

// The frame values expected from a ramp of `frames` frames (frame i holds i + 1) that
// plays once and then repeats from frame `repeat`.
std::vector<int> Expected(int frames, int repeat, std::size_t count) {
    // With 96 frames and repeat 30, i = 95 gives 96, i = 96 goes back to 31, and after 66 frames i
    // = 162 gives 31 again. The repeat frame must be below the frame count, or the remainder would
    // divide by zero.
    std::vector<int> values;
    for (int i = 0; values.size() < count; ++i)
        values.push_back(i < frames ? i + 1 : repeat + 1 + (i - frames) % (frames - repeat));
    return values;
}

class LoopSoundTest : public testing::Test {
  protected:
    // A 96-frame 16-bit mono ramp (2 bytes a frame).
    void SetUp() override { ASSERT_EQ(sound.Open(folder.Write("music.wav", RampWav(96)).string()), 0); }
    // Declared before the sound, so the sound is destroyed first, while its file is still there.
    TempFolder folder;
    CSoundLoopEx sound;
};

TEST_F(LoopSoundTest, PlaysTheIntroductionOnceThenRepeatsFromTheLoopPoint) {
    sound.SetLoopPoint(true, 60); // frame 30
    sound.StartPlayback();
    EXPECT_EQ(Render(6), Expected(96, 30, 288));
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(LoopSoundTest, LoopPointsAreAlignedAndCheckedAgainstTheData) {
    // The offsets are in bytes, two to a frame: 61 / 2 gives frame 30, 190 / 2 gives frame 95, and
    // 192 is the end of the data. From frame 95 a single frame repeats, so the value 96 is held.
    struct Case {
        const char* what;
        std::int64_t loopStart;
        int repeatFrame;
    } cases[] = {
        {"inside a frame: rounded down", 61, 30},
        {"the last frame", 190, 95},
        {"at the end: the whole sound repeats", 192, 0},
        {"past the end: the whole sound repeats", 100000, 0},
        {"the largest offset a loop-point file can give", INT64_MAX, 0},
    };
    for (const auto& c : cases) {
        sound.SetLoopPoint(true, c.loopStart);
        // The sound of the case before is still repeating, so this also relies on StartPlayback
        // going back to the beginning.
        sound.StartPlayback();
        EXPECT_EQ(Render(6), Expected(96, c.repeatFrame, 288)) << c.what;
    }
}

TEST_F(LoopSoundTest, TheLoopFlagAndTheEnabledFlagDecideHowItEnds) {
    sound.SetLoopPoint(false, 60);
    sound.StartPlayback();
    // Three milliseconds are 144 frames, more than the 96 of the ramp, so a sound that plays once
    // has ended.
    Render(3);
    EXPECT_FALSE(sound.IsPlaying()) << "loop point off: plays once";

    sound.SetLoopPoint(true, 60);
    sound.SetLooping(true);
    sound.StartPlayback();
    // The flag wins over the loop point: the 192 frames are the whole ramp twice, not the
    // introduction and a repeated part.
    EXPECT_EQ(Render(4), Expected(96, 0, 192)) << "the loop flag loops the whole sound";
}

TEST_F(LoopSoundTest, StopThenPlayAlwaysStartsWithTheIntroduction) {
    sound.SetLoopPoint(true, 60);
    sound.StartPlayback();
    Render(3); // into the repeats
    sound.StopPlayback();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(Render(1), std::vector<int>(48, 0)) << "no restart after a stop";
    // A second stop is allowed and must not disturb the next start.
    sound.StopPlayback();
    sound.StartPlayback();
    EXPECT_EQ(Render(6), Expected(96, 30, 288));
    sound.StartPlayback(); // twice in a row: from the beginning again
    sound.StartPlayback();
    EXPECT_EQ(Render(6), Expected(96, 30, 288));
}

TEST_F(LoopSoundTest, DeletingWhilePlayingReturnsAtOnce) {
    auto playing = std::make_unique<CSoundLoopEx>();
    ASSERT_EQ(playing->Open((folder.Path() / "music.wav").string()), 0);
    playing->SetLoopPoint(true, 60);
    playing->StartPlayback();
    Render(3);
    playing.reset(); // no worker to wait for: this returns at once
    EXPECT_EQ(Render(1), std::vector<int>(48, 0)) << "nothing plays after the sound is gone";
}

TEST_F(LoopSoundTest, WithoutAFileNothingPlays) {
    CSoundLoopEx empty;
    empty.SetLoopPoint(true, 60);
    // Nonzero means failure: a loop point alone gives the sound nothing to play.
    EXPECT_NE(empty.StartPlayback(), 0);
    EXPECT_FALSE(empty.IsPlaying());
}

} // namespace
