#pragma once

#include <cstdint>

class CFastPlane;

// What the effects, score popups and bonus banners ask of the rest of the game: their
// pictures and sounds, which come from the main frame, and three things of play that live
// above them: the scroll speed of the play scene's stage (explosions drift with the
// scenery), the enemy base's revenge volley (the boss explosion fires it at every burst)
// and the player's score (banners pay into it). The play scene installs a host that
// reaches its stage, the enemy base and the player; tests install one that records.
class CTaviskSTGEffectHost {
  public:
    virtual ~CTaviskSTGEffectHost() = default;

    // A numbered picture with a green or black key; null when there is none.
    virtual CFastPlane* GetImage(std::int32_t id, bool green) = 0;
    virtual void PlaySoundEffect(std::int32_t id) = 0;
    // Pixels per frame the stage scrolls; 0 without a stage.
    virtual std::int32_t StageScrollSpeed() = 0;
    // The revenge bullets of a dying enemy at (x, y); how many depends on the difficulty.
    virtual void FireRevengeBullets(std::int32_t x, std::int32_t y) = 0;
    virtual void AddPlayerScore(std::int32_t points) = 0;
    // Gives a numbered picture back to the cache.
    virtual void DropImage(std::int32_t id) = 0;
    // The white flash over the whole next frame, at an opacity 0..255.
    virtual void FlashScreen(std::int32_t alpha) = 0;
    // The play field's flash of this frame: 0xFFFFFF fills it white, another grey is added.
    virtual void FlashPlayField(std::int32_t colour) = 0;
    // A cut-in holds the ship still without firing (her weapon timers still run), and lets
    // her go again.
    virtual void HoldPlayerForCutIn(bool hold) = 0;
};

// The host outside play: pictures from the main frame's image cache, sounds from its
// sound-effect table and the white flash of its next frame, and for play the answers of a
// game without a scene: no stage (speed 0), no enemies (no volley), no player (no score, no
// ship to hold), no play field to flash.
class CTaviskSTGMainFrameEffectHost : public CTaviskSTGEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override;
    void PlaySoundEffect(std::int32_t id) override;
    std::int32_t StageScrollSpeed() override;
    void FireRevengeBullets(std::int32_t x, std::int32_t y) override;
    void AddPlayerScore(std::int32_t points) override;
    void DropImage(std::int32_t id) override;
    void FlashScreen(std::int32_t alpha) override;
    void FlashPlayField(std::int32_t colour) override;
    void HoldPlayerForCutIn(bool hold) override;
};

// The installed host, else the main frame's.
CTaviskSTGEffectHost& EffectHost();
// Installs a host that outlives its use; null goes back to the main frame's.
void SetEffectHost(CTaviskSTGEffectHost* host);
