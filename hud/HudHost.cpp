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

CTaviskSTGPlayer* Ship() { return MainFrame ? MainFrame->Player : nullptr; }

class MainFrameHudHost final : public CTaviskSTGHudHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override {
        CTaviskSTGImageCache* cache = MainImageCache();
        return cache ? cache->GetImage(id, green) : nullptr;
    }
    void DropImage(std::int32_t id) override {
        if (CTaviskSTGImageCache* cache = MainImageCache()) cache->DropImage(id);
    }
    void PlaySoundEffect(std::int32_t id) override {
        if (MainFrame) MainFrame->PlaySoundEffect(id);
    }
    bool IsSkipPushed() override {
        const CTaviskSTGInput* input = MainFrame ? MainFrame->Input.get() : nullptr;
        return input && (input->IsPush(PowerUpButton) || input->IsPush(ShotButton));
    }
    bool IsDemo() override { return MainFrame && MainFrame->PlayScene && MainFrame->PlayScene->DemoMode; }
    void OpenLongScoreAttack() override {
        if (MainFrame) MainFrame->SystemSettings |= LongScoreAttackOpen;
    }

    std::int32_t PlayerScore() override { return Ship() ? Ship()->score : 0; }
    void AddPlayerScore(std::int32_t points) override { ::AddPlayerScore(points); }
    std::int32_t PlayerShield() override { return Ship() ? Ship()->hp : 0; }
    std::int32_t PlayerMaxShield() override { return Ship() ? std::max(1, Ship()->GetMaxShield()) : 1; }
    std::int32_t PlayerLevel() override { return Ship() ? Ship()->GetLevel() : 1; }
    std::int32_t PlayerExp() override { return Ship() ? Ship()->GetExp() : 0; }
    std::int32_t PlayerExpToNextLevel() override { return Ship() ? std::max(1, Ship()->GetExpToNextLevel()) : 1; }
    void AddPlayerExp(std::int32_t n) override {
        if (CTaviskSTGPlayer* ship = Ship()) ship->AddExp(n);
    }
    void SetPlayerExp(std::int32_t n) override {
        if (CTaviskSTGPlayer* ship = Ship()) ship->SetExp(n);
    }
    bool TryPlayerLevelUp() override { return Ship() && Ship()->TryLevelUp(); }
    CFastPlane* PlayerEyeCatchPicture() override { return Ship() ? Ship()->eyeCatch : nullptr; }
};

MainFrameHudHost MainFrameHost;
CTaviskSTGHudHost* InstalledHost = nullptr;

} // namespace

CTaviskSTGHudHost& HudHost() { return InstalledHost ? *InstalledHost : MainFrameHost; }

void SetHudHost(CTaviskSTGHudHost* host) { InstalledHost = host; }
