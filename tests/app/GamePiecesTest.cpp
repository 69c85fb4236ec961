#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "effects/BonusBanner.h"
#include "enemies/BossLifeBar.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyLaser.h"
#include "frontend/StageSelectList.h"
#include "hud/FacetHalfwayBest.h"
#include "hud/FacetTimeUpResult.h"
#include "platform/files/GameFileSource.h"
#include "player/Player.h"
#include "resources/File.h"
#include "resources/ImageIdTable.h"
#include "save/ByteReader.h"
#include "save/Records.h"
#include "stage/PlayTestSupport.h"
#include "support/TempFolder.h"
#include "tools/lib/ScriptedPilot.h"

namespace {

// The sample stages played by the game's own scenes and pieces, frame by frame as the main
// loop plays them, in a folder that links to the sample data.
class GamePiecesTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(std::filesystem::path(LARKWIND_SAMPLE_DATA_DIR) / "GameData"))
            GTEST_SKIP() << "no sample data in " << LARKWIND_SAMPLE_DATA_DIR;
        previousBase = GetBaseDirectory();
        previousFolder = std::filesystem::current_path();
        LinkSampleData(folder.Path());
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads(); // as the program entry does
        world = std::make_unique<PlayWorld>();
        world->main.ImageCache->SetIdTable(ImageIdTable);
        ClearRecords();
        scenes = MakeGameScenes(); // over the world's recording pieces: the game's own
    }
    void TearDown() override {
        if (!world) return;
        EndPlay();
        scenes.reset();
        world.reset();
        ClearRecords();
        StageList.clear();
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory(previousBase);
        std::filesystem::current_path(previousFolder);
    }
    void StartPlay(int heroine, int stage) {
        scenes->CreatePlayer(world->main, heroine);
        scenes->CreatePlayScene(world->main, stage);
    }
    // The main loop's order at the end of play: the ship first, then the scene.
    void EndPlay() {
        if (world->main.Player) scenes->DeletePlayer(world->main);
        if (world->main.PlayScene) scenes->DeletePlayScene(world->main);
    }
    int Frame() {
        world->main.Input->Poll();
        const int result = scenes->StepPlayScene();
        world->main.UpdateMusicFade(); // as the main loop ends each frame
        return result;
    }
    CTaviskSTGStage& Stage() { return *world->main.PlayScene->Stage; }
    CTaviskSTGPlayer& Ship() { return *world->main.Player; }
    // On to the measure before `measure`, whose events come on the next frame.
    void SkipToMeasure(int measure) {
        Stage().CurrentMeasure = Stage().LastSceneryMeasure = measure - 1;
        Stage().MeasureX = 0;
        Stage().LastBeatSlot = -1;
    }
    // The shot held and the ship's centre steered toward (x, y), the keys of the next frame.
    void Steer(int x, int y) { ScriptedPilot::SteerToward(Ship(), x, y); }
    // The ship as after a stage flown with every power-up: capsules one after another until
    // the automatic sequence has taken each of its slots.
    void PowerUp() {
        Ship().autoSequenceIndex = 0;
        for (int capsule = 0; capsule < 200 && Ship().autoSequenceIndex < 10; ++capsule) {
            Ship().TakePowerCapsule();
            ScriptedPilot::SteerToward(Ship(), 110, 192);
            Frame();
            Frame();
        }
        ASSERT_EQ(Ship().autoSequenceIndex, 10) << "every slot of the sequence taken";
    }
    // The living boss part of the type, or null.
    static CTaviskSTGEnemy3* FindPart(std::int32_t type) {
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(object); part && part->alive && part->pattern == type)
                return part;
        return nullptr;
    }
    // The program's records and stage list live as long as it does; each test starts without.
    static void ClearRecords() {
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
    }
    static bool Exists(std::uint64_t serial) { return CGameObjectBase::FindBySerial(serial) != nullptr; }
    static bool InField(const CTaviskSTGObjectBase& o) {
        return o.x + o.SourceWidth() > 0 && o.x < PlayFieldWidth && o.y + o.SourceHeight() > 0 && o.y < PlayFieldHeight;
    }

    TempFolder folder;
    std::string previousBase;
    std::filesystem::path previousFolder;
    std::unique_ptr<PlayWorld> world;
    std::unique_ptr<CTaviskSTGScenes> scenes;
};

// Sample stage 4 starts a 600-frame no-miss run at timeline measure 21. Its banner comes on
// the frame the run ends and pays 40,000 points as its slide ends, on its 25th frame; a hit
// during the run loses it.
TEST_F(GamePiecesTest, NoMissRunPaysItsBonusUnlessTheHeroineIsHit) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "hit during the run" : "no miss");
        StartPlay(0, 4);
        Frame();
        // On to the measure of the run; the ship cannot be hurt by what flies there.
        SkipToMeasure(21);
        Ship().SetInvincible(100000);
        Frame();
        ASSERT_EQ(Stage().NoMissCountdown, 600) << "the run starts with the measure";
        for (int frame = 0; frame < 600; ++frame) {
            if (hit && frame == 300) Ship().MarkHitInStage(); // what a hit that hurts her does
            Frame();
        }
        EXPECT_EQ(Stage().NoMissCountdown, 0);
        const int scoreAtTheEnd = Ship().score;
        CTaviskSTGShowBonus* banner = BonusBannerRows[0];
        if (hit) {
            EXPECT_EQ(banner, nullptr);
        } else {
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->kind, CTaviskSTGShowBonus::NoMiss);
            EXPECT_EQ(banner->value, 40000);
            EXPECT_GT(banner->width, 0) << "the no-miss picture";
        }
        for (int frame = 0; frame < 23; ++frame) Frame();
        EXPECT_EQ(Ship().score, scoreAtTheEnd) << "still sliding in";
        Frame();
        EXPECT_EQ(Ship().score, scoreAtTheEnd + (hit ? 0 : 40000));
        EndPlay();
    }
}

// Sample stage 3's boss z3, fought whole by a pilot who keeps the shot held and the ship at
// the core's height (the ship kept alive): the life bar shows the core's hit points going
// and fades out a second after the destroying hit, the satellites go on the frame after the
// core, and the stage counts its boss as destroyed.
TEST_F(GamePiecesTest, APilotDestroysTheBossOfSampleStage3) {
    StartPlay(0, 3);
    Frame();
    SkipToMeasure(37);
    Ship().SetInvincible(1000000);
    Frame();
    CTaviskSTGEnemy3* core = FindPart(BossPart::SatelliteCore);
    ASSERT_NE(core, nullptr) << "z3 comes with measure 37";
    EXPECT_EQ(core->hp, 3600) << "the whole boss";
    auto* bar = dynamic_cast<CTaviskSTGBossLifeBar*>(core->lifeBar);
    ASSERT_NE(bar, nullptr);
    const std::uint64_t coreSerial = core->CreationSerial(), barSerial = bar->CreationSerial();
    std::vector<std::uint64_t> satellites;
    for (std::int32_t type = BossPart::FirstSatellite; type <= BossPart::LastSatellite; ++type)
        satellites.push_back(FindPart(type)->CreationSerial());
    const int scoreBefore = Ship().score;

    EXPECT_EQ(bar->maximum, 3600);
    // The fight takes about 4,100 frames, to the hit that destroys the core.
    int frames = 0, firstShownWidth = -1, lastWidth = bar->barPicture->Width();
    bool shrinking = true;
    for (; core->hp > 0 && frames < 20000; ++frames) {
        Steer(140, core->stateArray.Get(1));
        Frame();
        const int width = bar->FillingWidth();
        if (bar->ShowTimer() == 0 && firstShownWidth < 0) firstShownWidth = width;
        shrinking = shrinking && width <= lastWidth;
        lastWidth = width;
    }
    ASSERT_LT(frames, 20000) << "the pilot destroys the core";
    EXPECT_GT(firstShownWidth, bar->barPicture->Width() * 9 / 10) << "nearly full when it comes into view";
    EXPECT_TRUE(shrinking);
    EXPECT_TRUE(bar->parts.empty()) << "the core left the bar with the destroying hit";
    // The core explodes; the bar fades out and ends a second after the hit, before the
    // explosion is over.
    int explosion = 0;
    for (; Exists(coreSerial) && explosion < 200; ++explosion) {
        if (Exists(barSerial)) {
            EXPECT_EQ(bar->FillingWidth(), 0);
        }
        Frame();
    }
    EXPECT_EQ(explosion, 107) << "frames after the one of the destroying hit";
    EXPECT_FALSE(Exists(barSerial)) << "the bar has faded out and ended";
    EXPECT_GE(Ship().score - scoreBefore, 3600 * 10 + 20000) << "its damage and its score value";
    Frame();
    for (const std::uint64_t serial : satellites) EXPECT_FALSE(Exists(serial)) << "the satellites go the frame after";
    EXPECT_TRUE(world->main.PlayScene->KillTargetReached) << "the stage's boss is down";
}

// Sample stage 1's mid-boss x1, fought by a pilot who keeps the shot held and the ship on
// the core's centre line: the core's armour holds until the jaws close, and then it falls
// with the ship between the beams, which pays the technical bonus.
TEST_F(GamePiecesTest, APilotDestroysTheMidBossOfSampleStage1BetweenItsBeams) {
    StartPlay(0, 1);
    Frame();
    SkipToMeasure(31);
    Ship().SetInvincible(1000000);
    Frame();
    CTaviskSTGEnemy3* core = FindPart(BossPart::JawCore);
    ASSERT_NE(core, nullptr) << "x1 comes with measure 31";
    EXPECT_EQ(core->hp, 256) << "the whole boss";
    EXPECT_EQ(core->lifeBar, nullptr) << "a mid-boss has no life bar";
    const std::uint64_t coreSerial = core->CreationSerial();
    BossStateArray phase;
    phase.Join(core->stateArray);
    // It falls after about 400 frames, while the beams are open.
    for (int frame = 0; Exists(coreSerial) && frame < 2000; ++frame) {
        Steer(140, 192);
        Frame();
    }
    EXPECT_EQ(phase.Get(0), 9) << "destroyed by the player, not gone by itself";
    const auto banner = std::find_if(BonusBannerRows.begin(), BonusBannerRows.end(), [](CTaviskSTGShowBonus* b) {
        return b && b->kind == CTaviskSTGShowBonus::Technical;
    });
    ASSERT_NE(banner, BonusBannerRows.end());
    EXPECT_EQ((*banner)->value, 80000);
    Frame();
    EXPECT_EQ(FindPart(BossPart::UpperJaw), nullptr);
    EXPECT_EQ(FindPart(BossPart::LowerJaw), nullptr);
}

// A play may end at any moment of a boss fight (the player quits, the game ends): the ship
// goes first, then the scene with every part, laser, drone, life bar and explosion still
// linked to one another, and nothing is left behind. The moments are those with the most
// links alive: x1's jaws closing with their beams on; z3's satellites firing their lasers,
// and z3's core in its death explosion with its satellites frozen.
TEST_F(GamePiecesTest, APlayMayEndInTheMiddleOfABossFight) {
    struct Moment {
        const char* what;
        int stage, measure, frames;
        bool destroyCore;
        std::size_t lasers;
    };
    const Moment moments[] = {
        {"x1's jaws closing", 1, 31, 280, false, 2},
        {"z3's satellites firing", 3, 37, 830, false, 2},
        {"z3's core exploding", 3, 37, 300, true, 0},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        StartPlay(0, moment.stage);
        Frame();
        SkipToMeasure(moment.measure);
        Ship().SetInvincible(1000000);
        for (int frame = 0; frame < moment.frames; ++frame) Frame();
        if (moment.destroyCore) {
            CTaviskSTGEnemy3* core = FindPart(BossPart::SatelliteCore);
            ASSERT_NE(core, nullptr);
            const std::uint64_t satellite = FindPart(BossPart::FirstSatellite)->CreationSerial();
            core->Damage(core->hp);
            for (int frame = 0; frame < 20; ++frame) Frame();
            ASSERT_NE(core->DeathExplosion(), nullptr) << "still exploding";
            ASSERT_TRUE(Exists(satellite));
        }
        const auto lasers = std::count_if(ObjectLists[TypedList::EnemyBullets].begin(),
                                          ObjectLists[TypedList::EnemyBullets].end(), [](CTaviskSTGObjectMove* o) {
                                              return dynamic_cast<CTaviskSTGEnemyLaser*>(o) != nullptr;
                                          });
        EXPECT_EQ(static_cast<std::size_t>(lasers), moment.lasers);
        EndPlay();
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    }
}

// The bosses of the sample stages, each fought whole by the automatic pilot from the
// measure it comes with, the ship powered up and kept alive; the boss fights with its own hit
// points and armour, within the stage's time.
struct BossFight {
    const char* name;
    int stage;
    int measure;
    std::vector<std::int32_t> mainParts; // the part types the player must destroy
    bool counted;                        // the stage's boss, spawned with the boss flag
};

void PrintTo(const BossFight& fight, std::ostream* out) { *out << fight.name; }

class BossFightTest : public GamePiecesTest, public testing::WithParamInterface<BossFight> {};

TEST_P(BossFightTest, TheAutomaticPilotDestroysTheBoss) {
    const BossFight& fight = GetParam();
    StartPlay(0, fight.stage);
    ScriptedPilot pilot;
    Frame();
    PowerUp();
    SkipToMeasure(fight.measure);
    struct Part {
        std::uint64_t serial;
        std::int32_t type;
        bool destroyed = false;
    };
    std::vector<Part> parts;
    for (int frame = 0; parts.empty() && frame < 20000; ++frame) {
        pilot.Steer();
        Frame();
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(object);
                part && std::count(fight.mainParts.begin(), fight.mainParts.end(), part->pattern))
                parts.push_back({part->CreationSerial(), part->pattern});
    }
    ASSERT_EQ(parts.size(), fight.mainParts.size()) << fight.name << " comes";

    const auto anyLeft = [&] {
        return std::any_of(parts.begin(), parts.end(), [](const Part& p) { return Exists(p.serial); });
    };
    for (int frame = 0; anyLeft() && frame < 30000; ++frame) {
        pilot.Steer();
        Frame();
        // A large part dies through its explosion, killed by the player; a smaller one
        // destroyed is deleted in the frame it falls, while one that leaves unharmed is last
        // seen outside the field.
        for (Part& p : parts)
            if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(CGameObjectBase::FindBySerial(p.serial)))
                p.destroyed = part->killedByPlayer || (part->enemyClass != CTaviskSTGEnemyBase::Large && InField(*part));
    }
    EXPECT_FALSE(anyLeft()) << "the fight is over";
    for (const Part& p : parts) EXPECT_TRUE(p.destroyed) << "type " << p.type;
    if (fight.counted) {
        EXPECT_TRUE(world->main.PlayScene->KillTargetReached) << "the stage's boss is down";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleStages, BossFightTest,
    testing::Values(BossFight{"z1", 1, 39, {BossPart::ShieldedCore}, true},
                    BossFight{"x2", 2, 29, {BossPart::Twin, BossPart::Twin}, false},
                    BossFight{"z2", 2, 40, {BossPart::ShieldedCore, BossPart::ShieldedCore}, true},
                    BossFight{"z4", 4, 39, {BossPart::ChargerCore}, true},
                    BossFight{"z6", 5, 37, {BossPart::OptionCarrier}, true},
                    BossFight{"z8", 99, 13, {BossPart::Bomber}, false},
                    BossFight{"z9", 99, 22, {BossPart::Fortress}, true}),
    [](const testing::TestParamInfo<BossFight>& info) { return std::string(info.param.name); });

// Sample stage 3's mid-boss x3, fought by a pilot who keeps the shot held and lines the ship
// up with the parts in their order, first, second, third: each falls once it is in place,
// before the trio flies off, and the order pays the technical bonus once.
TEST_F(GamePiecesTest, APilotDestroysTheTrioOfSampleStage3InItsOrder) {
    StartPlay(0, 3);
    Frame();
    PowerUp();
    // A measure early, so that the ship has flown in when the trio comes.
    SkipToMeasure(28);
    for (int frame = 0; !FindPart(BossPart::TrioFirst) && frame < 1000; ++frame) {
        Steer(110, 192);
        Frame();
    }
    std::vector<std::uint64_t> trio;
    for (std::int32_t type = BossPart::TrioFirst; type <= BossPart::TrioThird; ++type) {
        CTaviskSTGEnemy3* part = FindPart(type);
        ASSERT_NE(part, nullptr) << "x3 comes with measure 29";
        EXPECT_EQ(part->lifeBar, nullptr) << "a mid-boss has no life bar";
        trio.push_back(part->CreationSerial());
    }
    BossStateArray order;
    order.Join(FindPart(BossPart::TrioFirst)->stateArray);
    for (int frame = 0; frame < 1000; ++frame) {
        std::vector<CTaviskSTGEnemy3*> left;
        for (std::int32_t type = BossPart::TrioFirst; type <= BossPart::TrioThird; ++type)
            if (CTaviskSTGEnemy3* part = FindPart(type)) left.push_back(part);
        if (left.empty()) break;
        if (left.front()->params[3] >= 6) {
            ADD_FAILURE() << "type " << left.front()->pattern << " flies off unharmed";
            break;
        }
        // The fortress walls of the stage's top and bottom rows stop shots, so the ship aims
        // at the half of a part nearer the middle of the field.
        const int centre = left.front()->y + left.front()->SourceHeight() / 2;
        Steer(200, centre + (centre < 192 ? 30 : centre > 192 ? -30 : 0));
        Frame();
    }
    for (const std::uint64_t serial : trio) EXPECT_FALSE(Exists(serial));
    EXPECT_EQ(order.Get(0), BossPart::TrioThird + 1) << "destroyed in their order";
    EXPECT_EQ(std::count_if(BonusBannerRows.begin(), BonusBannerRows.end(),
                            [](CTaviskSTGShowBonus* b) { return b && b->kind == CTaviskSTGShowBonus::Technical; }),
              1);
}

// Stage 2's own pictures include mirrored ones, made afresh at every load. Each play gives
// them back at its end, so however often the stage is played (attract demos loop for
// hours) the image cache holds as many planes as after the first plays.
TEST_F(GamePiecesTest, EachPlayOfAStageGivesItsPicturesBack) {
    std::size_t afterSecond = 0;
    for (int play = 1; play <= 10; ++play) {
        StartPlay(0, 2);
        for (int frame = 0; frame < 5; ++frame) Frame();
        EndPlay();
        if (play == 2) afterSecond = world->main.ImageCache->PlaneCount();
    }
    EXPECT_GT(afterSecond, 0u);
    EXPECT_EQ(world->main.ImageCache->PlaneCount(), afterSecond);
}

// Sample stage 90, the 2-minute score attack, flown to the time-up by a pilot who keeps the
// shot held (the ship kept alive), after runs that left a top 5 and bests at both minute
// marks. Ten seconds before each mark the banner shows the best there (the second, the
// mode's last, stays up to the end); the pilot beats neither, so no banner of a new best
// follows. At the time-up the result comes and stores the run's score in fifth place, and the
// play ends. The back plane was written out as pictures once each banner had slid in and
// at the result's steady frame, and looked at: "1 MIN BEST 400000" and "2 MIN BEST 800000"
// at the right edge above the clock, then the 2-minute ranking with the run's score fifth.
TEST_F(GamePiecesTest, AScoreAttackShowsTheBestsOfItsMarksAndEndsWithTheTimeUpResult) {
    const std::int32_t topFive[] = {900000, 700000, 500000, 300000, 100000};
    for (int place = 0; place < 5; ++place) ScoreAttackTopScores[0][place] = topFive[place];
    MinuteMarkBests[0] = 400000;
    MinuteMarkBests[1] = 800000;
    LoadStageSelectList(); // as the program does at start: it makes stage 90 a score attack
    StartPlay(0, 90);
    Frame();
    ASSERT_TRUE(Stage().ScoreAttack);
    ASSERT_TRUE(Stage().ShortMode);
    ASSERT_EQ(Stage().TimeLeft, 7200);
    Ship().SetInvincible(1000000);
    // Frames of play until `until` holds, within `limit` frames; false when play ended first.
    const auto fly = [&](auto until, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (until()) return true;
            Steer(140, 192);
            if (Frame() != 0) return false;
        }
        return until();
    };

    struct Preview {
        std::int32_t timeLeft, best, hold;
    };
    const Preview previews[] = {{7200 - 50 * 60, 400000, 720}, {7200 - 110 * 60, 800000, 600}};
    for (const Preview& preview : previews) {
        SCOPED_TRACE(preview.best);
        ASSERT_TRUE(fly([] { return HalfwayBestBanner != nullptr; }, 7200));
        CTaviskSTGFacetHalfwayBest* banner = HalfwayBestBanner;
        EXPECT_EQ(Stage().TimeLeft, preview.timeLeft);
        EXPECT_EQ(banner->Value, preview.best);
        EXPECT_EQ(banner->Duration, preview.hold);
        EXPECT_GT(banner->Width, 180) << "the caption and the digits";
        ASSERT_TRUE(fly([&] { return banner->Phase == 1; }, 40)) << "slid in";
        EXPECT_EQ(HalfwayBestBanner, banner);
        if (preview.timeLeft > 3600) {
            // It leaves after the mark, and no banner of a new best comes.
            ASSERT_TRUE(fly([] { return HalfwayBestBanner == nullptr; }, 1000));
            EXPECT_LT(Stage().TimeLeft, 3600) << "held past the mark: no new best cut it short";
            ASSERT_EQ(Stage().MinuteScores.size(), 1u);
            EXPECT_LT(Stage().MinuteScores[0], 400000);
        }
    }

    ASSERT_TRUE(fly([&] { return Stage().TimeUpResultFacet != nullptr; }, 1000));
    const CTaviskSTGFacetTimeUpResult& result = *Stage().TimeUpResultFacet;
    EXPECT_EQ(Stage().TimeLeft, 0);
    const std::int32_t score = Ship().score;
    EXPECT_EQ(result.Score, score);
    EXPECT_GT(score, 100000);
    EXPECT_EQ(result.Place, 4);
    EXPECT_EQ(result.Records[4], 100000) << "the rows show the list as it stood";
    const std::int32_t topFiveAfter[] = {900000, 700000, 500000, 300000, score};
    for (int place = 0; place < 5; ++place) EXPECT_EQ(ScoreAttackTopScores[0][place], topFiveAfter[place]) << place;
    EXPECT_EQ(MinuteMarkBests[0], 400000) << "not beaten";
    EXPECT_EQ(MinuteMarkBests[1], 800000);
    ASSERT_TRUE(fly([&] { return result.Phase == CTaviskSTGFacetTimeUpResult::Steady; }, 200));

    int frames = 0;
    for (; Frame() == 0 && frames < 1000; ++frames) {}
    EXPECT_LT(frames, 1000) << "the play ends after the result";
    EXPECT_FALSE(Ship().IsDeathSequenceOver());
}

} // namespace
