/*
 * Turns a numeric type into a newly allocated effect object, and fetches pictures ahead of their
 * use. p3 and p4 reach only the constructors that take them and are ignored for the other types.
 * The caller gets a raw pointer and must test it for null.
 */
#include "effects/ParticleEffect.h"

#include "effects/BossExplosion.h"
#include "effects/EffectHost.h"
#include "effects/ExplosionAnime.h"
#include "effects/Particles.h"

CTaviskSTGObjectBase* SpawnParticleEffect(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t p3,
                                          std::int32_t p4) {
    switch (type) {
    case ParticleType::Sparks:
        return new CTaviskSTGParticle1(x, y, p3);
    case ParticleType::HitChips:
        return new CTaviskSTGParticle3(x, y);
    case ParticleType::PlayerHitChips:
        return new CTaviskSTGParticle4(x, y);
    case ParticleType::MuzzleCrosses:
        return new CTaviskSTGParticle5(x, y);
    case ParticleType::StarScatter:
        return new CTaviskSTGStarScatter(x, y);
    case ParticleType::BossExplosion:
        return new CTaviskSTGBossExplosion(x, y, p3, p4);
    default:
        return nullptr;
    }
}

void PreloadParticleImages() {
    CTaviskSTGEffectHost& host = EffectHost();
    // The results are dropped; the effect constructors ask for these ids again with the same false
    // flag.
    for (std::int32_t id : {ParticleImage::ColorBall, ParticleImage::Konpeitoh, ParticleImage::StarRotate})
        host.GetImage(id, false);
    PreloadExplosionFrames();
}
