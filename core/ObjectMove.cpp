/*
 * Moves objects by whole pixels plus a 1/16384-pixel remainder. SetDirection and the Aim methods
 * set a direction vector, ApplySpeed turns it and the speed into per-frame steps, StepPosition
 * adds those to the position, and CheckArea kills the object once it is outside its area. The
 * typed lists hold bare pointers, so the destructor takes the object out of its list.
 */
#include "core/ObjectMove.h"

#include <algorithm>
#include <cmath>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "platform/gfx/Plane.h"

std::array<TypedObjectList<CTaviskSTGObjectMove>, TypedList::Count> ObjectLists;

namespace {

// Speeds are pixels per second at 60 frames; the step rounds half up before truncating
// toward zero, so a leftward step can be one unit smaller than the rightward one.
std::int32_t StepPerFrame(std::int32_t direction, std::int32_t speed) {
    // Direction 16384 at speed 120 gives 32768, two pixels, but direction -16384 gives -32767. The
    // product needs 64 bits, as 16384 times a speed of 131072 already overflows 32.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(direction) * speed + 30) / 60);
}

} // namespace

CTaviskSTGObjectMove::~CTaviskSTGObjectMove() { RemoveFromList(); }

void CTaviskSTGObjectMove::Move() {
    StepPosition();
    CheckArea();
}

bool CTaviskSTGObjectMove::StandsStill() const {
    return stoppable && (cutInStop ? IsGameFrozen() : IsGamePaused());
}

void CTaviskSTGObjectMove::StepPosition() {
    if (StandsStill()) return;
    const std::int32_t sumX = remainderX + stepX;
    const std::int32_t sumY = remainderY + stepY;
    x += sumX / DirectionOne;
    y += sumY / DirectionOne;
    // The remainder keeps the sign of the sum, so no motion is lost: a sum of -20000 moves one
    // pixel left and carries -3616.
    remainderX = sumX % DirectionOne;
    remainderY = sumY % DirectionOne;
}

void CTaviskSTGObjectMove::OnHit(CTaviskSTGObjectMove*) {}

void CTaviskSTGObjectMove::CheckArea() {
    if (IsOutsideArea()) Kill();
}

void CTaviskSTGObjectMove::ApplySpeed() {
    stepX = StepPerFrame(directionX, speed);
    stepY = StepPerFrame(directionY, speed);
}

void CTaviskSTGObjectMove::SetDirection(std::int32_t degrees) {
    const std::int32_t step = DegreesToSteps(degrees);
    directionX = CosineOfStep(step) >> 2;
    directionY = SineOfStep(step) >> 2;
    ApplySpeed();
}

void CTaviskSTGObjectMove::AimAtPoint(std::int32_t tx, std::int32_t ty) {
    const std::int32_t w = image != nullptr ? image->Width() : 0;
    const std::int32_t h = image != nullptr ? image->Height() : 0;
    const std::int32_t dx = tx - (x + w / 2);
    const std::int32_t dy = ty - (y + h / 2);
    const double d = std::sqrt(static_cast<double>(static_cast<std::int64_t>(dx) * dx +
                                                   static_cast<std::int64_t>(dy) * dy));
    // An offset of (30, 40) has length 50 and gives (9830, 13107); a length of 0 would divide by
    // zero, so it skips this.
    if (d > 0.0) {
        directionX = static_cast<std::int32_t>(static_cast<double>(dx) * DirectionOne / d);
        directionY = static_cast<std::int32_t>(static_cast<double>(dy) * DirectionOne / d);
    }
    ApplySpeed();
}

void CTaviskSTGObjectMove::AimAtObject(const CTaviskSTGObjectMove* target) {
    if (target == nullptr) return;
    AimAtPoint(target->x + target->SourceWidth() / 2, target->y + target->SourceHeight() / 2);
}

void CTaviskSTGObjectMove::PeekStep(std::int32_t& dx, std::int32_t& dy) const {
    const bool still = StandsStill();
    // A remainder left by StepPosition is under one pixel, so an object standing still reports 0.
    dx = (remainderX + (still ? 0 : stepX)) / DirectionOne;
    dy = (remainderY + (still ? 0 : stepY)) / DirectionOne;
}

void CTaviskSTGObjectMove::SetAreaPercentXY(std::int32_t px, std::int32_t py) {
    const std::int32_t a = PlayFieldWidth * px / 100;
    const std::int32_t b = PlayFieldHeight * py / 100;
    // Each edge moves out by the surplus over 100, so 120 gives x from -128 to 768 and y from -76
    // to 460.
    area = RECT{PlayFieldWidth - a, PlayFieldHeight - b, a, b};
}

void CTaviskSTGObjectMove::SetArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    area = RECT{left, top, PlayFieldWidth + right, PlayFieldHeight + bottom};
}

bool CTaviskSTGObjectMove::IsOutsideArea() const {
    const bool inside = area.left - SourceWidth() < x && x < area.right && area.top - SourceHeight() < y &&
                        y < area.bottom;
    return !inside;
}

void CTaviskSTGObjectMove::AddToList(std::int32_t n) {
    // Leaving first is needed because listSlot_ has room for one place only.
    RemoveFromList();
    if (n < 0 || n >= TypedList::Count) return;
    ObjectLists[n].Add(this);
    list = n;
}

void CTaviskSTGObjectMove::RemoveFromList() {
    if (list >= 0 && list < TypedList::Count) ObjectLists[list].Remove(this);
    list = -1;
}

std::int32_t CTaviskSTGObjectMove::TakeDamage(const CTaviskSTGObjectMove* attacker) {
    if (attacker == nullptr) return 0;
    std::int32_t damage = std::max(attacker->power - armour, 0);
    // With power 10, armour 3 and hp 5, the damage of 7 is cut to 5 and hp stops at 0.
    damage = std::min(damage, hp);
    hp -= damage;
    return damage;
}
