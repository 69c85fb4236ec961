/*
 * Turns collected capsules into cursor steps on the status window and spends the slot under the
 * cursor on an upgrade. TakePowerCapsule counts a capsule, AdvancePowerCursor later turns one
 * count into one step, and ApplyPowerUp takes the slot on the key or on the automatic sequence,
 * leaving the upgrade to ApplySlot. Cursor positions run from 1, with 0 for none, while slot
 * availability is indexed from 0. The rest keeps the options, held by serial, and the ring of past
 * ship positions.
 */
#include <array>

#include "app/MainFrame.h"
#include "effects/EffectHost.h"
#include "effects/ParticleEffect.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "player/Player.h"
#include "player/PlayerHooks.h"
#include "player/PlayerOption.h"
#include "player/PlayerPowerUpEffect.h"
#include "player/PlayerWindow.h"
#include "player/UpgradeCounters.h"

namespace {

constexpr std::int32_t CapsuleSound = 2;
constexpr std::int32_t PowerUpSound = 3;
constexpr std::int32_t SpeedSlot = 1;
constexpr std::int32_t OptionSlot = 5;
constexpr std::int32_t CutInSlot = 6;
constexpr std::int32_t MaxSpeedLevel = 3;
constexpr std::int32_t MaxUpgrade = 2;
constexpr std::int32_t MaxBarrierLevel = 3;
constexpr std::int32_t TakenBlink = 60;
constexpr std::int32_t BeamCutInBlink = 120;
constexpr std::int32_t TimeStopFrames = 180;
constexpr std::int32_t TimeStopBlink = 240;
constexpr std::int32_t BulletChipsLayer = 7;

// The cursor positions the automatic mode takes, in order.
constexpr std::array<std::int32_t, 10> AutoSequence{1, 2, 3, 2, 3, 5, 5, 5, 4, 4};
static_assert(AutoSequence.size() == 10);

} // namespace

void CTaviskSTGPlayer::TakePowerCapsule() {
    EffectHost().PlaySoundEffect(CapsuleSound);
    ++pendingCapsuleSteps;
}

// Uses up one step per call, so several capsules taken in one frame move the cursor over several
// Updates.
void CTaviskSTGPlayer::AdvancePowerCursor() {
    if (pendingCapsuleSteps <= 0) return;
    --pendingCapsuleSteps;
    // Position 0 gives 0 % SlotCount + 1 = 1, and the last slot also gives 1, so a step never
    // lands on 0.
    if (CTaviskSTGPlayerWindow* window = GetStatusWindow())
        window->SetCursor(window->cursor % CTaviskSTGPlayerWindow::SlotCount + 1);
}

void CTaviskSTGPlayer::SetPowerSlotAvailable(std::int32_t slot, bool available) {
    if (CTaviskSTGPlayerWindow* window = GetStatusWindow()) window->SetSlotAvailable(slot, available);
}

void CTaviskSTGPlayer::ApplyPowerUp(CTaviskSTGMain* main) {
    if (!main) main = MainFrame;
    bool taken = main && main->Input && main->Input->IsPush(keymap::PowerUp);
    // A cut-in of slot 6 takes effect once its banner has gone.
    if (cutInPending && PlayerHost().NoEyeCatchShown()) {
        cutInPending = false;
        if (heroine == 0) {
            PlayerWeapons().FireShot3(*this);
        } else if (heroine == 1) {
            // The same time was set when the slot was taken; loading it again gives the full 180
            // frames from the moment the banner is gone.
            timeStopTimer = TimeStopFrames;
            SetInvincibleBlink(TimeStopBlink);
        }
    }
    CTaviskSTGPlayerWindow* window = GetStatusWindow();
    const std::int32_t cursor = window ? window->cursor : 0;
    // Also the way out without a window, so the SetCursor call below can use the pointer
    // unchecked.
    if (cursor == 0) return;
    // The automatic sequence moves past its entry whether or not the slot can be taken.
    const bool automatic = autoSequenceIndex >= 0 && autoSequenceIndex < static_cast<std::int32_t>(AutoSequence.size()) &&
                           cursor == AutoSequence[static_cast<std::size_t>(autoSequenceIndex)];
    // Set before the demo hook, so a recording stores an automatic take like a key press. Example:
    // at index 0 the sequence waits for position 1, one capsule away from 0; the take resets the
    // cursor, and index 1 then waits for position 2, two capsules away.
    if (automatic) taken = true;
    DemoHookPowerUpKey(taken);
    if (!taken) return;
    const bool applied = ApplySlot(cursor);
    if (automatic) ++autoSequenceIndex;
    // A refused slot leaves the cursor where it stands, with no sound or flash; a further capsule
    // moves it on.
    if (!applied) return;
    const auto voice = static_cast<std::size_t>(cursor - 1);
    if (powerVoicesLoaded[voice] && SoundOffLevel <= 1) powerVoices[voice].StartPlayback();
    EffectHost().PlaySoundEffect(PowerUpSound);
    window->SetCursor(0);
    SetInvincibleBlink(TakenBlink);
    if (cursor != CutInSlot) new CTaviskSTGPlayerPowerUpEffect(*this);
}

// Takes one slot; true when something came of it. A slot is marked spent by the step that
// takes it to its limit, and nothing marks it available again.
bool CTaviskSTGPlayer::ApplySlot(std::int32_t slot) {
    bool applied = false;
    if (slot == SpeedSlot) {
        if (speedLevel < MaxSpeedLevel) {
            ++speedLevel;
            applied = true;
            StartAfterImages();
        }
        // Tested after the step: going from 2 to 3 makes 3 < 3 false and marks the slot spent at
        // once.
        SetPowerSlotAvailable(slot - 1, speedLevel < MaxSpeedLevel);
    } else if (std::int32_t* counter = SlotUpgradeCounter(heroine, slot)) {
        if (*counter < MaxUpgrade) {
            ++*counter;
            applied = true;
        }
        SetPowerSlotAvailable(slot - 1, *counter < MaxUpgrade);
    } else if (slot == OptionSlot && heroine == 1) {
        if (Upgrade::BarrierLevel < MaxBarrierLevel) {
            PlayerWeapons().SetRotateBarrierLevel(*this, Upgrade::BarrierLevel + 1);
            applied = true;
        }
        SetPowerSlotAvailable(slot - 1, Upgrade::BarrierLevel < MaxBarrierLevel);
    } else if (slot == OptionSlot) {
        applied = AddOption();
        SetPowerSlotAvailable(slot - 1, optionCount < MaxOptions);
    } else if (slot == CutInSlot) {
        // Heroines 0 and 1 show the banner and leave cutInPending for ApplyPowerUp to finish;
        // otherwise the bomb comes in this same call. This slot has no limit and is not marked
        // spent here.
        if (heroine == 0) {
            SetInvincibleBlink(BeamCutInBlink);
            PlayerHost().ShowEyeCatch(eyeCatch);
            cutInPending = true;
            applied = true;
        } else if (heroine == 1) {
            PlayerHost().ShowEyeCatch(eyeCatch);
            cutInPending = true;
            timeStopTimer = TimeStopFrames;
            StopEnemyBullets();
            applied = true;
        } else {
            applied = PlayerWeapons().GetFullScreenBomb(*this);
        }
    }
    return applied;
}

// Heroine 1's time stop breaks every small bullet in the field into chips.
void CTaviskSTGPlayer::StopEnemyBullets() {
    const auto& bullets = ObjectLists[TypedList::EnemyBullets];
    // Indexed: the chips join no list, but a kill may.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        CTaviskSTGObjectMove* bullet = bullets[i];
        if (!bullet->alive || bullet->kind != ObjectKind::EnemyBullet) continue;
        bullet->Kill();
        if (CTaviskSTGObjectBase* chips =
                SpawnParticleEffect(ParticleType::HitChips, bullet->x + bullet->SourceWidth() / 2,
                                    bullet->y + bullet->SourceHeight() / 2, 0, 0))
            chips->SetLayer(BulletChipsLayer);
    }
}

bool CTaviskSTGPlayer::AddOption() {
    if (optionCount >= MaxOptions) return false;
    // The serial is kept instead of the pointer, so an option that has ended turns up as null in
    // GetOption and not as a dangling pointer.
    optionSerials[static_cast<std::size_t>(optionCount)] =
        (new CTaviskSTGPlayerOption(*this, optionCount))->CreationSerial();
    ++optionCount;
    return true;
}

CTaviskSTGPlayerOption* CTaviskSTGPlayer::GetOption(std::int32_t i) const {
    if (i < 0 || i >= MaxOptions) return nullptr;
    return FindLinkedObject<CTaviskSTGPlayerOption>(optionSerials[static_cast<std::size_t>(i)]);
}

void CTaviskSTGPlayer::RemoveOptions() {
    for (std::int32_t i = 0; i < MaxOptions; ++i) {
        if (CTaviskSTGPlayerOption* option = GetOption(i)) option->Kill();
        optionSerials[static_cast<std::size_t>(i)] = 0;
    }
    optionCount = 0;
}

// Unlike RemoveOptions, leaves the serials and optionCount as they are.
void CTaviskSTGPlayer::FadeOutOptions() {
    for (std::int32_t i = 0; i < MaxOptions; ++i)
        if (CTaviskSTGPlayerOption* option = GetOption(i)) option->StartFadeOut();
}

void CTaviskSTGPlayer::PushPosition(std::int32_t px, std::int32_t py) {
    ringIndex = (ringIndex + 1) % RingSize;
    positionRing[static_cast<std::size_t>(ringIndex)] = RingPoint{px, py};
}

CTaviskSTGPlayer::RingPoint CTaviskSTGPlayer::GetPastPosition(std::int32_t n) const {
    // n = 0 is the newest point, n = -1 the one before it, and n = 1 wraps to the oldest. The
    // second modulo lifts negative results: ringIndex 0 with n = -1 gives -1, then RingSize - 1.
    const std::int32_t i = ((ringIndex + n) % RingSize + RingSize) % RingSize;
    return positionRing[static_cast<std::size_t>(i)];
}
