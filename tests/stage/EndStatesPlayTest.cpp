#include <gtest/gtest.h>

#include <filesystem>

#include "PlayTestSupport.h"
#include "resources/File.h"
#include "save/ByteReader.h"
#include "save/Records.h"
#include "stage/StageProgress.h"
#include "support/TempFolder.h"

namespace {

struct DyingPieces : RecordingPieces {
    bool dead = false;
    bool PlayerIsDead() override { return dead; }
};

// The end paths as the main loop sees them: the scene's answer, the game over, the records.
class EndStatesPlayTest : public testing::Test {
protected:
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        previousBase = GetBaseDirectory();
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string());
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
    }
    void TearDown() override {
        std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
};

TEST_F(EndStatesPlayTest, EachEndPathEndsTheSceneAsItShould) {
    struct Case {
        const char* name;
        bool scoreAttack;
        bool stageClear;
        bool dies;
        int result;       // the scene's first answer other than 0, within 400 frames (0: none)
        bool gameOver;
        bool cleared;
    } cases[] = {
        {"clear", false, true, false, CTaviskSTGPlayScene::StageOverResult, false, true},
        // A score-attack run lost by death still counts as cleared: its clock had time left.
        {"score-attack death", true, false, true, CTaviskSTGPlayScene::StageOverResult, false, true},
        // Dying while the clear waits: the clear never goes on, the game over takes the scene.
        {"death during the clear", false, true, true, CTaviskSTGPlayScene::GoOn, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
        PlayWorld world;
        DyingPieces pieces;
        SetPlayPieces(&pieces);
        CTaviskSTGPlayScene scene;
        scene.LoadStage(3);
        pieces.stage = scene.Stage.get();
        scene.Stage->ScoreAttack = c.scoreAttack;
        if (c.stageClear) {
            scene.Stage->EnsureMeasure(1);
            scene.Stage->Measures[1].BeatSlots[0].push_back({StageClear, 0, 0, 0, 0});
        }
        pieces.dead = pieces.deathOver = c.dies;
        int result = CTaviskSTGPlayScene::GoOn;
        for (int frame = 0; frame < 400 && result == CTaviskSTGPlayScene::GoOn; ++frame) result = world.Frame(scene);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(scene.GameOverCounter > 0, c.gameOver);
        EXPECT_EQ(IsStageCleared(3), c.cleared);
        if (c.gameOver) {
            EXPECT_EQ(scene.Stage->RunState, StageRun::ClearWait);
        }
        SetPlayPieces(&world.pieces);
    }
}

} // namespace
