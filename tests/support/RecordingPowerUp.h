#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "player/PlayerHooks.h"

// Stands in for the power-ups wherever a ship flies in a test: it counts the ship's calls
// and records the capsules enemies release. The ship gets no status window.
class RecordingPowerUp : public CTaviskSTGPlayerPowerUp {
  public:
    CTaviskSTGObjectBase* CreateStatusWindow(CTaviskSTGPlayer&) override { return nullptr; }
    void SyncWindowGauge(CTaviskSTGObjectBase*, std::int32_t, std::int32_t, bool, bool) override { ++gaugeSyncs; }
    void ApplyPowerUp(CTaviskSTGPlayer&) override { ++applied; }
    void AdvancePowerCursor(CTaviskSTGPlayer&) override { ++advanced; }
    void TakePowerCapsule(CTaviskSTGPlayer&) override { ++capsules; }
    void FadeOutOptions(CTaviskSTGPlayer&) override { ++optionFades; }
    void RemoveOptions(CTaviskSTGPlayer&) override { ++optionRemovals; }
    void DropCapsule(std::int32_t x, std::int32_t y, bool recovery) override { drops.emplace_back(x, y, recovery); }

    int gaugeSyncs = 0;
    int applied = 0;
    int advanced = 0;
    int capsules = 0;
    int optionFades = 0;
    int optionRemovals = 0;
    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> drops;
};
