/*
 * Turns the state of the keys into weapon calls for the ship. Fire reads the keys, counts the
 * timers down and settles whether shot and special hold for this frame; FireWeapons then picks the
 * shots that are due for the heroine and, if the special survives, starts its cool-down and hands
 * over to FireSpecial. The timers live in the ship and count calls, so one call per frame is what
 * makes the intervals frames. They are counted down before the weapons test them.
 */
#include "app/MainFrame.h"
#include "core/ObjectMove.h"
#include "effects/EffectHost.h"
#include "effects/ParticleEffect.h"
#include "effects/ScorePopup.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "player/Player.h"
#include "player/PlayerHooks.h"
#include "player/UpgradeCounters.h"

namespace {

constexpr std::int32_t MainInterval = 6;
constexpr std::int32_t BladeInterval = 2;
constexpr std::int32_t MissileInterval = 60;
constexpr std::int32_t GunPodSlowInterval = 60;
constexpr std::int32_t GunPodInterval = 30;
constexpr std::int32_t DoubleTapFrames = 15;
constexpr std::int32_t SpecialLockoutFrames = 30;
constexpr std::int32_t SpecialCoolDown = 240;
constexpr std::int32_t UpgradedCoolDown = 120;
constexpr std::int32_t MuzzleFrames = 12;
constexpr std::int32_t MuzzleLayer = 7;
constexpr std::int32_t ReadyMarkImage = 2;

void CountDown(std::int32_t& timer) {
    if (timer > 0) --timer;
}

} // namespace

void CTaviskSTGPlayer::HoldFire() {
    Fire(nullptr, true);
}

// Without suppress, the entry and exit flights return before anything is counted; with it, the
// timers run on even then. A ship that is not alive stops here in both cases.
void CTaviskSTGPlayer::Fire(CTaviskSTGMain* main, bool suppress) {
    if (!suppress && (entryTimer > 0 || exitTimer > 0)) return;
    if (!alive) return;
    if (!main) main = MainFrame;
    const CTaviskSTGInput* input = main ? main->Input.get() : nullptr;
    bool special = input && input->IsPush(keymap::Special);
    bool shot = input && input->IsPress(keymap::Shot);
    // A second press of the shot key soon after the first fires the special.
    if (!shot) {
        shotKeyReleased = true;
    } else if (shotKeyReleased) {
        // Only a press that follows a release counts, so holding the key never triggers the
        // special.
        shotKeyReleased = false;
        if (doubleTapWindow > 0) {
            doubleTapWindow = 0;
            special = true;
        } else {
            // The window is already counted down once in this call, from 15 to 14, so the second
            // press must come at most 14 frames after the first.
            doubleTapWindow = DoubleTapFrames;
        }
    }
    // The keys are dropped only after the press tracking above, so releases and double taps are
    // still followed while fire is held back.
    if (suppress) shot = special = false;
    CountDown(mainTimer);
    CountDown(subTimer);
    CountDown(timeStopTimer);
    CountDown(muzzleTimer);
    CountDown(doubleTapWindow);
    // A special is refused while the cool-down still runs. On the frame it reaches 0 the ready
    // mark appears and a special pressed then goes through, so a cool-down of 240 spaces two
    // specials 240 frames apart.
    if (specialCoolDown > 0) {
        if (--specialCoolDown > 0) {
            special = false;
        } else {
            auto* mark =
                new CTaviskSTGScore(CentreX(), CentreY(), EffectHost().GetImage(ReadyMarkImage, false));
            mark->blend = BlendMode::Add;
        }
    }
    // The lockout loses one at once, so the normal shot rests on this frame and the next 29. A
    // press refused by the cool-down was cleared above and does not silence the shot.
    if (special) specialLockout = SpecialLockoutFrames;
    if (specialLockout > 0) {
        --specialLockout;
        shot = false;
    }
    DemoHookShotKey(shot);
    DemoHookSpecialKey(special);
    FireWeapons(shot, special);
}

void CTaviskSTGPlayer::FireWeapons(bool shot, bool special) {
    CTaviskSTGPlayerWeapons& weapons = PlayerWeapons();
    const std::int32_t cx = CentreX();
    const std::int32_t cy = CentreY();
    const std::int32_t top = y;
    const std::int32_t bottom = y + pictureHeight;
    // Restarts the timer only when it has run out. With interval 6, a volley at frame 0 leaves 6,
    // and the countdown in Fire brings it to 0 at frame 6. Releasing and pressing the key again
    // cannot shorten the wait.
    auto every = [](std::int32_t& timer, std::int32_t interval) {
        if (timer != 0) return false;
        timer = interval;
        return true;
    };
    switch (heroine) {
    case 0:
        // Returning here also skips the special below, so its cool-down is not spent.
        if (weapons.Shot3Exists()) return;
        if (shot) {
            if (weapons.CanDropShot2()) weapons.DropShot2(*this, 0, cx, bottom);
            if (every(mainTimer, MainInterval)) weapons.FireShot1(*this, cx, cy);
        }
        break;
    case 1:
        if (shot) {
            // The timer test comes first and restarts the timer even at counter 0, when nothing is
            // fired. Counter 1 gives 60 frames, other values 30.
            if (every(subTimer, Upgrade::GunPod == 1 ? GunPodSlowInterval : GunPodInterval) &&
                Upgrade::GunPod > 0)
                weapons.FireGunPod(*this, cx, top);
            if (every(mainTimer, MainInterval)) {
                weapons.FireShot1(*this, cx, cy);
                weapons.FireSwingShot(*this, x + pictureWidth, cy);
            }
        }
        // Runs without the shot key and under suppress too, so a burst already started keeps being
        // stepped.
        weapons.FireSimpleLaser(*this, cx, top, CTaviskSTGPlayerWeapons::SimpleLaserStep);
        break;
    case 2:
        if (shot) {
            if (every(subTimer, MissileInterval)) weapons.FireBoundMissiles(*this, cx, top);
            if (every(mainTimer, MainInterval)) weapons.FireShotGun(*this, cx, cy);
        }
        break;
    case 3:
        if (shot) {
            if (every(subTimer, MissileInterval)) weapons.FireGlumpoMissiles(*this, cx, top);
            if (every(mainTimer, MainInterval)) weapons.FireShot1(*this, cx, cy);
        }
        break;
    case 4:
        if (shot) {
            if (every(subTimer, MissileInterval)) weapons.FireSearchMissiles(*this, cx, cy);
            if (every(mainTimer, MainInterval)) {
                weapons.FireHoming(*this, cx, cy);
                SpawnMuzzleParticle();
            }
        }
        break;
    case 5:
        if (shot) {
            if (weapons.CanDropShot2()) weapons.DropShot2(*this, 1, cx, bottom);
            if (every(mainTimer, BladeInterval)) weapons.FireBladeShot(*this);
        }
        break;
    // An unknown heroine leaves here, before a cool-down could start for a special she does not
    // have.
    default:
        return;
    }
    if (!special || specialCoolDown != 0) return;
    specialCoolDown = SpecialUpgradeCounter(heroine) == 2 ? UpgradedCoolDown : SpecialCoolDown;
    FireSpecial();
    PlayExtraVoice();
}

// Checks no cool-down itself; FireWeapons has tested and restarted it before calling.
void CTaviskSTGPlayer::FireSpecial() {
    CTaviskSTGPlayerWeapons& weapons = PlayerWeapons();
    const std::int32_t cx = CentreX();
    const std::int32_t cy = CentreY();
    switch (heroine) {
    case 0:
        weapons.FireShot3Wings(*this, cx);
        break;
    case 1:
        weapons.FireSimpleLaser(*this, cx, y, CTaviskSTGPlayerWeapons::SimpleLaserStart);
        break;
    case 2:
        weapons.FireTibbetRocket(*this, cx, cy, pictureWidth);
        SpawnMuzzleParticle();
        break;
    case 3:
        weapons.FireRebound(*this, cx, cy);
        break;
    case 4:
        weapons.FireResidualLaser(*this);
        break;
    case 5:
        weapons.FireSonicWave(*this, cx, cy);
        break;
    default:
        break;
    }
}

// The timer lets one particle through per 12 frames, so heroine 4, firing every 6 frames, shows
// one with every second volley. It restarts even when no particle was made.
void CTaviskSTGPlayer::SpawnMuzzleParticle() {
    if (muzzleTimer != 0) return;
    if (CTaviskSTGObjectBase* particle =
            SpawnParticleEffect(ParticleType::MuzzleCrosses, CentreX(), CentreY(), 0, 0))
        particle->SetLayer(MuzzleLayer);
    muzzleTimer = MuzzleFrames;
}
