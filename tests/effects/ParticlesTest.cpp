/*
 * Checks the particle effects that SpawnParticleEffect makes: where their pieces start, how long
 * they live, how they move and which random generator they use. A new effect comes back with layer
 * -1, so a test puts it on layer 7 and then either calls Draw directly or runs whole frames. A
 * drawn frame ages the effect by one unless PauseFlag is set, and the draw call after the last
 * visible age kills it. Where random starting values would hide the result, a test overwrites the
 * pieces' fields first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/ParticleEffect.h"
#include "effects/Particles.h"
#include "EffectTestSupport.h"

namespace {

using ParticlesTest = EffectTest;

// Makes an effect and hands it back as the class the test expects. A wrong type or a null result
// only records a failure here, so a caller still gets a null pointer and goes on.
template <class T>
T* Spawn(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t p3 = 0, std::int32_t p4 = 0) {
    CTaviskSTGObjectBase* made = SpawnParticleEffect(type, x, y, p3, p4);
    auto* typed = dynamic_cast<T*>(made);
    EXPECT_NE(typed, nullptr) << "type " << type;
    // A null result is read as layer 0, which fails this check too instead of being dereferenced.
    EXPECT_EQ(made ? made->layer : 0, -1) << "the caller chooses the layer";
    if (made) made->SetLayer(7);
    return typed;
}

TEST_F(ParticlesTest, UnknownTypesMakeNothing) {
    // These are values just beside the ones other tests spawn with (1, 3, 4, 5, 99 and 10000), so
    // a range check in place of exact matches would be caught.
    for (std::int32_t type : {-1, 0, 2, 6, 98, 100, 9999, 10001})
        EXPECT_EQ(SpawnParticleEffect(type, 100, 100, 0, 0), nullptr) << type;
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
}

// At age 0 every piece has travelled nothing, so all of them cover one cell whose top-left
// is the centre (the star scatter centres its cell on the point).
TEST_F(ParticlesTest, FirstFrameDrawsEveryPieceAtTheCentre) {
    struct Case {
        std::int32_t type;
        // Right and bottom are exclusive: 300 to 320 is a cell 20 pixels wide. The star's 10 pixel
        // cell starts at 300 - 10 / 2 = 295.
        RECT box;
    };
    const Case cases[] = {
        {ParticleType::Sparks, {300, 200, 320, 220}},
        {ParticleType::HitChips, {300, 200, 306, 206}},
        {ParticleType::PlayerHitChips, {300, 200, 306, 206}},
        {ParticleType::MuzzleCrosses, {300, 200, 305, 205}},
        {ParticleType::StarScatter, {295, 195, 305, 205}},
    };
    for (const Case& c : cases) {
        ClearTarget();
        CTaviskSTGObjectBase* effect = SpawnParticleEffect(c.type, 300, 200, 0, 0);
        effect->SetLayer(7);
        // Drawn directly, with no frame run before it, so the effect is still at age 0.
        effect->Draw(&target);
        const RECT box = LitBox(target);
        EXPECT_EQ(box.left, c.box.left) << c.type;
        EXPECT_EQ(box.top, c.box.top) << c.type;
        EXPECT_EQ(box.right, c.box.right) << c.type;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.type;
        effect->Kill();
    }
}

TEST_F(ParticlesTest, LifetimesCountDrawnFramesAndStandStillWhilePaused) {
    struct Case {
        std::int32_t type;
        int drawnFrames;
    };
    const Case cases[] = {{ParticleType::Sparks, 15},
                          {ParticleType::HitChips, 4},
                          {ParticleType::PlayerHitChips, 30},
                          {ParticleType::MuzzleCrosses, 8},
                          {ParticleType::StarScatter, 30}};
    for (const Case& c : cases) {
        CTaviskSTGObjectBase* effect = SpawnParticleEffect(c.type, 320, 190, 0, 0);
        effect->SetLayer(7);
        // Taken while the effect exists: once it is deleted the pointer must not be read, but its
        // serial can still be looked up.
        const std::uint64_t serial = effect->CreationSerial();
        for (int frame = 1; frame <= c.drawnFrames; ++frame) {
            if (frame == 2) {
                // A paused stretch in the middle adds nothing to the life.
                PauseFlag = 1;
                // Fifty frames is longer than the longest life in the table, so an effect that
                // aged during the pause would be dead before the next check.
                for (int i = 0; i < 50; ++i)
                    RunFrame(&target);
                PauseFlag = 0;
            }
            RunFrame(&target);
            ASSERT_TRUE(effect->alive) << "type " << c.type << " frame " << frame;
        }
        // This call clears alive but leaves the object in place, so the flag can still be read;
        // the frame after it does the deleting.
        RunFrame(&target);
        EXPECT_FALSE(effect->alive) << "type " << c.type << " ends on the next call";
        RunFrame(&target);
        EXPECT_EQ(CGameObjectBase::FindBySerial(serial), nullptr);
    }
}

TEST_F(ParticlesTest, SparksDriftWithTheScrollAndHoldWhilePaused) {
    auto* sparks = Spawn<CTaviskSTGParticle1>(ParticleType::Sparks, 300, 150, 4);
    std::vector<std::int32_t> centres;
    for (int frame = 0; frame < 15; ++frame) {
        // Noted before the frame runs, so the first entry is the starting centre and the last one
        // follows 14 moves, not 15.
        centres.push_back(sparks->centreX);
        RunFrame(&target);
    }
    // Drawn at 300, 296, ..., 244: 56 pixels over the 14 moves after the first frame.
    EXPECT_EQ(centres.front(), 300);
    EXPECT_EQ(centres.back(), 300 - 56);
    PauseFlag = 1;
    RunFrame(&target);
    // Fifteen moves of 4 pixels make 300 - 60 = 240. The paused sixteenth frame adds no move and
    // no age, and it does not end the effect, which is why the fields can still be read.
    EXPECT_EQ(sparks->centreX, 240);
    EXPECT_EQ(sparks->age, 15);
}

TEST_F(ParticlesTest, SparkFanWindsForwardAndStaysInRange) {
    auto* sparks = Spawn<CTaviskSTGParticle1>(ParticleType::Sparks, 300, 150, 0);
    for (std::size_t i = 0; i < sparks->sparks.size(); ++i) {
        const auto& s = sparks->sparks[i];
        EXPECT_GE(s.maxRadius, 0);
        EXPECT_LT(s.maxRadius, 150);
        EXPECT_GE(s.frame, 0);
        EXPECT_LT(s.frame, 8);
        EXPECT_GE(s.angle, 0);
        EXPECT_LT(s.angle, 512);
        if (i > 0) {
            // Each spark lies less than 64 steps ahead of the one before it on a circle of 512.
            // Adding 512 keeps the difference positive across the wrap: from 500 to 20 it is 20 -
            // 500 + 512 = 32.
            EXPECT_LT((s.angle - sparks->sparks[i - 1].angle + 512) % 512, 64);
        }
    }
}

TEST_F(ParticlesTest, HitChipsShowTheBrightColumnOnlyOnTheirFirstFrame) {
    auto* chips = Spawn<CTaviskSTGParticle3>(ParticleType::HitChips, 300, 200);
    const auto right = CPlaneBase::Pixel(0x07E0); // the right column's green
    // Scans a 100 x 100 square around the centre and reports which columns are on show; a lit
    // pixel of another colour than the green counts as the left column.
    auto columnsSeen = [&] {
        bool left = false, rightSeen = false;
        for (int y = 150; y < 250; ++y)
            for (int x = 250; x < 350; ++x) {
                const auto p = target.GetPixel(x, y);
                if (p == right)
                    rightSeen = true;
                else if (p != 0)
                    left = true;
            }
        return std::pair{left, rightSeen};
    };
    ClearTarget();
    chips->Draw(&target);
    EXPECT_EQ(columnsSeen(), std::pair(false, true));
    for (int age = 1; age <= 2; ++age) {
        ClearTarget();
        chips->Draw(&target);
        EXPECT_EQ(columnsSeen(), std::pair(true, false)) << age;
    }
    // Paused at its last age it stays drawn there.
    PauseFlag = 1;
    // The three draws so far showed ages 0, 1 and 2, so the pause begins at age 3.
    for (int i = 0; i < 3; ++i) {
        ClearTarget();
        chips->Draw(&target);
        EXPECT_EQ(columnsSeen(), std::pair(true, false));
        EXPECT_EQ(chips->age, 3);
    }
    PauseFlag = 0;
    // The fourth unpaused draw shows age 3 and leaves the chips alive; the next call finds the
    // life used up.
    chips->Draw(&target);
    EXPECT_TRUE(chips->alive);
    ClearTarget();
    chips->Draw(&target);
    EXPECT_FALSE(chips->alive);
    EXPECT_EQ(LitBox(target).right, 0) << "the killing call draws nothing";
}

TEST_F(ParticlesTest, PlayerHitChipPastEightyPixelsIsRebornOnTheCircleHeadingInward) {
    auto* chips = Spawn<CTaviskSTGParticle4>(ParticleType::PlayerHitChips, 320, 192);
    // Piece 0 flies right and reaches 80 pixels of travel at age 10 (240 * 10 / 30).
    auto& piece = chips->pieces[0];
    piece.angle = 0;
    piece.maxRadius = 240;
    // These draws cover ages 0 to 9. The last puts the piece at 240 * 9 / 30 = 72 pixels, still
    // short of 80, so its origin has not moved.
    for (int age = 0; age < 10; ++age)
        chips->Draw(&target);
    EXPECT_EQ(piece.offsetX, 0);
    chips->Draw(&target);

    const double length = std::hypot(piece.offsetX, piece.offsetY);
    EXPECT_NEAR(length, 80.0, 1.5);
    // Within 64 steps (45 degrees) of pointing back at the centre.
    const double heading = std::atan2(SineOfStep(piece.angle), CosineOfStep(piece.angle));
    const double inward = std::atan2(-piece.offsetY, -piece.offsetX);
    // The remainder brings the difference into the range from minus to plus half a turn, so
    // headings of 350 and 10 degrees count as 20 apart, not 340.
    const double apart = std::remainder(heading - inward, 2 * M_PI);
    EXPECT_LE(std::abs(apart), M_PI / 4 + 0.02);
    // The rebirth also replaces the forced 240 with a value from 100 to 299.
    EXPECT_GE(piece.maxRadius, 100);
    EXPECT_LT(piece.maxRadius, 300);
    EXPECT_EQ(chips->age, 11);
}

TEST_F(ParticlesTest, PlayerHitChipsDimForTheirLastNineFrames) {
    auto* chips = Spawn<CTaviskSTGParticle4>(ParticleType::PlayerHitChips, 320, 192);
    const auto dim = CPlaneBase::Pixel(0x07E0); // the right column's green
    bool dimSeen = false;
    for (int age = 0; age < 30; ++age) {
        ClearTarget();
        chips->Draw(&target);
        bool bright = false, dimNow = false;
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 640; ++x) {
                const auto p = target.GetPixel(x, y);
                dimNow |= p == dim;
                bright |= p != 0 && p != dim;
            }
        // Up to age 20 no green may appear; from 21 to 29, the last nine ages, nothing but green
        // may.
        EXPECT_FALSE(age <= 20 ? dimNow : bright) << age;
        dimSeen |= dimNow;
    }
    // Without this, late frames that drew nothing at all would pass the check above.
    EXPECT_TRUE(dimSeen);
}

TEST_F(ParticlesTest, MuzzleCrossesFanRightAndDrawOutsideThePlayField) {
    auto* crosses = Spawn<CTaviskSTGParticle5>(ParticleType::MuzzleCrosses, 320, 420);
    for (std::size_t i = 0; i < crosses->pieces.size(); ++i) {
        const auto& p = crosses->pieces[i];
        // Turns the angle into a signed distance from straight right: 500 becomes -12, so the fan
        // can be checked as one range across the wrap.
        const std::int32_t fromRight = p.angle < 256 ? p.angle : p.angle - 512;
        EXPECT_GE(fromRight, -60);
        EXPECT_LT(fromRight, 60);
        EXPECT_EQ(p.large, i > 4 ? 1 : 0);
    }
    // The starting picture is remembered because only the step is checked: one drawn frame moves
    // it on by one, and 3 goes back to 0.
    const std::int32_t frame0 = crosses->pieces[0].frame;
    RunFrame(&target);
    EXPECT_GT(LitCount(target, HudPanelRect), 0) << "drawn in the status band too";
    EXPECT_EQ(crosses->pieces[0].frame, (frame0 + 1) % 4);
}

TEST_F(ParticlesTest, StarScatterShrinksAndFadesFromAgeFifteen) {
    auto* stars = Spawn<CTaviskSTGStarScatter>(ParticleType::StarScatter, 300, 200);
    EXPECT_EQ(stars->cellWidth, 10);
    EXPECT_EQ(stars->cellHeight, 10);
    // One star stays at the origin, the others fly far below the field.
    for (auto& s : stars->stars)
        s = {128, 1000};
    stars->stars[0] = {0, 0};
    // Age 20 leaves 10 of the 15 fading frames: the opacity is 255 * 10 / 15 = 170 and the size 10
    // * 10 / 15 = 6, rounded down.
    stars->age = 20;
    stars->Draw(&target);

    const RECT box = LitBox(target);
    // The top left corner stays where the full cell has it, so the star shrinks towards that
    // corner and not towards its middle.
    EXPECT_EQ(box.left, 295);
    EXPECT_EQ(box.top, 195);
    EXPECT_EQ(box.right - box.left, 6) << "two thirds of the cell";
    EXPECT_EQ(box.bottom - box.top, 6);
    // Blending the same picture onto a blank pixel gives the expected colour with the plane's own
    // rounding.
    CFastPlane expected;
    expected.CreateBlank(1, 1);
    expected.AddBlitWithAlpha(TestPicture(5), 0, 0, 170, nullptr, nullptr, nullptr);
    EXPECT_EQ(target.GetPixel(297, 197), expected.GetPixel(0, 0)) << "opacity 170";
}

// Effects draw only SystemRand, so any number of them leaves the play generator where a
// replayed demo expects it.
TEST_F(ParticlesTest, EffectsNeverDrawThePlayGenerator) {
    GameRand.Reseed(100);
    CRand reference;
    // Both generators start from the same seed, so a single draw by an effect would put GameRand
    // ahead and the words compared at the end would differ.
    reference.Reseed(100);
    for (int i = 0; i < 100; ++i) {
        const std::int32_t types[] = {1, 3, 4, 5, 99, 10000};
        SpawnParticleEffect(types[i % 6], 10 * i % 640, 3 * i % 384, 40, 40)->SetLayer(7);
    }
    for (int frame = 0; frame < 130; ++frame)
        RunFrame(&target);
    EXPECT_EQ(GameRand.NextWord(), reference.NextWord());
}

TEST_F(ParticlesTest, WithoutAHostOrMainFrameEffectsRunWithoutPictures) {
    SetEffectHost(nullptr);
    for (std::int32_t type : {1, 3, 4, 5, 99})
        SpawnParticleEffect(type, 100, 100, 2, 0)->SetLayer(7);
    // Forty frames outlast the longest of these lives, 30 drawn frames, plus the frames that kill
    // and delete, so the effects must have ended by themselves.
    for (int frame = 0; frame < 40; ++frame)
        RunFrame(&target);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    EXPECT_EQ(LitBox(target).right, 0);
}

} // namespace
