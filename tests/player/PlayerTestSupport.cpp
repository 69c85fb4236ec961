/*
 * Carries the player tests: picture files kept in memory, parts of the recording doubles and the
 * PlayerTest fixture. SetUp installs the file reader, hosts and weapons and resets the globals the
 * game code reads; a test then holds keys and runs frames, and TearDown empties the registry and
 * takes the installed pieces out again. The file table, object registry and upgrade counters
 * outlive a single test, so state left in them would reach the next one.
 */
#include "PlayerTestSupport.h"

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "input/Input.h"
#include "platform/clock/Clock.h"
#include "platform/files/GameFileSource.h"
#include "platform/input/KeyScript.h"
#include "player/Heroines.h"
#include "player/UpgradeCounters.h"
#include "resources/ImageCache.h"
#include "save/HeroineLevels.h"
#include "support/TestBitmaps.h"

namespace {

std::map<std::string, std::vector<std::uint8_t>>& Files() {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    return files;
}

bool ReadTestFile(const std::string& name, std::vector<std::uint8_t>& content) {
    auto it = Files().find(name);
    // Only files registered in the table exist; false here is what drives the ship's picture
    // fallbacks.
    if (it == Files().end()) return false;
    content = it->second;
    return true;
}

// One frame period of the virtual clock.
constexpr std::uint64_t FrameMicroseconds = 1000000 / 60;

} // namespace

void TestFiles::Reset() {
    Files().clear();
    for (int h = 0; h < 6; ++h)
        AddPicture("GameData/Data-" + GetHeroineName(h) + "/Act1.BMP", ShipWidth, ShipHeight, 0x202020);
}

void TestFiles::AddPicture(const std::string& name, int width, int height, std::uint32_t rgb) {
    Files()[name] =
        MakeBmp24(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgb));
}

void TestFiles::Remove(const std::string& name) {
    Files().erase(name);
}

// Makes a plane on the first request for its id and keeps it in planes, which owns it, so later
// calls with that id return the same pointer.
CFastPlane* PlayerEffectHost::GetImage(std::int32_t id, bool) {
    if (!servePictures) return nullptr;
    auto& plane = planes[id];
    if (!plane) {
        const auto size = sizes.count(id) ? sizes[id] : std::make_pair(16, 8);
        plane = std::make_unique<CFastPlane>();
        plane->CreateBlank(size.first, size.second);
        // 0x00BBGGRR, distinct per id and never the black or green key.
        plane->SetFillColour(0x800000u | static_cast<std::uint32_t>((id * 37) & 0xF8) << 8 |
                             static_cast<std::uint32_t>((id * 11) & 0xF8));
        plane->FillArea(nullptr);
    }
    return plane.get();
}

// The name must be the whole line or be followed by the space before the arguments, so FireShot3
// does not count a logged "FireShot3Wings 100".
int RecordingWeapons::Count(const std::string& name) const {
    int n = 0;
    for (const std::string& call : calls)
        n += call == name || call.rfind(name + " ", 0) == 0;
    return n;
}

CTaviskSTGObjectMove* MakeToucher(std::int32_t list, std::int32_t kind, std::int32_t power, std::int32_t x,
                                  std::int32_t y, std::int32_t w, std::int32_t h) {
    auto* object = new CTaviskSTGObjectMove;
    object->kind = kind;
    object->power = power;
    object->SetPos(x, y);
    // The box is relative to the position and its edges are inclusive: a width of 8 runs from 0 to
    // 7.
    object->SetHitRect(RECT{0, 0, w - 1, h - 1});
    object->AddToList(list);
    return object;
}

void PlayerTest::SetUp() {
    ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    TestFiles::Reset();
    platform::SetGameFileReader(&ReadTestFile);
    frame = std::make_unique<CTaviskSTGMain>();
    frame->ImageCache = std::make_unique<CTaviskSTGImageCache>();
    SetEffectHost(&effects);
    SetPlayerHost(&host);
    SetPlayerWeapons(&weapons);
    for (int h = 0; h < HeroineSlotCount; ++h) {
        HeroineLevels[h] = 1;
        HeroineExperience[h] = 0;
    }
    ResetWeaponUpgrades();
    SystemRand.Reseed(4357);
    PlayFieldClip = &PlayFieldRect;
    HudPanelClip = &HudPanelRect;
    SkipDrawFlag = nullptr;
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    Hold({});
    target.CreateBlank(640, 480);
}

// Deletes through frame->Player and not ship, which a test may have deleted already; the frame's
// pointer is then null and the delete does nothing.
void PlayerTest::TearDown() {
    // The main frame's order: the ship goes first and its pointer with it.
    delete frame->Player;
    EXPECT_EQ(frame->Player, nullptr);
    KillObjectsUpTo(9999);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    for (auto& list : ObjectLists)
        list.clear();
    SetEffectHost(nullptr);
    SetPlayerHost(nullptr);
    SetPlayerWeapons(nullptr);
    platform::input::ClearKeyScript();
    frame.reset();
    platform::SetGameFileReader(nullptr);
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
}

CTaviskSTGPlayer* PlayerTest::MakeShip(std::int32_t heroine, std::int32_t x, std::int32_t y) {
    // Overwrites both pointers without deleting an earlier ship, so a test that builds several has
    // to delete each one first.
    ship = new CTaviskSTGPlayer(heroine);
    frame->Player = ship;
    ship->CreateShootingStar();
    ship->SetPos(x, y);
    return ship;
}

void PlayerTest::Hold(std::vector<int> codes) {
    platform::input::SetKeyScript(
        {platform::input::KeyScriptRange{0, platform::input::KeyScriptRange::Forever, std::move(codes), {}}});
}

void PlayerTest::RunFrame() {
    // Time comes from the virtual clock, so a frame lasts 16666 microseconds however long the test
    // really takes.
    platform::AdvanceVirtualClock(FrameMicroseconds);
    frame->FrameMilliseconds = frame->FrameStopwatch.Elapsed();
    frame->FrameStopwatch.Restart();
    frame->Input->Poll();
    for (int n = LayerCount - 1; n >= 0; --n)
        CTaviskSTGObjectBase::UpdateLayer(n, frame.get());
    CGameObjectBase::MoveAll();
    // Killed objects are freed before drawing, so a pointer to one dangles once RunFrame returns.
    CGameObjectBase::DeleteDead();
    for (int n = LayerCount - 1; n >= 0; --n)
        CTaviskSTGObjectBase::DrawLayer(n, &target);
}

void PlayerTest::FireOnce(bool suppress) {
    // Only the poll and Fire run here: the clock does not advance and no object is updated or
    // moved.
    frame->Input->Poll();
    ship->Fire(frame.get(), suppress);
}
