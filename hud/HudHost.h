#pragma once

#include <cstdint>

class CFastPlane;

// What the HUD pieces and the result screens ask of the rest of the game: their pictures
// and sounds, the decide and cancel buttons, whether a demo plays, the settings word, and
// the ship (score, shield, level and experience, her eye-catch picture).
//
// The main frame's host answers from the main frame, its input, its play scene and its
// ship; without a ship it answers as a ship with nothing (score 0, level 1, no picture) and
// changes nothing. Tests install a host that records.
class CTaviskSTGHudHost {
  public:
    virtual ~CTaviskSTGHudHost() = default;

    // A numbered picture with a green or black key; null when there is none.
    virtual CFastPlane* GetImage(std::int32_t id, bool green) = 0;
    virtual void DropImage(std::int32_t id) = 0;
    virtual void PlaySoundEffect(std::int32_t id) = 0;
    // Decide or cancel pressed this frame.
    virtual bool IsSkipPushed() = 0;
    // The play scene plays a demo.
    virtual bool IsDemo() = 0;
    // Opens the five-minute score attack for good (bit 0 of the settings word).
    virtual void OpenLongScoreAttack() = 0;

    virtual std::int32_t PlayerScore() = 0;
    virtual void AddPlayerScore(std::int32_t points) = 0;
    virtual std::int32_t PlayerShield() = 0;
    // Never below 1.
    virtual std::int32_t PlayerMaxShield() = 0;
    virtual std::int32_t PlayerLevel() = 0;
    virtual std::int32_t PlayerExp() = 0;
    // Never below 1.
    virtual std::int32_t PlayerExpToNextLevel() = 0;
    virtual void AddPlayerExp(std::int32_t n) = 0;
    virtual void SetPlayerExp(std::int32_t n) = 0;
    // Pays the next level's cost and raises the level when the experience suffices.
    virtual bool TryPlayerLevelUp() = 0;
    virtual CFastPlane* PlayerEyeCatchPicture() = 0;
};

// The host of the game: the main frame's cache, sounds, input and settings word, its play
// scene's demo flag and its ship.
class CTaviskSTGMainFrameHudHost : public CTaviskSTGHudHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override;
    void DropImage(std::int32_t id) override;
    void PlaySoundEffect(std::int32_t id) override;
    bool IsSkipPushed() override;
    bool IsDemo() override;
    void OpenLongScoreAttack() override;
    std::int32_t PlayerScore() override;
    void AddPlayerScore(std::int32_t points) override;
    std::int32_t PlayerShield() override;
    std::int32_t PlayerMaxShield() override;
    std::int32_t PlayerLevel() override;
    std::int32_t PlayerExp() override;
    std::int32_t PlayerExpToNextLevel() override;
    void AddPlayerExp(std::int32_t n) override;
    void SetPlayerExp(std::int32_t n) override;
    bool TryPlayerLevelUp() override;
    CFastPlane* PlayerEyeCatchPicture() override;
};

// The installed host, else the main frame's.
CTaviskSTGHudHost& HudHost();
// Installs a host that outlives its use; null goes back to the main frame's.
void SetHudHost(CTaviskSTGHudHost* host);
