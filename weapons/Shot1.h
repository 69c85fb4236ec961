#pragma once

#include <array>
#include <cstdint>

#include "weapons/StraightShot.h"

// The vulcan shot: the main weapon of heroines 0, 1 and 3 and the shot of every option.
// It hits enemies with its whole picture but meets scenery with a 2 x 2 box.
class CTaviskSTGShot1 : public CTaviskSTGShotStraight {
  public:
    static constexpr std::int32_t Speed = 1800;
    static constexpr std::int32_t SmallSidePower = 2;
    // Angles in degrees by direction index (0 right, growing downward).
    static constexpr std::array<std::int32_t, 9> Angles{0, 345, 15, 338, 22, 330, 30, 315, 45};
    static_assert(Angles.size() == 9);

    // index picks the angle; the picture and power follow from the heroine, the option
    // flag and the Shot1 counter.
    CTaviskSTGShot1(std::int32_t centreX, std::int32_t centreY, std::int32_t index,
                    std::int32_t heroine, bool optionShot);

    // The picture id of a shot of this index.
    static std::int32_t PictureId(std::int32_t index, std::int32_t heroine, bool optionShot);
    // The scenery box every vulcan shot shares; the first shot of the run sizes it.
    static const RECT& SharedSceneryBox();
};

// One volley from (x, y): an option's single shot centred there, or the ship's two
// straight shots above and below the point, the side shots once the counter is up, and
// the muzzle flash when none is shown.
void FireShot1(std::int32_t x, std::int32_t y, std::int32_t heroine, bool optionShot);
