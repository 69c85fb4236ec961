#pragma once

#include <cstddef>
#include <cstdint>

#include "core/SerialOrderedSet.h"

// What an object is, read by hit handlers. The numbers are stored in no file, but hit
// handlers compare them, so they never change; 10 is unused.
namespace ObjectKind {
constexpr std::int32_t Default = 0;         // HUD pieces, particles, score popups, banners
constexpr std::int32_t Decoration = 1;      // takes part in no collision
constexpr std::int32_t PlayerShip = 2;
constexpr std::int32_t PlayerShot = 3;
constexpr std::int32_t BouncingShot = 4;
constexpr std::int32_t PlayerOption = 5;
constexpr std::int32_t Enemy = 6;
constexpr std::int32_t EnemyBullet = 7;      // bullet types 0 and 1
constexpr std::int32_t EnemyBulletLarge = 8; // bullet types 2 and 3
constexpr std::int32_t EnemyLaser = 9;
constexpr std::int32_t SolidScenery = 11;
constexpr std::int32_t PowerUpCapsule = 12;
constexpr std::int32_t RecoveryCapsule = 13;
constexpr std::int32_t PlainDamage = 14;
} // namespace ObjectKind

// The kill class of the ship, her status window, options and trail: passes that kill up
// to a lower class leave them alone.
constexpr std::int32_t PlayerKillClass = 17;

// The root of every game object. Constructing one enters it into the program-wide
// registry, destroying it takes it out. Game code ends an object by killing it; the
// registry's next DeleteDead deletes it. Only an owner may delete an object of its own
// directly, and never during the registry's passes. Objects are always made with new:
// the delete pass deletes them.
//
// The registry is ordered by creation serial, newest first; all three passes walk it in
// that order.
class CGameObjectBase {
  public:
    CGameObjectBase();
    virtual ~CGameObjectBase();
    CGameObjectBase(const CGameObjectBase&) = delete;
    CGameObjectBase& operator=(const CGameObjectBase&) = delete;

    // Per-frame movement, called by MoveAll for live objects.
    virtual void Move() {}
    // Ends the object; overrides do their own work and then call this.
    virtual void Kill() { alive = false; }
    virtual std::int32_t GetKillClass() { return 0; }

    void SetPos(std::int32_t newX, std::int32_t newY) {
        x = newX;
        y = newY;
    }
    void GetPos(std::int32_t& outX, std::int32_t& outY) const {
        outX = x;
        outY = y;
    }

    // Moves every live object. Objects created during the pass are first moved in the
    // next pass (they sort before their creator). A Move may kill but deletes nothing.
    static void MoveAll();
    // Kills every object whose kill class is at most n, dead ones included.
    static void KillUpTo(std::int32_t n);
    // Deletes every killed object. A destructor run here may kill others (they are
    // deleted in the same pass when they come later in the order) but deletes none.
    static void DeleteDead();

    static std::size_t RegisteredCount();
    // The registered object of that serial, or null once it has been deleted: holding a
    // serial instead of a pointer is a link that cannot dangle.
    static CGameObjectBase* FindBySerial(std::uint64_t serial);

    // Position in the creation order; a larger serial is newer.
    std::uint64_t CreationSerial() const { return serial_; }

    bool alive = true;
    // Top-left of the drawn image in play-field pixels, y down; some HUD pieces use them
    // as counters instead.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t kind = ObjectKind::Default;

  private:
    std::uint64_t serial_;
    SerialPlace<CGameObjectBase> registryPlace_;
};

// Kills every object up to kill class n, then deletes the dead.
void KillObjectsUpTo(std::int32_t n);

// The object a kept serial names when it still exists and is a T; null otherwise (also for
// serial 0, which no object has).
template <class T> T* FindLinkedObject(std::uint64_t serial) {
    return serial ? dynamic_cast<T*>(CGameObjectBase::FindBySerial(serial)) : nullptr;
}
