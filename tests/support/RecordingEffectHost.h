#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "effects/EffectHost.h"

// Stands in for the main frame and play wherever effects, enemies, the ship or its weapons
// run in a test: it records the sounds, revenge volleys and score they send and answers
// with the scroll speed the test sets. It has no pictures; a test folder that needs them
// overrides GetImage.
class RecordingEffectHost : public CTaviskSTGEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t, bool) override { return nullptr; }
    void PlaySoundEffect(std::int32_t id) override { sounds.push_back(id); }
    std::int32_t StageScrollSpeed() override { return scrollSpeed; }
    void FireRevengeBullets(std::int32_t x, std::int32_t y) override { volleys.emplace_back(x, y); }
    void AddPlayerScore(std::int32_t points) override { score += points; }

    std::vector<std::int32_t> sounds;
    std::vector<std::pair<std::int32_t, std::int32_t>> volleys;
    std::int64_t score = 0;
    std::int32_t scrollSpeed = 0;
};
