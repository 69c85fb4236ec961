#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/DrawClips.h"
#include "core/ObjectBase.h"
#include "core/TypedObjectList.h"

class CTaviskSTGObjectMove;

// The typed lists that collision code walks instead of the whole registry. They hold
// pointers in the order the objects entered; the objects belong to the registry. Walkers
// index them (a hit handler may append) and skip entries that are dead or used up.
// Leaving a list is constant time (core/TypedObjectList.h).
namespace TypedList {
constexpr std::int32_t PlayerShots = 0;
constexpr std::int32_t Enemies = 1;
constexpr std::int32_t EnemyBullets = 2; // bullets and lasers
constexpr std::int32_t Count = 3;
} // namespace TypedList

extern std::array<TypedObjectList<CTaviskSTGObjectMove>, TypedList::Count> ObjectLists;

// One pixel in direction and remainder units.
constexpr std::int32_t DirectionOne = 16384;

// Everything in play that moves or collides: hit points with contact power and armour, a
// speed in pixels per second along a direction vector (16384 = 1.0), movement that keeps a
// 1/16384-pixel remainder per axis, an allowed area outside which the object kills itself,
// and membership in at most one typed list.
class CTaviskSTGObjectMove : public CTaviskSTGObjectBase {
  public:
    CTaviskSTGObjectMove() = default;
    ~CTaviskSTGObjectMove() override;

    // One frame: StepPosition, then CheckArea (both as overridden).
    void Move() override;
    // Adds the step to the position, carrying the remainder; stands still (remainders
    // kept) while the game is paused, or frozen for objects that stop in cut-ins, unless
    // the object is not stoppable.
    virtual void StepPosition();
    // Collision code calls this on the object that another touched.
    virtual void OnHit(CTaviskSTGObjectMove* other);
    // Kills the object once it is outside its allowed area.
    virtual void CheckArea();

    // Recomputes the per-frame steps from direction and speed; call it after writing
    // either.
    void ApplySpeed();
    // Whole degrees, 0 right and 90 down, read from the cosine table.
    void SetDirection(std::int32_t degrees);
    // Points from the centre of the own image plane at the point. A point at the centre
    // itself keeps the current direction.
    void AimAtPoint(std::int32_t tx, std::int32_t ty);
    // Aims at the centre of the target's source rectangle.
    void AimAtObject(const CTaviskSTGObjectMove* target);
    // The whole pixels the next StepPosition would add, without changing anything.
    void PeekStep(std::int32_t& dx, std::int32_t& dy) const;

    // The play field scaled about its centre: 100 is the field itself, 120 adds 128 pixels
    // on the left and right and 76 above and below.
    void SetAreaPercent(std::int32_t p) { SetAreaPercentXY(p, p); }
    void SetAreaPercentXY(std::int32_t px, std::int32_t py);
    // Margins around the play field; right and bottom are added to its size.
    void SetArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Outside unless some part of the source-sized image overlaps the area.
    bool IsOutsideArea() const;

    // Leaves its list, then enters list n (0..2); any other n leaves it in no list.
    void AddToList(std::int32_t n);
    void RemoveFromList();

    // Takes the attacker's power less armour, at least 0 and at most hp; returns it. The
    // object is not killed here: callers test hp.
    std::int32_t TakeDamage(const CTaviskSTGObjectMove* attacker);

    std::int32_t hp = 1;
    std::int32_t power = 0;  // damage dealt on contact
    std::int32_t armour = 0; // subtracted from every damage taken
    bool cutInStop = false;  // stands still in cut-ins too, not only while paused
    bool stoppable = true;   // false: never stands still
    std::int32_t speed = 0;  // pixels per second
    std::int32_t remainderX = 0;
    std::int32_t remainderY = 0;
    std::int32_t stepX = 0; // 1/16384 pixel per frame
    std::int32_t stepY = 0;
    std::int32_t directionX = 0;
    std::int32_t directionY = 0;
    std::int32_t list = -1;
    RECT area = PlayFieldRect; // allowed area in play-field pixels

  private:
    template <class> friend class TypedObjectList;

    bool StandsStill() const;

    std::uint32_t listSlot_ = 0; // place in its typed list
};
