#pragma once

#include <cstdint>
#include <vector>

#include "core/ObjectBase.h"
#include "enemies/EnemyBase.h"

class CFastPlane;

// The gauge in the top right corner of the play field that shows how many hit points a
// boss has left: a frame picture, and over it from 36 pixels in, the filling cut from the
// right in proportion to the hit points of the attached parts against their total when the
// last part joined. One bar may carry several parts (a boss of two main parts shows their
// sum). It comes into view a second after it is made, fades in while the boss lives, and a
// second after the last part has gone it fades out and ends itself. It only reads the
// parts' hit points.
//
// The blend field is the show timer: -60 at the start, counting up to 0 while hidden, then
// counting again from the frame the parts are all gone. A bar that was never given a part
// (maximum 0) draws nothing; the filling never reaches past the frame.
class CTaviskSTGBossLifeBar : public CTaviskSTGObjectBase, public CTaviskSTGBossLifeBarParts {
  public:
    static constexpr std::int32_t ShowDelay = 60;   // frames hidden, and frames waited at the end
    static constexpr std::int32_t FillingInset = 36; // the filling's left edge within the frame

    CTaviskSTGBossLifeBar();
    // Detaches every part still attached, so that no part keeps a link to a deleted bar.
    ~CTaviskSTGBossLifeBar() override;

    void AddPart(CTaviskSTGEnemyBase* part) override;
    void RemovePart(CTaviskSTGEnemyBase* part) override;

    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;

    std::int32_t ShowTimer() const { return blend; }
    // The width of the filling drawn now.
    std::int32_t FillingWidth() const;

    CFastPlane* framePicture = nullptr;
    CFastPlane* barPicture = nullptr;
    std::int32_t opacity = 0;
    std::int32_t maximum = 0;
    std::int32_t current = 0;
    std::vector<CTaviskSTGEnemyBase*> parts; // each at most once, in the order they joined; not owned

  private:
    std::int32_t SumOfHitPoints() const;
};
