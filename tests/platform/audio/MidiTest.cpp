#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/audio/MidiSynth.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "tests/platform/audio/AudioTestHelpers.h"
#include "tools/lib/SampleInventory.h"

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

// Stage 1's song of the sample data with one bit flipped where damage breaks a song most: the
// header's track count (5 becomes 7), a length inside a track (that of the first track's name,
// 6 becomes 2), the first chunk's name ("MTrj"). Each still passes the structural check, but
// the synthesizer cannot read it. (A flipped chunk length already fails the check.)
struct Damage {
    const char* what;
    std::size_t byte;
    int bit;
};
constexpr Damage Damages[] = {
    {"track count", 11, 1},
    {"length in a track", 25, 2},
    {"first chunk's name", 17, 0},
};

std::vector<std::uint8_t> SampleSong() {
    std::ifstream in(LARKWIND_SAMPLE_DATA_DIR "/sound/Pomvale03/Pomvale03.mid", std::ios::binary);
    std::vector<std::uint8_t> song(std::istreambuf_iterator<char>(in), {});
    // Five tracks, the first starting with its name: at time 0, meta event 3, 6 bytes.
    const std::vector<std::uint8_t> start = {0, 5, 1, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 0x1E, 0, 0xFF, 3, 6};
    EXPECT_TRUE(song.size() > 26 && std::equal(start.begin(), start.end(), song.begin() + 10))
        << "the sample song's layout changed: choose the damaged bytes again";
    return song;
}

std::vector<std::uint8_t> Damaged(const Damage& damage) {
    std::vector<std::uint8_t> song = SampleSong();
    song.at(damage.byte) ^= static_cast<std::uint8_t>(1 << damage.bit);
    return song;
}

// A song that ends where it starts.
std::vector<std::uint8_t> SongWithoutLength() {
    const std::string bytes = MidiBytes(0);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// A damaged song or one without length is a missing sound: it does not open, so the music
// player goes on to the next kind of file or plays nothing.
TEST(MidiOutput, ADamagedSongOrOneWithoutLengthDoesNotOpen) {
    TempFolder folder;
    const std::vector<std::uint8_t> good = SampleSong();
    ASSERT_FALSE(good.empty()) << "no sample song";
    CMIDIOutput sample;
    EXPECT_EQ(sample.Open(folder.Write("good.mid", std::string(good.begin(), good.end())).string()), 0);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> songs = {{"no length", SongWithoutLength()}};
    for (const Damage& damage : Damages) songs.emplace_back(damage.what, Damaged(damage));
    for (const auto& [what, song] : songs) {
        ASSERT_TRUE(platform::audio::LooksLikeMidiFile(song)) << what << ": the check alone lets it through";
        CMIDIOutput midi;
        ASSERT_NE(midi.Open(folder.Write("bad.mid", std::string(song.begin(), song.end())).string()), 0) << what;
        midi.SetLooping(true);
        EXPECT_NE(midi.StartPlayback(), 0) << what;
        EXPECT_FALSE(midi.IsPlaying()) << what;
    }
}

// Plays each song looping for a few render calls; returns how many samples the mixer would
// hear (the synthesizer's reverb leaves traces far below one 16-bit step) and how many songs
// were still playing at the end.
int PlayLoopingAndCountFaults(const std::vector<std::vector<std::uint8_t>>& songs) {
    constexpr float HalfStep = 0.5f / 32768.0f;
    platform::audio::MidiSynth synth(platform::audio::MixRate);
    std::vector<float> left(platform::audio::MixBlockFrames);
    std::vector<float> right(platform::audio::MixBlockFrames);
    int faults = 0;
    for (const std::vector<std::uint8_t>& song : songs) {
        const int owner = 0;
        synth.Play(&owner, song, true);
        for (int call = 0; call < 4; ++call) {
            if (!synth.Render(left.data(), right.data(), platform::audio::MixBlockFrames)) continue;
            for (std::size_t f = 0; f < left.size(); ++f)
                if (std::abs(left[f]) >= HalfStep || std::abs(right[f]) >= HalfStep) ++faults;
        }
        if (synth.IsPlaying(&owner)) ++faults;
    }
    return faults;
}

// Played looping anyway, such a song ends at its first block in silence: no render call may
// keep retrying it. A child process plays them, so that a render call that never returns
// fails the test instead of holding it; the child starts afresh, since the synthesizer's
// worker threads do not survive a fork.
TEST(MidiSynth, ADamagedSongPlayedLoopingEndsInSilenceAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<std::vector<std::uint8_t>> songs = {SongWithoutLength()};
    for (const Damage& damage : Damages) songs.push_back(Damaged(damage));
    EXPECT_EXIT(
        {
            alarm(30);
            std::_Exit(PlayLoopingAndCountFaults(songs) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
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

std::vector<std::string> SampleSongPaths() {
    std::vector<std::string> paths;
    for (const tools::SampleEntry& entry : tools::SampleInventory())
        if (entry.look == tools::Look::Song) paths.push_back(entry.path);
    return paths;
}

// Every sample song, played through to its end, leaves a voice to spare at every moment, so
// no note of it is cut short to make room for another; once its last notes have died away
// the synthesizer stops working.
class SampleSongTest : public testing::TestWithParam<std::string> {};

TEST_P(SampleSongTest, NeverRunsOutOfVoicesAndStopsOnceOver) {
    if (!std::filesystem::exists(platform::audio::SoundFontPath()))
        GTEST_SKIP() << "no SoundFont at " << platform::audio::SoundFontPath();
    std::ifstream in(std::string(LARKWIND_SAMPLE_DATA_DIR) + "/" + GetParam(), std::ios::binary);
    const std::vector<std::uint8_t> song(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(song.empty());
    platform::audio::MidiSynth synth(platform::audio::MixRate);
    std::vector<float> left(platform::audio::MixBlockFrames), right(platform::audio::MixBlockFrames);
    const int owner = 0;
    synth.Play(&owner, song, false);
    int peak = 0;
    int blocks = 0;
    constexpr int MostBlocks = 90 * platform::audio::MixRate / platform::audio::MixBlockFrames;
    while (synth.Render(left.data(), right.data(), platform::audio::MixBlockFrames) && ++blocks < MostBlocks)
        peak = std::max(peak, synth.SoundingVoices());
    EXPECT_LT(blocks, MostBlocks) << "still synthesizing a minute and a half in";
    EXPECT_GT(blocks, 5 * platform::audio::MixRate / platform::audio::MixBlockFrames) << "the song played";
    EXPECT_FALSE(synth.IsPlaying(&owner));
    EXPECT_LT(peak, platform::audio::MidiSynth::Polyphony);
    EXPECT_FALSE(synth.Render(left.data(), right.data(), platform::audio::MixBlockFrames)) << "and stays stopped";
}

INSTANTIATE_TEST_SUITE_P(Songs, SampleSongTest, testing::ValuesIn(SampleSongPaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             const std::string& path = info.param;
                             const std::size_t slash = path.find_last_of('/');
                             return path.substr(slash + 1, path.size() - slash - 5);
                         });

// Without a SoundFont nothing can sound: the song still runs its length and ends, but nothing
// is synthesized or added to the mix.
TEST(MidiSynth, WithoutASoundFontASongRunsItsLengthUnheard) {
    setenv("LARKWIND_SOUNDFONT", "/nonexistent/none.sf2", 1);
    platform::audio::MidiSynth synth(platform::audio::MixRate);
    unsetenv("LARKWIND_SOUNDFONT");
    ASSERT_FALSE(synth.HasSoundFont());
    const std::string bytes = MidiBytes(2); // one second
    const int owner = 0;
    synth.Play(&owner, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
    std::vector<float> left(platform::audio::MixBlockFrames), right(platform::audio::MixBlockFrames);
    auto renderSeconds = [&](double seconds) {
        bool added = false;
        for (int i = 0; i < seconds * platform::audio::MixRate / platform::audio::MixBlockFrames; ++i)
            added = synth.Render(left.data(), right.data(), platform::audio::MixBlockFrames) || added;
        return added;
    };
    EXPECT_FALSE(renderSeconds(0.5));
    EXPECT_TRUE(synth.IsPlaying(&owner));
    EXPECT_FALSE(renderSeconds(1.0));
    EXPECT_FALSE(synth.IsPlaying(&owner));
}

TEST(MidiOutput, SetVolumeOnlyRecords) {
    CMIDIOutput midi;
    midi.SetVolume(-3000);
    EXPECT_EQ(midi.GetVolume(), -3000);
}

} // namespace
