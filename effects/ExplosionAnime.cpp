#include "effects/ExplosionAnime.h"

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "effects/ParticleEffect.h"
#include "platform/gfx/Plane.h"

namespace {

constexpr std::int32_t FirstExplosionImage = 84;
constexpr std::int32_t ExplosionLayer = 8;

// The picture of a frame 0..11 and the offset that centres it (-W / 2, -H / 2). Looked up
// in the image cache's table of ids each time rather than kept, so nothing here outlives
// the cache's planes.
struct ExplosionFrame {
    CFastPlane* plane;
    std::int32_t offsetX;
    std::int32_t offsetY;
};

ExplosionFrame FrameOf(std::int32_t frame) {
    CFastPlane* plane = EffectHost().GetImage(FirstExplosionImage + frame, false);
    return {plane, plane ? -plane->Width() / 2 : 0, plane ? -plane->Height() / 2 : 0};
}

} // namespace

void PreloadExplosionFrames() {
    for (std::int32_t i = 0; i < CTaviskSTGExplosionAnime1::FrameCount; ++i)
        FrameOf(i);
}

CTaviskSTGExplosionAnime1::CTaviskSTGExplosionAnime1(std::int32_t x, std::int32_t y)
    : centreX(x), centreY(y) {
    PreloadExplosionFrames();
    speed = 0;
    directionX = directionY = 0;
    ApplySpeed();
    SetLayer(ExplosionLayer);
    blend = BlendMode::Add;
    const ExplosionFrame first = FrameOf(0);
    SetImage(first.plane, nullptr);
    SetAreaPercent(200);
    SetPos(centreX + first.offsetX, centreY + first.offsetY);
    kind = ObjectKind::Decoration;

    drift = EffectHost().StageScrollSpeed();
    if (CTaviskSTGObjectBase* sparks = SpawnParticleEffect(ParticleType::Sparks, x, y, drift, 0))
        sparks->SetLayer(ExplosionLayer);
}

void CTaviskSTGExplosionAnime1::Update(CTaviskSTGMain*) {
    if (IsGamePaused()) return;
    if (++frame >= FrameCount) {
        Kill();
        return;
    }
    const ExplosionFrame f = FrameOf(frame);
    SetImage(f.plane, nullptr);
    SetPos(centreX + f.offsetX, centreY + f.offsetY);
    centreX -= drift;
}
