/*
 * Checks the heroine lookups by index: folders, names, life and shield maxima, and the level and
 * experience read from the stored arrays. An index outside 0 to 5 gets a harmless default.
 */
#include <gtest/gtest.h>

#include "player/Heroines.h"
#include "save/HeroineLevels.h"

namespace {

class HeroinesTest : public testing::Test {
  protected:
    // The arrays are shared by the whole program, so values written by one test would otherwise
    // reach the next.
    void SetUp() override {
        for (int h = 0; h < HeroineSlotCount; ++h) {
            HeroineLevels[h] = 1;
            HeroineExperience[h] = 0;
        }
    }
};

TEST_F(HeroinesTest, FoldersAndNamesByIndex) {
    const char* names[] = {"Lumi", "Wenna", "Oskra", "Verel", "Drusa", "Teyla"};
    for (int h = 0; h < HeroineCount; ++h) {
        EXPECT_EQ(GetHeroineDataFolder(h), std::string("GameData/Data-") + names[h] + "/");
        EXPECT_EQ(GetHeroineName(h), names[h]);
        EXPECT_TRUE(HeroineHasDataFolder(h));
    }
    for (int bad : {-1, 6, 29}) {
        EXPECT_EQ(GetHeroineDataFolder(bad), "") << bad;
        EXPECT_EQ(GetHeroineName(bad), "") << bad;
        EXPECT_FALSE(HeroineHasDataFolder(bad)) << bad;
    }
}

TEST_F(HeroinesTest, MaximaByHeroineAndLevel) {
    struct Case {
        int heroine;
        int level;
        int life;
        int shield;
    };
    // These rows fit a life of 20 up to level 1, then 4 more a level to 64 at level 12, then 2
    // more to 80 at level 20, where it stops. Level 19 gives 64 + 7 x 2 = 78. The shield is 2.5
    // times life, but twice for heroine 1 and three times for heroine 5, so 78 gives heroine 4
    // 195.
    const Case cases[] = {
        {0, -3, 20, 50},  {1, 0, 20, 40},   {1, 1, 20, 40},   {5, 1, 20, 60},
        {0, 4, 32, 80},   {2, 12, 64, 160}, {1, 13, 66, 132}, {5, 20, 80, 240},
        {3, 25, 80, 200}, {4, 19, 78, 195}, {5, -1, 20, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaxLifeForLevel(c.level), c.life) << c.heroine << " " << c.level;
        EXPECT_EQ(GetMaxShield(c.heroine, c.level), c.shield) << c.heroine << " " << c.level;
    }
}

TEST_F(HeroinesTest, LevelsAndCostsReadTheStoredArrays) {
    HeroineLevels[2] = 4;
    HeroineExperience[2] = 11;
    HeroineLevels[3] = 0;
    EXPECT_EQ(GetHeroineLevel(2), 4);
    EXPECT_EQ(GetHeroineExp(2), 11);
    EXPECT_EQ(GetExpToNextLevel(2), 8);
    EXPECT_EQ(GetExpToNextLevel(3), 1) << "a level of 0 costs 1";
    for (int bad : {-1, 6}) {
        EXPECT_EQ(GetHeroineLevel(bad), 1);
        EXPECT_EQ(GetHeroineExp(bad), 0);
        EXPECT_EQ(GetExpToNextLevel(bad), 10000);
    }
}

} // namespace
