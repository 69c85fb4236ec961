/*
 * Checks how tracks are loaded into slots and how the player moves from one to the next. PlayMusic
 * only asks for a change: while a track is current it starts a countdown of 50 frames, and
 * UpdateMusicFade, called once a frame, lowers the volume and makes the switch when the countdown
 * reaches zero. The state lives in the fixture's fields, which each short-lived MusicPlayer works
 * on. Loading picks the kind of sound by the files it finds and by a text file that may hold a
 * loop point.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/StreamSound.h"
#include "platform/clock/Clock.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/LoopSound.h"
#include "resources/MusicPlayer.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"

namespace {

// Volumes run from 0, full, to -10000, silent. Halfway, with 25 of 50 frames left, the sine is
// about 0.7071, and 10000 * (0.7071 - 1) gives about -2929 for both directions. A track fading out
// loses only 6 in its first frame, while one fading in gains 368.
TEST(MusicFade, VolumesFollowTheQuarterSine) {
    struct Case {
        int framesLeft, fadeOut, fadeIn;
    } cases[] = {
        {49, -6, -9632}, {48, -27, -9265}, {25, -2929, -2930}, {1, -9754, -4}, {0, -10000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MusicPlayer::FadeOutVolume(c.framesLeft), c.fadeOut) << c.framesLeft;
        EXPECT_EQ(MusicPlayer::FadeInVolume(c.framesLeft), c.fadeIn) << c.framesLeft;
    }
}

class MusicPlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads();
    }
    void TearDown() override {
        // The sounds go while the file reader and the base directory are still in place.
        slots.clear();
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory("");
    }

    // Makes a new player for each call, which shows that nothing is kept in the player itself
    // between calls.
    MusicPlayer Player() { return {fadeOut, fadeIn, pending, current, slots, &mixer, soundOff}; }
    // Null for an emptied slot; an index outside the slots throws.
    CSoundBase* Sound(int slot) { return slots.at(slot).Sound.get(); }
    // A looping WAV track of a second.
    int LoadTrack(const std::string& name) {
        folder.Write(name + ".wav", RampWav(48000));
        return Player().LoadMusic(name, true, false);
    }
    // One game frame is a fade step followed by 16 ms of sound. Fifty frames are 800 ms, so a
    // track of a second does not reach its end during a fade.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Player().UpdateMusicFade();
            platform::AdvanceVirtualClock(16000);
        }
    }

    TempFolder folder;
    CAudioMixer mixer;
    int fadeOut = 0, fadeIn = 0, pending = -1, current = -1, soundOff = 0;
    std::vector<MusicSlot> slots;
};

TEST_F(MusicPlayerTest, SwitchingFadesTheCurrentTrackOutThenStartsTheNextAtFullVolume) {
    int first = LoadTrack("music/first"), second = LoadTrack("music/second");
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    Player().PlayMusic(first, false);
    EXPECT_EQ(current, first);
    EXPECT_TRUE(Sound(first)->IsPlaying());
    EXPECT_EQ(Sound(first)->GetVolume(), 0);

    Player().PlayMusic(second, false);
    // The request only starts the countdown; the second track waits in pending and is silent until
    // the first has gone.
    EXPECT_EQ(fadeOut, 50);
    EXPECT_EQ(pending, second);
    EXPECT_FALSE(Sound(second)->IsPlaying());
    const std::pair<int, int> figures[] = {{1, -6}, {2, -27}, {25, -2929}, {49, -9754}};
    int done = 0;
    for (auto [frame, volume] : figures) {
        // The figures give frames since the request, so only the difference is run: 1, 1, 23 and
        // 24 frames.
        Frames(frame - done);
        done = frame;
        EXPECT_EQ(Sound(first)->GetVolume(), volume) << "frame " << frame;
        // The synthesizer line falls in a straight line, unlike the sound's own volume: after 25
        // frames it is at 25 * 0.02 = 0.5.
        EXPECT_FLOAT_EQ(mixer.LineVolume(platform::audio::LineSynthesizer), (50 - frame) * 0.02f) << frame;
        EXPECT_EQ(current, first);
    }
    // The fiftieth frame stops the first track, starts the second at full volume and sets the
    // synthesizer line back to 1, so that a MIDI track started next would be heard.
    Frames(1);
    EXPECT_EQ(current, second);
    EXPECT_EQ(fadeOut, 0);
    EXPECT_FALSE(Sound(first)->IsPlaying());
    EXPECT_EQ(Sound(first)->GetVolume(), -10000);
    EXPECT_TRUE(Sound(second)->IsPlaying());
    EXPECT_EQ(Sound(second)->GetVolume(), 0);
    EXPECT_FLOAT_EQ(mixer.LineVolume(platform::audio::LineSynthesizer), 1.0f);
}

TEST_F(MusicPlayerTest, PlayingTheCurrentTrackAgainDoesNotRestartIt) {
    int track = LoadTrack("music/a");
    Player().PlayMusic(track, false);
    platform::AdvanceVirtualClock(100000);
    auto& audio = platform::audio::Mixer::Get();
    Player().PlayMusic(track, false);
    audio.StartCapture();
    platform::AdvanceVirtualClock(1000);
    // After 100 ms the track is some 4800 frames up its ramp, while a restarted one would begin at
    // 1.
    EXPECT_GT(audio.TakeCapture()[0], 1000);
    EXPECT_EQ(fadeOut, 0);
}

TEST_F(MusicPlayerTest, OnlyTheLastRequestOfAFadeStarts) {
    int a = LoadTrack("music/a"), b = LoadTrack("music/b"), c = LoadTrack("music/c");
    Player().PlayMusic(a, false);
    Player().PlayMusic(b, true); // b starts at once, silent, fading in
    EXPECT_TRUE(Sound(b)->IsPlaying());
    EXPECT_EQ(Sound(b)->GetVolume(), -10000);
    Frames(1);
    EXPECT_EQ(Sound(b)->GetVolume(), -9632);
    // A third track asked for during the fade replaces b, which was already sounding and so has to
    // be stopped here.
    Player().PlayMusic(c, false);
    EXPECT_FALSE(Sound(b)->IsPlaying()) << "the first request is stopped at the second";
    EXPECT_EQ(Sound(b)->GetVolume(), -10000);
    // The countdown was not started again by the second request: one frame before it and 49 after
    // it make the 50.
    Frames(49);
    EXPECT_EQ(current, c);
    EXPECT_TRUE(Sound(c)->IsPlaying());
    EXPECT_FALSE(Sound(b)->IsPlaying());
    EXPECT_FALSE(Sound(a)->IsPlaying());
}

TEST_F(MusicPlayerTest, EndMusicFadeNowFinishesOnTheNextFrame) {
    int a = LoadTrack("music/a"), b = LoadTrack("music/b");
    Player().PlayMusic(a, false);
    Player().EndMusicFadeNow();
    EXPECT_EQ(fadeOut, 0) << "no fade running: nothing to end";
    Player().PlayMusic(b, false);
    Frames(3);
    // Three frames have passed and 47 would be left. The call itself does not switch tracks; the
    // next frame does.
    Player().EndMusicFadeNow();
    Frames(1);
    EXPECT_EQ(current, b);
    EXPECT_TRUE(Sound(b)->IsPlaying());
}

TEST_F(MusicPlayerTest, ReleasingThePlayingTrackFadesItOutThenFreesTheSlot) {
    int a = LoadTrack("music/a"), b = LoadTrack("music/b");
    Player().PlayMusic(a, false);
    Player().ReleaseMusic(a);
    // Releasing the current track is a fade with nothing to follow, hence the pending -1. The
    // sound must stay in its slot until the fade has finished with it.
    EXPECT_EQ(fadeOut, 50);
    EXPECT_EQ(pending, -1);
    ASSERT_NE(Sound(a), nullptr) << "kept while it fades";
    Frames(50);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(Sound(a), nullptr);
    EXPECT_EQ(LoadTrack("music/c"), a) << "the empty slot is reused";
    EXPECT_EQ(slots[a].Name, "music/c");

    Player().ReleaseMusic(b); // not playing: deleted at once
    EXPECT_EQ(Sound(b), nullptr);
    Player().ReleaseMusic(7); // outside the slots
    Player().ReleaseMusic(-1);
}

TEST_F(MusicPlayerTest, ReleasingTheFadingTrackKeepsTheNewOne) {
    int a = LoadTrack("music/a"), b = LoadTrack("music/b");
    Player().PlayMusic(a, false);
    Player().PlayMusic(b, false);
    Frames(10);
    // The track is already fading, so the release leaves the countdown and the pending track
    // alone. The switch comes after 10 + 40 frames, and the slot is emptied then.
    Player().ReleaseMusic(a);
    EXPECT_EQ(pending, b);
    Frames(40);
    EXPECT_EQ(current, b);
    EXPECT_TRUE(Sound(b)->IsPlaying());
    EXPECT_EQ(Sound(a), nullptr);
}

TEST_F(MusicPlayerTest, WithSoundOffTracksNeverStartButTheCurrentOneIsFollowed) {
    soundOff = 2;
    int a = LoadTrack("music/a"), b = LoadTrack("music/b");
    Player().PlayMusic(a, false);
    EXPECT_EQ(current, a);
    EXPECT_FALSE(Sound(a)->IsPlaying());
    Player().PlayMusic(b, false);
    // The countdown runs with sound off as well, so the current track is right although nothing
    // was started.
    Frames(50);
    EXPECT_EQ(current, b);
    EXPECT_FALSE(Sound(b)->IsPlaying());
}

TEST_F(MusicPlayerTest, SilenceAndEmptySlotsPlayNothing) {
    // -1 asks for silence and 5 is outside the slots; with no track current neither changes
    // anything.
    Player().PlayMusic(-1, false);
    EXPECT_EQ(current, -1);
    Player().PlayMusic(5, false);
    EXPECT_EQ(current, -1);
    int a = LoadTrack("music/a");
    Player().PlayMusic(a, false);
    // With a track playing, the same request fades it out and leaves no current track.
    Player().PlayMusic(-1, false);
    Frames(50);
    EXPECT_EQ(current, -1);
    EXPECT_FALSE(Sound(a)->IsPlaying());
}

TEST_F(MusicPlayerTest, LoadTriesMidiThenWavThenMp3) {
    folder.Write("bgm/both.mid", MidiBytes(1));
    folder.Write("bgm/both.wav", RampWav(48));
    folder.Write("bgm/wav.wav", RampWav(48));
    folder.Write("bgm/broken.mid", "MThd");
    folder.Write("bgm/broken.wav", RampWav(48));

    // The ending of the name is cut off, whatever its case, and the kinds are tried in turn, so
    // the MIDI file wins although a WAV of that name is there.
    int midi = Player().LoadMusic("bgm/both.MP3", true, false);
    ASSERT_GE(midi, 0);
    EXPECT_NE(dynamic_cast<CMIDIOutput*>(Sound(midi)), nullptr);
    EXPECT_TRUE(Sound(midi)->IsLooping());
    EXPECT_EQ(slots[midi].Name, "bgm/both");

    int wav = Player().LoadMusic("bgm/wav.mp3", false, false);
    ASSERT_GE(wav, 0);
    EXPECT_NE(dynamic_cast<CSound*>(Sound(wav)), nullptr);
    EXPECT_EQ(dynamic_cast<CSoundLoopEx*>(Sound(wav)), nullptr);
    EXPECT_FALSE(Sound(wav)->IsLooping());

    // The MIDI file has only its first four bytes. A file that is found but can't be opened counts
    // as missing, and the WAV is used.
    int afterBrokenMidi = Player().LoadMusic("bgm/broken", false, false);
    EXPECT_NE(dynamic_cast<CSound*>(Sound(afterBrokenMidi)), nullptr);

    // The last argument asks for a streamed sound even though the file is a WAV.
    int streamed = Player().LoadMusic("bgm/wav", true, true);
    EXPECT_NE(dynamic_cast<CStreamSound*>(Sound(streamed)), nullptr);

    EXPECT_EQ(Player().LoadMusic("bgm/none", true, false), -1);
    // Four loads filled slots 0 to 3. The fifth slot was made for the load that failed, and the
    // next load takes it.
    EXPECT_EQ(slots.size(), 5u) << "the failed load left an empty slot";
    EXPECT_EQ(slots[4].Sound, nullptr);
    EXPECT_EQ(slots[4].Name, "");
    EXPECT_EQ(Player().LoadMusic("bgm/wav", false, false), 4);

    // Making an MP3 needs an outside encoder. The skip leaves the test here, after everything that
    // does without one has been checked.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
    auto tone = folder.Write("bgm/tone.wav", WavBytes(44100, 1, 16, std::vector<int>(4410, 3000)));
    std::string command =
        "lame --quiet '" + tone.string() + "' '" + (folder.Path() / "bgm/mp3.mp3").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int mp3 = Player().LoadMusic("bgm/mp3", true, false);
    ASSERT_GE(mp3, 0);
    EXPECT_NE(dynamic_cast<CStreamSound*>(Sound(mp3)), nullptr);
    EXPECT_TRUE(Sound(mp3)->IsLooping());
}

TEST_F(MusicPlayerTest, ALoopPointFileMakesALoopPointTrack) {
    struct Case {
        const char* what;
        const char* text; // null: no file
        bool loop;
        std::int64_t loopPoint; // 0: a plain sound
    } cases[] = {
        {"a number", "123456\r\n", true, 123456},
        {"blanks and a sign", "  +60 bytes\r\nnext\r\n", true, 60},
        {"no file", nullptr, true, 0},
        {"zero", "0\r\n", true, 0},
        {"negative", "-5\r\n", true, 0},
        {"not a number", "abc\r\n", true, 0},
        {"empty", "", true, 0},
        {"not looping", "60\r\n", false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case has its own name, so no text file of an earlier case is picked up.
        std::string name = "bgm/track" + std::to_string(n++);
        folder.Write(name + ".wav", RampWav(96));
        if (c.text) folder.Write(name + ".txt", c.text);
        int slot = Player().LoadMusic(name, c.loop, false);
        ASSERT_GE(slot, 0) << c.what;
        auto* looped = dynamic_cast<CSoundLoopEx*>(Sound(slot));
        if (c.loopPoint > 0) {
            ASSERT_NE(looped, nullptr) << c.what;
            // The number is kept as read: 123456 lies far past the 192 bytes of this track and is
            // still returned. In the second case reading stops at the blank after +60.
            EXPECT_EQ(looped->LoopStart(), c.loopPoint) << c.what;
            EXPECT_FALSE(looped->IsLooping()) << c.what << ": it repeats through its loop point";
        } else {
            // Without a positive number, or when the track is not to loop, the text file changes
            // nothing and the plain loop flag is used.
            EXPECT_EQ(looped, nullptr) << c.what;
            EXPECT_EQ(Sound(slot)->IsLooping(), c.loop) << c.what;
        }
    }
}

TEST_F(MusicPlayerTest, ALoopPointTrackPlaysItsIntroductionOnce) {
    folder.Write("bgm/intro.wav", RampWav(96));
    folder.Write("bgm/intro.txt", "100\r\n"); // frame 50
    int slot = Player().LoadMusic("bgm/intro", true, false);
    Player().PlayMusic(slot, false);
    auto& audio = platform::audio::Mixer::Get();
    audio.StartCapture();
    platform::AdvanceVirtualClock(4000);
    auto stereo = audio.TakeCapture();
    // The loop point is at 100 / 2 = frame 50, which holds 51. The introduction ends with frame
    // 95, and the repeated part is 96 - 50 = 46 frames long, so it starts at frames 96 and 142.
    // The factor 2 skips the right channel.
    EXPECT_EQ(stereo[2 * 95], 96);
    EXPECT_EQ(stereo[2 * 96], 51);
    EXPECT_EQ(stereo[2 * 141], 96);
    EXPECT_EQ(stereo[2 * 142], 51) << "and again from the loop point";
}

} // namespace
