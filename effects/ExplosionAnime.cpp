#include "effects/ExplosionAnime.h"

#include <array>

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "effects/ParticleEffect.h"
#include "platform/gfx/Plane.h"

namespace {

constexpr std::int32_t FirstExplosionImage = 84;
constexpr std::int32_t ExplosionLayer = 8;

struct ExplosionFrame {
    CFastPlane* plane = nullptr;
    std::int32_t offsetX = 0; // -W / 2
    std::int32_t offsetY = 0; // -H / 2
};

// One table for every explosion, indexed by frame 0..11.
std::array<ExplosionFrame, CTaviskSTGExplosionAnime1::FrameCount> ExplosionFrames;

} // namespace

void PreloadExplosionFrames() {
    if (ExplosionFrames[0].plane) return;
    for (std::int32_t i = 0; i < CTaviskSTGExplosionAnime1::FrameCount; ++i) {
        ExplosionFrame& f = ExplosionFrames[i];
        f.plane = EffectHost().GetImage(FirstExplosionImage + i, false);
        f.offsetX = f.plane ? -f.plane->Width() / 2 : 0;
        f.offsetY = f.plane ? -f.plane->Height() / 2 : 0;
    }
}

CTaviskSTGExplosionAnime1::CTaviskSTGExplosionAnime1(std::int32_t x, std::int32_t y)
    : centreX(x), centreY(y) {
    PreloadExplosionFrames();
    speed = 0;
    directionX = directionY = 0;
    ApplySpeed();
    SetLayer(ExplosionLayer);
    blend = BlendMode::Add;
    SetImage(ExplosionFrames[0].plane, nullptr);
    SetAreaPercent(200);
    SetPos(centreX + ExplosionFrames[0].offsetX, centreY + ExplosionFrames[0].offsetY);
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
    const ExplosionFrame& f = ExplosionFrames[frame];
    SetImage(f.plane, nullptr);
    SetPos(centreX + f.offsetX, centreY + f.offsetY);
    centreX -= drift;
}
