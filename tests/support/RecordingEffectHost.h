#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "effects/EffectHost.h"

// Stands in for the main frame and play wherever effects, enemies, the ship or its weapons
// run in a test: it records the sounds, revenge volleys, score, dropped pictures, flashes and
// cut-in holds they send and answers with the scroll speed the test sets. It has no pictures; a test folder that needs them
// overrides GetImage.
class RecordingEffectHost : public CTaviskSTGEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t, bool) override { return nullptr; }
    void PlaySoundEffect(std::int32_t id) override { sounds.push_back(id); }
    std::int32_t StageScrollSpeed() override { return scrollSpeed; }
    void FireRevengeBullets(std::int32_t x, std::int32_t y) override { volleys.emplace_back(x, y); }
    void AddPlayerScore(std::int32_t points) override { score += points; }
    void DropImage(std::int32_t id) override { dropped.push_back(id); }
    void FlashScreen(std::int32_t alpha) override { screenFlashes.push_back(alpha); }
    void FlashPlayField(std::int32_t colour) override { fieldFlashes.push_back(colour); }
    void HoldPlayerForCutIn(bool hold) override { holds.push_back(hold); }

    std::vector<std::int32_t> sounds;
    std::vector<std::int32_t> dropped;
    std::vector<std::int32_t> screenFlashes;
    std::vector<std::int32_t> fieldFlashes;
    std::vector<bool> holds;
    std::vector<std::pair<std::int32_t, std::int32_t>> volleys;
    std::int64_t score = 0;
    std::int32_t scrollSpeed = 0;
};
