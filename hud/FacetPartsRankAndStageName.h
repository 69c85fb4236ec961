#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The stage's name with the difficulty mark under it, in the top-left corner for the whole
// stage: the name shrinks in from twice its size while brightening, then the mark drops in
// from above the field. Without a name picture only the mark shows, at the top.
class CTaviskSTGFacetPartsRankAndStageName : public CTaviskSTGObjectBase {
  public:
    // On layer 0. The name may be null; the mark is the score-attack mark or the mark of
    // the difficulty.
    CTaviskSTGFacetPartsRankAndStageName(CFastPlane* name, bool scoreAttack, std::int32_t difficulty);
    void Draw(CFastPlane* target) override;

    CFastPlane* NamePicture = nullptr; // the stage's, held by the image cache
    CFastPlane* RankPicture = nullptr;
    std::int32_t NameWidth = 0;
    std::int32_t NameHeight = 0;
    std::int32_t Phase = 0;
    std::int32_t Counter = 0;
};
