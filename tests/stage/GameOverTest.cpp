/*
 * Drives the play scene's game over: the closing shutter, the numbered states up to the final
 * picture, the change from stage music to the tune, and leaving by key. Most tests set the counter
 * and draw the curtain directly; each draw moves the counter on by one and the state follows from
 * it. The key test runs whole main-loop frames instead. The folders and the skip flag are
 * process-wide, so the fixture saves or clears them around each scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "PlayTestSupport.h"
#include "core/DrawClips.h"
#include "platform/input/KeyCodes.h"
#include "resources/File.h"

namespace {

namespace dik = platform::dik;
using platform::input::KeyScriptRange;
using Transitions = std::vector<std::pair<int, int>>; // curtain counter, game-over state after it

// The game over of sample stage 1, with the sample pictures and tunes.
class GameOverTest : public testing::Test {
protected:
    // The old folders are saved here, so a test that wants a fresh scene must call TearDown first.
    // Calling SetUp twice in a row would save the sample folder as the one to go back to.
    void SetUp() override {
        previousBase = GetBaseDirectory();
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(LARKWIND_SAMPLE_DATA_DIR);
        SetBaseDirectory(LARKWIND_SAMPLE_DATA_DIR);
        world = std::make_unique<PlayWorld>();
        scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(1);
        target.CreateBlank(640, 480);
    }
    void TearDown() override {
        // The scene goes before the world whose music player and main loop it was run with.
        scene.reset();
        world.reset();
        SkipDrawFlag = nullptr;
        SetBaseDirectory(previousBase);
        std::filesystem::current_path(previousFolder);
    }
    // One curtain frame as the scene draws it, then the music player's frame.
    void Curtain() {
        scene->DrawGameOverCurtain(&target);
        // These tests bypass the world's own frame, so the fade has to be stepped by hand for the
        // music ever to fall silent.
        world->main.UpdateMusicFade();
    }
    // Lets a drawn pixel be compared with a colour value whatever the plane's pixel format is.
    static CFastPlane::Pixel PixelOf(std::uint32_t colourRef) {
        CFastPlane plane;
        plane.CreateBlank(1, 1);
        plane.SetFillColour(colourRef);
        plane.FillArea(nullptr);
        return plane.GetPixel(0, 0);
    }

    std::string previousBase;
    std::filesystem::path previousFolder;
    std::unique_ptr<PlayWorld> world;
    std::unique_ptr<CTaviskSTGPlayScene> scene;
    CFastPlane target;
};

TEST_F(GameOverTest, ShutterHalvesSlideInFromBothEdgesAndMeet) {
    // A plain colour in place of the real picture makes any shutter pixel recognisable, whichever
    // part of the picture lands there.
    scene->ShutterPicture.CreateBlank(640, 480);
    scene->ShutterPicture.SetFillColour(0x0000FF);
    scene->ShutterPicture.FillArea(nullptr);
    const CFastPlane::Pixel shutter = scene->ShutterPicture.GetPixel(0, 0);
    // The counter after the frame, and how far each half reaches into the screen.
    const std::pair<int, int> cases[] = {{2, 46}, {10, 226}, {19, 318}, {20, 320}, {79, 320}};
    // At counter 10 the reach is 226: the left half ends at x = 225 and the right one begins at
    // 640 - 226 = 414, leaving 226 and 413 open. The halves slow down as they close, covering 180
    // pixels from counter 2 to 10 but only 92 from 10 to 19.
    for (const auto& [counter, reach] : cases) {
        SCOPED_TRACE(counter);
        target.SetFillColour(0);
        target.FillArea(nullptr);
        // The draw raises the counter before using it, so it starts one lower.
        scene->GameOverCounter = counter - 1;
        scene->DrawGameOverCurtain(&target);
        ASSERT_EQ(scene->GameOverCounter, counter);
        EXPECT_EQ(target.GetPixel(reach - 1, 200), shutter);
        EXPECT_EQ(target.GetPixel(640 - reach, 200), shutter);
        // At 320 the halves touch and x = 320 already belongs to the right one, so there is no gap
        // left to test.
        if (reach < 320) {
            EXPECT_EQ(target.GetPixel(reach, 200), 0);
            EXPECT_EQ(target.GetPixel(639 - reach, 200), 0);
        }
        EXPECT_EQ(scene->GameOverState, 0) << "the states start at counter 80";
    }
}

TEST_F(GameOverTest, StatesKeepTheirFramesWithFrameSkipAndEndOnThePicture) {
    // With no stage music to wait for, state 1 comes right at 80 and the next ten follow one per
    // frame. After that the states last longer: 12 holds for 16 frames, from 131 to 146, and is
    // followed directly by 20.
    const Transitions expected = {{80, 1},   {81, 2},   {82, 3},   {83, 4},   {84, 5},   {85, 6},
                                  {86, 7},   {87, 8},   {88, 9},   {89, 10},  {90, 11},  {131, 12},
                                  {147, 20}, {188, 21}, {219, 22}, {270, 23}};
    for (const bool skipping : {false, true}) {
        SCOPED_TRACE(skipping ? "every other frame skipped" : "every frame drawn");
        TearDown();
        SetUp();
        scene->GameOverCounter = 1;
        const CFastPlane::Pixel white = PixelOf(0xFFFFFF);
        Transitions changes;
        bool whiteOnDrawnFrame = false;
        // Starting from 1, the run goes well beyond the last change at 270, so an unexpected later
        // state would show up in the list.
        for (int frame = 0; frame < 400; ++frame) {
            // Any non-null pointer means skip. The changes must match the same table in both
            // passes, since states go by frames and not by pictures drawn.
            SkipDrawFlag = skipping && frame % 2 == 1 ? &EmptyClipRect : nullptr;
            const int before = scene->GameOverState;
            Curtain();
            if (scene->GameOverState != before) changes.emplace_back(scene->GameOverCounter, scene->GameOverState);
            // A skipped frame leaves the old picture in the target, so only drawn frames may
            // count.
            if (scene->GameOverState == 12 && !SkipDrawFlag) whiteOnDrawnFrame |= target.GetPixel(5, 5) == white;
        }
        // In the skipping pass the last frame was a skipped one; the extra curtain below has to
        // draw for the pixels to be current.
        SkipDrawFlag = nullptr;
        EXPECT_EQ(changes, expected);
        EXPECT_TRUE(whiteOnDrawnFrame);

        // Picture 1 stays where it was wiped in, over picture 0.
        const CFastPlane& picture = scene->GameOverPictures[1];
        ASSERT_FALSE(picture.IsEmpty());
        ASSERT_FALSE(scene->GameOverPictures[0].IsEmpty());
        Curtain();
        for (int y : {0, picture.Height() / 2}) {
            for (int x : {0, picture.Width() / 2}) {
                // The picture's corner is at (370, 390), so only its first 270 columns and 90 rows
                // can be on the 640 x 480 screen.
                if (370 + x < 640 && 390 + y < 480) {
                    EXPECT_EQ(target.GetPixel(370 + x, 390 + y), picture.GetPixel(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(target.GetPixel(5, 5), scene->GameOverPictures[0].GetPixel(5, 5));
    }
}

TEST_F(GameOverTest, StageMusicFadesOutBeforeTheTuneStarts) {
    const int stageMusic = world->main.LoadMusic("sound/Pomvale02/Pomvale02", true, false);
    ASSERT_GE(stageMusic, 0);
    world->main.PlayMusic(stageMusic);
    ASSERT_EQ(world->main.GetCurrentMusic(), stageMusic);
    // The next curtain is frame 80, the first on which the states may start.
    scene->GameOverCounter = 79;
    int silentFrom = -1;
    while (scene->GameOverState == 0 && scene->GameOverCounter < 400) {
        // Read before the curtain, because the curtain decides on the music as the previous
        // frame's fade left it. The state must therefore leave 0 on the first frame that begins in
        // silence.
        const bool silent = world->main.GetCurrentMusic() < 0;
        Curtain();
        if (silent && silentFrom < 0) silentFrom = scene->GameOverCounter;
        EXPECT_EQ(scene->GameOverState == 1, silent) << "state 0 lasts exactly until the music is silent";
    }
    EXPECT_GT(silentFrom, 81) << "the fade took frames";
    while (scene->GameOverState < 7) Curtain();
    ASSERT_GE(scene->GameOverMusic, 0);
    EXPECT_EQ(world->main.GetMusicName(scene->GameOverMusic), "sound/gameover/gameover");
    EXPECT_EQ(world->main.GetCurrentMusic(), scene->GameOverMusic);
}

TEST_F(GameOverTest, NoTuneAndNoPicturesStillRunTheSequence) {
    // The scene was loaded from the sample data in SetUp, so only what the game over loads for
    // itself is not found here.
    SetBaseDirectory(std::filesystem::temp_directory_path().string());
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    scene->GameOverCounter = 1;
    // The counter ends at 301, past the 270 at which the last state is due, so missing data must
    // not delay the sequence.
    for (int frame = 0; frame < 300; ++frame) Curtain();
    EXPECT_EQ(scene->GameOverMusic, -1);
    EXPECT_TRUE(scene->GameOverPictures[1].IsEmpty());
    EXPECT_EQ(scene->GameOverState, 23);
    EXPECT_LT(world->main.GetCurrentMusic(), 0);
}

TEST_F(GameOverTest, ShotOrPowerUpLeavesAtAnyFrame) {
    struct Case {
        int key;
        int frame; // of the game over, which starts on frame 1
    } cases[] = {{dik::Z, 3}, {dik::X, 3}, {dik::X, 250}, {dik::Z, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        TearDown();
        SetUp();
        scene->Stage->TimeLeft = 2;
        // For frame 3 this is 4: frames 0 to 3 must go on, and frame 4, the only one with the key
        // down, must answer with the menu.
        const int press = 1 + c.frame;
        platform::input::SetKeyScript({KeyScriptRange{press, press, {c.key}, {}}});
        for (int frame = 0; frame < press; ++frame) ASSERT_EQ(world->Frame(*scene), CTaviskSTGPlayScene::GoOn) << frame;
        // Makes sure the game over had really begun, so the key leaves it and not ordinary play.
        EXPECT_GT(scene->GameOverCounter, 0);
        EXPECT_EQ(world->Frame(*scene), CTaviskSTGPlayScene::BackToMenu);
    }
}

} // namespace
