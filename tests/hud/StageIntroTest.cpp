/*
 * Checks what a stage shows as it opens: the banners and the difficulty's mark made by
 * CreateStageIntro, then the movement of the name and the mark. The first test looks at the
 * objects made, without running their animation. The other two build the facet directly and read
 * pixels from the target, clearing it first where a single frame's picture matters.
 */
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "app/MainFrame.h"
#include "effects/StageShowEffect.h"
#include "hud/FacetPartsRankAndStageName.h"
#include "hud/HudPieces.h"
#include "stage/StageTestHost.h"

namespace {

class StageIntroTest : public HudTest {
  protected:
    // The difficulty is a global that the first test leaves at 2, so it is put back for the tests
    // that follow.
    void TearDown() override {
        CurrentDifficulty = 1;
        HudTest::TearDown();
    }
    StageUnderTest world;
    CTaviskSTGHudPieces pieces;
};

// A normal stage opens with three banners (the third and fourth voices at their tenth
// frames, 40 and 140) and its name with the difficulty's mark; a score-attack stage with
// two banners and the score-attack mark whatever the difficulty.
TEST_F(StageIntroTest, BannersAndMarkByStageKind) {
    // The counters start below 0 as a delay: -30 needs 40 frames to reach the tenth, and -130
    // needs 140. The equality operator lets whole lists be compared, so the order of the banners
    // counts as well.
    struct Banner {
        std::int32_t centreY, counter, sound;
        bool operator==(const Banner&) const = default;
    };
    struct Case {
        bool scoreAttack;
        int difficulty;
        std::int32_t markImage;
        std::vector<Banner> banners;
    };
    const std::vector<Banner> normal = {{128, 0, -1}, {256, -30, 13}, {192, -130, 14}};
    const std::vector<Banner> scoreAttack = {{128, 0, -1}, {192, -130, 14}};
    // Difficulty 4 falls back to picture 7, the one for difficulty 1. The score-attack case uses
    // difficulty 2 so that 55 cannot be confused with the 8 a normal stage would give.
    const Case cases[] = {
        {false, 1, 7, normal}, {false, 2, 8, normal}, {false, 3, 9, normal}, {false, 4, 7, normal},
        {true, 2, 55, scoreAttack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.scoreAttack ? "score attack " : "normal ") << c.difficulty);
        world.stage.ScoreAttack = c.scoreAttack;
        CurrentDifficulty = c.difficulty;
        pieces.CreateStageIntro(world.stage);
        std::vector<Banner> made;
        for (auto* banner : Objects<CTaviskSTGStageShowEffect>()) {
            made.push_back({banner->CentreY, banner->Counter, banner->Sound});
            EXPECT_EQ(banner->CentreX, 320);
            banner->Kill();
        }
        EXPECT_EQ(made, c.banners);
        const auto names = Objects<CTaviskSTGFacetPartsRankAndStageName>();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0]->RankPicture, host.GetImage(c.markImage, false));
        // Killed along with the banners and followed by a frame, so that the next case finds just
        // its own objects.
        names[0]->Kill();
        Frame();
    }
}

// Without a name picture only the mark shows, dropping in to the top-left corner.
TEST_F(StageIntroTest, WithoutANameTheMarkEndsAtTheCorner) {
    auto* facet = new CTaviskSTGFacetPartsRankAndStageName(nullptr, false, 1);
    EXPECT_EQ(facet->layer, 0);
    // The 41 frames of the name's part pass even without a name, and the mark's drop takes 21
    // more. The pixels below then fit a mark of 112 x 18.
    Frames(41);
    EXPECT_EQ(facet->Phase, 1);
    EXPECT_EQ(LitCount(), 0);
    Frames(21);
    EXPECT_EQ(facet->Phase, 2);
    ClearTarget();
    Frame();
    EXPECT_NE(target.GetPixel(0, 0), 0);
    EXPECT_NE(target.GetPixel(111, 17), 0);
    EXPECT_EQ(target.GetPixel(112, 0), 0);
    EXPECT_EQ(target.GetPixel(0, 18), 0);
}

TEST_F(StageIntroTest, TheNameShrinksInAndTheMarkDropsUnderIt) {
    CFastPlane name;
    name.CreateBlank(200, 30);
    name.SetFillColour(0x404040);
    name.FillArea(nullptr);
    auto* facet = new CTaviskSTGFacetPartsRankAndStageName(&name, false, 3);
    Frame();
    EXPECT_EQ(LitCount(), 0) << "nothing at its first frame";
    Frames(20);
    // Nothing has cleared the target since the first frame, so this counts each pixel lit on the
    // way in; at rest the name covers 200 * 30 = 6000.
    EXPECT_GT(LitCount(), 200 * 30) << "larger than its size on the way in";
    Frames(41);
    ClearTarget();
    Frame();
    EXPECT_EQ(facet->Phase, 2);
    EXPECT_NE(target.GetPixel(199, 29), 0);
    EXPECT_EQ(target.GetPixel(200, 0), 0);
    EXPECT_NE(target.GetPixel(0, 30), 0) << "the mark under the name";
    EXPECT_NE(target.GetPixel(111, 30 + 17), 0);
    EXPECT_EQ(target.GetPixel(0, 30 + 18), 0);
    // The facet was given the address of the local name, so it is ended while that plane still
    // exists.
    facet->Kill();
    Frame();
}

} // namespace
