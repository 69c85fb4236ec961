/*
 * Keeps one shared set of blast frames, loaded on first use, and builds each blast from it.
 */
#include "weapons/GlumpoMissileBlast.h"

namespace {

constexpr std::int32_t FirstPicture = 258;
CTaviskSTGShot2Blast::FrameSet Frames{};
bool FramesLoaded = false;

} // namespace

void LoadGlumpoBlastImages() {
    if (FramesLoaded) return;
    FramesLoaded = true;
    LoadBlastFrames(Frames, FirstPicture);
}

void ForgetGlumpoBlastImages() {
    FramesLoaded = false;
    Frames = {};
}

// The comma expression loads the frames before the base constructor receives them.
CTaviskSTGShotGlumpoMissileBlast::CTaviskSTGShotGlumpoMissileBlast(std::int32_t centreX, std::int32_t centreY)
    : CTaviskSTGShot2Blast(centreX, centreY, (LoadGlumpoBlastImages(), Frames)) {
    power = Power;
}
