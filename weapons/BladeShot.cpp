/*
 * Fires blades that stay fixed to the ship, each taking the next variant from a firing position
 * that all blades share. Update tests for hits while life remains and removes the blade
 * afterwards; Draw counts life down and attaches the blade to the ship again. The pictures come
 * from a shared cache that the first blade fills.
 */
#include "weapons/BladeShot.h"

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Player.h"
#include "player/UpgradeCounters.h"

std::int32_t CTaviskSTGShotBladeShot::Position = 0;

namespace {

constexpr std::int32_t FirstPicture = 304;
constexpr std::int32_t Variants = 3;
// Indexed by 3 x BladeShot counter + variant.
std::array<CFastPlane*, 9> BladePictures{};
bool BladePicturesLoaded = false;

} // namespace

// The flag alone marks the cache as filled, so later calls return at once until
// ForgetBladeShotImages clears it.
void LoadBladeShotImages() {
    if (BladePicturesLoaded) return;
    BladePicturesLoaded = true;
    for (std::size_t i = 0; i < BladePictures.size(); ++i)
        BladePictures[i] = EffectHost().GetImage(FirstPicture + static_cast<std::int32_t>(i), true);
}

void ForgetBladeShotImages() {
    BladePicturesLoaded = false;
    BladePictures = {};
}

CTaviskSTGShotBladeShot::CTaviskSTGShotBladeShot(CTaviskSTGPlayer& owner, std::int32_t v)
    : variant(v), ship(owner) {
    SetLayer(BladeLayer);
    blend = BlendMode::Add;
    // Power is fixed at firing, 2 at counter 0 and 4 at counter 2, while Attach reads the counter
    // afresh for the picture.
    power = 2 + Upgrade::BladeShot;
    Attach();
}

void CTaviskSTGShotBladeShot::Attach() {
    LoadBladeShotImages();
    const std::int32_t counter = Upgrade::BladeShot < 0 ? 0 : (Upgrade::BladeShot > 2 ? 2 : Upgrade::BladeShot);
    SetImage(BladePictures[static_cast<std::size_t>(Variants * counter + variant)], nullptr);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    std::int32_t top = ship.y;
    // With the ship at y 100 and 48 high, a blade 16 high sits at 132 for Bottom, 116 for Middle
    // and 100 for Top.
    if (variant == Bottom)
        top = ship.y + ship.pictureHeight - SourceHeight();
    else if (variant == Middle)
        top = ship.y + ship.pictureHeight / 2 - SourceHeight() / 2;
    SetPos(ship.x, top);
}

void CTaviskSTGShotBladeShot::Update(CTaviskSTGMain* main) {
    if (life > 0)
        HitEnemies(main, false);
    else
        Kill();
}

void CTaviskSTGShotBladeShot::Draw(CFastPlane* target) {
    CTaviskSTGShotBase::Draw(target);
    // From life 2, the first unpaused draw leaves 1 and attaches again; the second leaves 0, and
    // the next Update kills the blade.
    if (!IsGamePaused()) --life;
    if (life > 0) Attach();
}

void FireBladeShot(CTaviskSTGPlayer& ship) {
    std::int32_t& position = CTaviskSTGShotBladeShot::Position;
    new CTaviskSTGShotBladeShot(ship, CTaviskSTGShotBladeShot::Order[static_cast<std::size_t>(position)]);
    position = (position + 1) % static_cast<std::int32_t>(CTaviskSTGShotBladeShot::Order.size());
}
