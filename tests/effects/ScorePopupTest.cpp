/*
 * Checks the score popup: it is centred on the given point, rises one pixel a frame, stands still
 * during a pause, stops at the top edge and is gone after 45 frames.
 */
#include <gtest/gtest.h>

#include "core/PauseFlags.h"
#include "effects/ScorePopup.h"
#include "EffectTestSupport.h"

namespace {

using ScorePopupTest = EffectTest;

TEST_F(ScorePopupTest, RisesFromItsCentreForFortyFiveFrames) {
    CFastPlane picture;
    picture.CreateBlank(16, 10);
    auto* popup = new CTaviskSTGScore(100, 200, &picture);
    // Half the picture is taken off each coordinate: 100 - 16 / 2 = 92 and 200 - 10 / 2 = 195.
    EXPECT_EQ(popup->x, 92);
    EXPECT_EQ(popup->y, 195);
    EXPECT_EQ(popup->layer, CTaviskSTGScore::PopupLayer);
    EXPECT_EQ(popup->blend, BlendMode::Keyed);
    EXPECT_EQ(popup->image, &picture);

    const std::uint64_t serial = popup->CreationSerial();
    for (int frame = 1; frame < 45; ++frame) {
        // Nine frames have run by now, so the popup must stay at 186 through the pause.
        if (frame == 10) {
            PauseFlag = 1;
            for (int i = 0; i < 5; ++i)
                RunFrame(&target);
            EXPECT_EQ(popup->y, 195 - 9);
            PauseFlag = 0;
        }
        ASSERT_TRUE(popup->alive) << frame;
        RunFrame(&target);
        EXPECT_EQ(popup->y, 195 - frame);
        EXPECT_EQ(popup->x, 92);
    }
    RunFrame(&target);
    EXPECT_EQ(CGameObjectBase::FindBySerial(serial), nullptr) << "killed on its 45th frame";
}

TEST_F(ScorePopupTest, StopsAtTheTopOfTheField) {
    CFastPlane picture;
    picture.CreateBlank(8, 40);
    auto* popup = new CTaviskSTGScore(50, 20, &picture);
    // 20 - 40 / 2 = 0, so it starts at the edge and has no room to rise.
    EXPECT_EQ(popup->y, 0);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(&target);
    EXPECT_EQ(popup->y, 0);
    EXPECT_TRUE(popup->alive);
}

} // namespace
