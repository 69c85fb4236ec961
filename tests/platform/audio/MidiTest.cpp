#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/audio/MidiSynth.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "tests/platform/audio/AudioTestHelpers.h"

namespace {

double Energy(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (auto s : samples)
        sum += static_cast<double>(s) * s;
    return sum;
}

TEST(MidiOutput, RendersTheSongWithTheSoundFontAndEnds) {
    if (!std::filesystem::exists(platform::audio::SoundFontPath()))
        GTEST_SKIP() << "no SoundFont at " << platform::audio::SoundFontPath();
    TempFolder folder;
    CMIDIOutput midi;
    ASSERT_EQ(midi.Open(folder.Write("song.mid", MidiBytes(2)).string()), 0); // one second
    EXPECT_FALSE(midi.IsPlaying());
    midi.StartPlayback();
    EXPECT_TRUE(midi.IsPlaying());
    auto first = RenderMilliseconds(500);
    EXPECT_GT(Energy(first), 0.0);
    {
        CAudioMixer mixer;
        mixer.ScaleLineVolume(platform::audio::LineSynthesizer, 0.0);
        EXPECT_FALSE(AnyNonZero(RenderMilliseconds(100), GlideFrames)) << "line 2 fades MIDI";
    }
    RenderMilliseconds(700);
    EXPECT_FALSE(midi.IsPlaying()) << "a song that does not loop ends";

    midi.SetLooping(true);
    midi.StartPlayback();
    RenderMilliseconds(2500);
    EXPECT_TRUE(midi.IsPlaying());
    EXPECT_GT(Energy(RenderMilliseconds(200)), 0.0) << "still sounding after repeats";
    midi.StopPlayback();
    EXPECT_FALSE(midi.IsPlaying());
    RenderMilliseconds(50);
    EXPECT_FALSE(AnyNonZero(RenderMilliseconds(50))) << "a stop silences at once";
}

TEST(MidiOutput, OneSongAtATime) {
    TempFolder folder;
    std::string path = folder.Write("song.mid", MidiBytes(4)).string();
    CMIDIOutput first, second;
    ASSERT_EQ(first.Open(path), 0);
    ASSERT_EQ(second.Open(path), 0);
    first.StartPlayback();
    second.StartPlayback();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    first.StopPlayback(); // not the one playing: nothing happens
    EXPECT_TRUE(second.IsPlaying());
}

TEST(MidiOutput, RefusesBrokenFiles) {
    TempFolder folder;
    const std::string good = MidiBytes(2);
    std::string badLength = good;
    badLength[21] = 0x7F; // track length past the end
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "MThd is how a MIDI file starts, but this is text"},
        {"header only", good.substr(0, 14)},
        {"cut in the track", good.substr(0, good.size() - 3)},
        {"track longer than the file", badLength},
        {"format 7", good.substr(0, 9) + '\x07' + good.substr(10)},
        {"a WAV", RampWav(100)},
    };
    for (const auto& c : cases) {
        CMIDIOutput midi;
        EXPECT_NE(midi.Open(folder.Write(std::string(c.what) + ".mid", c.bytes).string()), 0) << c.what;
        EXPECT_NE(midi.StartPlayback(), 0);
        EXPECT_FALSE(midi.IsPlaying());
    }
    CMIDIOutput missing;
    EXPECT_NE(missing.Open((folder.Path() / "none.mid").string()), 0);
}

TEST(MidiOutput, TheSynthesizerCanBeLoadedAhead) {
    CMIDIOutput::SelectDeviceMode(2);
    EXPECT_EQ(CMIDIOutput::DeviceMode(), 2);
    platform::audio::Mixer::Get().PrepareSynth();
    platform::audio::Mixer::Get().PrepareSynth(); // once is enough; a second call changes nothing
    TempFolder folder;
    CMIDIOutput midi;
    ASSERT_EQ(midi.Open(folder.Write("song.mid", MidiBytes(1)).string()), 0);
    midi.StartPlayback();
    EXPECT_TRUE(midi.IsPlaying());
}

TEST(MidiOutput, SetVolumeOnlyRecords) {
    CMIDIOutput midi;
    midi.SetVolume(-3000);
    EXPECT_EQ(midi.GetVolume(), -3000);
}

} // namespace
