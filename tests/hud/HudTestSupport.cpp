/*
 * Gives HUD tests a world without the main frame: a host that makes plain grey pictures on demand,
 * and a fixture that steps and draws the global object registry. The host, clips, pause flags and
 * records are globals shared between tests, so SetUp and TearDown both put them in a known state.
 * A test makes its objects, runs frames, then checks the target's pixels or what the host
 * recorded.
 */
#include "HudTestSupport.h"

#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/ObjectBase.h"
#include "core/PauseFlags.h"
#include "hud/FacetHalfwayBest.h"
#include "save/Records.h"

// A picture is made at its first request and kept by the host, so later calls return the same
// pointer. The green request is noted even when the id has no size and the result is null.
CFastPlane* RecordingHudHost::GetImage(std::int32_t id, bool green) {
    if (green) greenKeyed.insert(id);
    auto& picture = pictures[id];
    if (!picture) {
        const auto size = sizes.find(id);
        if (size == sizes.end()) return nullptr;
        picture = std::make_unique<CFastPlane>();
        picture->CreateBlank(size->second.cx, size->second.cy);
        // Runs from 0x20 to 0xDF, never black, so a drawn picture shows up in pixel checks; id 1
        // gives 0x21, the colour 0x212121.
        const std::uint32_t grey = 0x20 + id % 0xC0;
        picture->SetFillColour(grey * 0x010101);
        picture->FillArea(nullptr);
    }
    return picture.get();
}

// Takes one level at most and keeps the rest: level 10 with 21 points pays 20 and becomes level 11
// with 1.
bool RecordingHudHost::TryPlayerLevelUp() {
    const std::int32_t cost = PlayerExpToNextLevel();
    if (exp < cost) return false;
    exp -= cost;
    ++level;
    return true;
}

std::map<std::int32_t, SIZE> HudPictureSizes() {
    std::map<std::int32_t, SIZE> sizes = {
        {1, {100, 12}},  // score digits, 10 x 12 each
        {4, {110, 14}},  // time digits and colon, 10 x 14 each
        {12, {60, 14}},  // time up
        {19, {168, 24}}, // score-attack mode
        {96, {100, 12}}, {97, {100, 12}}, {98, {60, 20}}, {99, {70, 24}},
        {129, {300, 56}}, {130, {240, 28}}, {131, {260, 28}}, {133, {420, 48}}, {134, {420, 48}},
        {248, {240, 56}}, {249, {240, 56}}, {250, {160, 24}}, {251, {160, 24}}, {252, {100, 28}},
        {253, {480, 6}},  {254, {60, 22}},  {255, {160, 22}}, {256, {48, 16}},
        {7, {112, 18}}, {8, {112, 18}}, {9, {112, 18}}, {55, {112, 18}},
    };
    for (std::int32_t kind = 0; kind < 5; ++kind) sizes[152 + kind] = {180, 24};
    for (std::int32_t place = 0; place < 5; ++place) sizes[243 + place] = {80, 30};
    for (std::int32_t level = 0; level <= 20; ++level) sizes[334 + level] = {50, 12};
    return sizes;
}

namespace {

void SetClips(bool drawn) {
    PlayFieldClip = drawn ? &PlayFieldRect : &EmptyClipRect;
    HudPanelClip = drawn ? &HudPanelRect : &EmptyClipRect;
    SkipDrawFlag = drawn ? nullptr : &EmptyClipRect;
}

void ClearRecords() {
    for (auto& list : ScoreAttackTopScores)
        for (std::int32_t& score : list) score = 0;
    for (std::int32_t& best : MinuteMarkBests) best = 0;
}

} // namespace

void HudTest::SetUp() {
    ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    firstSerial = NextObjectSerial();
    host.sizes = HudPictureSizes();
    SetHudHost(&host);
    ClearRecords();
    SetClips(true);
    target.CreateBlank(640, 480);
}

// Objects go first, while the host is still installed to receive their last calls.
void HudTest::TearDown() {
    KillObjectsUpTo(9999);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    EXPECT_EQ(HalfwayBestBanner, nullptr);
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    ClearRecords();
    SetClips(true);
    SetHudHost(nullptr);
}

// The dead are deleted before drawing, so they leave no pixels. The frame number rises last, so
// the first call sees frame 0.
void HudTest::Frame(bool drawn) {
    SetClips(drawn);
    for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
    CGameObjectBase::MoveAll();
    CGameObjectBase::DeleteDead();
    for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::DrawLayer(n, &target);
    SetClips(true);
    ++host.frame;
}

int HudTest::LitCount() const {
    int n = 0;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) n += target.GetPixel(x, y) != 0;
    return n;
}
