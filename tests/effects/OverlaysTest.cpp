#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "EffectTestSupport.h"
#include "core/PauseFlags.h"
#include "effects/BossWarning.h"
#include "effects/DangerBeacon.h"
#include "effects/EyeCatch1.h"
#include "effects/FacetHurryUp.h"
#include "effects/FacetPartsDemoLogo.h"
#include "effects/LevelUp2.h"
#include "effects/StageShowEffect.h"

namespace {

using OverlaysTest = EffectTest;

int Count(const std::vector<std::int32_t>& list, std::int32_t value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

// Frames until the object is killed (counting the frame that kills it).
template <class T> int FramesToEnd(T* object, CFastPlane& target, int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
        RunFrame(&target);
        if (!object->alive) return frame;
    }
    return -1;
}

// Fade in 21 frames, three pulses of 61 with a warning sound each, fade out 13, end; with
// or without its tapes.
TEST_F(OverlaysTest, BossWarningPulsesThreeTimesAndEnds) {
    for (bool tapes : {true, false}) {
        SCOPED_TRACE(tapes ? "tapes" : "an empty tape picture");
        host.sounds.clear();
        if (!tapes) host.emptyPictures = {14};
        auto* warning = new CTaviskSTGBossWarning();
        EXPECT_EQ(warning->layer, 3);
        EXPECT_EQ(warning->CaptionX, (640 - 360) / 2);
        EXPECT_EQ(warning->CaptionY, (384 - 56) / 2);
        EXPECT_EQ(warning->TopTapeY, warning->CaptionY - (tapes ? 16 : 0));
        EXPECT_EQ(FramesToEnd(warning, target), 21 + 3 * 61 + 13 + 1);
        EXPECT_EQ(Count(host.sounds, 9), 3);
        RunFrame(&target);
        host.emptyPictures.clear();
    }
}

TEST_F(OverlaysTest, BossWarningTapesRunAndBlinkWithTheCaption) {
    auto* warning = new CTaviskSTGBossWarning();
    for (int frame = 0; frame < 21 + 4; ++frame) RunFrame(&target);
    ASSERT_EQ(warning->Phase, 1);
    // Blink 2 and 3 show the tapes and the caption, 0 and 1 nothing in a pulse.
    int tapeFrames = 0, offsetBefore = warning->TapeOffset;
    for (int frame = 0; frame < 8; ++frame) {
        const bool lit = warning->Blink >= 2;
        ClearTarget();
        RunFrame(&target);
        const int top = warning->TopTapeY;
        EXPECT_EQ(LitCount(target, RECT{0, top, 640, top + 16}), lit ? 640 * 16 : 0) << frame;
        EXPECT_EQ(LitCount(target, RECT{300, 192, 301, 193}), lit ? 1 : 0) << frame;
        tapeFrames += lit;
    }
    EXPECT_EQ(tapeFrames, 4);
    EXPECT_EQ(warning->TapeOffset, (offsetBefore + 4 * 3) % 64) << "3 pixels on every frame that draws them";

    // Pausing holds phase, counter, blink and tapes.
    const int phase = warning->Phase, counter = warning->Counter, blink = warning->Blink, offset = warning->TapeOffset;
    PauseFlag = 1;
    for (int frame = 0; frame < 30; ++frame) RunFrame(&target);
    PauseFlag = 0;
    EXPECT_EQ(warning->Phase, phase);
    EXPECT_EQ(warning->Counter, counter);
    EXPECT_EQ(warning->Blink, blink);
    EXPECT_EQ(warning->TapeOffset, offset);
}

// Centred in a cell of the 3 x 3 grid (a cell outside 1..9 is the first), or at a point;
// its twelve frames three times with gaps, then it ends. Pausing holds it.
TEST_F(OverlaysTest, DangerBeaconBlinksInItsCell) {
    struct Case {
        std::int32_t cell, x, y;
    };
    for (const Case& c : {Case{1, 86, 44}, Case{5, 299, 172}, Case{9, 512, 300}, Case{0, 86, 44}, Case{10, 86, 44}}) {
        auto* beacon = new CTaviskSTGDangerBeacon(c.cell);
        EXPECT_EQ(beacon->x, c.x) << c.cell;
        EXPECT_EQ(beacon->y, c.y) << c.cell;
        beacon->Kill();
    }
    // A point from a hostile script stays just off the field, where it shows nothing.
    struct Point {
        std::int32_t x, y, keptX, keptY;
    };
    for (const Point& p : {Point{INT32_MAX, INT32_MAX, 640, 384}, Point{INT32_MIN, INT32_MIN, -40, -40},
                           Point{-41, 385, -40, 384}, Point{639, -39, 639, -39}}) {
        auto* beacon = new CTaviskSTGDangerBeacon(p.x, p.y);
        EXPECT_EQ(beacon->x, p.keptX) << p.x;
        EXPECT_EQ(beacon->y, p.keptY) << p.y;
        beacon->Kill();
    }
    auto* at = new CTaviskSTGDangerBeacon(33, 44);
    EXPECT_EQ(at->x, 33);
    EXPECT_EQ(at->y, 44);
    EXPECT_EQ(at->layer, 11);
    EXPECT_EQ(at->kind, 0);
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 30) {
            PauseFlag = 1;
            RunFrame(&target);
            EXPECT_EQ(at->Counter, 30);
            PauseFlag = 0;
        }
        RunFrame(&target);
        if (frame == 59) break; // it ended in its update and the frame deleted it
        const int i = frame % 24;
        EXPECT_EQ(at->blend, i < 12 ? BlendMode::Add : 99999) << frame;
        if (i < 12) {
            EXPECT_EQ(at->image, TestPicture(224 + i)) << frame;
        }
    }
    EXPECT_TRUE(Objects<CTaviskSTGDangerBeacon>().empty());
}

// The banner freezes play and holds the ship from its start; a white flash fades over its
// first six frames; 21 + 31 + 13 frames later play resumes and it ends. A second banner
// replaces the first, and the freeze lasts until the second is over; a missing picture
// keeps the same timeline.
TEST_F(OverlaysTest, EyeCatchFreezesPlayWhileItShows) {
    auto* picture = TestPicture(36);
    ShowEyeCatch(picture);
    CTaviskSTGEyeCatch1* first = EyeCatchBanner;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layer, 2);
    EXPECT_FALSE(NoEyeCatchShown());
    EXPECT_EQ(CutInFreezeFlag, 1);
    EXPECT_EQ(CutInShownFlag, 1);
    EXPECT_EQ(host.holds, std::vector<bool>{true});
    for (int frame = 0; frame < 10; ++frame) RunFrame(&target);
    EXPECT_EQ(host.screenFlashes, (std::vector<std::int32_t>{255, 213, 170, 128, 85, 43}));

    ShowEyeCatch(nullptr);
    CTaviskSTGEyeCatch1* second = EyeCatchBanner;
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->alive);
    for (int frame = 1; frame < 21 + 31 + 13; ++frame) {
        RunFrame(&target);
        ASSERT_EQ(CutInFreezeFlag, 1) << frame;
        ASSERT_FALSE(NoEyeCatchShown()) << frame;
    }
    RunFrame(&target);
    EXPECT_EQ(CutInFreezeFlag, 0);
    EXPECT_EQ(CutInShownFlag, 0);
    EXPECT_EQ(host.holds, (std::vector<bool>{true, true, false}));
    RunFrame(&target);
    EXPECT_TRUE(NoEyeCatchShown());
    EXPECT_FALSE(second->alive);
}

TEST_F(OverlaysTest, EyeCatchSlidesInToTheCentre) {
    ShowEyeCatch(TestPicture(36)); // 400 x 48
    for (int frame = 0; frame < 21; ++frame) RunFrame(&target);
    ClearTarget();
    RunFrame(&target); // the first drift frame sits at the centre
    EXPECT_EQ(LitBox(target).left, 120);
    EXPECT_EQ(LitBox(target).top, (384 - 48) / 2);
    EXPECT_EQ(LitBox(target).right, 520);
}

// A banner waits, opens as a band across the field (its voice on its own tenth frame),
// holds, closes, and ends after its 100 frames; freezing stands it still. An empty picture
// draws nothing and keeps the timeline.
TEST_F(OverlaysTest, StartBannerTimelineAndVoice) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty picture" : "picture");
        host.sounds.clear();
        if (empty) host.emptyPictures = {37};
        auto* banner = new CTaviskSTGStageShowEffect(37, 320, 256, -30, 13);
        EXPECT_EQ(banner->layer, 3);
        for (int frame = 0; frame < 40; ++frame) RunFrame(&target);
        EXPECT_TRUE(host.sounds.empty());
        ClearTarget();
        RunFrame(&target);
        EXPECT_EQ(host.sounds, std::vector<std::int32_t>{13});
        if (empty) {
            EXPECT_EQ(LitCount(target, RECT{0, 0, 640, 384}), 0);
        } else {
            // Half open: the band reaches both edges of the field.
            EXPECT_NE(target.GetPixel(0, 256), 0);
            EXPECT_NE(target.GetPixel(639, 256), 0);
            EXPECT_EQ(target.GetPixel(320, 256 - 25), 0);
        }
        CutInFreezeFlag = 1;
        for (int frame = 0; frame < 50; ++frame) RunFrame(&target);
        CutInFreezeFlag = 0;
        EXPECT_EQ(banner->Counter, 11);
        EXPECT_EQ(FramesToEnd(banner, target), 130 - 41 + 1);
        RunFrame(&target);
        host.emptyPictures.clear();
    }
}

TEST_F(OverlaysTest, StartBannerOfAShortPictureClosesToTheFieldsHeight) {
    auto* banner = new CTaviskSTGStageShowEffect(36, 320, 128, 0, -1);
    EXPECT_EQ(banner->Zoom, 384 * 64 / 48 - 64);
    for (int frame = 0; frame < 20 + 60 + 19; ++frame) RunFrame(&target);
    ClearTarget();
    RunFrame(&target); // the last closing frame
    const RECT box = LitBox(target);
    EXPECT_LT(box.right - box.left, 40);
    EXPECT_GT(box.bottom - box.top, 300);
}

// Four copies spiral in for 41 frames, three pulses of 41 with rests of 21, a split of 31,
// then it ends; its picture is green-keyed.
TEST_F(OverlaysTest, HurryUpRunsItsCourseOnce) {
    auto* banner = new CTaviskSTGFacetHurryUp();
    EXPECT_EQ(host.greenKeyed, std::set<std::int32_t>{106});
    for (int frame = 0; frame < 41 + 41 + 10; ++frame) RunFrame(&target);
    ASSERT_EQ(banner->Phase, 2);
    ClearTarget();
    RunFrame(&target);
    const RECT box = LitBox(target);
    EXPECT_EQ(box.left, 320 - 130);
    EXPECT_EQ(box.top, 192 - 24);
    EXPECT_EQ(box.right, 320 + 130);
    EXPECT_EQ(FramesToEnd(banner, target), 41 + 3 * 41 + 3 * 21 + 31 + 1 - (41 + 41 + 11));
}

// The flash fills the field white, then adds a fading grey for eleven more frames; the
// level-up jingle comes after the 25 frames of the wipe-in; the effect is over (and stays,
// invisible) 41 and 25 frames later. Pausing holds it.
TEST_F(OverlaysTest, LevelUpFlashesWipesAndFliesOff) {
    auto* effect = new CTaviskSTGLevelUp2(TestPicture(36));
    EXPECT_EQ(effect->layer, 3);
    PauseFlag = 1;
    for (int frame = 0; frame < 5; ++frame) RunFrame(&target);
    PauseFlag = 0;
    EXPECT_EQ(effect->Counter, 0);
    EXPECT_EQ(effect->PictureX, 664);
    EXPECT_TRUE(host.fieldFlashes.empty());
    for (int frame = 0; frame < 25; ++frame) RunFrame(&target);
    ASSERT_EQ(host.fieldFlashes.size(), 12u);
    EXPECT_EQ(host.fieldFlashes[0], 0xFFFFFF);
    for (int k = 1; k < 12; ++k) EXPECT_EQ(host.fieldFlashes[k], (255 - k * 255 / 12) * 0x010101) << k;
    EXPECT_EQ(host.sounds, std::vector<std::int32_t>{33});
    EXPECT_EQ(effect->Phase, 1);
    for (int frame = 0; frame < 20; ++frame) RunFrame(&target);
    EXPECT_EQ(effect->Opacity, 255);
    for (int frame = 0; frame < 20; ++frame) RunFrame(&target);
    EXPECT_EQ(effect->Opacity, 0);
    RunFrame(&target);
    EXPECT_EQ(effect->Phase, 2);
    for (int frame = 0; frame < 24; ++frame) RunFrame(&target);
    EXPECT_EQ(effect->Phase, 2);
    RunFrame(&target);
    EXPECT_EQ(effect->Phase, CTaviskSTGLevelUp2::Ended);
    ClearTarget();
    for (int frame = 0; frame < 10; ++frame) RunFrame(&target);
    EXPECT_TRUE(effect->alive);
    EXPECT_EQ(LitCount(target, RECT{0, 0, 640, 480}), 0);
}

TEST_F(OverlaysTest, DemoLogoSlidesInAtTheTopRightAndStays) {
    auto* logo = new CTaviskSTGFacetPartsDemoLogo();
    for (int frame = 0; frame < 11; ++frame) {
        RunFrame(&target);
        ASSERT_EQ(LitCount(target, RECT{0, 0, 640, 384}), 0) << frame;
    }
    for (int frame = 0; frame < 60; ++frame) RunFrame(&target);
    ClearTarget();
    RunFrame(&target);
    const RECT box = LitBox(target);
    EXPECT_EQ(box.left, 640 - 220);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 40);
    logo->Kill();
    RunFrame(&target);
    EXPECT_EQ(host.dropped, std::vector<std::int32_t>{0});
}

} // namespace
