/*
 * Records the ship's positions in a ring and draws three fading ghosts from older entries. While
 * the game is paused neither the ring nor the age moves, so the ghosts stand still but are still
 * drawn.
 */
#include "player/AfterImages.h"

#include "core/DrawClips.h"
#include "core/ObjectBase.h"
#include "core/PauseFlags.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t Unset = -9999;
// Entries behind the write index at which the three ghosts stand.
constexpr std::int32_t GhostSpacing = 4;
constexpr std::int32_t GhostCount = 3;

} // namespace

CTaviskSTGAfterImages::CTaviskSTGAfterImages() {
    points.fill(Point{Unset, Unset});
}

std::int32_t CTaviskSTGAfterImages::Opacity() const {
    // Full strength lasts through age 30, where 30 * 128 / 30 is 128; age 45 gives 64 and age 60
    // gives 0.
    return age < 30 ? 128 : (Lifetime - age) * 128 / 30;
}

bool CTaviskSTGAfterImages::Draw(CFastPlane* target, const CTaviskSTGObjectBase& ship) {
    if (!IsGamePaused()) {
        points[writeIndex] = Point{ship.x, ship.y};
        writeIndex = (writeIndex + 1) % PointCount;
        ++age;
    }
    for (std::int32_t k = 1; k <= GhostCount; ++k) {
        // Adding PointCount keeps the index from going negative: with writeIndex 5 the third ghost
        // reads (5 - 12 + 16) % 16 = 9.
        const Point& p = points[(writeIndex - k * GhostSpacing + PointCount) % PointCount];
        // Slots not yet written hold -9999, so the first ghost appears on the fourth recorded
        // frame.
        if (p.x <= -1000) continue;
        DrawWithOpacity(target, ship.image, p.x, p.y, Opacity(), &ship.source, nullptr, PlayFieldClip);
    }
    return age <= Lifetime - 1;
}
