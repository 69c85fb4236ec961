/*
 * Answers the HUD's questions from the global main frame and lets another host stand in for it.
 * Callers go through HudHost(), which chooses the host on each call, so a newly installed one
 * takes effect at the next call. The main frame and the ship are looked up afresh for each answer,
 * so no ship pointer outlives a change of ship.
 */
#include "hud/HudHost.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "input/Input.h"
#include "player/Player.h"
#include "player/PlayerPieces.h"
#include "resources/ImageCache.h"
#include "stage/PlayScene.h"

namespace {

constexpr int ShotButton = 5;
constexpr int PowerUpButton = 6;
constexpr std::uint32_t LongScoreAttackOpen = 1u << 0;

// Null both without a main frame and without a ship, so one test covers both cases.
CTaviskSTGPlayer* Ship() { return MainFrame ? MainFrame->Player : nullptr; }

CTaviskSTGMainFrameHudHost MainFrameHost;
CTaviskSTGHudHost* InstalledHost = nullptr;

} // namespace

CFastPlane* CTaviskSTGMainFrameHudHost::GetImage(std::int32_t id, bool green) {
    CTaviskSTGImageCache* cache = MainImageCache();
    return cache ? cache->GetImage(id, green) : nullptr;
}

void CTaviskSTGMainFrameHudHost::DropImage(std::int32_t id) {
    if (CTaviskSTGImageCache* cache = MainImageCache()) cache->DropImage(id);
}

void CTaviskSTGMainFrameHudHost::PlaySoundEffect(std::int32_t id) {
    if (MainFrame) MainFrame->PlaySoundEffect(id);
}

bool CTaviskSTGMainFrameHudHost::IsSkipPushed() {
    const CTaviskSTGInput* input = MainFrame ? MainFrame->Input.get() : nullptr;
    return input && (input->IsPush(PowerUpButton) || input->IsPush(ShotButton));
}

bool CTaviskSTGMainFrameHudHost::IsDemo() { return MainFrame && MainFrame->PlayScene && MainFrame->PlayScene->DemoMode; }

void CTaviskSTGMainFrameHudHost::OpenLongScoreAttack() {
    // Sets the one bit and keeps the other settings; repeating the call changes nothing.
    if (MainFrame) MainFrame->SystemSettings |= LongScoreAttackOpen;
}

std::int32_t CTaviskSTGMainFrameHudHost::PlayerScore() { return Ship() ? Ship()->score : 0; }

// The global qualifier is needed: without it the method would call itself endlessly.
void CTaviskSTGMainFrameHudHost::AddPlayerScore(std::int32_t points) { ::AddPlayerScore(points); }

std::int32_t CTaviskSTGMainFrameHudHost::PlayerShield() { return Ship() ? Ship()->hp : 0; }

// The lower limit of 1 keeps the value usable as a divisor.
std::int32_t CTaviskSTGMainFrameHudHost::PlayerMaxShield() { return Ship() ? std::max(1, Ship()->GetMaxShield()) : 1; }

std::int32_t CTaviskSTGMainFrameHudHost::PlayerLevel() { return Ship() ? Ship()->GetLevel() : 1; }

std::int32_t CTaviskSTGMainFrameHudHost::PlayerExp() { return Ship() ? Ship()->GetExp() : 0; }

std::int32_t CTaviskSTGMainFrameHudHost::PlayerExpToNextLevel() {
    return Ship() ? std::max(1, Ship()->GetExpToNextLevel()) : 1;
}

void CTaviskSTGMainFrameHudHost::AddPlayerExp(std::int32_t n) {
    if (CTaviskSTGPlayer* ship = Ship()) ship->AddExp(n);
}

void CTaviskSTGMainFrameHudHost::SetPlayerExp(std::int32_t n) {
    if (CTaviskSTGPlayer* ship = Ship()) ship->SetExp(n);
}

bool CTaviskSTGMainFrameHudHost::TryPlayerLevelUp() { return Ship() && Ship()->TryLevelUp(); }

CFastPlane* CTaviskSTGMainFrameHudHost::PlayerEyeCatchPicture() { return Ship() ? Ship()->eyeCatch : nullptr; }

CTaviskSTGHudHost& HudHost() { return InstalledHost ? *InstalledHost : MainFrameHost; }

// Ownership is not taken, so pass null before the installed host is destroyed.
void SetHudHost(CTaviskSTGHudHost* host) { InstalledHost = host; }
