#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

// The experience bar in the HUD band, for the whole of a normal stage: the heroine's level
// picture and her progress toward the next level. When a clear pays experience, the gain
// caption pops, the bar fills (easing over at least 60 frames) and, on a level-up, the small
// level-up caption pops over it and the level picture changes. In a score-attack stage it
// shows the mode picture instead and nothing else. In a demo the bar shows empty.
//
// Fills are in 1/256 of the bar's width. Everything runs in Draw.
class CTaviskSTGFacetExpBar : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t BarX = 530;
    static constexpr std::int32_t BarY = 392;
    static constexpr std::int32_t TopLevel = 20;
    static constexpr std::int32_t PopFrames = 30;
    static constexpr std::int32_t EaseFrames = 60;
    static constexpr std::int32_t LevelUpCaptionFrames = 60;

    // On layer 0, filled to the ship's experience now.
    explicit CTaviskSTGFacetExpBar(bool scoreAttack);
    ~CTaviskSTGFacetExpBar() override;
    void Draw(CFastPlane* target) override;

    // The gain caption, the fill, its easing and a level-up caption are all over.
    bool IsDone() const;

    // The bar, the bar at the top level, the gain caption, the small level-up caption.
    std::array<CFastPlane*, 4> Pictures{};
    std::int32_t Level = 1;
    std::int32_t Current = 0;
    std::int32_t Shown = 0;
    std::int32_t Target = 0;
    std::int32_t PopDelay = 0;      // frames left of the gain caption
    std::int32_t LevelUpTimer = -1; // frames of the level-up caption; -1 none
    std::int32_t EaseCounter = -1;  // -1: the fill has not started
    bool FlashPending = false;      // a level-up waits for the bar to fill
    bool Appeared = false;          // the gain caption is over
    bool CanGrow = true;            // the level was below the top when experience was paid
    CFastPlane* ModePicture = nullptr;
};

// The fill in 1/256 for `exp` of `needed`.
std::int32_t ExpBarFill(std::int32_t exp, std::int32_t needed);
