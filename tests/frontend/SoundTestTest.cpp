/*
 * Drives the sound test of the config screen frame by frame and checks the music it starts, stops
 * and lets be heard. The fixture links in the sample music and walks the menu to the sound test,
 * so each test begins on its first row. Tests then press keys through Frame and read the state of
 * the config screen and of the main frame, which owns the sounds. Time is virtual: nothing is
 * rendered or faded unless a test advances it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ScreenWorld.h"
#include "frontend/Config.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/clock/Clock.h"
#include "platform/gfx/PixelFormat.h"
#include "resources/MusicPlayer.h"

namespace {

using platform::pixel::FromColourRef;
using Pixel = CPlaneBase::Pixel;
namespace dik = platform::dik;
namespace fs = std::filesystem;

constexpr int FrameMicroseconds = 16667;

// The sound test of the config screen on the sample data's music, with a black background,
// heard through the headless mixer.
class SoundTestTest : public testing::Test {
  protected:
    void SetUp() override {
        const fs::path music = fs::path(LARKWIND_SAMPLE_DATA_DIR) / "sound";
        // The skip returns from SetUp at once, so config is still null when TearDown resets it,
        // which is harmless.
        if (!fs::exists(music)) GTEST_SKIP() << "no sample data";
        fs::create_symlink(music, world.folder.Path() / "sound");
        world.WriteBmp("GameData/config/SoundTestBack.bmp", 640, 480, 0x000000);
        config = std::make_unique<CTaviskSTGConfig>();
        // Into the sound test from the config menu, with sound switched off there.
        SoundOffLevel = 2;
        // One press per frame moves the cursor one item, so ItemSoundTest presses reach that item
        // from the top.
        for (int item = 0; item < CTaviskSTGConfig::ItemSoundTest; ++item) Frame({dik::Down});
        Frame({dik::Z});
        ASSERT_EQ(config->SubState, CTaviskSTGConfig::SubStateSoundTest);
    }
    void TearDown() override { config.reset(); }

    // One frame as the main loop runs it: poll, the screen, the music fade, the clock (which
    // the headless mixer renders).
    bool Frame(std::initializer_list<int> keys = {}) {
        if (keys.size()) world.Press(keys);
        world.Poll();
        // The screen updates before the fade is stepped, so a fade that a key starts here has
        // already lost one of its frames when Frame returns.
        const bool closed = config->Update(&world.back);
        world.main->UpdateMusicFade();
        platform::AdvanceVirtualClock(FrameMicroseconds);
        return closed;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The loudest sample rendered over the next half second.
    static int Loudness() {
        // Only the clock moves here, not Frame, so neither the screen nor the fade countdown
        // advances during the half second. The capture has to start before the clock does, or the
        // samples would be missed. Widening to int first keeps the absolute value of -32768
        // representable.
        auto& mixer = platform::audio::Mixer::Get();
        mixer.StartCapture();
        platform::AdvanceVirtualClock(500000);
        const auto samples = mixer.TakeCapture();
        int loudest = 0;
        for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
        return loudest;
    }
    // Answers null for a slot out of range, -1 included, which stands for no music.
    CSoundBase* Sound(int slot) const {
        return slot >= 0 && slot < int(world.main->MusicSlots.size()) ? world.main->MusicSlots[slot].Sound.get()
                                                                        : nullptr;
    }
    bool HasFile(const std::string& name, const char* extension) const {
        return fs::exists(world.folder.Path() / (name + extension));
    }

    ScreenWorld world;
    std::unique_ptr<CTaviskSTGConfig> config;
};

TEST_F(SoundTestTest, EveryTrackPlaysInTurnAndIsHeardThenTheLastRowFadesToSilence) {
    EXPECT_EQ(SoundOffLevel, 0) << "sound is on for the sound test";
    const auto& tracks = config->Tracks;
    ASSERT_GE(tracks.size(), 2u);
    // The last row is left out because it is the way out of the sound test and plays nothing. The
    // Down at the end of each round brings the cursor to the next row, and after the final round
    // onto that last one.
    for (std::size_t row = 0; row + 1 < tracks.size(); ++row) {
        const std::string& name = tracks[row].musicName;
        SCOPED_TRACE(name);
        ASSERT_EQ(config->SoundTestCursor, int(row));
        Frame({dik::Z});
        // Read after the key press, since choosing a row changes LastSlot. The config screen's
        // entry holds the number of a slot in the main frame, or -1 when nothing could be loaded.
        const int slot = config->MusicSlots[config->LastSlot];
        if (!HasFile(name, ".mid") && !HasFile(name, ".wav") && !HasFile(name, ".mp3")) {
            // The sample data has its MP3 only where lame was installed; every other track is there.
            EXPECT_EQ(name, "sound/Pomvale06/Pomvale06");
            EXPECT_EQ(slot, -1);
        } else {
            ASSERT_GE(slot, 0);
            // The track before fades out over 50 frames, then this one starts.
            for (int frame = 0; frame < 60 && world.main->GetCurrentMusic() != slot; ++frame) Frame();
            ASSERT_EQ(world.main->GetCurrentMusic(), slot);
            EXPECT_TRUE(Sound(slot)->IsPlaying());
            const bool once = name.ends_with("Pomvale13") || name.ends_with("Pomvale22");
            if (once) {
                EXPECT_FALSE(Sound(slot)->IsLooping()) << "played once, as in the game";
            } else if (HasFile(name, ".mid")) {
                EXPECT_TRUE(Sound(slot)->IsLooping());
            }
            EXPECT_GT(Loudness(), 300);
        }
        Frame({dik::Down});
    }
    // Kept now because GetCurrentMusic answers -1 once the fade is over, and the sound could no
    // longer be found through it.
    const int last = world.main->GetCurrentMusic();
    EXPECT_FALSE(Frame({dik::Z})) << "the last row leaves the sound test, not the config screen";
    EXPECT_EQ(config->SubState, CTaviskSTGConfig::SubStateMenu);
    EXPECT_EQ(SoundOffLevel, 2) << "the setting is back";
    Frames(50);
    EXPECT_EQ(world.main->GetCurrentMusic(), -1);
    EXPECT_FALSE(Sound(last)->IsPlaying());
    EXPECT_LT(Loudness(), 50);
}

TEST_F(SoundTestTest, TheSameRowTwicePlaysAgainFromTheOtherSlotAfterAFade) {
    Frame({dik::Down}); // stage select: loops, so it still plays when the second copy comes
    Frame({dik::Z});
    // The first choice goes to entry 1, the second to entry 0 and the third to entry 1 again, so
    // the copy being faded out is not the one overwritten.
    const int first = config->MusicSlots[1];
    ASSERT_GE(first, 0);
    EXPECT_EQ(config->LastSlot, 1);
    Frames(5);
    ASSERT_EQ(world.main->GetCurrentMusic(), first);
    Frame({dik::Z});
    const int second = config->MusicSlots[0];
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(config->LastSlot, 0);
    EXPECT_EQ(world.main->PendingMusic, second);
    // The frame with the key press already steps the fade, so this makes 49 steps, one short of
    // the 50. The two frames after it go past the end, and the pending track takes over.
    Frames(48);
    EXPECT_EQ(world.main->GetCurrentMusic(), first) << "still fading";
    Frames(2);
    EXPECT_EQ(world.main->GetCurrentMusic(), second);
    EXPECT_FALSE(Sound(first)->IsPlaying());

    // A third time the first slot is released and loaded afresh.
    Frame({dik::Z});
    EXPECT_GE(config->MusicSlots[1], 0);
    EXPECT_EQ(config->LastSlot, 1);
}

TEST_F(SoundTestTest, CancelFadesTheTrackOutWhileTheMenuIsBack) {
    Frame({dik::Z});
    Frames(5);
    ASSERT_GE(world.main->GetCurrentMusic(), 0);
    EXPECT_FALSE(Frame({dik::X}));
    EXPECT_EQ(config->SubState, CTaviskSTGConfig::SubStateMenu);
    // The fade is 50 frames long and the cancelling frame has used the first, so 49 more bring it
    // to silence.
    EXPECT_EQ(world.main->MusicFadeOut, 49);
    EXPECT_EQ(config->Tracks.front().picture, nullptr) << "the title pictures are freed";
    Frames(49);
    EXPECT_EQ(world.main->GetCurrentMusic(), -1);
}

TEST_F(SoundTestTest, TitlesAreCentredInTheirColumnAndTheHighlightPulses) {
    Frame();
    const auto& tracks = config->Tracks;
    // Rows are stacked from 35 with a gap of 2: a title 20 high puts the next at 35 + 20 + 2 = 57.
    // The last row stands another 20 lower, apart from the tracks.
    int y = 35;
    for (std::size_t row = 0; row < tracks.size(); ++row) {
        const CFastPlane& picture = *tracks[row].picture;
        SCOPED_TRACE(tracks[row].title);
        ASSERT_GT(picture.Width(), 0) << "rendered";
        // The column is 270 wide and starts at 338, so a title 100 wide begins at 85 + 338 = 423.
        EXPECT_EQ(tracks[row].x, (270 - picture.Width()) / 2 + 338);
        EXPECT_EQ(tracks[row].y, row + 1 == tracks.size() ? y + 20 : y);
        EXPECT_EQ(picture.KeyInPixelFormat(), FromColourRef(0xF6987F));
        y += picture.Height() + 2;
    }

    // Under the first row's key pixels the added grey shows on the black background.
    const SoundTestTrack& row = tracks.front();
    int keyX = -1, keyY = -1;
    // Both loops test keyX, so the search stops at the first key pixel; -1 afterwards means there
    // was none.
    for (int py = 0; py < row.picture->Height() && keyX < 0; ++py)
        for (int px = 0; px < row.picture->Width() && keyX < 0; ++px)
            if (row.picture->GetPixel(px, py) == row.picture->KeyInPixelFormat()) keyX = px, keyY = py;
    ASSERT_GE(keyX, 0);
    const Pixel outside = world.back.GetPixel(row.x - 1, row.y);
    // Starts at 2 because the Frame at the top of the test was the first. Going to 130 passes
    // frame 128, where the phase wraps to 0.
    for (int frame = 2; frame <= 130; ++frame) {
        Frame();
        const int phase = (2 * frame) % 256;
        // A triangle wave: frame 63 has phase 126 and level 63, frame 64 has phase 128 and (255 -
        // 128) / 2 = 63, and frame 127 is back at 0. The factor 0x010101 puts the level into all
        // three colour channels.
        const int level = (phase < 128 ? phase : 255 - phase) / 2;
        ASSERT_EQ(world.back.GetPixel(row.x + keyX, row.y + keyY), FromColourRef(level * 0x010101u)) << frame;
    }
    EXPECT_EQ(world.back.GetPixel(row.x - 1, row.y), outside) << "only the row's rectangle";
}

} // namespace
