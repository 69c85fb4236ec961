#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"
#include "platform/gfx/Plane.h"

class CTaviskSTGPlayer;

// The ship's status window at the bottom of the screen: the shield gauge with its digits,
// the six power slots with the cursor, and the manual/automatic mode icon. Kill class 17,
// like the ship: it lives as long as she does.
//
// The gauge follows the shield one unit every two frames, after an optional delay, and
// shows the band just lost; with no shield left it blinks its danger picture.
class CTaviskSTGPlayerWindow : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t SlotCount = 6;
    static constexpr std::int32_t WindowLayer = 1;
    static constexpr std::int32_t GaugeDelayFrames = 30;
    // Where the pieces sit on the screen.
    static constexpr std::int32_t WindowX = 160;
    static constexpr std::int32_t WindowY = 384;
    static constexpr std::int32_t GaugeX = 230;
    static constexpr std::int32_t GaugeY = 420;
    static constexpr std::int32_t GaugeWidth = 200;
    static constexpr std::int32_t GaugeHeight = 40;
    static constexpr std::int32_t DigitsY = 452;
    static constexpr std::int32_t FirstSlotX = 431;
    static constexpr std::int32_t SlotSpacing = 25;
    static constexpr std::int32_t SlotY = 420;

    // Loads the window's pictures from the ship's folder and takes the shared ones from the
    // image cache; all slots start available.
    explicit CTaviskSTGPlayerWindow(const CTaviskSTGPlayer& ship);
    // Gives the shared pictures back to the image cache.
    ~CTaviskSTGPlayerWindow() override;
    void Draw(CFastPlane* target) override;
    std::int32_t GetKillClass() override;

    // 1..6 puts the cursor on that slot; anything else takes it away (0).
    void SetCursor(std::int32_t n);
    // Slots 0..5; others are ignored.
    void SetSlotAvailable(std::int32_t slot, bool available);

    // Null once the ship is gone: the mode icon then stays as last drawn.
    const CTaviskSTGPlayer* owner;
    CFastPlane windowPicture;
    std::int32_t gaugeMaximum = 1;
    std::int32_t shownValue = 1;
    std::int32_t targetValue = 1;
    std::int32_t subStep = 0; // 0..255 toward the next unit
    std::int32_t digitBlink = 0;
    CFastPlane gaugePicture;
    CFastPlane* digitsPicture = nullptr;
    CFastPlane* emptyPicture = nullptr;
    // Per slot: the normal picture and the one under the cursor.
    std::array<CFastPlane, SlotCount> slotPictures;
    std::array<CFastPlane, SlotCount> slotCursorPictures;
    CFastPlane* spentPicture = nullptr;
    CFastPlane* spentCursorPicture = nullptr;
    std::int32_t cursor = 0;
    std::array<bool, SlotCount> slotAvailable{};
    CFastPlane* modeIcon = nullptr;
    // The base's position serves as the window's two counters.
    std::int32_t& gaugeDelay = x;  // frames before the gauge moves
    std::int32_t& dangerBlink = y; // 4..0 while the shield is empty

  private:
    void DrawGauge(CFastPlane* target);
    void DrawDigits(CFastPlane* target);
    void DrawGlyph(CFastPlane* target, std::int32_t glyph, std::int32_t gx);
};
