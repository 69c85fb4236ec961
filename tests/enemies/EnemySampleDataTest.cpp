/*
 * Loads the enemy sprite bank from the generated sample data on disk and checks that the slots in
 * use hold pictures. The fixture points the file layer at the sample tree and clears the global
 * base table, so that a load inside a test fills it from that tree through the fixture's cache.
 * The first test then looks at the base table itself, the second at the table a play scene gets
 * once the stage entries are merged over it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "enemies/EnemyPieces.h"
#include "enemies/EnemySpriteBank.h"
#include "platform/files/GameFileSource.h"
#include "platform/gfx/Plane.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "support/RecordingPlayPieces.h"

namespace {

// The generated sample tree, read through the file layer as in play.
class EnemySampleDataTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path data = LARKWIND_SAMPLE_DATA_DIR;
        // A skip here leaves savedBase empty, and TearDown still runs after it; the empty check
        // there keeps a directory that was never changed from being overwritten.
        if (!std::filesystem::is_directory(data / "GameData" / "enemy")) GTEST_SKIP() << "no sample data in " << data;
        savedBase = GetBaseDirectory();
        SetBaseDirectory(data.string());
        UseFileLayerForPlatformReads();
        ForgetBaseSprites();
    }
    void TearDown() override {
        ForgetBaseSprites();
        if (!savedBase.empty()) SetBaseDirectory(savedBase);
        platform::SetGameFileReader(nullptr);
    }

    CTaviskSTGImageCache cache;
    std::string savedBase;
};

// Frames read per kind 10..35 (d and x 4, e and f 3, the rest 2), for the first three
// variants that every kind reads.
std::int32_t FramesOfKind(std::int32_t kind) {
    if (kind == 13 || kind == 33) return 4;
    if (kind == 14 || kind == 15) return 3;
    return 2;
}

TEST_F(EnemySampleDataTest, EveryReadSlotOfTheBaseBankHoldsAPicture) {
    LoadBaseSpriteBank(cache);
    CFastPlane* fallback = BaseSpriteTable[EnemySpriteIndex(0, 0, 0)];
    ASSERT_NE(fallback, nullptr) << "GameData/basic/enemy.bmp";
    for (std::int32_t kind = 10; kind < EnemySpriteKinds; ++kind)
        for (std::int32_t variant = 0; variant < 3; ++variant)
            for (std::int32_t slot = 0; slot < 2 * FramesOfKind(kind); ++slot) {
                // A frame fills two slots, the picture and its flash copy, so kind 13 with four
                // frames is checked in slots 0 to 7 and kind 10 in 0 to 3.
                const CFastPlane* plane = BaseSpriteTable[EnemySpriteIndex(kind, variant, slot)];
                ASSERT_NE(plane, nullptr) << kind << " " << variant << " " << slot;
                EXPECT_FALSE(plane->IsEmpty());
            }
    // The sample data has every fixed picture: none of them falls back.
    for (std::int32_t index : {EnemySpriteIndex(0, 1, 0), EnemySpriteIndex(0, 1, 1), EnemySpriteIndex(35, 0, 6),
                               EnemySpriteIndex(0, 4, 0), EnemySpriteIndex(13, 9, 7), EnemySpriteIndex(33, 9, 2),
                               EnemySpriteIndex(0, 3, 4)}) {
        ASSERT_NE(BaseSpriteTable[index], nullptr) << index;
        EXPECT_NE(BaseSpriteTable[index], fallback) << index;
    }
}

TEST_F(EnemySampleDataTest, PlaySceneTablesHoldTheMergedBank) {
    RecordingPieces pieces;
    SetPlayPieces(&pieces);
    {
        // The block ends the scene's life while the recording pieces are still installed.
        CTaviskSTGPlayScene scene;
        LoadSceneSprites(nullptr, cache, -1); // the scene's constructor: base pictures only
        LoadSceneSprites(&scene, cache, 1);   // its stage load
        EXPECT_EQ(scene.SpriteTable[EnemySpriteIndex(10, 0, 0)], BaseSpriteTable[EnemySpriteIndex(10, 0, 0)]);
        EXPECT_NE(scene.SpriteTable[EnemySpriteIndex(0, 1, 0)], nullptr) << "the bullet picture";
        ReleaseStageSprites(cache, scene.StageSpriteTable);
    }
    SetPlayPieces(nullptr);
}

} // namespace
