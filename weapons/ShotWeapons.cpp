#include "weapons/ShotWeapons.h"

#include "player/Player.h"
#include "weapons/BladeShot.h"
#include "weapons/Shot1.h"
#include "weapons/Shot2.h"
#include "weapons/Shot3Wing.h"
#include "weapons/ShotGun.h"
#include "weapons/SonicWave.h"
#include "weapons/SwingShot.h"
#include "weapons/TibbetRocket.h"

void CTaviskSTGShotWeapons::FireShot1(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) {
    ::FireShot1(x, y, ship.heroine, false);
}
void CTaviskSTGShotWeapons::FireOptionShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) {
    ::FireShot1(x, y, ship.heroine, true);
}
void CTaviskSTGShotWeapons::FireSwingShot(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireSwingShot(x, y);
}
void CTaviskSTGShotWeapons::FireShotGun(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireShotGun(x, y);
}
void CTaviskSTGShotWeapons::FireBladeShot(CTaviskSTGPlayer& ship) {
    ::FireBladeShot(ship);
}
void CTaviskSTGShotWeapons::FireSonicWave(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireSonicWave(x, y);
}
void CTaviskSTGShotWeapons::FireShot3Wings(CTaviskSTGPlayer& ship, std::int32_t x) {
    ::FireShot3Wings(ship, x);
}
void CTaviskSTGShotWeapons::TickShot2DropTimer() {
    ::TickShot2DropTimer();
}
bool CTaviskSTGShotWeapons::CanDropShot2() {
    return ::CanDropShot2();
}
void CTaviskSTGShotWeapons::DropShot2(CTaviskSTGPlayer&, std::int32_t variant, std::int32_t x,
                                      std::int32_t y) {
    ::DropShot2(x, y, variant);
}
void CTaviskSTGShotWeapons::FireTibbetRocket(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y,
                                             std::int32_t width) {
    new CTaviskSTGShotTibbetRocket(x, y, width);
}
