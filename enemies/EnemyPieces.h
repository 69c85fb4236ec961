#pragma once

#include "stage/PlayScene.h"

class CTaviskSTGImageCache;

// The enemy factory and the sprite banks as pieces of play (stage/PlayScene.h): the
// game's pieces object hands these calls here.
class CTaviskSTGEnemyPieces {
  public:
    CTaviskSTGEnemyBase* SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y);
    void DressPictureEnemy(CTaviskSTGEnemyBase* enemy, const FlashPlaneSet* set, CFastPlane* plane,
                           const RECT& rect);
    // Into the main frame's play scene and its image cache.
    void LoadSpriteBank(int stage);
    // Out of the scene, back to the main frame's image cache.
    void ReleaseSpriteBank(CTaviskSTGPlayScene& scene);
};

// A stage's sprite bank into the scene's tables: the stage pictures read again (the base
// pictures for numbers below 1, read once per run) and merged over the base ones. Without a
// scene only the base pictures are read: the scene's constructor asks for them before the
// scene is reachable, and its stage load merges them.
void LoadSceneSprites(CTaviskSTGPlayScene* scene, CTaviskSTGImageCache& cache, int stage);
// The scene's stage pictures back to the cache; its merged table then holds the base ones.
void ReleaseSceneSprites(CTaviskSTGPlayScene& scene, CTaviskSTGImageCache& cache);

// A scenery picture dresses the enemy its code made: the flash set's frame and flash copy
// when it has one, else the animation's first frame (the rectangle of the plane) in every
// slot, so that a hit does not show the factory's picture through the rectangle. Only the
// hit box becomes the whole picture; the body box keeps the factory picture's.
void DressPictureEnemy(CTaviskSTGEnemyBase* enemy, const FlashPlaneSet* set, CFastPlane* plane, const RECT& rect);
