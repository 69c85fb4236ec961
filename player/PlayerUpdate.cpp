/*
 * Runs the ship's frame: Update counts the timers, reads the keys, moves, fires, takes power-ups
 * and checks collisions, and Draw then paints her or her entry or exit flight. The two depend on
 * each other, since the entry and exit timers are counted down while drawing and Update reads them
 * to decide whether she can be steered. A hit goes from CheckCollisions through TakeDamage to Die,
 * whose explosion is followed by serial. Invincibility and blinking share one pair of timers,
 * which the Set methods lengthen and Update runs down.
 */
#include <algorithm>

#include "app/MainFrame.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "effects/ParticleEffect.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "player/Player.h"
#include "player/PlayerExplosion.h"
#include "player/PlayerHooks.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t SpeedPerLevel = 50;
// The cosine table's 45 degrees in direction units.
constexpr std::int32_t Diagonal = 11585;
constexpr std::int32_t FlightCycle = 30;
constexpr std::int32_t HitBlinkFrames = 120;
constexpr std::int32_t HurtFaceFrames = 30;
constexpr std::int32_t DeathHurtFaceFrames = 300;
constexpr std::int32_t EntryBlinkFrames = 180;
constexpr std::int32_t ExitBlinkFrames = 120;
constexpr std::int32_t TimeStopEndBlink = 60;
constexpr std::int32_t EffectLayer = 5;
constexpr std::int32_t HitSound = 29;
constexpr std::int32_t ShieldEmptySound = 23;
constexpr std::int32_t EntryGhosts = 4;
constexpr std::int32_t EntryGhostSpacing = 5;
constexpr std::int32_t RingUnset = -9999;

// A null argument falls back to MainFrame; the result is still null when there is no main frame or
// no input, so callers test it.
CTaviskSTGInput* InputOf(CTaviskSTGMain* main) {
    if (!main) main = MainFrame;
    return main ? main->Input.get() : nullptr;
}

void SpawnEffect(std::int32_t type, std::int32_t x, std::int32_t y) {
    if (CTaviskSTGObjectBase* effect = SpawnParticleEffect(type, x, y, 0, 0)) effect->SetLayer(EffectLayer);
}

} // namespace

bool IsDemoPlayback() {
    return PlayerHost().IsDemoPlayback();
}

namespace {

// Does nothing unless a demo is being recorded, so the hooks can be called unconditionally during
// play.
template <class Setter> void StoreDemoFlag(Setter set) {
    if (!PlayerHost().IsDemoRecording()) return;
    if (CTaviskSTGInput* input = InputOf(nullptr)) set(*input);
}

} // namespace

void DemoHookShotKey(bool state) {
    StoreDemoFlag([state](CTaviskSTGInput& input) { input.SetShotFlag(state); });
}

void DemoHookPowerUpKey(bool state) {
    StoreDemoFlag([state](CTaviskSTGInput& input) { input.SetPowerUpFlag(state); });
}

void DemoHookSpecialKey(bool state) {
    StoreDemoFlag([state](CTaviskSTGInput& input) { input.SetSpecialFlag(state); });
}

void CTaviskSTGPlayer::Update(CTaviskSTGMain* main) {
    // Cleared first, so a frame that skips MoveByKeys leaves no direction from the frame before.
    directionX = directionY = 0;
    stepX = stepY = 0;
    UpdateSpeed();
    const bool paused = IsGamePaused();
    if (!paused) {
        ++animationCounter;
        // Tests below zero, not at zero: a pose set for n frames survives n of these steps and
        // returns to Normal on the next.
        if (--spriteStateTimer < 0) {
            spriteStateTimer = 0;
            spriteState = Normal;
        }
        if (hurtFaceTimer > 0) --hurtFaceTimer;
    }
    const bool nowControllable = entryTimer <= 0 && exitTimer <= 0;
    // Normally runs just when control changes. After death, controllable is forced to false below,
    // so the comparison keeps differing and the streaks are hidden as soon as the death sequence
    // is over.
    if (nowControllable != controllable) ShowShootingStar(nowControllable && !IsDeathSequenceOver());
    controllable = nowControllable;
    if (died) {
        controllable = false;
        invincible = true;
    }
    PlayerWeapons().TickShot2DropTimer();
    // Fire and the power-up step overwrite these when they run.
    DemoHookShotKey(false);
    DemoHookPowerUpKey(false);
    DemoHookSpecialKey(false);
    bool fired = false;
    if (!cutInHold && controllable && !paused) {
        MoveByKeys(main);
        // Blocks the power-up step as well as the shots; movement goes on.
        if (!noFire) {
            Fire(main, false);
            ApplyPowerUp(main);
            fired = true;
        }
    } else {
        // Reached during entry, exit, death, a cut-in hold or a pause; it moves the ship in demo
        // playback and otherwise does nothing.
        FollowDemoPosition(main);
    }
    if (heroine == 1) {
        if (!paused && !fired && timeStopTimer > 0 && --timeStopTimer == 0)
            SetInvincibleBlink(TimeStopEndBlink);
        // Rewritten from the timer at each Update, so heroine 1's freeze ends in the same Update
        // in which the timer is seen at zero.
        CutInFreezeFlag = timeStopTimer > 0 ? 1 : 0;
    }
    if (spriteState == NearMiss || spriteState == Hit) SetActFrame(spriteState + 1);
    // Comes after ApplyPowerUp, so a cursor step made here can be taken in the next Update at the
    // earliest.
    AdvancePowerCursor();
    CheckCollisions();
    if (!paused) {
        if (--blinkTimer <= 0) {
            blinkTimer = 0;
            blinkPhase = 0;
        } else if (SkipDrawFlag == nullptr) {
            // The phase flips just on frames that are really drawn; flipping on skipped ones too
            // could show the same phase again and again.
            blinkPhase ^= 1;
        }
        if (invincibilityTimer > 0) --invincibilityTimer;
    }
    // Derived from the timer after the collision check, so the last frame of protection still
    // counts for that check.
    invincible = invincibilityTimer > 0;
}

void CTaviskSTGPlayer::UpdateSpeed() {
    // Level 0 gives 270 and level 3 gives 270 + 50 * 3 = 420.
    speed = 270 + SpeedPerLevel * speedLevel;
    ApplySpeed();
}

void CTaviskSTGPlayer::MoveByKeys(CTaviskSTGMain* main) {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    if (const CTaviskSTGInput* input = InputOf(main)) {
        dx = (input->IsPress(keymap::Right) ? 1 : 0) - (input->IsPress(keymap::Left) ? 1 : 0);
        dy = (input->IsPress(keymap::Down) ? 1 : 0) - (input->IsPress(keymap::Up) ? 1 : 0);
    }
    // Opposite keys have cancelled to 0 by now. With both axes in use each takes the smaller unit,
    // so diagonal flight is no faster than straight flight.
    const std::int32_t unit = dx != 0 && dy != 0 ? Diagonal : DirectionOne;
    directionX = dx * unit;
    directionY = dy * unit;
    // UpdateSpeed already called this with a zero direction; the second call applies the direction
    // just read.
    ApplySpeed();
    if (dx != 0 || dy != 0) moved = true;
    // Copied before the wrap, so a count of 30 still shows picture 1 while the counter restarts at
    // 0. Counts below 15 show picture 0.
    const std::int32_t counter = animationCounter;
    if (animationCounter >= FlightCycle) animationCounter = 0;
    if (spriteState == Normal) SetActFrame(counter < FlightCycle / 2 ? 0 : 1);
}

void CTaviskSTGPlayer::CheckArea() {
    // The inner max keeps the upper bound from dropping below 0 when the picture is larger than
    // the field; std::clamp needs ordered bounds.
    x = std::clamp(x, 0, std::max(PlayFieldWidth - pictureWidth, 0));
    y = std::clamp(y, 0, std::max(PlayFieldHeight - pictureHeight, 0));
}

void CTaviskSTGPlayer::SetInvincible(std::int32_t n) {
    // Protection can be lengthened here but not shortened: asking for 60 frames with 100 left
    // changes nothing.
    if (n <= invincibilityTimer) return;
    invincibilityTimer = n;
    invincible = true;
}

void CTaviskSTGPlayer::SetInvincibleBlink(std::int32_t n) {
    SetInvincible(n);
    // Takes the timer rather than n, so with 100 frames left a request for 60 blinks for the whole
    // 100.
    blinkTimer = invincibilityTimer;
}

CFastPlane* CTaviskSTGPlayer::GetActPlane(std::int32_t i) const {
    // An index out of range falls back to the first picture instead of reading past the arrays.
    if (i < 0 || i >= FrameCount) i = 0;
    return blinkPhase ? brightFrames[i] : frames[i];
}

void CTaviskSTGPlayer::SetActFrame(std::int32_t i) {
    SetImage(GetActPlane(i), nullptr);
}

// Looks for the first hit, enemies before bullets, and stops there, so one pass deals damage at
// most once. A near miss is tested just for objects that did not hit, and it changes the pose from
// Normal alone, so it cannot replace a Hit pose.
void CTaviskSTGPlayer::CheckCollisions() {
    if (IsGameFrozen()) return;
    auto nearMiss = [this](const CTaviskSTGObjectMove& other) {
        if (spriteState == Normal && other.HitTest(this, &nearMissBox)) {
            spriteState = NearMiss;
            spriteStateTimer = SpriteStateFrames;
        }
    };
    const auto& enemies = ObjectLists[TypedList::Enemies];
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        CTaviskSTGObjectMove* enemy = enemies[i];
        // Harmless decoration neither hurts nor ends the scan.
        if (enemy->kind == ObjectKind::Decoration) continue;
        if (HitTest(enemy, PlayerHost().EnemyBodyBox(enemy))) {
            TakeDamage(enemy);
            return;
        }
        nearMiss(*enemy);
    }
    const auto& bullets = ObjectLists[TypedList::EnemyBullets];
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        CTaviskSTGObjectMove* bullet = bullets[i];
        if (HitTest(bullet)) {
            TakeDamage(bullet);
            return;
        }
        nearMiss(*bullet);
    }
}

void CTaviskSTGPlayer::TakeDamage(CTaviskSTGObjectMove* other) {
    if (!other || other->kind == ObjectKind::Decoration) return;
    if (!invincible && !died) {
        const std::int32_t cx = CentreX();
        const std::int32_t cy = CentreY();
        spriteState = Hit;
        spriteStateTimer = SpriteStateFrames;
        hurtFaceTimer = HurtFaceFrames;
        SpawnEffect(ParticleType::PlayerHitChips, cx, cy);
        EffectHost().PlaySoundEffect(HitSound);
        // With power 10 and armour 12 the damage becomes 0: the hit still shows its pose, sound
        // and blink, but is not marked in the stage.
        std::int32_t damage = other->power - armour;
        if (damage > 0) {
            MarkHitInStage();
            SpawnEffect(ParticleType::StarScatter, cx, cy);
        } else {
            damage = 0;
        }
        // Both stores are pooled and life is refilled first, so damage comes out of hp before
        // life. With maxLife 100, life 100 and hp 30, damage 10 leaves total 120, split into life
        // 100 and hp 20. Damage 50 leaves total 80: life 80, hp 0, and the empty sound plays once
        // until hp is above 0 again at a later hit.
        const std::int32_t total = hp + life - damage;
        life = total;
        if (total > maxLife) {
            life = maxLife;
            hp = total - maxLife;
            shieldEmptyWarned = 0;
        } else {
            hp = 0;
            if (shieldEmptyWarned == 0) {
                shieldEmptyWarned = 1;
                EffectHost().PlaySoundEffect(ShieldEmptySound);
            }
        }
        if (total > 0)
            SetInvincibleBlink(HitBlinkFrames);
        else
            Die();
        SyncWindowGauge(true, false);
    }
    // Outside the invincibility test, so a bullet is used up even when it does no harm.
    if (other->kind == ObjectKind::EnemyBullet) other->Kill();
}

void CTaviskSTGPlayer::Die() {
    if (died) return;
    died = true;
    auto* explosion = new CTaviskSTGPlayerExplosion(x, y);
    explosion->SetLayer(EffectLayer);
    explosionSerial = explosion->CreationSerial();
    HoldFire();
    hurtFaceTimer = DeathHurtFaceFrames;
}

std::int32_t CTaviskSTGPlayer::GetDeathBurstCount() const {
    const CTaviskSTGPlayerExplosion* explosion = GetDeathExplosion();
    // Once the explosion object is gone, a dead ship reports the full count rather than 0.
    return explosion ? explosion->burstsLaunched : died ? CTaviskSTGPlayerExplosion::BurstCount : 0;
}

bool CTaviskSTGPlayer::IsDeathSequenceOver() const {
    if (!died) return false;
    // An explosion that a pass has already removed has ended too.
    const CTaviskSTGPlayerExplosion* explosion = GetDeathExplosion();
    return !explosion || explosion->IsOver();
}

void CTaviskSTGPlayer::FollowDemoPosition(CTaviskSTGMain* main) {
    if (!IsDemoPlayback()) return;
    if (const CTaviskSTGInput* input = InputOf(main)) SetPos(input->GetDemoX(), input->GetDemoY());
}

void CTaviskSTGPlayer::StartEntry(std::int32_t centreX, std::int32_t centreY) {
    entryTargetX = centreX - pictureWidth / 2;
    entryTargetY = centreY - pictureHeight / 2;
    // The ship stands at her target from the start; the flight is just drawn by DrawEntry, while x
    // and y do not follow it.
    SetPos(entryTargetX, entryTargetY);
    entryTimer = EntryFrames;
    SetInvincibleBlink(EntryBlinkFrames);
}

void CTaviskSTGPlayer::StartStageClearExit() {
    SetInvincibleBlink(ExitBlinkFrames);
    exitTimer = ExitFrames;
    // DrawExit adds its offset to this saved point and leaves x and y alone.
    exitStartX = x;
    exitStartY = y;
    FadeOutOptions();
    FadeOutBarriers();
    HoldFire();
}

void CTaviskSTGPlayer::StartAfterImages() {
    afterImages = std::make_unique<CTaviskSTGAfterImages>();
}

void CTaviskSTGPlayer::Draw(CFastPlane* target) {
    // Options bunch up while the ship stands still; the ring fills once per frame at first.
    if (moved || GetPastPosition(1).x <= RingUnset) {
        moved = false;
        PushPosition(CentreX(), CentreY());
    }
    if (entryTimer == 0 && exitTimer == 0 && GetDeathBurstCount() < 2) {
        // After-images go first so that they lie beneath the ship, and are released when their
        // Draw reports false.
        if (afterImages && !afterImages->Draw(target, *this)) afterImages.reset();
        CTaviskSTGObjectBase::Draw(target);
    }
    bool animated = false;
    if (exitTimer >= 1) {
        DrawExit(target);
        animated = true;
    }
    if (entryTimer > 0) {
        DrawEntry(target);
        animated = true;
    }
    drawnPlainly = !animated;
}

void CTaviskSTGPlayer::DrawEntry(CFastPlane* target) {
    // Eases from just off the top-left corner to the target, n frames back.
    auto at = [this](std::int32_t n, std::int32_t& px, std::int32_t& py) {
        // At the start the step is -128, where the cosine is 0 and the picture sits at
        // -pictureWidth. At step 0 the cosine is 65536, and px becomes exactly entryTargetX.
        const std::int64_t a = CosineOfStep((EntryFrames - entryTimer - n) * 128 / EntryFrames - 128);
        px = static_cast<std::int32_t>(a * (pictureWidth + entryTargetX) / 65536) - pictureWidth;
        py = static_cast<std::int32_t>(a * (pictureHeight + entryTargetY) / 65536) - pictureHeight;
    };
    std::int32_t px = 0;
    std::int32_t py = 0;
    at(0, px, py);
    if (target && frames[0]) target->KeyedBlit(frames[0], px, py, nullptr, nullptr, PlayFieldClip);
    // Ghosts trail 0, 5, 10 and 15 frames behind with opacities 204, 153, 102 and 51. During the
    // last frames the count shrinks with entryTimer.
    for (std::int32_t k = 0; k < std::min(entryTimer, EntryGhosts); ++k) {
        at(EntryGhostSpacing * k, px, py);
        DrawWithOpacity(target, frames[0], px, py, (EntryGhosts - k) * 255 / 5, nullptr, nullptr,
                        PlayFieldClip);
    }
    if (!IsGamePaused()) --entryTimer;
}

void CTaviskSTGPlayer::DrawExit(CFastPlane* target) {
    const std::int32_t t = exitTimer;
    std::int32_t offset = 0;
    if (t >= ExitFrames / 2) {
        offset = static_cast<std::int32_t>(-100LL * SineOfStep((ExitFrames - t) * 128 / 60) / 65536);
    } else {
        // The second half starts at cosine 65536, where 65536 * 740 = 48496640 cancels and the
        // offset is -100, the end of the backward pull. As the cosine falls to 0 the offset grows
        // toward 740 - 100 = 640.
        const std::int64_t cosine = CosineOfStep((ExitFrames / 2 - t) * 128 / 60);
        offset = static_cast<std::int32_t>((48496640LL - cosine * 740) / 65536) - 100;
    }
    if (target && frames[0])
        target->KeyedBlit(frames[0], exitStartX + offset, exitStartY, nullptr, nullptr, PlayFieldClip);
    // Stops at 1, not 0, so the ship stays out of control and is not drawn in the plain way after
    // she has left.
    if (!IsGamePaused() && exitTimer > 1) --exitTimer;
}
