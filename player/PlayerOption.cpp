/*
 * Moves, animates, fires and draws a companion of the ship. Update finds the ship by serial, takes
 * a past centre from her position ring, and fires through the installed weapons when the key, the
 * ship's state and the option's own timer allow it. Draw also advances the fade, so fading depends
 * on drawing and not on Update.
 */
#include "player/PlayerOption.h"

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"
#include "player/PlayerHooks.h"
#include "resources/DrawHelpers.h"

namespace {

// The first of the two option pictures by heroine; the second is the next id.
constexpr std::array<std::int32_t, 6> FirstPicture{45, 45, 157, 114, 120, 313};
static_assert(FirstPicture.size() == 6);

constexpr std::int32_t StartX = -100;

} // namespace

std::int32_t CTaviskSTGPlayerOption::FirstPictureId(std::int32_t heroine) {
    return heroine >= 0 && heroine < static_cast<std::int32_t>(FirstPicture.size())
               ? FirstPicture[static_cast<std::size_t>(heroine)]
               : FirstPicture[0];
}

CTaviskSTGPlayerOption::CTaviskSTGPlayerOption(const CTaviskSTGPlayer& ship, std::int32_t optionIndex)
    : index(optionIndex), ownerSerial(ship.CreationSerial()) {
    kind = ObjectKind::PlayerOption;
    hp = 0x10000000;
    const std::int32_t first = FirstPictureId(ship.heroine);
    frame0 = EffectHost().GetImage(first, false);
    frame1 = EffectHost().GetImage(first + 1, false);
    SetImage(frame0, nullptr);
    SetHitSize(-1, -1);
    speed = 0;
    ApplySpeed();
    SetAreaPercent(200);
    SetPos(StartX, 0);
    SetLayer(OptionLayer);
}

std::int32_t CTaviskSTGPlayerOption::GetKillClass() {
    return PlayerKillClass;
}

void CTaviskSTGPlayerOption::Update(CTaviskSTGMain* main) {
    CTaviskSTGPlayer* ship = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial);
    if (!ship) return;
    // An index outside 0 to 2 uses the first delay. The ring takes negative numbers for pushes
    // back, so index 1 asks for -21.
    const auto delay = RingDelays[static_cast<std::size_t>(index >= 0 && index < 3 ? index : 0)];
    const CTaviskSTGPlayer::RingPoint at = ship->GetPastPosition(-delay);
    // The ring holds centres, while SetPos places the top-left corner, hence half the picture is
    // taken off.
    SetPos(at.x - SourceWidth() / 2, at.y - SourceHeight() / 2);

    // The position is set before this test, so it is refreshed in a pause too; only the fire
    // timer, the shot and the animation stand still.
    const bool paused = IsGamePaused();
    bool shot = false;
    if (!paused && ship->controllable && !ship->cutInHold && !ship->noFire) {
        if (!main) main = MainFrame;
        shot = main && main->Input && main->Input->IsPress(keymap::Shot);
        if (fireTimer > 0) --fireTimer;
    }
    if (ship->heroine == 0 && PlayerWeapons().Shot3Exists()) shot = false;
    if (!paused) {
        // The counter runs from 0 to 29: the second picture comes in at 15 and the first returns
        // at 0.
        animationCounter = (animationCounter + 1) % AnimationFrames;
        if (animationCounter == 0) SetImage(frame0, nullptr);
        if (animationCounter == AnimationFrames / 2) SetImage(frame1, nullptr);
    }
    if (shot && fireTimer <= 0) {
        PlayerWeapons().FireOptionShot(*ship, x + SourceWidth() / 2, y + SourceHeight() / 2);
        // Set to 6 after the shot and counted down before the next test, so with the key held the
        // next shot comes 6 frames later.
        fireTimer += FireInterval;
    }
}

void CTaviskSTGPlayerOption::Draw(CFastPlane* target) {
    DrawAdditiveWithOpacity(target, image, x, y, opacity, &source, nullptr, PlayFieldClip);
    // The new opacity shows from the next Draw on. The counter falls from 30 to 0, giving 255 down
    // to 0, then rests at -1, which leaves the opacity at 0.
    if (fadeCounter >= 0) {
        opacity = fadeCounter * 255 / FadeFrames;
        --fadeCounter;
    }
}
