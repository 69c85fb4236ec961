/*
 * Checks sound playback by rendering the mix in short steps and comparing it with known sample
 * values. RenderMilliseconds takes no sound: it returns what all playing sounds add up to, at 48
 * stereo frames per millisecond, so a sound left playing would show in later renders. A typical
 * test writes a WAV into the fixture's folder, loads it, starts it, renders, and then looks at the
 * samples and at IsPlaying. Ramp files count up from 1, so a sample's value tells which frame was
 * heard, and 0 means silence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Sound.h"
#include "platform/audio/StreamSound.h"
#include "platform/thread/Event.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "tests/platform/audio/AudioTestHelpers.h"

namespace {

// Left channel of rendered stereo frames.
std::vector<int> Left(const std::vector<std::int16_t>& stereo) {
    // Stereo values alternate left and right, so 3 ms come in as 288 values and leave as 144.
    std::vector<int> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

// GoogleTest builds a new fixture object for each test, so every test has its own folder member.
class SoundTest : public testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& content) {
        return folder.Write(name, content).string();
    }
    TempFolder folder;
};

TEST_F(SoundTest, PlaysItsFramesOnceAndThenReportsTheEnd) {
    CSound sound;
    ASSERT_EQ(sound.Load(Write("ramp.wav", RampWav(96))), 0);
    CEvent stopped;
    sound.SetStopEvent(&stopped);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(sound.StartPlayback(), 0);
    EXPECT_TRUE(sound.IsPlaying());

    // 3 ms is one more than the 96-frame ramp lasts, so 48 silent frames must follow it.
    auto left = Left(RenderMilliseconds(3)); // 144 frames
    ASSERT_EQ(left.size(), 144u);
    for (int i = 0; i < 96; ++i)
        ASSERT_EQ(left[i], i + 1) << i;
    for (int i = 96; i < 144; ++i)
        ASSERT_EQ(left[i], 0) << i;
    EXPECT_FALSE(sound.IsPlaying());
    // A wait of 0 only polls. The first successful poll uses up the signal, so a second success
    // would mean the sound had notified twice.
    EXPECT_TRUE(stopped.WaitFor(0));
    EXPECT_FALSE(stopped.WaitFor(0)) << "one notification per stop";
}

TEST_F(SoundTest, LoopingRepeatsWholeAndAStopNotifies) {
    CSound sound;
    ASSERT_EQ(sound.Load(Write("ramp.wav", RampWav(48))), 0);
    CEvent stopped;
    sound.SetStopEvent(&stopped);
    sound.SetLooping(true);
    sound.StartPlayback();
    sound.SetLooping(false); // the running playback keeps the flag it started with
    // Exactly three passes of 48 frames: index 47 reads 48 and index 48 reads 1 again, with no gap
    // at the seam.
    auto left = Left(RenderMilliseconds(3));
    for (int i = 0; i < 144; ++i)
        ASSERT_EQ(left[i], i % 48 + 1) << i;
    EXPECT_TRUE(sound.IsPlaying());
    // Wrapping round is not a stop, so the event stays unsignalled until StopAndRewind.
    EXPECT_FALSE(stopped.WaitFor(0));

    sound.StopAndRewind();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(stopped.WaitFor(0));
    sound.StartPlayback();
    EXPECT_EQ(Left(RenderMilliseconds(1))[0], 1) << "a stop rewinds";
}

TEST_F(SoundTest, PlayFromByteMapsOffsetsOfTheFilesOwnEncoding) {
    // Frame i of each file holds i + 1 (8-bit as 128 + i + 1, so it reads back as (i + 1) * 256).
    std::vector<int> mono8, stereo16;
    for (int i = 0; i < 96; ++i) {
        mono8.push_back(128 + i + 1);
        stereo16.push_back(i + 1);
        // The right channel is the negated left, so swapped channels would show up as a wrong
        // sign.
        stereo16.push_back(-(i + 1));
    }
    struct Case {
        const char* what;
        std::string wav;
        std::int64_t byteOffset;
        int scale; // what frame value 1 reads back as
        int heard; // rendered frames from frame 10 to the end
    } cases[] = {
        {"8-bit mono", WavBytes(48000, 1, 8, mono8), 10, 256, 86},
        {"16-bit stereo", WavBytes(48000, 2, 16, stereo16), 40, 1, 86},
        {"16-bit stereo, inside a frame", WavBytes(48000, 2, 16, stereo16), 43, 1, 86},
        {"16-bit mono at 24 kHz", RampWav(96, 24000), 20, 1, 172},
    };
    // An offset counts bytes of the file as stored and rounds down to a whole frame: 40 / 4 and 43
    // / 4 both give frame 10, as do 10 / 1 for 8-bit mono and 20 / 2 for 16-bit mono. The 86
    // frames left are doubled to 172 when a 24 kHz file plays at 48 kHz.
    for (const auto& c : cases) {
        CSound sound;
        ASSERT_EQ(sound.Load(Write(std::string(c.what) + ".wav", c.wav)), 0) << c.what;
        sound.PlayFromByte(c.byteOffset);
        // 4 ms is 192 frames, enough for the silent frame after the longest case at index 172.
        auto left = Left(RenderMilliseconds(4));
        EXPECT_EQ(left[0], 11 * c.scale) << c.what << ": starts at frame 10";
        EXPECT_EQ(left.at(c.heard - 1), 96 * c.scale) << c.what;
        EXPECT_EQ(left.at(c.heard), 0) << c.what << ": stops at the end";
    }
    CSound sound;
    ASSERT_EQ(sound.Load(Write("short.wav", RampWav(10))), 0);
    // Ten mono 16-bit frames take 20 bytes, so this offset is one past the last frame.
    sound.PlayFromByte(20);
    EXPECT_FALSE(sound.IsPlaying()) << "an offset at the end plays nothing";
}

TEST_F(SoundTest, VolumeIsHundredthsOfADecibel) {
    // The expected gains follow 10^(volume / 2000), so -2000 gives 0.1 and -600 about 0.501. The
    // bottom of the range, -10000, must be exactly 0 rather than 0.00001.
    EXPECT_EQ(platform::audio::GainFromVolume(0), 1.0f);
    EXPECT_EQ(platform::audio::GainFromVolume(-10000), 0.0f);
    EXPECT_NEAR(platform::audio::GainFromVolume(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(platform::audio::GainFromVolume(-600), 0.501f, 1e-3);

    CSound sound;
    ASSERT_EQ(sound.Load(Write("loud.wav", WavBytes(48000, 1, 16, std::vector<int>(480, 10000)))), 0);
    sound.SetLooping(true);
    sound.StartPlayback();
    // Set while the sound plays, so the first sample lies between the old level of 10000 and the
    // new one of 10000 * 0.1 = 1000.
    sound.SetVolume(-2000);
    auto gliding = RenderMilliseconds(1);
    EXPECT_LT(gliding[0], 10000) << "a change of gain glides";
    EXPECT_GT(gliding[0], 1000);
    EXPECT_EQ(Settled(gliding), 1000);
    // Volumes outside -10000 to 0 are clamped, here to the lower end and further down, with 5, to
    // the upper.
    sound.SetVolume(-12000);
    EXPECT_EQ(sound.GetVolume(), -10000);
    // GlideFrames keeps the stretch where the gain is still falling out of the check.
    EXPECT_FALSE(AnyNonZero(RenderMilliseconds(1), GlideFrames));
    EXPECT_TRUE(sound.IsPlaying()) << "a silent sound still plays";
    sound.SetVolume(5);
    EXPECT_EQ(sound.GetVolume(), 0);
    EXPECT_EQ(Settled(RenderMilliseconds(1)), 10000);

    sound.SetVolume(-10000);
    sound.StartPlayback();
    // No frames are left out here: a glide from the earlier full volume would be heard at the very
    // start.
    EXPECT_FALSE(AnyNonZero(RenderMilliseconds(1))) << "a start takes its volume at once";
}

TEST_F(SoundTest, OtherRatesAreResampledToTheMixRate) {
    CSound sound;
    ASSERT_EQ(sound.Load(Write("slow.wav", RampWav(240, 24000))), 0); // 10 ms
    sound.StartPlayback();
    auto left = Left(RenderMilliseconds(12));
    // Even output frames fall on source frames: output 4 is source frame 2, which holds 3. The 240
    // source frames fill outputs 0 to 479, and the last value is held rather than faded towards
    // silence.
    EXPECT_EQ(left[0], 1);
    EXPECT_EQ(left[2], 2);
    EXPECT_EQ(left[4], 3);
    EXPECT_EQ(left[479], 240) << "twice as many frames as the file has";
    EXPECT_EQ(left[480], 0);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, SoundsOfOneFileShareSamplesButNotVoices) {
    std::string path = Write("shared.wav", RampWav(480));
    CSound first, second;
    ASSERT_EQ(first.Load(path), 0);
    ASSERT_EQ(second.Load(path), 0);
    first.StartPlayback();
    RenderMilliseconds(1);
    second.StartPlayback();
    auto left = Left(RenderMilliseconds(1));
    // The first sound is 48 frames in and gives 49 while the second starts at 1, so the mix reads
    // 50 only if each keeps its own position.
    EXPECT_EQ(left[0], 49 + 1);
    first.StopPlayback();
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(SoundTest, MissingOrBrokenFilesLeaveASilentSound) {
    std::string broken = RampWav(100);
    // The header still announces 200 bytes of data, but only 190 are left.
    broken.resize(broken.size() - 10);
    for (const std::string& path : {Write("broken.wav", broken), (folder.Path() / "none.wav").string()}) {
        CSound sound;
        EXPECT_NE(sound.Load(path), 0) << path;
        EXPECT_FALSE(sound.HasBuffer());
        EXPECT_NE(sound.StartPlayback(), 0);
        EXPECT_NE(sound.PlayFromByte(0), 0);
        EXPECT_FALSE(sound.IsPlaying());
        CStreamSound stream;
        EXPECT_NE(stream.Open(path), 0) << path;
        EXPECT_FALSE(stream.IsPlaying());
    }
}

TEST_F(SoundTest, StreamedWavPlaysLikeAStaticOne) {
    CStreamSound stream;
    ASSERT_EQ(stream.Open(Write("stream.wav", RampWav(48))), 0);
    stream.StartPlayback();
    // The ramp fills the first millisecond, so index 48 is the first frame after the end.
    auto left = Left(RenderMilliseconds(2));
    EXPECT_EQ(left[47], 48);
    EXPECT_EQ(left[48], 0);
    EXPECT_FALSE(stream.IsPlaying());
}

TEST_F(SoundTest, MixerLinesScaleFromTheirStartVolumeAndComeBack) {
    CSound sound;
    ASSERT_EQ(sound.Load(Write("loud.wav", WavBytes(48000, 1, 16, std::vector<int>(480, 8000)))), 0);
    sound.SetLooping(true);
    sound.StartPlayback();
    {
        CAudioMixer mixer;
        mixer.ScaleLineVolume(platform::audio::LineSynthesizer, 0.5);
        EXPECT_FLOAT_EQ(mixer.LineVolume(platform::audio::LineSynthesizer), 0.5f);
        EXPECT_EQ(RenderMilliseconds(1)[0], 8000) << "the synthesizer line leaves voices alone";
        // The line's scale multiplies the voice: 8000 * 0.25 = 2000.
        mixer.ScaleLineVolume(platform::audio::LineWave, 0.25);
        EXPECT_EQ(Settled(RenderMilliseconds(1)), 2000);
        mixer.RestoreLineVolume(platform::audio::LineWave);
        EXPECT_EQ(Settled(RenderMilliseconds(1)), 8000);
        // Left at zero on purpose, with no restore call, so that only the destructor can bring the
        // sound back.
        mixer.ScaleLineVolume(platform::audio::LineWave, 0.0);
        mixer.ScaleLineVolume(7, 0.0); // no such line
    }
    EXPECT_EQ(Settled(RenderMilliseconds(1)), 8000) << "destroying the mixer restores every line";
    // A new mixer reads 1.0 although the last one had set this line to 0.5 and never restored it
    // by hand.
    EXPECT_FLOAT_EQ(CAudioMixer().LineVolume(platform::audio::LineSynthesizer), 1.0f);
}

} // namespace
