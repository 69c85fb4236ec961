/*
 * Builds the player's ship, loads its pictures and voices, and keeps its shield, life and
 * experience. Shield (hp) and life are held here, and each change made by the hit point methods is
 * passed on to the status window through SyncWindowGauge. The window, the shooting star and the
 * explosion are linked by creation serial and looked up at each use, with a null check before they
 * are touched. Level and experience live in the save tables, so they outlast the ship, while
 * maxLife and maxShield are copies that change only when ResetHitPointsForLevel runs.
 */
#include "player/Player.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Heroines.h"
#include "player/PlayerExplosion.h"
#include "player/PlayerHooks.h"
#include "player/PlayerOption.h"
#include "player/PlayerShootingStar.h"
#include "player/PlayerWindow.h"
#include "resources/ImageCache.h"
#include "save/HeroineLevels.h"

namespace {

constexpr std::int32_t BaseSpeed = 270;
constexpr std::int32_t RingUnset = -9999;
constexpr std::int32_t RecoverySound = 2;

// The shield share a recovery capsule gives back, by heroine.
std::int32_t RecoveryDivisor(std::int32_t heroine) {
    // The divisors match the rows of the shield table, so a capsule is worth the same to every
    // heroine at a given level: at level 6 it is 80 / 4, 100 / 5 or 120 / 6, which is 20 each
    // time.
    return heroine == 1 ? 4 : heroine == 5 ? 6 : 5;
}

bool IsHeroine(std::int32_t heroine) {
    return heroine >= 0 && heroine < HeroineCount;
}

} // namespace

CTaviskSTGPlayer::CTaviskSTGPlayer(std::int32_t heroineIndex) : heroine(heroineIndex) {
    ResetHitPointsForLevel();
    statusWindowSerial = (new CTaviskSTGPlayerWindow(*this))->CreationSerial();
    // The first call ran before the window's serial was stored, so its gauge update could not
    // reach this window. This one snaps the gauge to the starting shield.
    ResetHitPointsForLevel();
    LoadHeroineFiles();
    positionRing.fill(RingPoint{RingUnset, RingUnset});
    CutInFreezeFlag = 0;
    speed = BaseSpeed;
    directionX = directionY = 0;
    ApplySpeed();
    // The box of 90 percent of the picture is set only to be copied into nearMissBox; the real hit
    // box is then cut to 2 x 2. The order matters, and the picture size must already be loaded.
    SetHitSize(pictureWidth * 90 / 100, pictureHeight * 90 / 100);
    nearMissBox = hit;
    SetHitSize(2, 2);
    kind = ObjectKind::PlayerShip;
    RefillHitPoints(true);
    SetLayer(ShipLayer);
}

void CTaviskSTGPlayer::LoadHeroineFiles() {
    CTaviskSTGImageCache* cache = MainImageCache();
    const std::string folder = GetHeroineFolder();
    auto load = [&](CFastPlane** slot, const std::string& name) {
        LoadPlaneByName(cache, slot, (folder + name).c_str(), true, false);
    };
    for (std::int32_t i = 0; i < FrameCount; ++i) {
        load(&frames[i], "Act" + std::to_string(i + 1) + ".BMP");
        // A missing frame borrows the first one, which is loaded before the others. Slots can
        // therefore share a plane, and the destructor has to allow for that.
        if (!frames[i]) frames[i] = frames[0];
    }
    for (std::int32_t i = 0; i < FrameCount; ++i) {
        // The bright copies are made in a second pass, after the fallbacks, so a borrowed frame
        // gets a copy as well.
        if (cache && frames[i]) cache->MakeFlashPlane(&brightCopies[i], frames[i], nullptr);
        brightFrames[i] = &brightCopies[i];
    }
    SetImage(frames[0], nullptr);
    pictureWidth = SourceWidth();
    pictureHeight = SourceHeight();
    for (std::int32_t i = 0; i < 3; ++i)
        load(&faces[i], "Face" + std::to_string(i + 1) + ".bmp");
    load(&eyeCatch, "EyeCatch.bmp");
    // This has to come after the faces are loaded, since the first face stands in for a missing
    // picture.
    if (!eyeCatch) eyeCatch = faces[0];
    load(&crushPictures[0], "MegaCrush1.bmp");
    load(&crushPictures[1], "MegaCrush2.bmp");
    // A bad heroine index has no folder, so no voices are tried and their loaded flags are left
    // alone.
    if (folder.empty()) return;
    specialVoiceLoaded = specialVoice.Load(folder + "Extra.wav") == 0;
    for (std::int32_t i = 0; i < 6; ++i)
        powerVoicesLoaded[i] = powerVoices[i].Load(folder + "Pow" + std::to_string(i + 1) + ".wav") == 0;
}

CTaviskSTGPlayer::~CTaviskSTGPlayer() {
    // The trail draws from the ship, the window and the options belong to her: none
    // outlives her.
    if (auto* star = FindLinkedObject<CTaviskSTGParticlePlayerShootingStar>(shootingStarSerial)) {
        // The owner is cleared before Kill, so the star holds no pointer to a ship that is being
        // destroyed; the window is treated the same way below.
        star->owner = nullptr;
        star->Kill();
    }
    if (CTaviskSTGPlayerWindow* window = GetStatusWindow()) {
        window->owner = nullptr;
        window->Kill();
    }
    RemoveOptions();
    // Fallen-back slots share a plane with another slot; each plane goes back once.
    CTaviskSTGImageCache* cache = MainImageCache();
    std::vector<CFastPlane*> released;
    // ReleasePlane gets the address of the local copy, so the member slots keep their old pointers
    // and must not be used afterwards.
    auto release = [&](CFastPlane* plane) {
        if (!plane || std::find(released.begin(), released.end(), plane) != released.end()) return;
        released.push_back(plane);
        ReleasePlane(cache, &plane);
    };
    for (CFastPlane* plane : frames)
        release(plane);
    for (CFastPlane* plane : faces)
        release(plane);
    release(eyeCatch);
    for (CFastPlane* plane : crushPictures)
        release(plane);
    // The frame may already point to another ship, and that pointer must survive this one's end.
    if (MainFrame && MainFrame->Player == this) MainFrame->Player = nullptr;
}

void CTaviskSTGPlayer::Kill() {
    if (CTaviskSTGPlayerWindow* window = GetStatusWindow()) window->Kill();
    // Forgetting the serial cuts the link at once, before the base class marks the ship itself.
    statusWindowSerial = 0;
    RemoveOptions();
    CTaviskSTGObjectMove::Kill();
}

std::int32_t CTaviskSTGPlayer::GetKillClass() {
    return PlayerKillClass;
}

// Whatever is not one of the two capsules counts as a damaging hit, so a new kind of pickup needs
// its own branch here.
void CTaviskSTGPlayer::OnHit(CTaviskSTGObjectMove* other) {
    if (!other) return;
    if (other->kind == ObjectKind::PowerUpCapsule)
        TakePowerCapsule();
    else if (other->kind == ObjectKind::RecoveryCapsule)
        TakeRecoveryCapsule();
    else
        TakeDamage(other);
}

CTaviskSTGPlayerWindow* CTaviskSTGPlayer::GetStatusWindow() const {
    return FindLinkedObject<CTaviskSTGPlayerWindow>(statusWindowSerial);
}

CTaviskSTGPlayerExplosion* CTaviskSTGPlayer::GetDeathExplosion() const {
    return FindLinkedObject<CTaviskSTGPlayerExplosion>(explosionSerial);
}

std::string CTaviskSTGPlayer::GetHeroineFolder() const {
    return GetHeroineDataFolder(heroine);
}

std::int32_t CTaviskSTGPlayer::GetLevel() const {
    // The fixed level wins over a forced one, and a forced level outside 1 to 20 is ignored. Both
    // affect only the limits taken from GetLevel; experience and TryLevelUp work on the stored
    // level.
    if (fixedLevel) return 6;
    if (forcedLevel >= 1 && forcedLevel <= MaxTableLevel) return forcedLevel;
    return GetHeroineLevel(heroine);
}

std::int32_t CTaviskSTGPlayer::GetExpToNextLevel() const {
    // The leading :: is needed, because the member of the same name hides the free function.
    return ::GetExpToNextLevel(heroine);
}

std::int32_t CTaviskSTGPlayer::GetExp() const {
    return GetHeroineExp(heroine);
}

void CTaviskSTGPlayer::AddExp(std::int32_t n) {
    if (IsHeroine(heroine)) HeroineExperience[heroine] += n;
}

void CTaviskSTGPlayer::SetExp(std::int32_t n) {
    if (IsHeroine(heroine)) HeroineExperience[heroine] = n;
}

// Gains at most one level per call and keeps the rest: at level 3 with 15 experience the cost is
// 6, leaving 9 at level 4, enough for a second call at cost 8. The ship's limits stay as they are
// until ResetHitPointsForLevel.
bool CTaviskSTGPlayer::TryLevelUp() {
    if (!IsHeroine(heroine)) return false;
    const std::int32_t cost = GetExpToNextLevel();
    if (HeroineExperience[heroine] < cost) return false;
    HeroineExperience[heroine] -= cost;
    ++HeroineLevels[heroine];
    return true;
}

std::int32_t CTaviskSTGPlayer::GetMaxShield() const {
    return ::GetMaxShield(heroine, GetLevel());
}

std::int32_t CTaviskSTGPlayer::GetMaxLife() const {
    return MaxLifeForLevel(GetLevel());
}

void CTaviskSTGPlayer::ResetHitPointsForLevel() {
    maxLife = std::max(GetMaxLife(), 0);
    // The lower bound of 1 keeps the gauge's maximum above zero.
    maxShield = std::max(GetMaxShield(), 1);
    hp = GetMaxShield();
    life = GetMaxLife();
    SyncWindowGauge(false, true);
}

void CTaviskSTGPlayer::RefillHitPoints(bool snap) {
    hp = maxShield;
    life = maxLife;
    SyncWindowGauge(false, snap);
}

void CTaviskSTGPlayer::AddHitPoints(std::int32_t n, bool delay) {
    // Shield and life are pooled, then life is filled first and the shield takes the rest. With
    // maxLife 40, maxShield 100, life 40, hp 30 and n 20 the total is 90, so life stays 40 and hp
    // becomes 50. What exceeds both limits is lost.
    const std::int32_t total = n + hp + life;
    life = total;
    if (total > maxLife) {
        life = maxLife;
        hp = std::min(total - maxLife, maxShield);
    } else {
        hp = 0; // the shield was counted into the life
    }
    SyncWindowGauge(delay, false);
}

void CTaviskSTGPlayer::TakeRecoveryCapsule() {
    shieldEmptyWarned = 0;
    EffectHost().PlaySoundEffect(RecoverySound);
    // Life is filled beforehand so that AddHitPoints puts the capsule's whole share into the
    // shield.
    life = maxLife;
    AddHitPoints(GetMaxShield() / RecoveryDivisor(heroine), true);
}

void CTaviskSTGPlayer::SyncWindowGauge(bool delay, bool snap) {
    CTaviskSTGPlayerWindow* window = GetStatusWindow();
    if (!window) return;
    window->subStep = 0;
    window->targetValue = hp;
    window->gaugeMaximum = maxShield;
    if (delay) window->gaugeDelay = CTaviskSTGPlayerWindow::GaugeDelayFrames;
    // Without snap the shown value stays where it was while only the target moves.
    if (snap) window->shownValue = hp;
}

void CTaviskSTGPlayer::CreateShootingStar() {
    auto* star = new CTaviskSTGParticlePlayerShootingStar(this);
    star->SetLayer(ShipLayer);
    // The serial is kept instead of the pointer, so ShowShootingStar can look the star up and skip
    // it when it is not found.
    shootingStarSerial = star->CreationSerial();
}

void CTaviskSTGPlayer::ShowShootingStar(bool on) {
    if (auto* star = FindLinkedObject<CTaviskSTGParticlePlayerShootingStar>(shootingStarSerial)) star->shown = on;
}

void CTaviskSTGPlayer::FadeOutBarriers() {
    PlayerWeapons().FadeOutRotateBarriers();
}

void CTaviskSTGPlayer::MarkHitInStage() {
    PlayerHost().MarkHitInStage();
}

void CTaviskSTGPlayer::PlayExtraVoice() {
    // Sound-off levels 0 and 1 still let the voice play; from 2 up it is silent.
    if (specialVoiceLoaded && SoundOffLevel < 2) specialVoice.StartPlayback();
}
