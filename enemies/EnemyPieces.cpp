/*
 * Passes spawn and dress calls on to free functions and keeps a scene's two sprite tables in step.
 * Loading and releasing both change the stage table first, then rebuild the merged table from it.
 */
#include "enemies/EnemyPieces.h"

#include <type_traits>

#include "app/MainFrame.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemySpriteBank.h"
#include "resources/ImageCache.h"
#include "stage/StageTimeline.h"

static_assert(EnemySpriteSlotCount == EnemySpriteEntries);

CTaviskSTGEnemyBase* CTaviskSTGEnemyPieces::SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y) {
    return SpawnEnemyByCode(c1, c2, counts, lane, x, y);
}

// The leading :: matters: without it the member would call itself without end.
void CTaviskSTGEnemyPieces::DressPictureEnemy(CTaviskSTGEnemyBase* enemy, const FlashPlaneSet* set,
                                              CFastPlane* plane, const RECT& rect) {
    ::DressPictureEnemy(enemy, set, plane, rect);
}

void CTaviskSTGEnemyPieces::LoadSpriteBank(int stage) {
    if (CTaviskSTGImageCache* cache = MainImageCache())
        LoadSceneSprites(MainFrame ? MainFrame->PlayScene : nullptr, *cache, stage);
}

void CTaviskSTGEnemyPieces::ReleaseSpriteBank(CTaviskSTGPlayScene& scene) {
    if (CTaviskSTGImageCache* cache = MainImageCache()) ReleaseSceneSprites(scene, *cache);
}

void LoadSceneSprites(CTaviskSTGPlayScene* scene, CTaviskSTGImageCache& cache, int stage) {
    if (!scene) {
        // A stage of 1 or more without a scene loads nothing, as there is no table to fill.
        if (stage < 1) LoadBaseSpriteBank(cache);
        return;
    }
    ReloadStageSprites(cache, stage, scene->StageSpriteTable);
    // Must follow the reload, which releases the old stage planes the merged table still points
    // to.
    MergeSpriteTables(scene->StageSpriteTable, scene->SpriteTable);
}

void ReleaseSceneSprites(CTaviskSTGPlayScene& scene, CTaviskSTGImageCache& cache) {
    ReleaseStageSprites(cache, scene.StageSpriteTable);
    // The stage table is all null by now, so this merge drops the released planes from the merged
    // table.
    MergeSpriteTables(scene.StageSpriteTable, scene.SpriteTable);
}

void DressPictureEnemy(CTaviskSTGEnemyBase* enemy, const FlashPlaneSet* set, CFastPlane* plane, const RECT& rect) {
    if (!enemy) return;
    // A flash set wins: plane and rect are then ignored.
    if (set) {
        enemy->SetFrames(set->planes.data(), 2);
    } else {
        enemy->SetFrames(&plane, 1);
        enemy->SetImage(plane, &rect);
    }
    enemy->SetHitSize(999, 999);
}
