#pragma once

#include "core/ObjectMove.h"

class CTaviskSTGMain;
class CTaviskSTGStage;
struct StageSceneryRecord;

// A stage picture placed as scenery: it scrolls with its lane's rate, follows the stage's
// vertical offset one to one and shows its animation through the stage's animation table.
// On the solid lane (kind SolidScenery) it hurts the heroine on contact, stops her shots and
// absorbs small enemy bullets; it leaves only through its allowed area. The stage step sets
// it up; the record lives in the stage's measure scenery, which stays put while it runs.
class CTaviskSTGBGObject : public CTaviskSTGObjectMove {
  public:
    CTaviskSTGBGObject(CTaviskSTGStage& stage, const StageSceneryRecord& record);
    ~CTaviskSTGBGObject() override;
    CTaviskSTGBGObject(const CTaviskSTGBGObject&) = delete;
    CTaviskSTGBGObject& operator=(const CTaviskSTGBGObject&) = delete;

    void Update(CTaviskSTGMain* main) override;
    // The lane's rate (0 while frozen, and for a lane outside a..d) as the speed.
    void UpdateSpeed();

    CTaviskSTGStage& Stage;
    const StageSceneryRecord& Record;
};
