#pragma once

#include <cstdint>

#include "core/ObjectLink.h"
#include "enemies/BossStateArray.h"
#include "enemies/EnemyBase.h"

class CTaviskSTGEnemyLaser;

// The part types of the bosses (the pattern field of a CTaviskSTGEnemy3). The numbers are
// the bosses' own and never change; types not listed get no set-up and do nothing.
namespace BossPart {
constexpr std::int32_t SatelliteCore = 0;  // z3: the core
constexpr std::int32_t FirstSatellite = 1; // z3: its four satellites, 1..4
constexpr std::int32_t LastSatellite = 4;
constexpr std::int32_t JawCore = 7;  // x1: the core
constexpr std::int32_t UpperJaw = 8; // x1: its jaws
constexpr std::int32_t Twin = 9;     // x2: each of the twins
constexpr std::int32_t TrioFirst = 10; // x3: the trio, in the order that pays the bonus
constexpr std::int32_t TrioSecond = 11;
constexpr std::int32_t TrioThird = 12;
constexpr std::int32_t Drone = 13;    // z3: the homing drone its satellites release
constexpr std::int32_t LowerJaw = 14; // x1
constexpr std::int32_t TrioLabel = 15;       // x3: the label beside each of the trio
constexpr std::int32_t OptionCarrier = 16;   // z6: the core
constexpr std::int32_t LowerSideOption = 17; // z6: its options
constexpr std::int32_t UpperSideOption = 18;
constexpr std::int32_t Bomber = 19;         // z8
constexpr std::int32_t ChargerCore = 20;    // z4: the core
constexpr std::int32_t ChargingOption = 21; // z4: its option
constexpr std::int32_t ShieldedCore = 22;   // z1, and each of the two cores of z2
constexpr std::int32_t Shield = 23;         // z1, z2: the shields circling a core
constexpr std::int32_t Fortress = 10000;    // z9
} // namespace BossPart

// A part of a boss: the main part, or one of its companions (satellites, jaws, shields,
// options, labels). Every part is an enemy of its own (hit points, score, death by class,
// flash, life bar); what it does is chosen by its type (BossPart), given by SetType right
// after construction.
//
// The parts of one boss work together through their shared state array, which the main
// part (or the first part made) creates and the others join; its layout is each boss's own.
// Wherever a part reads the phase element, 9999 means the main part is dying (its death
// explosion runs) and 99 that it is gone; the value written as a part goes stays readable,
// since the array lives until its last holder goes. A companion's link to its partner and a
// part's link to the laser it fires are weak (ObjectLink): they read empty once the other
// object is deleted, so no part ever touches a deleted one, whatever order the registry
// deletes them in. A companion looks at the final value in the array before its partner.
//
// The inherited state field is the opacity of the parts drawn with one (x1's jaws, z6's
// options, x3's labels) and the frame counter of x2 and x3; params hold per-type set-up
// values and counters. Behaviours never run while the game is frozen or while the part is
// dying; the base movement still moves parts that set a speed.
//
// The behaviours are members of this class, one per type or group, each boss in a file of
// its own, called by Update (Enemy3Satellites.cpp: z3; Enemy3LaserJaws.cpp: x1;
// Enemy3Twins.cpp: x2; Enemy3Trio.cpp: x3; Enemy3ChargingOption.cpp: z4;
// Enemy3SideOptions.cpp: z6; Enemy3Bomber.cpp: z8; Enemy3Shields.cpp: z1, z2;
// Enemy3Desperation.cpp: z9; Enemy3Missiles.cpp: the missile rings of z4, z6 and z9).
//
// Common terms of the behaviours: W and H are the part's picture size and its centre is
// (x + W / 2, y + H / 2); E(c, d) is QuarterSineEase; all divisions truncate toward zero,
// also those by 65536; a phase of length d lasts d + 1 frames (its counter is raised first
// and the phase ends when it is then above d).
class CTaviskSTGEnemy3 : public CTaviskSTGEnemyBase {
  public:
    static constexpr std::int32_t MainDying = 9999;
    static constexpr std::int32_t MainGone = 99;
    static constexpr std::int32_t TechnicalBonus = 80000;

    CTaviskSTGEnemy3(CFastPlane* const* frames, std::int32_t count);
    // The type's teardown (its final value into the state array, a bonus, its partner),
    // then the laser killed and the state array let go.
    ~CTaviskSTGEnemy3() override;

    // Dying class-2 cores mark their phase element with 9999 every frame of the explosion;
    // otherwise, unless frozen, the type's behaviour.
    void Update(CTaviskSTGMain* main) override;
    // Jaws and side options with their opacity, labels additively with it, the rest by
    // blend mode.
    void Draw(CFastPlane* target) override;

    // The type, then its class, hit points, armour, state array, partner and start.
    // Companions that join an array need a partner holding one of the size their boss uses.
    void SetType(std::int32_t type, CTaviskSTGEnemy3* partnerPart);

    // The partner, or null (none, or gone).
    CTaviskSTGEnemy3* Partner() const { return partner.Get(); }
    // Kills the laser this part fired, if it is still there, and forgets it.
    void KillChild();

    // z3's releases from the centre (cx, cy): mode 1 four bouncing shots, mode 0 one homing
    // drone; any other mode nothing.
    void SpawnHelpers(std::int32_t cx, std::int32_t cy, std::int32_t mode);
    // Missile rings from (x, y) toward the ship (dir < 0) or in the direction dir: z4's
    // widening rings and z6's faster ones of the part's own fourth picture, z9's shrinking
    // and growing ones of the sprite table's.
    void LaunchMissiles(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t dir);
    void LaunchFastMissiles(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t dir);
    void LaunchPattern45Missiles(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t dir);
    // z4's option: the ship's centre becomes the point it charges at, then it aims.
    void AimOptionAtPlayer(bool sound);
    // z4's option: its orbit angle points from the core toward the ship; with sound, a
    // change of angle is heard.
    void AimOrbitAngle(bool sound);
    // z4's option: the point 80 pixels from the core's centre at its orbit angle.
    void GetOrbitPoint(std::int32_t& x, std::int32_t& y) const;

    using CTaviskSTGEnemyBase::Centre;
    // Places the part with its centre at (cx, cy).
    void PlaceCentre(std::int32_t cx, std::int32_t cy);
    // The ship's centre; false without a ship.
    static bool PlayerCentre(std::int32_t& cx, std::int32_t& cy);

    BossStateArray stateArray;
    ObjectLink<CTaviskSTGEnemyLaser> child; // the laser it fires, killed with it
    ObjectLink<CTaviskSTGEnemy3> partner;   // a companion's main part (some cores: their companion)

  private:
    void Teardown();

    // z3 (Enemy3Satellites.cpp).
    void UpdateType0();
    void UpdateTypes1to4();
    void UpdateType13();
    // x1 (Enemy3LaserJaws.cpp).
    void UpdateType7();
    void UpdateTypes8And14();
    // x2 (Enemy3Twins.cpp).
    void UpdateType9();
    // x3 (Enemy3Trio.cpp); a part that goes before it is in place stops counting as
    // entering.
    void UpdateTypes10to12();
    void UpdateType15();
    void LeaveTrioEntry();
    // z4 (Enemy3ChargingOption.cpp).
    void UpdateType20();
    void UpdateType21();
    // z6 (Enemy3SideOptions.cpp) and z8 (Enemy3Bomber.cpp).
    void UpdateType16();
    void UpdateTypes17And18();
    void UpdateType19();
    // z1, z2 (Enemy3Shields.cpp).
    void UpdateType22();
    void UpdateType23();
    // z9 (Enemy3Desperation.cpp).
    void UpdateType10000();
};

// n points on a circle of radius r round (cx, cy), the first straight above it, the next
// ones clockwise.
void RingPositions(std::int32_t n, std::int32_t r, std::int32_t cx, std::int32_t cy, std::int32_t* xs, std::int32_t* ys);

// a + (b - a) x k / 65536: the point a share k (65536 = all) of the way to b.
std::int32_t EaseBetween(std::int32_t a, std::int32_t b, std::int32_t k);
