#include "app/GamePieces.h"

#include "enemies/EnemyBase.h"

void CTaviskSTGGamePieces::FireRevengeBullets(int x, int y) { ::FireRevengeBullets(x, y); }
