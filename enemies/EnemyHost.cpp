#include "enemies/EnemyHost.h"

#include "core/ObjectMove.h"

namespace {
CTaviskSTGEnemyHost baseHost;
CTaviskSTGEnemyHost* installedHost = nullptr;
} // namespace

std::int32_t CTaviskSTGEnemyHost::SetContactDamage(std::int32_t, CTaviskSTGObjectMove* object) {
    if (object) object->power = 0;
    return 0;
}

CTaviskSTGEnemyHost& EnemyHost() { return installedHost ? *installedHost : baseHost; }
void SetEnemyHost(CTaviskSTGEnemyHost* host) { installedHost = host; }
