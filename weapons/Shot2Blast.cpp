/*
 * Plays a short burst that damages what it covers, using frame tables shared by all blasts. The
 * tables are filled on the first request through Set, and each blast keeps a pointer to one of
 * them. ShowFrame changes picture, position and hit box together as Update advances the frame.
 */
#include "weapons/Shot2Blast.h"

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"

namespace {

// Every set shows the same twelve pictures.
constexpr std::int32_t FirstPicture = 60;
// Indexed by set.
std::array<CTaviskSTGShot2Blast::FrameSet, CTaviskSTGShot2Blast::SetCount> BlastSets{};
static_assert(BlastSets.size() == 4);
bool BlastSetsLoaded = false;

} // namespace

void LoadBlastFrames(CTaviskSTGShot2Blast::FrameSet& frames, std::int32_t firstPicture) {
    for (std::size_t f = 0; f < frames.size(); ++f) {
        CFastPlane* picture = EffectHost().GetImage(firstPicture + static_cast<std::int32_t>(f), false);
        // Halves round down, so a picture 31 wide gets a half of 15 and later a hit box 30 wide.
        frames[f] = picture ? BlastFrame{picture, picture->Width() / 2, picture->Height() / 2} : BlastFrame{};
    }
}

void LoadBlastImages() {
    if (BlastSetsLoaded) return;
    BlastSetsLoaded = true;
    // Set 0 has to be loaded first, since later sets borrow from it; a picture missing there stays
    // empty.
    for (std::size_t s = 0; s < BlastSets.size(); ++s) {
        LoadBlastFrames(BlastSets[s], FirstPicture);
        // A missing picture borrows set 0's frame.
        for (std::size_t f = 0; f < BlastSets[s].size(); ++f)
            if (BlastSets[s][f].picture == nullptr) BlastSets[s][f] = BlastSets[0][f];
    }
}

// The array itself stays in place, so a live blast's pointer remains valid, but its frames are
// empty until the next load.
void ForgetBlastImages() {
    BlastSetsLoaded = false;
    BlastSets = {};
}

const CTaviskSTGShot2Blast::FrameSet& CTaviskSTGShot2Blast::Set(std::int32_t set) {
    LoadBlastImages();
    return BlastSets[static_cast<std::size_t>(set >= 0 && set < SetCount ? set : 0)];
}

CTaviskSTGShot2Blast::CTaviskSTGShot2Blast(std::int32_t cx, std::int32_t cy, std::int32_t set)
    : CTaviskSTGShot2Blast(cx, cy, Set(set)) {}

// Only the address is kept, so the frame set must outlive the blast.
CTaviskSTGShot2Blast::CTaviskSTGShot2Blast(std::int32_t cx, std::int32_t cy, const FrameSet& frameSet)
    : centreX(cx), centreY(cy), frames(&frameSet) {
    SetLayer(BlastLayer);
    speed = 0;
    blend = BlendMode::Add;
    ShowFrame(0);
}

void CTaviskSTGShot2Blast::ShowFrame(std::int32_t n) {
    const BlastFrame& f = (*frames)[static_cast<std::size_t>(n)];
    SetImage(f.picture, nullptr);
    // Placed again from the fixed centre each time, so frames of different sizes do not shift the
    // burst.
    SetPos(centreX - f.halfWidth, centreY - f.halfHeight);
    SetHitRect(RECT{0, 0, 2 * f.halfWidth, 2 * f.halfHeight});
}

void CTaviskSTGShot2Blast::Update(CTaviskSTGMain* main) {
    if (!IsGamePaused()) {
        // Starts from -1, so the first unpaused update shows frame 0, the 12th shows frame 11 and
        // the 13th kills the blast.
        ++frame;
        if (frame >= FrameCount)
            Kill();
        else
            ShowFrame(frame);
    }
    HitEnemies(main, false);
}
