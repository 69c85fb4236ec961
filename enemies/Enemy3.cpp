/*
 * Sets up, steps, draws and winds down the parts of composite enemies, with pattern choosing the
 * case in each switch. SetType has to run first: it gives a part its hit points, armour and
 * starting place, and ties it to its companions. Parts of one enemy exchange progress through a
 * shared stateArray, which one part creates and the others join, and through partner handles. Each
 * frame Update lets the base step, writes the dying mark if one is due and then hands over to the
 * update of that type. The destructor runs Teardown, where a part leaves its last message for the
 * others, pays a bonus or unhooks its partner.
 */
#include "enemies/Enemy3.h"

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "effects/BonusBanner.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyHost.h"
#include "enemies/EnemyLaser.h"
#include "resources/DrawHelpers.h"

using namespace BossPart;

namespace {

constexpr std::int32_t FieldWidth = PlayFieldWidth;
constexpr std::int32_t FieldHeight = PlayFieldHeight;
constexpr std::int32_t Invulnerable = 65536; // armour no shot gets through
constexpr std::int32_t Parked = -200;        // where parts wait off the field

using Hp = CTaviskSTGEnemyBase::HpTable;

// Reads the difficulty at the moment of the call, so a part keeps the hit points it was set up
// with even if the difficulty changes later.
std::int32_t TableHp(Hp table) { return CTaviskSTGEnemyBase::HpOf(table, CurrentDifficulty); }

// The element of the state array a dying core marks with 9999 every frame; -1 for types
// that mark none.
std::int32_t DyingMarkElement(std::int32_t type) {
    switch (type) {
    case SatelliteCore:
    case ChargerCore:
        return 2;
    case OptionCarrier:
        return 0;
    default:
        return -1;
    }
}

} // namespace

std::int32_t EaseBetween(std::int32_t a, std::int32_t b, std::int32_t k) {
    // b is widened before the subtraction, so the distance cannot overflow for any pair of 32-bit
    // ends.
    return a + ScaledByTable(k, static_cast<std::int64_t>(b) - a);
}

CTaviskSTGEnemy3::CTaviskSTGEnemy3(CFastPlane* const* frames, std::int32_t count)
    : CTaviskSTGEnemyBase(frames, count) {}

CTaviskSTGEnemy3::~CTaviskSTGEnemy3() {
    // Teardown has to come before the release, because it still reads and writes the shared array
    // and the partner link.
    Teardown();
    KillChild();
    stateArray.Release();
}

void CTaviskSTGEnemy3::KillChild() {
    if (CTaviskSTGEnemyLaser* laser = child.Get()) laser->Kill();
    child.Clear();
}

void CTaviskSTGEnemy3::PlaceCentre(std::int32_t cx, std::int32_t cy) {
    SetPos(cx - SourceWidth() / 2, cy - SourceHeight() / 2);
}

// Without a ship this returns false and leaves cx and cy untouched, so callers must test the
// result before using them.
bool CTaviskSTGEnemy3::PlayerCentre(std::int32_t& cx, std::int32_t& cy) {
    const CTaviskSTGObjectMove* ship = EnemyHost().Player();
    if (!ship) return false;
    cx = ship->x + ship->SourceWidth() / 2;
    cy = ship->y + ship->SourceHeight() / 2;
    return true;
}

void CTaviskSTGEnemy3::SetType(std::int32_t type, CTaviskSTGEnemy3* partnerPart) {
    pattern = type;
    const std::int32_t w = SourceWidth(), h = SourceHeight();
    // The class first (score, death, contact power); the hit points and armour of the row
    // replace the class's.
    const auto stats = [this](std::int32_t c, std::int32_t hitPoints, std::int32_t armourValue) {
        // SetClass must stay first: it fills in class values that the next two lines, and for the
        // Fortress the later scoreValue, replace.
        SetClass(c);
        hp = hitPoints;
        armour = armourValue;
    };
    const auto join = [this, partnerPart] {
        // A part set up without a partner joins nothing here.
        if (partnerPart) stateArray.Join(partnerPart->stateArray);
    };
    // Each link of a pair that points both ways.
    const auto pairWith = [this, partnerPart] {
        partner.Set(partnerPart);
        if (partnerPart) partnerPart->partner.Set(this);
    };

    switch (type) {
    case SatelliteCore:
        stats(Large, TableHp(Hp::D), 0);
        stateArray.Create(5);
        SetPos(Parked, Parked);
        break;
    case FirstSatellite:
    case 2:
    case 3:
    case LastSatellite:
        stats(Medium, Invulnerable, Invulnerable);
        partner.Set(partnerPart);
        blend = 99999; // hidden until it flies in
        // The angle counts 512 steps to a turn: type 2 gives 2 * 128 - 64 = 192, and 192 * 360 /
        // 512 is 135 degrees.
        params[1] = type * 128 - 64; // home angle: 45, 135, 225, 315 degrees
        params[2] = params[4] = 0;
        join();
        SetPos(Parked, Parked);
        break;
    case JawCore:
        stats(Medium, 2 * TableHp(Hp::E), 256);
        animationPeriod = 8;
        stateArray.Create(7);
        // Elements 4 and 5 are the top and bottom of the height band Teardown checks for the
        // bonus. Starting at 640 and 0 makes the band empty, since no height is both at least 640
        // and below 0, so nothing is paid until they are changed.
        for (std::int32_t i = 0; const std::int32_t value : {0, 0, 30, 0, 640, 0, 0})
            stateArray.Set(i++, value);
        // params hold the centre while SetPos takes the top left corner; both describe the same
        // spot, just beyond the right edge.
        params[0] = FieldWidth + w / 2;
        params[1] = FieldHeight / 2;
        SetPos(FieldWidth, FieldHeight / 2 - h / 2);
        break;
    case UpperJaw:
    case LowerJaw:
        stats(Small, 256, Invulnerable);
        partner.Set(partnerPart);
        // Draw uses state as the opacity of this type, so it is not a step number here.
        state = 0;
        join();
        SetPos(Parked, Parked);
        SetHitBoxes(-100, -100);
        break;
    case Twin:
        stats(Medium, 2 * TableHp(Hp::E), 256);
        params[3] = hp;
        if (partnerPart) {
            join();
        } else {
            stateArray.Create(1);
            // -1 means that neither twin is down yet; Teardown turns it into the bonus window.
            stateArray.Set(0, -1);
        }
        params[0] = 512;
        params[1] = partnerPart ? 288 : 96;
        params[2] = state = 0;
        SetPos(Parked, 0);
        break;
    case TrioFirst:
    case TrioSecond:
    case TrioThird: {
        stats(Medium, TableHp(Hp::E), 256);
        std::int32_t order = 1;
        if (partnerPart) {
            join();
            // Element 1 counts the members set up so far, so the order comes from the sequence of
            // SetType calls and not from the type. The second call raises it from 1 to 2 and takes
            // the place with the 20 delay.
            stateArray.Add(1, 1);
            order = stateArray.Get(1);
        } else {
            stateArray.Create(2);
            // Element 0 holds the type that has to fall next for the bonus.
            stateArray.Set(0, TrioFirst);
            stateArray.Set(1, 1);
        }
        // Places (centres) and entry delays by order of set-up.
        if (order == 1) params[0] = 496, params[1] = FieldHeight / 2, params[2] = 0;
        if (order == 2) params[0] = 480, params[1] = w / 2 + 10, params[2] = 20;
        if (order == 3) params[0] = 512, params[1] = FieldHeight - (w / 2 + 10), params[2] = 40;
        params[3] = state = 0;
        SetPos(Parked, 0);
        break;
    }
    case Drone:
        stats(Small, TableHp(Hp::A), 0);
        params[0] = 180; // heading
        params[1] = 30;  // turns left
        params[2] = 100; // speed
        SetDirection(180);
        speed = 100;
        ApplySpeed();
        break;
    case TrioLabel:
        stats(Small, TableHp(Hp::A), 0);
        // Linked both ways, so whichever of the two goes first can clear the other's handle.
        pairWith();
        params[0] = state = 0;
        SetHitBoxes(-100, -100);
        SetPos(Parked, 0);
        break;
    case OptionCarrier:
        stats(Large, TableHp(Hp::F), 0);
        SetPos(Parked, 0);
        stateArray.Create(3);
        stateArray.Set(2, 60);
        break;
    case LowerSideOption:
    case UpperSideOption:
        stats(Medium, TableHp(Hp::C), Invulnerable);
        partner.Set(partnerPart);
        state = 0;
        join();
        SetPos(Parked, 0);
        break;
    case Bomber:
        stats(Large, TableHp(Hp::F), 0);
        animationPeriod = 4;
        SetPos(Parked, 0);
        params[0] = params[1] = params[2] = 0;
        break;
    case ChargerCore:
        stats(Large, TableHp(Hp::D), 0);
        stateArray.Create(5);
        for (std::int32_t i = 0; const std::int32_t value : {-120, -120, 0, 0, 60})
            stateArray.Set(i++, value);
        params[0] = 0;
        SetPos(Parked, Parked);
        break;
    case ChargingOption:
        stats(Medium, 4 * TableHp(Hp::E), 256);
        pairWith();
        join();
        SetPos(Parked, Parked);
        break;
    case ShieldedCore: {
        stats(Large, TableHp(Hp::D), 0);
        animationPeriod = 4;
        params[0] = 0;
        stateArray.Create(3);
        stateArray.Set(1, Parked);
        stateArray.Set(2, Parked);
        // The lane its maker left in params[1]: 1 bottom, 2 top, anything else the middle.
        const std::int32_t lane = params[1] == 1 || params[1] == 2 ? params[1] : 0;
        const std::int32_t top = lane == 1 ? FieldHeight - h : lane == 2 ? 0 : (FieldHeight - h) / 2;
        // params[1] carries the lane in and the top edge out, so the lane is saved only after it
        // has been read above. The maker must fill params[1] before calling SetType.
        params[2] = lane;
        params[1] = top;
        SetPos(FieldWidth, top);
        speed = 0;
        ApplySpeed();
        break;
    }
    case Shield:
        stats(Small, TableHp(Hp::A), Invulnerable);
        // This overwrites whatever was there, so a maker that wants another angle has to write it
        // after SetType.
        params[1] = 0; // orbit angle; the second shield's is set by its maker
        join();
        partner.Set(partnerPart);
        params[0] = 0;
        SetHitBoxes(999, 999);
        SetLayer(7);
        break;
    case Fortress:
        stats(Large, TableHp(Hp::G), 0);
        params.fill(0);
        stateArray.Create(2);
        // Keeps the starting hit points, so it must follow stats.
        stateArray.Set(1, hp);
        SetPos(650, 0);
        scoreValue = 80000;
        break;
    default:
        break;
    }
}

void CTaviskSTGEnemy3::Update(CTaviskSTGMain*) {
    const bool dying = StepCommon();
    // Also while frozen: the companions tell the dying core by this mark.
    if (DeathExplosion()) stateArray.Set(DyingMarkElement(pattern), MainDying);
    // This return stays below the mark; leaving earlier would keep the companions from learning
    // that their core is dying.
    if (dying) return;
    switch (pattern) {
    case SatelliteCore:
        return UpdateType0();
    case FirstSatellite:
    case 2:
    case 3:
    case LastSatellite:
        return UpdateTypes1to4();
    case Drone:
        return UpdateType13();
    case JawCore:
        return UpdateType7();
    case UpperJaw:
    case LowerJaw:
        return UpdateTypes8And14();
    case Twin:
        return UpdateType9();
    case TrioFirst:
    case TrioSecond:
    case TrioThird:
        return UpdateTypes10to12();
    case TrioLabel:
        return UpdateType15();
    case OptionCarrier:
        return UpdateType16();
    case LowerSideOption:
    case UpperSideOption:
        return UpdateTypes17And18();
    case Bomber:
        return UpdateType19();
    case ChargerCore:
        return UpdateType20();
    case ChargingOption:
        return UpdateType21();
    case ShieldedCore:
        return UpdateType22();
    case Shield:
        return UpdateType23();
    case Fortress:
        return UpdateType10000();
    default:
        return;
    }
}

void CTaviskSTGEnemy3::Draw(CFastPlane* target) {
    switch (pattern) {
    case UpperJaw:
    case LowerJaw:
    case LowerSideOption:
    case UpperSideOption:
        // These types bypass the base's drawing and show image directly, with state as the
        // opacity.
        DrawWithOpacity(target, image, x, y, state, nullptr, nullptr, PlayFieldClip);
        return;
    case TrioLabel:
        DrawAdditiveWithOpacity(target, image, x, y, state, nullptr, nullptr, PlayFieldClip);
        return;
    default:
        CTaviskSTGEnemyBase::Draw(target);
        return;
    }
}

void CTaviskSTGEnemy3::Teardown() {
    CTaviskSTGEnemy3* other = Partner();
    switch (pattern) {
    case SatelliteCore:
        // Written however the core went, unlike the jaw core, which reports only a kill by the
        // player.
        stateArray.Set(2, MainGone);
        return;
    case JawCore: {
        // Only a core the player destroyed pays and sends its jaws away; one that leaves
        // unharmed writes nothing.
        KillChild();
        if (!killedByPlayer) return;
        std::int32_t shipX = 0, shipY = 0;
        // The bonus needs element 0 at 6 or less, a ship in play and its centre inside the band,
        // top included and bottom excluded. The 9 written afterwards also rules out a second
        // payment.
        if (stateArray.Get(0) <= 6 && PlayerCentre(shipX, shipY) && shipY >= stateArray.Get(4) &&
            shipY < stateArray.Get(5))
            ShowBonusBanner(CTaviskSTGShowBonus::Technical, TechnicalBonus);
        stateArray.Set(0, 9);
        return;
    }
    case UpperJaw:
    case LowerJaw:
        KillChild();
        return;
    case Twin:
        // The first twin down opens a 20-frame window; the second within it pays.
        if (!killedByPlayer) return;
        // Below zero this is the first twin down, above zero the window is still open, and exactly
        // 0 pays nothing.
        if (stateArray.Get(0) < 0) stateArray.Set(0, 20);
        else if (stateArray.Get(0) > 0) ShowBonusBanner(CTaviskSTGShowBonus::Technical, TechnicalBonus);
        return;
    case TrioFirst:
    case TrioSecond:
    case TrioThird:
        // Only the order first, second, third pays.
        LeaveTrioEntry();
        if (killedByPlayer) {
            // Relies on the three types having consecutive numbers. Downing the second first
            // leaves element 0 at TrioFirst; the first then moves it to TrioSecond, whose owner is
            // already gone, so it never passes TrioThird and no bonus is paid.
            if (stateArray.Get(0) == pattern) stateArray.Add(0, 1);
            if (stateArray.Get(0) > TrioThird) ShowBonusBanner(CTaviskSTGShowBonus::Technical, TechnicalBonus);
        }
        if (other) {
            // The label goes with its trio member whether or not the player made the kill, and its
            // link back is cleared so that it does not reach for a member being torn down.
            other->Kill();
            other->partner.Clear();
        }
        return;
    case TrioLabel:
    case ChargingOption:
    case Fortress:
        // Only the link is cut; the partner itself lives on.
        if (other) other->partner.Clear();
        return;
    case OptionCarrier:
    case ShieldedCore:
        stateArray.Set(0, MainGone);
        return;
    case ChargerCore:
        if (other) {
            // An option whose hit points are already used up is not damaged again, but its link is
            // cleared either way.
            if (other->hp > 0) other->Damage(65536);
            other->partner.Clear();
        }
        return;
    default:
        return;
    }
}
