/*
 * Passes the ship's weapon calls on to the free functions of the single weapons, dropping the ship
 * where a weapon does not need it. The class holds no state of its own; what lasts between calls,
 * such as LaserBurstTimer, lives with the weapons. The leading :: matters, because the members
 * hide free functions of the same name: without it, calls whose arguments also fit the member,
 * such as FireBladeShot(ship) or CanDropShot2(), would call themselves without end.
 */
#include "weapons/ShotWeapons.h"

#include "player/Player.h"
#include "weapons/BladeShot.h"
#include "weapons/BoundMissile.h"
#include "weapons/FullScreenBomb3.h"
#include "weapons/GlumpoMissile.h"
#include "weapons/GlumpoMissileBlast.h"
#include "weapons/GunPod.h"
#include "weapons/Homing.h"
#include "weapons/NapurmShot.h"
#include "weapons/Rebound.h"
#include "weapons/ResidualLaser.h"
#include "weapons/RotateBarrier.h"
#include "weapons/SearchMissile.h"
#include "weapons/SimpleLaser.h"
#include "weapons/Shot1.h"
#include "weapons/Shot2.h"
#include "weapons/Shot2Blast.h"
#include "weapons/Shot3.h"
#include "weapons/Shot3Wing.h"
#include "weapons/ShotGun.h"
#include "weapons/SonicWave.h"
#include "weapons/SwingShot.h"
#include "weapons/TibbetRocket.h"

// The ship and its options share one free function; the last argument is false for the ship's own
// shot and true for an option's.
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
// The variant comes before the position here but after it in the free function; all three are
// integers, so the compiler would not notice a swap.
void CTaviskSTGShotWeapons::DropShot2(CTaviskSTGPlayer&, std::int32_t variant, std::int32_t x,
                                      std::int32_t y) {
    ::DropShot2(x, y, variant);
}
// The width has to be that of the ship's picture, since the rocket works out from it how far ahead
// to stop.
void CTaviskSTGShotWeapons::FireTibbetRocket(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y,
                                             std::int32_t width) {
    new CTaviskSTGShotTibbetRocket(x, y, width);
}
void CTaviskSTGShotWeapons::FireGunPod(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireGunPod(x, y);
}
void CTaviskSTGShotWeapons::FireHoming(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireHoming(x, y);
}
void CTaviskSTGShotWeapons::FireSearchMissiles(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireSearchMissiles(x, y);
}
// Has to be called on every frame of a burst, not just at its start, because the call itself
// counts the burst down.
void CTaviskSTGShotWeapons::FireSimpleLaser(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y,
                                            std::int32_t mode) {
    ::FireSimpleLaser(ship, x, y, mode);
}
void CTaviskSTGShotWeapons::FireResidualLaser(CTaviskSTGPlayer& ship) {
    ::FireResidualLaser(ship);
}
void CTaviskSTGShotWeapons::FireBoundMissiles(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireBoundMissiles(x, y);
}
void CTaviskSTGShotWeapons::FireGlumpoMissiles(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireGlumpoMissiles(x, y);
}
void CTaviskSTGShotWeapons::FireRebound(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) {
    ::FireRebound(x, y);
}
void CTaviskSTGShotWeapons::FadeOutRotateBarriers() {
    ::FadeOutRotateBarriers();
}
bool CTaviskSTGShotWeapons::Shot3Exists() {
    return CTaviskSTGShot3::Current != nullptr;
}
void CTaviskSTGShotWeapons::FireShot3(CTaviskSTGPlayer& ship) {
    ::FireShot3(ship);
}
// Passes an address because the free function also accepts null, which ResetStageWeapons uses when
// it has no ship at hand.
void CTaviskSTGShotWeapons::SetRotateBarrierLevel(CTaviskSTGPlayer& ship, std::int32_t level) {
    ::SetRotateBarrierLevel(&ship, level);
}
bool CTaviskSTGShotWeapons::GetFullScreenBomb(CTaviskSTGPlayer& ship) {
    return ::GetFullScreenBomb(ship);
}
void CTaviskSTGShotWeapons::ResetStageWeapons() {
    ::SetRotateBarrierLevel(nullptr, 0);
    // A burst cut off by the reset would otherwise fire its remaining volleys at the next call,
    // whatever its mode.
    LaserBurstTimer = 0;
}

// A weapon that keeps picture pointers beyond the life of its shots needs its own call here. Those
// that ask the effect host for the picture at each construction, such as the sonic wave, do not.
void ForgetWeaponPictures() {
    ForgetBlastImages();
    ForgetGlumpoBlastImages();
    ForgetBladeShotImages();
    ForgetPuffPictures();
}
