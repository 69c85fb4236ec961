#include "weapons/Shot1.h"

#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"
#include "weapons/VulcanFire.h"

namespace {

// Kept for the whole run: the first shot sizes it from its own picture.
RECT SceneryBox{};

// The base picture of a ship's shot by heroine; any other heroine uses OtherShipBase.
constexpr std::array<std::int32_t, 4> ShipPictureBase{270, 199, 130, 287};
static_assert(ShipPictureBase.size() == 4);
constexpr std::int32_t OtherShipBase = 130;
// The larger side shots lie this many ids further on.
constexpr std::int32_t LargeSideOffset = 8;
// An option's picture by the ship's heroine; heroine 1's options use the ship shot.
constexpr std::array<std::int32_t, 6> OptionPicture{47, 270, 159, 116, 122, 315};
static_assert(OptionPicture.size() == 6);

constexpr std::int32_t StraightIndex = 0;
constexpr std::int32_t SideIndexUp = 3;
constexpr std::int32_t SideIndexDown = 4;

std::int32_t SidePower(std::int32_t index) {
    return index > 0 && Upgrade::Shot1 < 2 ? CTaviskSTGShot1::SmallSidePower : CTaviskSTGShotBase::DefaultPower;
}

} // namespace

std::int32_t CTaviskSTGShot1::PictureId(std::int32_t index, std::int32_t heroine, bool optionShot) {
    if (optionShot) {
        if (heroine == 1) return ShipPictureBase[0] + index;
        return heroine >= 0 && heroine < static_cast<std::int32_t>(OptionPicture.size()) ? OptionPicture[heroine]
                                                                                        : OptionPicture[0];
    }
    std::int32_t id = (heroine == 0 || heroine == 1 || heroine == 3) ? ShipPictureBase[heroine] : OtherShipBase;
    id += index;
    if (Upgrade::Shot1 > 1 && index > 0) id += LargeSideOffset;
    return id;
}

CTaviskSTGShot1::CTaviskSTGShot1(std::int32_t centreX, std::int32_t centreY, std::int32_t index,
                                 std::int32_t heroine, bool optionShot)
    : CTaviskSTGShotStraight(EffectHost().GetImage(PictureId(index, heroine, optionShot), false), centreX,
                             centreY, Angles[static_cast<std::size_t>(index)], Speed) {
    power = SidePower(index);
    if (SceneryBox.right < 1) {
        SetHitSize(2, 2);
        SceneryBox = hit;
        SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    }
    sceneryBox = &SceneryBox;
}

const RECT& CTaviskSTGShot1::SharedSceneryBox() { return SceneryBox; }

void FireShot1(std::int32_t x, std::int32_t y, std::int32_t heroine, bool optionShot) {
    if (optionShot) {
        new CTaviskSTGShot1(x, y, StraightIndex, heroine, true);
        return;
    }
    // The two straight shots: top-left at (x, y - height) and at (x, y).
    auto* upper = new CTaviskSTGShot1(x, y, StraightIndex, heroine, false);
    upper->SetPos(x, y - upper->SourceHeight());
    auto* lower = new CTaviskSTGShot1(x, y, StraightIndex, heroine, false);
    lower->SetPos(x, y);
    if (Upgrade::Shot1 == 1 || Upgrade::Shot1 == 2) {
        new CTaviskSTGShot1(x, y, SideIndexUp, heroine, false);
        new CTaviskSTGShot1(x, y, SideIndexDown, heroine, false);
    }
    if (CTaviskSTGParticleVulcanFire::Current == nullptr) new CTaviskSTGParticleVulcanFire(heroine);
}
