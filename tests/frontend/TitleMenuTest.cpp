#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TitleWorld.h"
#include "frontend/TitleParadeSprite.h"

namespace {

class TitleMenuTest : public testing::Test {
  protected:
    // A menu past its fade-in, in its menu state.
    std::unique_ptr<CTaviskSTGTitleMenu> MenuAtItems() {
        auto menu = std::make_unique<CTaviskSTGTitleMenu>(world.screens, TitleVersion{1, 0, 0});
        for (int frame = 0; frame < 60; ++frame) world.Frame(*menu);
        EXPECT_EQ(menu->MenuState, CTaviskSTGTitleMenu::StateMenu);
        return menu;
    }
    TitleWorld world;
};

// Key sequences on the menu, from its first menu frame, and where they lead.
TEST_F(TitleMenuTest, KeysMoveTheCursorAndChooseTheItems) {
    struct Case {
        const char* keys;
        int frames;
        int item;
        int state;
        std::vector<std::string> screenCalls;
    };
    const Case cases[] = {
        {"0 Down", 2, 1, 1, {}},
        {"0 Up", 2, 3, 1, {}},
        {"0 Down\n2 Down\n4 Down\n6 Down", 8, 0, 1, {}},
        {"0 Up Down", 2, 3, 1, {}}, // up wins
        {"0-5 Down", 8, 1, 1, {}},  // held, not pressed again
        {"0 Up\n2 Z", 3, 3, 4, {}}, // quit
        {"0 Down\n2 Z", 5, 1, 1, {"ranking page -1", "unload ranking"}},
        {"0 Down\n2 Down\n4 Z", 7, 2, 1, {"create config", "delete config"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto menu = MenuAtItems();
        world.screens.calls.clear();
        world.Keys(c.keys);
        for (int frame = 0; frame < c.frames; ++frame) world.Frame(*menu);
        EXPECT_EQ(menu->MenuItem, c.item);
        EXPECT_EQ(menu->MenuState, c.state);
        EXPECT_EQ(world.screens.calls, c.screenCalls);
    }
}

TEST_F(TitleMenuTest, QuitAnswersOnTheFrameAfterDecide) {
    auto menu = MenuAtItems();
    world.Keys("0 Up\n2 Z");
    int answer = 0;
    EXPECT_EQ(world.FramesUntilAnswer(*menu, 10, answer), 4);
    EXPECT_EQ(answer, CTaviskSTGTitleMenu::Quit);
}

// With the sound off the title waits for its running line to cross the screen, and at
// least 300 frames after the last cursor move.
TEST_F(TitleMenuTest, IdleLeadsToTheAttractDemo) {
    auto menu = MenuAtItems();
    int answer = 0;
    // The line is 960 wide and moves 2 pixels a frame: it has passed once 1600 is reached.
    EXPECT_EQ(world.FramesUntilAnswer(*menu, 2000, answer), 800);
    EXPECT_EQ(answer, CTaviskSTGTitleMenu::AttractDemo);
    EXPECT_TRUE(menu->Parade.empty());
    EXPECT_EQ(menu->IdleCountdown, CTaviskSTGTitleMenu::IdleFrames);

    menu->SetState(CTaviskSTGTitleMenu::StateMenu);
    world.Keys("699 Down");
    // The move on frame 700 reloads the countdown, which that frame already counts down.
    EXPECT_EQ(world.FramesUntilAnswer(*menu, 2000, answer), 999);
}

TEST_F(TitleMenuTest, TheDemoKeyStartsTheDemoAtOnce) {
    auto menu = MenuAtItems();
    world.Keys("4 D");
    int answer = 0;
    EXPECT_EQ(world.FramesUntilAnswer(*menu, 100, answer), 5);
    EXPECT_EQ(answer, CTaviskSTGTitleMenu::AttractDemo);
}

TEST_F(TitleMenuTest, SetStateResetsTheChoicesExceptForTheStageSelect) {
    CTaviskSTGTitleMenu menu(world.screens, TitleVersion{});
    auto choose = [&] {
        menu.StageCursor = 3;
        menu.CharacterCursor = 2;
        menu.ManualPowerUp = false;
        CurrentDifficulty = 3;
        menu.TextLineOffset = 50;
        menu.IdleCountdown = 7;
    };
    choose();
    menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
    EXPECT_EQ(menu.StageCursor, 3);
    EXPECT_EQ(menu.CharacterCursor, 2);
    EXPECT_FALSE(menu.ManualPowerUp);
    EXPECT_EQ(CurrentDifficulty, 3);
    EXPECT_EQ(menu.TextLineOffset, 0);
    EXPECT_EQ(menu.IdleCountdown, 300);
    for (int state : {0, 1, 6}) {
        choose();
        menu.SetState(state);
        EXPECT_EQ(menu.MenuState, state);
        EXPECT_EQ(menu.StageCursor, 0);
        EXPECT_EQ(menu.CharacterCursor, 0);
        EXPECT_TRUE(menu.ManualPowerUp);
        EXPECT_EQ(CurrentDifficulty, 1);
    }
}

TEST_F(TitleMenuTest, TheFifthHeroineIsListedOnceTheEndingHasBeenSeen) {
    CTaviskSTGTitleMenu menu(world.screens, TitleVersion{});
    EXPECT_TRUE(menu.ManualPowerUp);
    ASSERT_EQ(menu.HeroineCount, 4);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(menu.HeroineSlots[slot].heroine, slot);
        EXPECT_NE(menu.HeroineSlots[slot].portrait, nullptr);
        EXPECT_NE(menu.HeroineSlots[slot].action2, nullptr);
    }
    EXPECT_EQ(menu.HeroineSlots[4].heroine, -1);
    world.main.SystemSettings |= 2;
    menu.BuildHeroineList();
    EXPECT_EQ(menu.HeroineCount, 5);
    EXPECT_EQ(menu.HeroineSlots[4].heroine, 4);

    CFastPlane* portrait = menu.HeroineSlots[2].portrait;
    EXPECT_EQ(menu.TakeHeroinePicture(2), portrait);
    EXPECT_EQ(menu.HeroineSlots[2].portrait, nullptr);
    EXPECT_EQ(menu.TakeHeroinePicture(5), nullptr);
    ReleasePlane(&portrait);
    menu.ClearHeroineList();
    EXPECT_EQ(menu.HeroineSlots[0].heroine, -1);
    EXPECT_EQ(menu.HeroineSlots[0].action1, nullptr);
    EXPECT_NE(menu.HeroineSlots[0].portrait, nullptr) << "portraits stay until the select pictures go";
}

// A heroine fades behind the menu's boxes: 96 deep inside, rising to 255 over 30 pixels.
TEST_F(TitleMenuTest, TheParadeFadesBehindTheBoxes) {
    EXPECT_EQ(CTaviskSTGTitleParadeSprite::OpacityAt(10, 10), 255);
    EXPECT_EQ(CTaviskSTGTitleParadeSprite::OpacityAt(200, 245), 96);
    EXPECT_EQ(CTaviskSTGTitleParadeSprite::OpacityAt(200, 196), 255);
    EXPECT_EQ(CTaviskSTGTitleParadeSprite::OpacityAt(200, 211), 255 - 15 * 159 / 30);
    EXPECT_EQ(CTaviskSTGTitleParadeSprite::OpacityAt(93, 245), 255);
    // Where two boxes overlap the lower opacity holds.
    EXPECT_EQ(CTaviskSTGTitleParadeSprite::OpacityAt(120, 285), 96);
}

// With one heroine listed she crosses again and again, lower lane first, then the lanes
// alternate; at most one crosses at a time.
TEST_F(TitleMenuTest, TheParadeAlternatesItsLanes) {
    auto menu = MenuAtItems();
    menu->HeroineCount = 1;
    std::vector<bool> lanes;
    // A heroine moves a few pixels a frame; the next one starts over at the left.
    int lastX = 1 << 30;
    for (int frame = 0; frame < 2000 && lanes.size() < 3; ++frame) {
        menu->IdleCountdown = CTaviskSTGTitleMenu::IdleFrames; // no attract demo meanwhile
        world.Frame(*menu);
        ASSERT_EQ(menu->ParadeOrder, std::vector<int>{0});
        int alive = 0;
        for (const auto& sprite : menu->Parade) {
            if (!sprite) continue;
            ++alive;
            if (sprite->x < lastX - 320) lanes.push_back(sprite->upperLane);
            lastX = sprite->x;
        }
        ASSERT_EQ(alive, 1);
    }
    EXPECT_EQ(lanes, (std::vector<bool>{false, true, false}));
}

// The title as the player sees it, pinned at a few frames of the fade-in and the menu (the
// effects generator seeded): a change to the title's drawing or its pictures shows here.
// A differing frame is written to the build folder to be looked at.
TEST_F(TitleMenuTest, TheTitleLooksAsItDid) {
    CTaviskSTGTitleMenu menu(world.screens, TitleVersion{1, 0, 0});
    const std::map<int, std::uint32_t> golden = {{20, 974638760u}, {90, 2543977749u}, {400, 3994891435u}};
    for (int frame = 1; frame <= 400; ++frame) {
        world.Frame(menu);
        auto found = golden.find(frame);
        if (found == golden.end()) continue;
        const CFastPlane& back = *world.main.GetBackPlane();
        std::uint32_t hash = 2166136261u;
        for (int i = 0; i < back.Width() * back.Height(); ++i) hash = (hash ^ back.Pixels()[i]) * 16777619u;
        EXPECT_EQ(hash, found->second) << "frame " << frame;
        if (hash != found->second) {
            std::ofstream out(std::string(LARKWIND_BINARY_DIR) + "/title" + std::to_string(frame) + ".ppm",
                              std::ios::binary);
            out << "P6\n640 480\n255\n";
            for (int i = 0; i < back.Width() * back.Height(); ++i) {
                const auto p = back.Pixels()[i];
                const char rgb[3] = {char((p >> 11) << 3), char(((p >> 5) & 63) << 2), char((p & 31) << 3)};
                out.write(rgb, 3);
            }
        }
    }
}

} // namespace
