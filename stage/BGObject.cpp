/*
 * Steps one scenery piece per frame: speed from its lane, height from its record and, for solid
 * pieces, contact with the heroine, then her shots, then enemy bullets. Shots and bullets come
 * from the shared ObjectLists, and whatever is stopped goes through ReplaceByChips.
 */
#include "stage/BGObject.h"

#include <cstddef>

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/PauseFlags.h"
#include "effects/ParticleEffect.h"
#include "player/Player.h"
#include "stage/Stage.h"
#include "weapons/ShotBase.h"

namespace {

// Where the chips of a stopped shot or an absorbed bullet go.
constexpr std::int32_t ChipsLayer = 7;

void ReplaceByChips(CTaviskSTGObjectMove* object) {
    object->Kill();
    if (CTaviskSTGObjectBase* chips = SpawnParticleEffect(ParticleType::HitChips, object->x + object->SourceWidth() / 2,
                                                          object->y + object->SourceHeight() / 2, 0, 0))
        chips->SetLayer(ChipsLayer);
}

} // namespace

CTaviskSTGBGObject::CTaviskSTGBGObject(CTaviskSTGStage& stage, const StageSceneryRecord& record)
    : Stage(stage), Record(record) {}

CTaviskSTGBGObject::~CTaviskSTGBGObject() { Stage.AnimeTable().Detach(this); }

void CTaviskSTGBGObject::UpdateSpeed() {
    const bool knownLane = Record.lane >= 0 && Record.lane <= 3;
    // The range test comes first, so a lane outside 0..3 never indexes LaneRates.
    speed = knownLane && !IsGameFrozen() ? Stage.LaneRates[Record.lane] : 0;
    ApplySpeed();
}

void CTaviskSTGBGObject::Update(CTaviskSTGMain*) {
    UpdateSpeed();
    // Recomputed from the record, not accumulated, so it cannot drift: record y 300 with offset 40
    // gives 260.
    y = Record.y - Stage.VerticalOffset;
    if (kind != ObjectKind::SolidScenery) return;

    // A freeze suspends contact with the heroine, while the two loops below still run.
    if (!IsGameFrozen() && MainFrame && MainFrame->Player) {
        CTaviskSTGPlayer* heroine = MainFrame->Player;
        if (heroine->HitTest(this)) heroine->OnHit(this);
    }

    // Indexed: the chips join no list, but a shot's own handler may append.
    auto& shots = ObjectLists[TypedList::PlayerShots];
    for (std::size_t i = 0; i < shots.size(); ++i) {
        CTaviskSTGObjectMove* object = shots[i];
        if (!object->alive) continue;
        auto* shot = dynamic_cast<CTaviskSTGShotBase*>(object);
        if (!HitTest(object, shot ? shot->sceneryBox : nullptr)) continue;
        // A bouncing shot gets the contact passed to its own handler and is not killed here.
        if (shot && shot->kind == ObjectKind::BouncingShot) {
            shot->OnSolidHit(x, y, hit);
            continue;
        }
        // Set before Kill runs inside ReplaceByChips.
        if (shot) shot->killedByHit = true;
        ReplaceByChips(object);
    }

    auto& bullets = ObjectLists[TypedList::EnemyBullets];
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        CTaviskSTGObjectMove* bullet = bullets[i];
        if (bullet->alive && bullet->kind == ObjectKind::EnemyBullet && bullet->HitTest(this)) ReplaceByChips(bullet);
    }
}
