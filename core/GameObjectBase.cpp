/*
 * Registers every object under a rising serial and runs the move, kill and delete passes over that
 * registry. Killing only marks an object; it stays registered until its destructor runs.
 */
#include "core/GameObjectBase.h"

namespace {

// Built on first use, so objects made during static start-up find it too.
SerialOrderedSet<CGameObjectBase>& Registry() {
    static SerialOrderedSet<CGameObjectBase> registry;
    return registry;
}

std::uint64_t nextSerial = 1;

} // namespace

CGameObjectBase::CGameObjectBase() : serial_(nextSerial++) { Registry().Insert(registryPlace_, serial_, this); }

CGameObjectBase::~CGameObjectBase() { Registry().Erase(registryPlace_); }

void CGameObjectBase::MoveAll() {
    Registry().WalkSuccessorAfter([](CGameObjectBase* object) {
        if (object->alive) object->Move();
    });
}

void CGameObjectBase::KillUpTo(std::int32_t n) {
    Registry().WalkSuccessorAfter([n](CGameObjectBase* object) {
        if (object->GetKillClass() <= n) object->Kill();
    });
}

void CGameObjectBase::DeleteDead() {
    // The callback may destroy the object being visited, so the walk must not need it afterwards,
    // unlike in the other passes.
    Registry().WalkSuccessorBefore([](CGameObjectBase* object) {
        if (!object->alive) delete object;
    });
}

std::size_t CGameObjectBase::RegisteredCount() { return Registry().Size(); }

CGameObjectBase* CGameObjectBase::FindBySerial(std::uint64_t serial) { return Registry().Find(serial); }

void KillObjectsUpTo(std::int32_t n) {
    // Killing comes first so that the delete pass finds these objects dead.
    CGameObjectBase::KillUpTo(n);
    CGameObjectBase::DeleteDead();
}
