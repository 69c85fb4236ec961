#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ObjectMove.h"
#include "platform/audio/Sound.h"
#include "platform/gfx/Plane.h"
#include "player/AfterImages.h"

class CTaviskSTGMain;
class CTaviskSTGPlayerExplosion;
class CTaviskSTGPlayerOption;
class CTaviskSTGPlayerWindow;

// The ship the player steers, one per played stage. The main frame builds it for the
// chosen heroine, owns it and deletes it before the play scene; it is also a registered
// object of kill class 17, so passes that kill up to a lower class leave it alone.
//
// Hit points: the inherited hp is the shield; the shield is above 0 only while the life is
// at its maximum. Damage comes off the shield first, healing fills the life first.
class CTaviskSTGPlayer : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t FrameCount = 4;
    static constexpr std::int32_t RingSize = 54;
    static constexpr std::int32_t MaxOptions = 3;
    static constexpr std::int32_t EntryFrames = 60;
    static constexpr std::int32_t ExitFrames = 120;
    static constexpr std::int32_t SpriteStateFrames = 30;
    static constexpr std::int32_t ShipLayer = 6;
    // Sprite states.
    static constexpr std::int32_t Normal = 0;
    static constexpr std::int32_t NearMiss = 1;
    static constexpr std::int32_t Hit = 2;

    explicit CTaviskSTGPlayer(std::int32_t heroine);
    // Kills the status window, the options and the trail: none outlives her.
    ~CTaviskSTGPlayer() override;

    // Kills the status window and the options, then the ship.
    void Kill() override;
    std::int32_t GetKillClass() override;
    void Draw(CFastPlane* target) override;
    void Update(CTaviskSTGMain* main) override;
    // Capsules power up or heal; any other moving object does damage.
    void OnHit(CTaviskSTGObjectMove* other) override;
    // Clamps the ship into the play field; it is never killed by its area.
    void CheckArea() override;

    // Levels and experience of the ship's heroine.
    std::int32_t GetLevel() const;
    std::int32_t GetExpToNextLevel() const;
    std::int32_t GetExp() const;
    void AddExp(std::int32_t n);
    void SetExp(std::int32_t n);
    // Pays the cost of the next level and raises it when the experience suffices.
    bool TryLevelUp();
    std::string GetHeroineFolder() const;

    // Hit points.
    std::int32_t GetMaxShield() const;
    std::int32_t GetMaxLife() const;
    void ResetHitPointsForLevel();
    void RefillHitPoints(bool snap);
    void AddHitPoints(std::int32_t n, bool delay);
    void TakeRecoveryCapsule();
    // The status window's gauge follows the shield: with delay it waits 30 frames before it
    // moves, with snap it shows the shield at once.
    void SyncWindowGauge(bool delay, bool snap);

    // The power-up meter. A power-up capsule adds one pending step; each frame one pending
    // step moves the window's cursor (1..6, then round to 1). The slot under the cursor is
    // taken with the power-up key, or by the automatic sequence.
    void TakePowerCapsule();
    void AdvancePowerCursor();
    void ApplyPowerUp(CTaviskSTGMain* main);
    void SetPowerSlotAvailable(std::int32_t slot, bool available);

    // Options and the position ring of past centres they follow.
    bool AddOption();
    void RemoveOptions();
    void FadeOutOptions();
    CTaviskSTGPlayerOption* GetOption(std::int32_t i) const;

    // Movement, damage and death.
    void UpdateSpeed();
    void MoveByKeys(CTaviskSTGMain* main);
    void SetInvincible(std::int32_t n);
    void SetInvincibleBlink(std::int32_t n);
    void SetActFrame(std::int32_t i);
    CFastPlane* GetActPlane(std::int32_t i) const;
    void TakeDamage(CTaviskSTGObjectMove* other);
    void CheckCollisions();
    void Die();
    bool IsDead() const { return died; }
    std::int32_t GetDeathBurstCount() const;
    bool IsDeathSequenceOver() const;
    void StartEntry(std::int32_t centreX, std::int32_t centreY);
    void StartStageClearExit();
    void StartAfterImages();
    void CreateShootingStar();
    void ShowShootingStar(bool on);
    void MarkHitInStage();
    void FollowDemoPosition(CTaviskSTGMain* main);
    void FadeOutBarriers();

    // Firing: one frame of the weapons; with suppress nothing new fires but the timers
    // count. HoldFire is Fire with suppress.
    void Fire(CTaviskSTGMain* main, bool suppress);
    void HoldFire();
    void PlayExtraVoice();

    // The ship's own centre: position plus half the picture, each half truncated.
    std::int32_t CentreX() const { return x + pictureWidth / 2; }
    std::int32_t CentreY() const { return y + pictureHeight / 2; }
    CTaviskSTGPlayerWindow* GetStatusWindow() const;
    CTaviskSTGPlayerExplosion* GetDeathExplosion() const;

    bool drawnPlainly = true;
    std::int32_t heroine = 0;
    std::int32_t score = 0;
    std::int32_t life = 0;
    std::int32_t maxShield = 1;
    std::int32_t maxLife = 0;
    std::int32_t forcedLevel = -1;
    std::int32_t shieldEmptyWarned = 0;
    std::int32_t entryTimer = 0;
    std::int32_t entryTargetX = 0;
    std::int32_t entryTargetY = 0;
    std::unique_ptr<CTaviskSTGAfterImages> afterImages;
    std::int32_t exitTimer = 0;
    std::int32_t exitStartX = 0;
    std::int32_t exitStartY = 0;
    std::int32_t hurtFaceTimer = 0;
    std::int32_t blinkTimer = 0;
    std::int32_t invincibilityTimer = 0;
    std::int32_t blinkPhase = 0;
    std::int32_t spriteState = Normal;
    std::int32_t spriteStateTimer = 0;
    bool invincible = false;
    bool controllable = false;
    bool cutInHold = false;
    bool moved = false;
    bool noFire = false;
    bool cutInPending = false;
    bool fixedLevel = false;
    std::int32_t mainTimer = 0;
    std::int32_t subTimer = 0;
    std::int32_t timeStopTimer = 0;
    std::int32_t muzzleTimer = 0;
    std::int32_t pendingCapsuleSteps = 0;
    std::int32_t specialCoolDown = 0;
    std::int32_t doubleTapWindow = 0;
    std::int32_t specialLockout = 0;
    RECT nearMissBox{};
    std::int32_t speedLevel = 0;
    bool shotKeyReleased = false;
    std::int32_t animationCounter = 0;
    CSound specialVoice;
    bool specialVoiceLoaded = false;
    std::array<CSound, 6> powerVoices;
    std::array<bool, 6> powerVoicesLoaded{};
    std::array<CFastPlane*, FrameCount> frames{};
    std::array<CFastPlane*, FrameCount> brightFrames{};
    std::array<CFastPlane, FrameCount> brightCopies;
    std::array<CFastPlane*, 3> faces{};
    CFastPlane* eyeCatch = nullptr;
    std::array<CFastPlane*, 2> crushPictures{};
    struct RingPoint {
        std::int32_t x;
        std::int32_t y;
    };
    // The newest entry is at the ring index. n = -k gives the centre k pushes ago, n = 1 the
    // oldest entry.
    void PushPosition(std::int32_t px, std::int32_t py);
    RingPoint GetPastPosition(std::int32_t n) const;
    std::int32_t ringIndex = 0;
    std::array<RingPoint, RingSize> positionRing{};
    std::int32_t optionCount = 0;
    std::int32_t autoSequenceIndex = -1;
    // Width and height of frame 0: limits, hit boxes and spawn points use them.
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;

  private:
    void LoadHeroineFiles();
    bool ApplySlot(std::int32_t slot);
    void StopEnemyBullets();
    void DrawEntry(CFastPlane* target);
    void DrawExit(CFastPlane* target);
    void FireWeapons(bool shot, bool special);
    void FireSpecial();
    void SpawnMuzzleParticle();

    // Linked objects are held by serial: a pass may delete them while the ship lives.
    std::uint64_t statusWindowSerial = 0;
    std::uint64_t explosionSerial = 0;
    std::uint64_t shootingStarSerial = 0;
    std::array<std::uint64_t, MaxOptions> optionSerials{};
    bool died = false;
};

// True while the play scene plays a demo back.
bool IsDemoPlayback();
// While a demo records, the frame's shot, power-up or special flag is stored; otherwise
// nothing.
void DemoHookShotKey(bool state);
void DemoHookPowerUpKey(bool state);
void DemoHookSpecialKey(bool state);
