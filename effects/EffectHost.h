#pragma once

#include <cstdint>

class CFastPlane;

// What the effects, score popups and bonus banners ask of the rest of the game: their
// pictures and sounds, which come from the main frame, and three things of play that live
// above them: the scroll speed of the play scene's stage (explosions drift with the
// scenery), the enemy base's revenge volley (the boss explosion fires it at every burst)
// and the player's score (banners pay into it).
//
// The base class answers from the main frame alone: pictures from its image cache, sounds
// from its sound-effect table, and for play the answers of a game without a scene: no
// stage (speed 0), no enemy base (no volley), no player (no score). The play scene installs
// a host that reaches its stage, the enemy base and the player; tests install one that
// records.
class CTaviskSTGEffectHost {
  public:
    virtual ~CTaviskSTGEffectHost() = default;

    // A numbered picture with a green or black key; null when there is none.
    virtual CFastPlane* GetImage(std::int32_t id, bool green);
    virtual void PlaySoundEffect(std::int32_t id);
    // Pixels per frame the stage scrolls; 0 without a stage.
    virtual std::int32_t StageScrollSpeed();
    // The revenge bullets of a dying enemy at (x, y); how many depends on the difficulty.
    virtual void FireRevengeBullets(std::int32_t x, std::int32_t y);
    virtual void AddPlayerScore(std::int32_t points);
};

// The installed host, else the main frame's.
CTaviskSTGEffectHost& EffectHost();
// Installs a host that outlives its use; null goes back to the main frame's.
void SetEffectHost(CTaviskSTGEffectHost* host);
