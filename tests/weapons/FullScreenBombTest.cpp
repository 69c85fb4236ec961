#include "WeaponTest.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "weapons/FullScreenBomb3.h"

namespace {

// Records the sounds with their frames and the score the bomb's strike pays; pictures as
// the shared host's.
class ScoringHost : public RecordingEffectHost {
  public:
    explicit ScoringHost(TestPictureHost& p) : pictures(p) {}
    CFastPlane* GetImage(std::int32_t id, bool green) override { return pictures.GetImage(id, green); }
    void PlaySoundEffect(std::int32_t id) override { timedSounds.push_back({frame, id}); }
    TestPictureHost& pictures;
    std::vector<std::pair<int, std::int32_t>> timedSounds; // frame, sound
    int frame = 0;
};

class FullScreenBombTest : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        host.timedSounds.clear();
        host.score = 0;
        host.frame = 0;
        SetEffectHost(&host);
        MakeShip(3, 100, 200);
        ship->eyeCatch = Picture(900);
    }
    void TearDown() override {
        WeaponTest::TearDown();
        EXPECT_EQ(CTaviskSTGFullScreenBomb3::Current, nullptr);
    }
    void BombFrame() {
        Frame();
        ++host.frame;
    }
    void BombFrames(int n) {
        for (int i = 0; i < n; ++i)
            BombFrame();
    }
    // Shared for the run, as the pictures it serves are.
    ScoringHost& host = Shared();
    static ScoringHost& Shared() {
        static auto* shared = new ScoringHost(SharedTestPictures());
        return *shared;
    }
};

TEST_F(FullScreenBombTest, OneBombAtATimeFreezingPlayAndHoldingTheShip) {
    ship->mainTimer = 3;
    const std::uint64_t probe = Probe();
    EXPECT_TRUE(GetFullScreenBomb(*ship));
    EXPECT_FALSE(GetFullScreenBomb(*ship)) << "asked twice in one frame";
    CTaviskSTGFullScreenBomb3* bomb = CTaviskSTGFullScreenBomb3::Current;
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(LiveSince<CTaviskSTGFullScreenBomb3>(probe).size(), 1u);
    EXPECT_EQ(bomb->layer, 2);
    EXPECT_EQ(CutInFreezeFlag, 1);
    EXPECT_EQ(CutInShownFlag, 1);
    EXPECT_TRUE(ship->cutInHold);
    EXPECT_EQ(ship->mainTimer, 2) << "held once";
    // Without crush pictures of her own the heroine's bomb rains the capsule pictures.
    EXPECT_EQ(bomb->crushPicture1, Picture(32));
    EXPECT_EQ(bomb->crushPicture2, Picture(34));
}

// Sweep in (21 frames), drift (31), fade (13), rain until the 15th relaunch, drain until
// the field is empty, one last frame; the strike comes on the drain's first frame.
TEST_F(FullScreenBombTest, StatesRunTheirFramesAndTheStrikeComesOnce) {
    auto* struck = new RecordingEnemy(4, 300, 4, 4);
    auto* beside = new RecordingEnemy(0, 300, 3, 4); // left of x 4: the strike starts there
    for (RecordingEnemy* e : {struck, beside})
        e->SetArea(-640, -192, 640, 192); // as enemies have it
    const std::uint64_t small = MakeBullet(ObjectKind::EnemyBullet, 500, 50)->CreationSerial();
    const std::uint64_t large = MakeBullet(ObjectKind::EnemyBulletLarge, 500, 60)->CreationSerial();
    const std::uint64_t laser = MakeBullet(ObjectKind::EnemyLaser, 500, 70)->CreationSerial();
    GetFullScreenBomb(*ship);
    CTaviskSTGFullScreenBomb3* bomb = CTaviskSTGFullScreenBomb3::Current;
    std::vector<std::int32_t> states;
    int strikeFrame = -1;
    int thawFrame = -1;
    for (int f = 0; f < 1000 && bomb->alive; ++f) {
        states.push_back(bomb->state);
        BombFrame();
        if (strikeFrame < 0 && struck->Hits() > 0) strikeFrame = f;
        if (thawFrame < 0 && CutInFreezeFlag == 0) thawFrame = f;
    }
    auto frames = [&](std::int32_t s) { return std::count(states.begin(), states.end(), s); };
    EXPECT_EQ(frames(0), 21);
    EXPECT_EQ(frames(1), 31);
    EXPECT_EQ(frames(2), 13);
    EXPECT_GT(frames(3), 0);
    EXPECT_GT(frames(4), 0);
    EXPECT_EQ(frames(5), 1);
    Frame();
    EXPECT_EQ(CTaviskSTGFullScreenBomb3::Current, nullptr) << "deleted, a new bomb may come";
    EXPECT_EQ(thawFrame, 21 + 31 + 13 + frames(3) - 1) << "the freeze lifts as the rain ends";
    EXPECT_EQ(strikeFrame, thawFrame + 1) << "struck on the drain's first frame";
    EXPECT_EQ(struck->powers, std::vector<std::int32_t>{960});
    EXPECT_EQ(beside->Hits(), 0);
    EXPECT_EQ(CGameObjectBase::FindBySerial(small), nullptr);
    EXPECT_EQ(CGameObjectBase::FindBySerial(large), nullptr);
    EXPECT_NE(CGameObjectBase::FindBySerial(laser), nullptr) << "lasers stay";
    EXPECT_FALSE(ship->cutInHold);
    EXPECT_EQ(CutInShownFlag, 0);
    EXPECT_GT(ship->invincibilityTimer, 0);
    // Crash sounds (26 or 27) only in the rain, 6 to 11 frames apart.
    ASSERT_FALSE(host.timedSounds.empty());
    for (std::size_t i = 0; i < host.timedSounds.size(); ++i) {
        const auto [frame, sound] = host.timedSounds[i];
        EXPECT_TRUE(sound == 26 || sound == 27) << sound;
        EXPECT_EQ(states[static_cast<std::size_t>(frame)], 3) << frame;
        if (i > 0) {
            EXPECT_GE(frame - host.timedSounds[i - 1].first, 6);
            EXPECT_LE(frame - host.timedSounds[i - 1].first, 11);
        }
    }
}

// 960 less the armour, paid as any player shot's hit: 900 hit points and no armour is
// destroyed for 9000 and its score value; armour 65536 leaves the enemy untouched.
TEST_F(FullScreenBombTest, TheStrikeHitsEveryEnemyOnceForPowerLessArmour) {
    auto* weak = new CTaviskSTGEnemyBase(nullptr, 0);
    weak->SetPos(300, 100);
    weak->hp = 900;
    auto* armoured = new CTaviskSTGEnemyBase(nullptr, 0);
    armoured->SetPos(400, 100);
    armoured->hp = 900;
    armoured->armour = 65536;
    GetFullScreenBomb(*ship);
    CTaviskSTGFullScreenBomb3* bomb = CTaviskSTGFullScreenBomb3::Current;
    bomb->state = CTaviskSTGFullScreenBomb3::Drain;
    bomb->counter = 0;
    bomb->Update(nullptr);
    bomb->Update(nullptr);
    EXPECT_FALSE(weak->alive);
    EXPECT_EQ(host.score, 9000 + 100);
    EXPECT_TRUE(armoured->alive);
    EXPECT_EQ(armoured->hp, 900);
}

// A pause that falls on the strike's frame, when no hit test answers, delays the strike to
// the first frame after it rather than losing it.
TEST_F(FullScreenBombTest, APausedStrikeFrameWaitsForTheGameToGoOn) {
    auto* enemy = new RecordingEnemy(300, 100);
    const std::uint64_t bullet = MakeBullet(ObjectKind::EnemyBullet, 500, 50)->CreationSerial();
    GetFullScreenBomb(*ship);
    CTaviskSTGFullScreenBomb3* bomb = CTaviskSTGFullScreenBomb3::Current;
    bomb->state = CTaviskSTGFullScreenBomb3::Drain;
    bomb->counter = 0;
    PauseFlag = 1;
    bomb->Update(nullptr);
    EXPECT_EQ(enemy->Hits(), 0);
    EXPECT_EQ(bomb->hitsLeft, 1);
    EXPECT_TRUE(CGameObjectBase::FindBySerial(bullet)->alive) << "the bullets go with the strike";
    PauseFlag = 0;
    bomb->Update(nullptr);
    bomb->Update(nullptr);
    EXPECT_EQ(enemy->powers, std::vector<std::int32_t>{960});
    EXPECT_FALSE(CGameObjectBase::FindBySerial(bullet)->alive);
}

TEST_F(FullScreenBombTest, PauseHoldsTheRainInPlace) {
    GetFullScreenBomb(*ship);
    CTaviskSTGFullScreenBomb3* bomb = CTaviskSTGFullScreenBomb3::Current;
    while (bomb->state != CTaviskSTGFullScreenBomb3::Rain)
        BombFrame();
    BombFrames(10);
    const auto pieces = bomb->pieces;
    const std::int32_t relaunches = bomb->relaunches;
    PauseFlag = 1;
    BombFrames(30);
    EXPECT_EQ(bomb->state, CTaviskSTGFullScreenBomb3::Rain);
    EXPECT_LE(bomb->relaunches, relaunches + 1) << "at most the one the first paused frame finds";
    int moved = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        moved += pieces[i].counter != bomb->pieces[i].counter && pieces[i].x == bomb->pieces[i].x;
    EXPECT_EQ(moved, 0) << "no piece advances while paused";
    PauseFlag = 0;
}

} // namespace
