/*
 * Keeps a beam on the ship's nose and a trail of short-lived pieces behind it. Update counts down
 * the beam's time and sets ended; Move then stops following the ship, lets the trail run out and
 * kills the object. Move also sets source, the cut beam rectangle, which serves both as hit box
 * and as the part Draw blits. Current blocks a second laser until the destructor clears it, so the
 * trail's fading time counts too.
 */
#include "weapons/ResidualLaser.h"

#include <algorithm>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"
#include "player/UpgradeCounters.h"

CTaviskSTGShotResidualLaser* CTaviskSTGShotResidualLaser::Current = nullptr;

namespace {

// Beam and trail piece; the upgraded pair follows.
constexpr std::int32_t FirstPicture = 236;

} // namespace

CTaviskSTGShotResidualLaser::CTaviskSTGShotResidualLaser(CTaviskSTGPlayer& ship)
    : ownerSerial(ship.CreationSerial()), upgraded(Upgrade::ResidualLaser > 0) {
    // Pictures 236 and 237 are the plain beam and trail piece, 238 and 239 the upgraded pair.
    const std::int32_t pair = FirstPicture + 2 * (upgraded ? 1 : 0);
    SetImage(EffectHost().GetImage(pair, false), nullptr);
    trailPicture = EffectHost().GetImage(pair + 1, false);
    beamWidth = SourceWidth();
    beamHeight = SourceHeight();
    power = upgraded ? 12 : 8;
    SetLayer(LaserLayer);
    blend = BlendMode::Add;
    speed = 0;
    SetDirection(0);
    SetHitSize(640, 480);
}

CTaviskSTGShotResidualLaser::~CTaviskSTGShotResidualLaser() {
    // The check keeps a laser that is not current from clearing another's entry.
    if (Current == this) Current = nullptr;
}

void CTaviskSTGShotResidualLaser::Move() {
    if (IsGamePaused()) return;
    bool anyAlive = false;
    for (TrailPoint& p : trail) {
        if (p.life <= 0) continue;
        anyAlive = true;
        --p.life;
    }
    if (ended) {
        // anyAlive is noted before a piece ages, so the object dies on the Move after the last
        // piece reaches 0.
        if (!anyAlive) Kill();
        return;
    }
    // The lookup yields nothing once the ship is gone, so the beam keeps its last position and
    // adds no trail.
    if (const auto* ship = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial))
        SetPos(ship->x + ship->pictureWidth, ship->CentreY() - beamHeight / 2);
    // The beam is cut where the field ends.
    source = RECT{0, 0, std::min(beamWidth, PlayFieldWidth - x), beamHeight};
    hit = source;
    // lastX is -1 until the first Move, which therefore lays nothing; a beam that stands still
    // lays nothing either.
    if (lastX >= 0 && (x != lastX || y != lastY)) AddTrailPoint(x, y);
    lastX = x;
    lastY = y;
}

void CTaviskSTGShotResidualLaser::AddTrailPoint(std::int32_t px, std::int32_t py) {
    // Spent slots are reused. Move adds at most one piece a frame and a piece is spent after 10,
    // so the vector stays within 10 entries.
    auto spent = std::find_if(trail.begin(), trail.end(), [](const TrailPoint& p) { return p.life <= 0; });
    const TrailPoint point{px, py, TrailLife};
    if (spent != trail.end())
        *spent = point;
    else
        trail.push_back(point);
}

bool CTaviskSTGShotResidualLaser::TrailTouches(const CTaviskSTGObjectMove& enemy, const TrailPoint& p) const {
    // The piece as a box of its own at the point, cut where the field ends; as in the hit
    // test, edges touch and nothing at or past the field's right or bottom edge counts.
    if (!trailPicture || enemy.x >= PlayFieldWidth || enemy.y >= PlayFieldHeight || p.x >= PlayFieldWidth ||
        p.y >= PlayFieldHeight)
        return false;
    const RECT piece{p.x, p.y, p.x + std::min(trailPicture->Width(), PlayFieldWidth - p.x),
                     p.y + trailPicture->Height()};
    const RECT e{enemy.x + enemy.hit.left, enemy.y + enemy.hit.top, enemy.x + enemy.hit.right,
                 enemy.y + enemy.hit.bottom};
    if (platform::IsEmptyRect(piece) || platform::IsEmptyRect(e)) return false;
    return !(e.right < piece.left || e.left > piece.right || e.bottom < piece.top || e.top > piece.bottom);
}

void CTaviskSTGShotResidualLaser::Update(CTaviskSTGMain*) {
    if (IsGamePaused()) return;
    if (--timeLeft <= 0) ended = true;
    const auto& enemies = ObjectLists[TypedList::Enemies];
    // Indexed: a hit handler may append to the list.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        CTaviskSTGObjectMove* enemy = enemies[i];
        bool touched = enemy->HitTest(this);
        // The trail is searched only if the beam missed, and the search stops at the first piece
        // that touches, so overlapping pieces hit an enemy once a frame.
        for (std::size_t k = 0; k < trail.size() && !touched; ++k)
            touched = trail[k].life > 0 && TrailTouches(*enemy, trail[k]);
        if (touched) enemy->OnHit(this);
    }
}

void CTaviskSTGShotResidualLaser::Draw(CFastPlane* target) {
    if (!target) return;
    if (!ended) target->AddBlit(image, x, y, &source, nullptr, PlayFieldClip);
    for (const TrailPoint& p : trail)
        if (p.life > 0) target->AddBlit(trailPicture, p.x, p.y, nullptr, nullptr, PlayFieldClip);
}

void FireResidualLaser(CTaviskSTGPlayer& ship) {
    if (CTaviskSTGShotResidualLaser::Current) return;
    CTaviskSTGShotResidualLaser::Current = new CTaviskSTGShotResidualLaser(ship);
    CTaviskSTGShotResidualLaser::Current->ended = false;
}
