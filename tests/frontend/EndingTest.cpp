/*
 * Steps the ending through its timeline and checks state lengths, fades, music and the skip. The
 * fixture runs in a temporary folder with flat-coloured pictures and a main frame of its own. Each
 * step plays the frame named by the ending's state and count, and answers true on the last one.
 * Tests reach a late frame by stepping with drawing switched off, then draw just the frame they
 * probe. The draw flag, sound level, current folder and base directory are process-wide, so the
 * fixture sets them up, and the folder and base directory are put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "frontend/Ending.h"
#include "platform/audio/Sound.h"
#include "platform/files/GameFileSource.h"
#include "platform/gfx/PixelFormat.h"
#include "resources/File.h"
#include "resources/MusicPlayer.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"

namespace {

using platform::pixel::AddSaturated;
using platform::pixel::Blend;
using platform::pixel::FromColourRef;
using platform::pixel::FromRgb32;
using Pixel = CPlaneBase::Pixel;

constexpr std::uint32_t Background1 = 0x204060;
constexpr std::uint32_t Background2 = 0x603020;
constexpr std::uint32_t Story = 0xC0C000;
constexpr std::uint32_t Staff = 0x00C0C0;
constexpr std::uint32_t Heroine = 0x8000C0;
constexpr std::uint32_t Green = 0x00FF00;
constexpr Pixel White = 0xFFFF;

// Returns the file bytes as a string, the form in which the folder helper is given its contents.
// One flat colour lets any pixel identify the picture.
std::string Bmp(int width, int height, std::uint32_t colour) {
    auto bytes = MakeBmp24(width, height, std::vector<std::uint32_t>(width * height, colour));
    return {bytes.begin(), bytes.end()};
}

// A keyed picture: its colour with a green (key) left column.
std::string KeyedBmp(int width, int height, std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(width * height, colour);
    // Only x = 0 of each row is keyed, so a probe there must show the background while its
    // neighbours show the picture.
    for (int y = 0; y < height; ++y) pixels[y * width] = Green;
    auto bytes = MakeBmp24(width, height, pixels);
    return {bytes.begin(), bytes.end()};
}

// The level must stay within 0 to 255: multiplying by 0x010101 copies it into all three channels,
// and a larger one would carry into the next.
Pixel Grey(int level) { return FromColourRef(static_cast<std::uint32_t>(level) * 0x010101); }

// How long each state of the timeline lasts without a key.
std::map<int, int> ExpectedTimeline() {
    // The lengths add up to the 28245 frames the first test expects: 19335 from this list, 3210
    // from states 4 to 14 and 5700 from states 18 to 37. States 39 to 49 are left out because 38
    // leads straight to 50.
    std::map<int, int> frames = {{0, 2},   {1, 2},   {2, 180}, {3, 240},  {15, 120},  {16, 180},
                                 {17, 120}, {38, 240}, {50, 160}, {51, 18000}, {52, 91}};
    // Even states show a picture and the odd ones between them are the gaps: six stories of 460
    // frames with five gaps of 90.
    for (int state = 4; state <= 14; ++state) frames[state] = state % 2 ? 90 : 460;
    for (int state = 18; state <= 37; ++state) frames[state] = state % 2 ? 90 : 480;
    return frames;
}

// The ending in a folder of its own pictures and music, on a main frame made there (its
// destructor writes system.dat into the folder).
class EndingTest : public testing::Test {
  protected:
    void SetUp() override {
        // The old folder and base directory are saved before the switch, for TearDown to restore.
        previousFolder = std::filesystem::current_path();
        previousBase = GetBaseDirectory();
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string() + "/");
        UseFileLayerForPlatformReads();
        SkipDrawFlag = nullptr;
        SoundOffLevel = 0;
        // Made only after the folder switch, so that its files belong to the temporary folder.
        main = std::make_unique<CTaviskSTGMain>();
        back.CreateBlank(640, 480);
    }
    void TearDown() override {
        // Must come before the folder is switched back, or system.dat would be written into the
        // folder the tests were started from.
        main.reset();
        SkipDrawFlag = nullptr;
        platform::SetGameFileReader(nullptr);
        std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }
    void WriteData() {
        folder.Write("GameData/ending1/littlelumi1.bmp", Bmp(640, 480, Background1));
        folder.Write("GameData/ending1/littlelumi2.bmp", Bmp(640, 480, Background2));
        for (int i = 1; i <= 6; ++i)
            folder.Write("GameData/ending1/story" + std::to_string(i) + ".bmp", KeyedBmp(16, 8, Story));
        for (int i = 1; i <= 10; ++i) {
            // Staff files have two digits, 01 to 10, unlike the story files.
            const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
            folder.Write("GameData/ending1/staff" + number + ".bmp", KeyedBmp(16, 8, Staff));
        }
        // Not in the first ending folder: the second one has her.
        folder.Write("GameData/ending2/Lumi.bmp", Bmp(640, 480, Heroine));
        folder.Write("sound/Pomvale22/Pomvale22.wav", RampWav(48000));
    }
    // Runs skipped frames until the ending is about to draw `count` of `state`.
    void SkipTo(CTaviskSTGEnding& ending, int state, int count) {
        // Skipped frames still advance the timeline but leave the plane alone. Steps only go
        // forward, so the target must not lie behind the current frame. The guard of 40000 is well
        // above the full 28245 frames and keeps a stuck timeline from hanging the test.
        SkipDrawFlag = &EmptyClipRect;
        for (int guard = 0; guard < 40000 && !(ending.State == state && ending.Count == count); ++guard)
            ASSERT_FALSE(ending.Step(back, false));
        SkipDrawFlag = nullptr;
        ASSERT_EQ(ending.State, state);
        ASSERT_EQ(ending.Count, count);
    }
    // Frames until the ending answers true, with a skip request on the first of them.
    int FramesToTheEnd(CTaviskSTGEnding& ending, bool skipFirst) {
        // Counts from 1 and includes the step that answers true. Gives -1 if the end does not come
        // within the limit.
        for (int frame = 1; frame <= 40000; ++frame)
            if (ending.Step(back, skipFirst && frame == 1)) return frame;
        return -1;
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
    std::unique_ptr<CTaviskSTGMain> main;
    CFastPlane back;
};

TEST_F(EndingTest, WithoutAKeyEachStateLastsItsFramesAndTheEndingEndsAfter28245) {
    WriteData();
    CTaviskSTGEnding ending("Lumi");
    SkipDrawFlag = &EmptyClipRect; // the timeline does not depend on drawing
    std::map<int, int> frames;
    int total = 0;
    bool over = false;
    while (!over && total < 40000) {
        // Counted before the step, because the step may already move on to the next state.
        ++frames[ending.State];
        ++total;
        over = ending.Step(back, false);
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(total, 28245);
    EXPECT_EQ(frames, ExpectedTimeline());
    EXPECT_EQ(ending.State, 53) << "the white-out leads on to a state that does nothing";
}

TEST_F(EndingTest, BuildingItMarksTheEndingSeenAndLoadsItsMusicOnce) {
    WriteData();
    // An unrelated bit set beforehand shows that building the ending adds 0x02 and keeps the rest.
    main->SystemSettings = 0x100;
    auto ending = std::make_unique<CTaviskSTGEnding>("Lumi");
    EXPECT_EQ(main->SystemSettings, 0x102u) << "set before a single frame, so a skip at once keeps it";
    ASSERT_GE(ending->MusicSlot, 0);
    EXPECT_FALSE(main->MusicSlots[ending->MusicSlot].Sound->IsLooping());

    // Stops after the four frames of states 0 and 1, with the first picture still to be played.
    SkipTo(*ending, 2, 0);
    EXPECT_EQ(main->GetCurrentMusic(), -1) << "the music starts with the first picture";
    ending->Step(back, false);
    EXPECT_EQ(main->GetCurrentMusic(), ending->MusicSlot);
    EXPECT_TRUE(main->MusicSlots[ending->MusicSlot].Sound->IsPlaying());

    // Deleting it fades the music out and then frees the slot.
    const int slot = ending->MusicSlot;
    ending.reset();
    // The fade advances only through these calls; fifty are enough to finish it and free the slot.
    for (int frame = 0; frame < 50; ++frame) main->UpdateMusicFade();
    EXPECT_EQ(main->GetCurrentMusic(), -1);
    EXPECT_EQ(main->MusicSlots[slot].Sound, nullptr);
}

TEST_F(EndingTest, PicturesFadeAsTheTimelineSays) {
    WriteData();
    CTaviskSTGEnding ending("Lumi");
    const Pixel one = FromRgb32(Background1), two = FromRgb32(Background2);
    const Pixel story = FromRgb32(Story), staff = FromRgb32(Staff), heroine = FromRgb32(Heroine);
    struct Probe {
        int x, y;
        Pixel expected;
    };
    struct Case {
        const char* what;
        int state, count;
        std::vector<Probe> probes;
    };
    // One ending serves all cases, so they must stay in timeline order. Expected fade levels are
    // rounded down: frame 90 of the 180 in state 16 gives 90 * 255 / 180 = 127, and a fade-out at
    // its middle gives 255 - 127 = 128. Story probes at x = 0 and x = 16 fall on the key column
    // and just past the 16-pixel picture, so both must show the background.
    const Case cases[] = {
        {"white at the start", 0, 0, {{300, 200, White}}},
        {"the first picture under full white", 2, 0, {{300, 200, AddSaturated(Grey(255), one)}}},
        {"the white fading", 2, 90, {{300, 200, AddSaturated(Grey(128), one)}}},
        {"the first picture plain", 3, 10, {{300, 200, one}}},
        {"story 1 fading in at (0, 30), keyed", 4, 40, {{5, 32, Blend(story, one, 127)}, {0, 32, one}}},
        {"story 1 held", 4, 200, {{5, 32, story}, {16, 32, one}}},
        {"story 1 fading out", 4, 420, {{5, 32, Blend(story, one, 128)}}},
        {"story 2 at (270, 340)", 6, 200, {{280, 344, story}, {5, 32, one}}},
        {"story 6 at (50, 400)", 14, 200, {{60, 404, story}}},
        {"the second picture fading in", 16, 90, {{300, 200, Blend(two, one, 127)}}},
        {"staff 1 fading in at (130, 60)", 18, 45, {{135, 64, Blend(staff, two, 127)}}},
        {"staff 1 held", 18, 200, {{135, 64, staff}}},
        {"staff 10 at (120, 200)", 36, 300, {{125, 204, staff}}},
        {"the heroine fading in, found in the second folder", 50, 80, {{300, 200, Blend(heroine, two, 127)}}},
        {"the heroine", 51, 100, {{300, 200, heroine}}},
        {"the white-out", 52, 90, {{300, 200, AddSaturated(Grey(255), heroine)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkipTo(ending, c.state, c.count);
        // With drawing back on, this plays exactly the frame that SkipTo stopped in front of.
        ending.Step(back, false);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(back.GetPixel(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
    }
}

TEST_F(EndingTest, ASkipFadesTheScreenAsDrawnToWhiteAndEnds180FramesLater) {
    WriteData();
    const Pixel one = FromRgb32(Background1);
    {
        SCOPED_TRACE("on the very first frame");
        CTaviskSTGEnding ending("Lumi");
        // The frame is drawn first and then captured, so even a skip on the first frame has a
        // white screen to fade from.
        EXPECT_FALSE(ending.Step(back, true));
        EXPECT_EQ(ending.State, CTaviskSTGEnding::SkipState);
        EXPECT_EQ(ending.Snapshot().Width(), 640);
        EXPECT_EQ(ending.Snapshot().GetPixel(639, 479), White) << "the white screen of the first frame";
        // The step that took the key is not counted: the 180 frames start after it.
        EXPECT_EQ(FramesToTheEnd(ending, false), 180);
        EXPECT_EQ(ending.State, CTaviskSTGEnding::SkipState) << "the skip stays in its state";
    }
    {
        SCOPED_TRACE("mid-way, during the first picture");
        CTaviskSTGEnding ending("Lumi");
        SkipTo(ending, 3, 100);
        EXPECT_FALSE(ending.Step(back, true));
        EXPECT_EQ(ending.Snapshot().GetPixel(300, 200), one);
        for (int count = 0; count < 180; ++count) {
            const bool over = ending.Step(back, count == 50); // a key during the skip changes nothing
            EXPECT_EQ(over, count == 179) << count;
            // The white grows over the captured picture: count 100 gives 100 * 255 / 177 = 144. It
            // is full at count 177 and holds for the last two frames.
            const int level = std::min(255, count * 255 / 177);
            ASSERT_EQ(back.GetPixel(300, 200), AddSaturated(Grey(level), one)) << count;
        }
    }
    {
        SCOPED_TRACE("on the white-out's last frame the ending is over: the key is not read");
        CTaviskSTGEnding ending("Lumi");
        // Count 90 is the last of the 91 frames in state 52.
        SkipTo(ending, 52, 90);
        EXPECT_TRUE(ending.Step(back, true));
        EXPECT_EQ(ending.State, 53);
    }
    {
        SCOPED_TRACE("on the frame before it");
        CTaviskSTGEnding ending("Lumi");
        // One frame earlier the key still counts, and the ending then runs the whole 180-frame
        // skip instead of its one remaining frame.
        SkipTo(ending, 52, 89);
        EXPECT_FALSE(ending.Step(back, true));
        EXPECT_EQ(ending.State, CTaviskSTGEnding::SkipState);
        EXPECT_EQ(FramesToTheEnd(ending, false), 180);
    }
}

// WriteData is not called here, so there is no picture to load and the ending has to go on without
// any.
TEST_F(EndingTest, WithoutPicturesTheWhiteStillShowsAndTheTimelineIsTheSame) {
    CTaviskSTGEnding ending("Nobody");
    SkipTo(ending, 2, 170);
    // Starts from black, so that the probed pixel holds nothing but the white overlay: 255 - 240 =
    // 15 at count 170.
    back.SetFillColour(0);
    back.FillArea(nullptr);
    ending.Step(back, false);
    EXPECT_EQ(back.GetPixel(10, 10), Grey(255 - 170 * 255 / 180));
    // A width of 0 means that no picture was loaded.
    EXPECT_EQ(ending.HeroinePicture().Width(), 0);
    SkipDrawFlag = &EmptyClipRect;
    // Starts at 1 because the step that ends the loop never reaches the increment.
    int frames = 1;
    while (!ending.Step(back, false)) ++frames;
    // Takes off the frames already played: two each in states 0 and 1, 170 skipped in state 2 and
    // the one drawn, which leaves 28070.
    EXPECT_EQ(frames, 28245 - (2 + 2 + 170 + 1));
}

} // namespace
