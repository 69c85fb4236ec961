// The hit tests of play at a busy moment: the ship's scan of 100 enemies and 1,000 enemy
// bullets, none touching (the scan's worst case), and 200 piercing shots scanning the same
// 100 enemies without touching them. Reported per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"
#include "player/Player.h"
#include "weapons/ShotBase.h"

namespace {

constexpr int Enemies = 100;
constexpr int Bullets = 1000;
constexpr int Shots = 200;

// Spread over the right part of the field, clear of the ship at the left.
void Place(CTaviskSTGObjectMove* object, int i, int list, int kind) {
    static constexpr RECT source{0, 0, 16, 16};
    object->SetImage(nullptr, &source);
    object->SetHitSize(12, 12);
    object->SetPos(200 + (i * 37) % 420, (i * 53) % 370);
    object->kind = kind;
    object->AddToList(list);
}

void Populate() {
    for (int i = 0; i < Enemies; ++i)
        Place(new CTaviskSTGObjectMove, i, TypedList::Enemies, ObjectKind::Enemy);
    for (int i = 0; i < Bullets; ++i)
        Place(new CTaviskSTGObjectMove, i + 7, TypedList::EnemyBullets, ObjectKind::EnemyBullet);
}

void BM_ShipCollisionScan(benchmark::State& state) {
    Populate();
    auto* ship = new CTaviskSTGPlayer(0);
    ship->SetPos(20, 180);
    for (auto _ : state)
        ship->CheckCollisions();
    delete ship;
    KillObjectsUpTo(9999);
}
BENCHMARK(BM_ShipCollisionScan);

void BM_PiercingShotScan(benchmark::State& state) {
    Populate();
    std::vector<CTaviskSTGShotBase*> shots;
    for (int i = 0; i < Shots; ++i) {
        auto* shot = new CTaviskSTGShotBase;
        static constexpr RECT source{0, 0, 8, 4};
        shot->SetImage(nullptr, &source);
        shot->SetHitSize(8, 4);
        shot->SetPos(i * 3 % 180, i * 11 % 384); // left of the enemies: no sparks pile up
        shots.push_back(shot);
    }
    for (auto _ : state)
        for (CTaviskSTGShotBase* shot : shots)
            shot->HitEnemies(nullptr, false);
    KillObjectsUpTo(9999);
}
BENCHMARK(BM_PiercingShotScan);

} // namespace
