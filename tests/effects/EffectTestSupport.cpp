/*
 * Builds the small world in which effects are tested: coloured pictures, a host that serves them,
 * frame stepping and pixel measuring. The fixture installs the host, tests create effects and call
 * RunFrame or RunSkippedFrame, and LitBox and LitCount then read the target. Registry, clip
 * pointers, pause flags, random generator and banner rows are process-wide, so SetUp and TearDown
 * must bring them back to a known state between tests.
 */
#include "EffectTestSupport.h"

#include <map>
#include <memory>

#include "core/DrawClips.h"
#include "core/ObjectBase.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/BonusBanner.h"

namespace {

// The colour should not be black: LitBox and LitCount take black pixels for undrawn ones.
std::unique_ptr<CFastPlane> MakePicture(int width, int height, std::uint32_t colour) {
    auto plane = std::make_unique<CFastPlane>();
    plane->CreateBlank(width, height);
    plane->SetFillColour(colour);
    plane->FillArea(nullptr);
    return plane;
}

std::map<std::int32_t, std::unique_ptr<CFastPlane>> BuildPictures() {
    std::map<std::int32_t, std::unique_ptr<CFastPlane>> pictures;
    pictures[30] = MakePicture(160, 200, 0x404040);
    pictures[31] = MakePicture(12, 24, KonpeitohLeftColour);
    // Covers columns 6 to 11, since the right edge is exclusive. It is filled after the whole
    // plane, so the left colour survives only in columns 0 to 5.
    const RECT right{6, 0, 12, 24};
    pictures[31]->SetFillColour(KonpeitohRightColour);
    pictures[31]->FillArea(&right);
    pictures[6] = MakePicture(10, 20, 0x808080);
    pictures[5] = MakePicture(100, 100, 0x0000FF);
    // Explosion frames of growing sizes, so each has its own centring offset.
    for (int i = 0; i < 12; ++i)
        pictures[84 + i] = MakePicture(20 + 2 * i, 10 + 4 * i, 0x202020);
    // The three banner pictures differ in size, so a banner's width tells which one it uses.
    pictures[135] = MakePicture(200, 40, 0x00FFFF);
    pictures[136] = MakePicture(180, 30, 0x00FFFF);
    pictures[137] = MakePicture(160, 20, 0x00FFFF);
    // The play-field overlays.
    pictures[0] = MakePicture(220, 40, 0x606060);  // demo logo
    pictures[13] = MakePicture(360, 56, 0x0000C0); // warning caption
    pictures[14] = MakePicture(64, 16, 0x00C000);  // warning tape
    for (int i = 0; i < 4; ++i) pictures[36 + i] = MakePicture(400, 48, 0x303030 + 0x101010 * i);
    pictures[103] = MakePicture(420, 72, 0xC0C000);  // large level-up caption
    pictures[106] = MakePicture(260, 48, 0xC000C0);  // hurry up
    // The factor starts at 1 because 0 would make the first frame black and thus invisible to the
    // pixel checks.
    for (int i = 0; i < 12; ++i) pictures[224 + i] = MakePicture(40, 40, 0x101010 * (i + 1));
    return pictures;
}

// Layers run from the highest number down, so layer 0 is drawn last and lies on top. Deleting
// between update and draw means an object killed in its update is never drawn, while one killed in
// its draw lasts until the next frame.
void RunWorld(CFastPlane* target) {
    for (int n = LayerCount - 1; n >= 0; --n)
        CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
    CGameObjectBase::MoveAll();
    CGameObjectBase::DeleteDead();
    for (int n = LayerCount - 1; n >= 0; --n)
        CTaviskSTGObjectBase::DrawLayer(n, target);
}

void SetDrawnClips() {
    PlayFieldClip = &PlayFieldRect;
    HudPanelClip = &HudPanelRect;
    SkipDrawFlag = nullptr;
}

} // namespace

CFastPlane* TestPicture(std::int32_t id) {
    // Built on the first call and never changed, so a picture keeps its address and tests can
    // compare image pointers.
    static const auto pictures = BuildPictures();
    auto it = pictures.find(id);
    return it == pictures.end() ? nullptr : it->second.get();
}

CFastPlane* EffectPictureHost::GetImage(std::int32_t id, bool green) {
    // Noted before the early returns, so requests for empty or missing pictures are checked in
    // TearDown too.
    if (green) greenKeyed.insert(id);
    static CFastPlane empty;
    if (emptyPictures.count(id)) return &empty;
    if (missingPictures.count(id)) return nullptr;
    return TestPicture(id);
}

void RunFrame(CFastPlane* target) {
    SetDrawnClips();
    RunWorld(target);
}

void RunSkippedFrame(CFastPlane* target) {
    // Restored after the frame, so that a later direct Draw call is not skipped.
    PlayFieldClip = HudPanelClip = SkipDrawFlag = &EmptyClipRect;
    RunWorld(target);
    SetDrawnClips();
}

RECT LitBox(const CFastPlane& plane) {
    // Starts inside out, so the first lit pixel sets all four edges: a pixel at (5, 7) gives 5, 7,
    // 6, 8, with right and bottom exclusive. If none is lit the box stays inverted and becomes all
    // zeros.
    RECT box{plane.Width(), plane.Height(), 0, 0};
    for (int y = 0; y < plane.Height(); ++y)
        for (int x = 0; x < plane.Width(); ++x)
            if (plane.GetPixel(x, y) != 0)
                box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
    return platform::IsEmptyRect(box) ? RECT{} : box;
}

int LitCount(const CFastPlane& plane, const RECT& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += plane.GetPixel(x, y) != 0;
    return n;
}

void EffectTest::SetUp() {
    // A leftover object from an earlier test would disturb counts and layers, so the test body
    // does not run in that case.
    ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    // Taken before the test makes anything, as Objects uses it to find only this test's objects.
    firstSerial = NextObjectSerial();
    SystemRand.Reseed(20261218);
    SetEffectHost(&host);
    BonusBannerRows.fill(nullptr);
    SetDrawnClips();
    target.CreateBlank(640, 480);
}

void EffectTest::TearDown() {
    // Objects go first, while the host they may call is still installed.
    KillObjectsUpTo(9999);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    for (CTaviskSTGShowBonus* row : BonusBannerRows)
        EXPECT_EQ(row, nullptr);
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    SetDrawnClips();
    // The host is a member of the fixture, so the global pointer must be dropped before the
    // fixture is destroyed.
    SetEffectHost(nullptr);
    // Only the hurry-up banner is drawn from a green-keyed picture.
    for (std::int32_t id : host.greenKeyed) EXPECT_EQ(id, 106) << "effect pictures are keyed black";
}
