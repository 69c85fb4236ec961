/*
 * Runs five HUD scenarios twice, first drawn and then with the frames skipped, and requires the
 * same state after each frame and the same list of sounds. A scenario's start function makes its
 * piece and hands back a reader that turns the piece's fields into a string. The loop collects
 * these strings for both runs, and between them puts the fixture back by hand so that the second
 * run begins like the first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "hud/FacetExpBar.h"
#include "hud/FacetHalfwayBest.h"
#include "hud/FacetPartsRankAndStageName.h"
#include "hud/FacetPartsTimeAndScore.h"
#include "hud/FacetStageClearResult.h"
#include "hud/FacetTimeUpResult.h"
#include "hud/HudPieces.h"
#include "stage/StageTestHost.h"

namespace {

class SkippedFramesTest : public HudTest {
  protected:
    StageUnderTest world;
    CTaviskSTGHudPieces pieces;
};

// Every HUD piece keeps its whole logic in Draw: a run whose frames are all skipped pays,
// plays, counts and ends exactly as a drawn run, and leaves the target black.
TEST_F(SkippedFramesTest, PiecesRunTheSameWithoutDrawing) {
    struct Scenario {
        const char* name;
        int frames;
        // Makes the piece; returns what its state is after a frame.
        std::function<std::function<std::string()>()> start;
    };
    const Scenario scenarios[] = {
        {"result panel", 300,
         [this] {
             // The total is 80 percent * 200 + 30 seconds * 200 = 22000, which takes 44 payments
             // on every second frame. They start after 118 frames and are through by about frame
             // 206, so 300 frames end inside the hold.
             auto* panel = new CTaviskSTGFacetStageClearResult(40, 50, 1800);
             return std::function<std::string()>([this, panel] {
                 return std::to_string(panel->Phase) + " " + std::to_string(panel->Counter) + " " +
                        std::to_string(panel->Total) + " " + std::to_string(host.score);
             });
         }},
        {"experience bar", 200,
         [this] {
             host.level = 2;
             host.exp = 3;
             pieces.ShowExpBar(world.stage, false);
             pieces.AwardStageExp(world.stage);
             CTaviskSTGFacetExpBar* bar = world.stage.ExpBarFacet;
             return std::function<std::string()>([bar] {
                 return std::to_string(bar->Current) + " " + std::to_string(bar->Shown) + " " +
                        std::to_string(bar->PopDelay) + " " + std::to_string(bar->LevelUpTimer) + " " +
                        std::to_string(bar->Level);
             });
         }},
        {"time-up result", 220,
         [this] {
             world.stage.ScoreAttack = true;
             host.score = 12345;
             pieces.ShowTimeUpResult(world.stage, false);
             CTaviskSTGFacetTimeUpResult* result = world.stage.TimeUpResultFacet;
             return std::function<std::string()>([result] {
                 return std::to_string(result->Phase) + " " + std::to_string(result->Counter) + " " +
                        std::to_string(result->RowY[2]) + " " + std::to_string(result->PulseAngle);
             });
         }},
        {"time limit entrance", 140,
         [this] {
             // The entrance lasts 33 + 31 + 31 + 31 = 126 frames, so 140 frames also cover the
             // moment ClockHeld turns false.
             world.stage.ScoreAttack = true;
             world.stage.TimeLeft = 600;
             auto* facet = new CTaviskSTGFacetPartsTimeAndScore(world.stage);
             return std::function<std::string()>([this, facet] {
                 return std::to_string(facet->Phase) + " " + std::to_string(facet->Counter) + " " +
                        std::to_string(world.stage.ClockHeld);
             });
         }},
        {"best banner and stage name", 200,
         [this] {
             pieces.ShowHalfwayBest(world.stage, 0, 300000, 100, 10);
             auto* name = new CTaviskSTGFacetPartsRankAndStageName(nullptr, false, 2);
             return std::function<std::string()>([name] {
                 // With a wait of 10 and a hold of 100 the banner is gone before frame 200. The
                 // pointer is then null and 99 stands in for the phase, so the frame on which the
                 // banner ends is compared too.
                 return std::to_string(name->Phase) + " " + std::to_string(name->Counter) + " " +
                        std::to_string(HalfwayBestBanner ? HalfwayBestBanner->Phase : 99);
             });
         }},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        std::vector<std::string> runs[2];
        std::vector<std::int32_t> sounds[2];
        // The loop value doubles as the index: runs[1] and sounds[1] belong to the drawn run,
        // runs[0] and sounds[0] to the skipped one.
        for (int drawn = 1; drawn >= 0; --drawn) {
            auto state = scenario.start();
            for (int frame = 0; frame < scenario.frames; ++frame) {
                Frame(drawn == 1);
                runs[drawn].push_back(state());
            }
            sounds[drawn] = host.sounds;
            if (drawn == 1) {
                // Nothing in the frame loop clears the target, so the count covers what the whole
                // run left behind.
                EXPECT_GT(LitCount(), 0);
            } else {
                EXPECT_EQ(LitCount(), 0) << "nothing drawn on skipped frames";
            }
            TearDown();
            SetUp();
            // The world lives on through TearDown and SetUp, so what the run left in it is undone
            // here. The pointers would still name the old run's pieces, and a place other than -1
            // would count the score as already entered.
            world.stage.ScoreAttack = false;
            world.stage.ExpBarFacet = nullptr;
            world.stage.TimeUpResultFacet = nullptr;
            world.stage.ScoreAttackPlace = -1;
            // A fresh host forgets the score, level, experience and sounds of the run, but also
            // the picture sizes, which must be set again.
            host = RecordingHudHost();
            host.sizes = HudPictureSizes();
        }
        EXPECT_EQ(runs[0], runs[1]);
        EXPECT_EQ(sounds[0], sounds[1]);
    }
}

} // namespace
