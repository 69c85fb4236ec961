/*
 * Checks the stage's scenery objects: lane motion, animation, blending, lifetime and the stopping
 * of shots. A test puts a scenery record into a measure, and the stage's own step turns it into an
 * object through the installed pieces, which note its address for the test. Most tests then drive
 * that object by hand, so nothing but the object itself changes between two checks. The pieces,
 * the freeze flags and the drawing clip are process-wide, so the tests put them back afterwards.
 * The last test lets whole main-loop frames place scenery from the sample data instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "PlayTestSupport.h"
#include "resources/File.h"
#include "resources/ImageIdTable.h"
#include "support/TempFolder.h"
#include "core/DrawClips.h"
#include "stage/BGObject.h"
#include "weapons/ShotBase.h"

namespace {

// Pieces that make the game's scenery objects, and keep them for the test to look at.
struct SceneryPieces : RecordingPieces {
    // The stage gets the same pointer that is noted here. The list never deletes anything and
    // keeps the addresses of objects that have since gone, so an old entry may be counted but not
    // followed.
    CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage& stage, const StageSceneryRecord& record) override {
        scenery.push_back(new CTaviskSTGBGObject(stage, record));
        return scenery.back();
    }
};

// A stage with a two-frame 40 x 20 picture (frames of different colour), placed by the
// stage's own step; the objects are then updated and moved by hand as a play frame would.
class BGObjectTest : public testing::Test {
protected:
    // Also called by hand inside loops to give each case a fresh scene. Clearing the list first is
    // what lets Place expect exactly one object again.
    void SetUp() override {
        pieces.scenery.clear();
        SetPlayPieces(&pieces);
        scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(1); // no such file here: an empty stage
        stage().Reset();
        for (int i = 0; i < 2; ++i) {
            frames[i].CreateBlank(40, 20);
            Fill(frames[i], i == 0 ? 0x000040 : 0x004000);
        }
        anim = scene->AnimeTable->AddAnimation();
        // The table hands out the address of this very plane, so the frames must stay in place
        // while the scene lives.
        scene->AnimeTable->AddFrame(anim, &frames[0], nullptr, 1);
        scene->AnimeTable->AddFrame(anim, &frames[1], nullptr, 1);
        // Place writes straight into measure 0's list, and the empty stage brought no measures
        // from a file.
        stage().EnsureMeasure(2);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so frames would go before scene. Ending the
        // scene here keeps the pictures valid for as long as its table points at them. After a
        // loop that called TearDown itself this runs a second time on a null pointer, which does
        // nothing.
        scene.reset();
        SetPlayPieces(nullptr);
        PauseFlag = CutInFreezeFlag = 0;
    }
    static void Fill(CFastPlane& plane, std::uint32_t colour) {
        plane.SetFillColour(colour);
        plane.FillArea(nullptr);
    }
    CTaviskSTGStage& stage() { return *scene->Stage; }
    // Places one picture of measure 0 (on screen from the first frame) and returns it.
    CTaviskSTGBGObject& Place(int lane, int x, int y, int blend = BlendMode::Copy) {
        // The record must be in the list before the step, because the step is what makes the
        // object from it.
        stage().MeasureScenery[0].push_back({.anim = anim, .lane = lane, .x = x, .y = y, .blend = blend});
        stage().Step();
        // This holds for one call after each SetUp; a second Place in the same scene would fail
        // here.
        EXPECT_EQ(pieces.scenery.size(), 1u);
        return static_cast<CTaviskSTGBGObject&>(*pieces.scenery.back());
    }
    static void Frame(CTaviskSTGObjectMove& object) {
        object.Update(nullptr);
        object.Move();
    }

    SceneryPieces pieces;
    std::unique_ptr<CTaviskSTGPlayScene> scene;
    CFastPlane frames[2];
    int anim = -1;
};

// Sixty frames make one second, so a lane at -240 px/s should shift the object by 4 pixels a
// frame, and at factor 0.5 by 2. The check allows one pixel of rounding either way.
TEST_F(BGObjectTest, MovesWithItsLaneRate) {
    struct Case {
        const char* what;
        int lane;
        double laneFactor; // of lane 1's speed
        bool frozen;
        int dxAfter60; // the lane's whole rate in one second
    };
    const Case cases[] = {
        {"lane at 240 px/s", 1, 1.0, false, -240},
        {"lane scrolling backwards", 1, -1.0, false, 240},
        {"lane at half speed", 1, 0.5, false, -120},
        {"frozen game", 1, 1.0, true, 0},
        {"lane outside a..d stands", 7, 1.0, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stage().SetLayerSpeed(1, c.laneFactor);
        CTaviskSTGBGObject& object = Place(c.lane, 300, 100);
        const int x0 = object.x;
        // Set only after Place, so the stage step that makes the object still runs unfrozen and
        // just the object's own frames are held.
        if (c.frozen) CutInFreezeFlag = 1;
        for (int i = 0; i < 60; ++i) Frame(object);
        EXPECT_NEAR(object.x - x0, c.dxAfter60, 1) << c.what;
        CutInFreezeFlag = 0;
        TearDown();
    }
}

TEST_F(BGObjectTest, FollowsTheVerticalOffsetOneToOne) {
    CTaviskSTGBGObject& object = Place(3, 300, 100);
    // With the two rates set apart the result tells them from each other: one to one gives 100 -
    // 768 = -668, while half would give 100 - 384 = -284.
    stage().BgYMove = 32768; // the background follows at half; scenery does not care
    stage().VerticalOffset = 768;
    Frame(object);
    EXPECT_EQ(object.y, 100 - 768);
    EXPECT_TRUE(object.alive) << "the allowed area reaches far above the field";
}

TEST_F(BGObjectTest, FollowsEvenTheFarthestVerticalOffsetOfAScript) {
    stage().EnsureMeasure(1);
    // Subtracting INT_MIN from 100 gives 2147483748, which does not fit an int; wrapped round it
    // would be a large negative y, above the field. The command is queued before Place because
    // Place runs the only stage step of this test.
    stage().Measures[1].BeatSlots[0].push_back({VerticalSet, INT_MIN, 0, 0, 0});
    CTaviskSTGBGObject& object = Place(0, 300, 100);
    Frame(object);
    EXPECT_GT(object.y, PlayFieldHeight) << "far below the field, not wrapped round to above it";
}

TEST_F(BGObjectTest, ShowsItsAnimationAndLeavesTheTableWhenDeleted) {
    CTaviskSTGBGObject& object = Place(0, 300, 100);
    EXPECT_EQ(object.image, &frames[0]);
    // Each frame lasts one tick, so a single update moves on to the second picture, and the table
    // writes it into the object without the object's own Update.
    scene->AnimeTable->Update();
    EXPECT_EQ(object.image, &frames[1]);
    // Kept only as a key to ask the table with; after the delete it must not be followed.
    const CTaviskSTGObjectBase* const address = &object;
    ASSERT_EQ(scene->AnimeTable->AnimationOf(address), anim);
    delete &object;
    pieces.scenery.clear();
    // Left attached, the next update would write to the deleted object.
    EXPECT_EQ(scene->AnimeTable->AnimationOf(address), -1);
}

TEST_F(BGObjectTest, DrawsByItsRecordsBlendMode) {
    CFastPlane target, expected;
    target.CreateBlank(640, 384);
    // One pixel filled the same way as the target gives the colour in the plane's own pixel
    // format, so the comparison does not depend on that format.
    expected.CreateBlank(1, 1);
    // Restored after the loop. The checks in between are EXPECTs, which do not leave the test
    // early, so the restoring line is reached even when one fails.
    const RECT* clip = PlayFieldClip;
    PlayFieldClip = &PlayFieldRect;
    struct Case {
        int blend;
        std::uint32_t result; // frame 0 (0x000040) over a 0x000040 field
    };
    // Field and picture share one colour: Copy leaves 0x40, while Add gives 0x40 + 0x40 = 0x80.
    for (const Case& c : {Case{BlendMode::Copy, 0x000040}, Case{BlendMode::Add, 0x000080}}) {
        SetUp();
        CTaviskSTGBGObject& object = Place(0, 300, 100, c.blend);
        EXPECT_EQ(object.blend, c.blend);
        Fill(target, 0x000040);
        Fill(expected, c.result);
        object.Draw(&target);
        EXPECT_EQ(target.GetPixel(object.x + 5, object.y + 5), expected.GetPixel(0, 0)) << c.blend;
        // Frame 0 has the field's colour, so its pixel also serves as the expected untouched
        // background.
        EXPECT_EQ(target.GetPixel(object.x - 1, object.y + 5), frames[0].GetPixel(0, 0)) << "left of it untouched";
        TearDown();
    }
    PlayFieldClip = clip;
}

TEST_F(BGObjectTest, LeavesOnlyFarOutsideTheField) {
    CTaviskSTGBGObject& object = Place(2, 300, 100);
    // The position is set directly instead of scrolling there. The limit is only known to lie
    // between -900 and -1100, and the wide margins keep one frame of lane motion from mattering.
    object.x = -900; // a whole measure left of the field, still inside
    Frame(object);
    EXPECT_TRUE(object.alive);
    object.x = -1100;
    Frame(object);
    EXPECT_FALSE(object.alive);
}

TEST_F(BGObjectTest, SolidSceneryStopsShotsAndSmallBulletsButNotDecoration) {
    struct Case {
        int lane;
        bool solid;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        SetUp();
        CTaviskSTGBGObject& object = Place(c.lane, 300, 100);
        EXPECT_EQ(object.kind, c.solid ? ObjectKind::SolidScenery : ObjectKind::Decoration);
        // Bullet and laser go into the same list at the same spot, so only their kind can make the
        // scenery treat them differently.
        auto overlapping = [&](int kind, int list) {
            auto* other = new CTaviskSTGObjectMove;
            other->kind = kind;
            other->SetImage(&frames[0], nullptr);
            other->SetHitSize(8, 8);
            // The 8 x 8 box lies inside the 40 x 20 picture whether this point is its corner (10
            // to 18 across) or its centre (6 to 14).
            other->SetPos(object.x + 10, object.y + 5);
            other->AddToList(list);
            return other;
        };
        auto* shot = new CTaviskSTGShotBase;
        shot->SetImage(&frames[0], nullptr);
        shot->SetHitSize(8, 8);
        shot->SetPos(object.x + 10, object.y + 5);
        shot->AddToList(TypedList::PlayerShots);
        auto* bullet = overlapping(ObjectKind::EnemyBullet, TypedList::EnemyBullets);
        auto* laser = overlapping(ObjectKind::EnemyLaser, TypedList::EnemyBullets);
        // Taken after the three objects are listed, so the difference counts only what the update
        // adds: one for the shot and one for the bullet, none for the laser.
        const std::size_t chipsBefore = CTaviskSTGObjectBase::LayerSize(7);
        // No Move here, so everything still overlaps as it was placed.
        object.Update(nullptr);
        EXPECT_EQ(shot->alive, !c.solid) << c.lane;
        EXPECT_EQ(shot->killedByHit, c.solid) << c.lane;
        EXPECT_EQ(bullet->alive, !c.solid) << c.lane;
        EXPECT_TRUE(laser->alive) << "lasers pass through scenery";
        EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(7) - chipsBefore, c.solid ? 2u : 0u) << c.lane;
        EXPECT_TRUE(object.alive);
        EXPECT_EQ(object.hp, c.solid ? 0x10000000 : 1) << "shots never wear scenery down";
        TearDown();
    }
}

// Sample stage 1 played by the main loop's frame with the game's scenery: pictures of every
// lane it uses come and go, and the field shows them.
TEST(BGObjectSampleTest, SampleStageOneShowsItsScenery) {
    TempFolder folder;
    LinkSampleData(folder.Path());
    const std::string previousBase = GetBaseDirectory();
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    SetBaseDirectory(folder.Path().string());
    {
        // The inner block ends the scene and the world, and detaches the pieces, before the
        // folders are switched back.
        auto world = std::make_unique<PlayWorld>();
        SceneryPieces pieces;
        SetPlayPieces(&pieces);
        world->main.ImageCache->SetIdTable(ImageIdTable);
        auto scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(1);
        for (int frame = 0; frame < 600; ++frame) ASSERT_EQ(world->Frame(*scene), CTaviskSTGPlayScene::GoOn) << frame;
        // Counts every object made during the run, including those already gone, whereas the layer
        // sizes below count only what is still listed after the last frame.
        EXPECT_GT(pieces.scenery.size(), 3u);
        std::size_t shown = 0;
        for (int layer : {14, 13, 12, 4}) shown += CTaviskSTGObjectBase::LayerSize(layer);
        EXPECT_GT(shown, 0u);
        scene.reset();
        world.reset();
        SetPlayPieces(nullptr);
    }
    SetBaseDirectory(previousBase);
    std::filesystem::current_path(previousFolder);
}

} // namespace
