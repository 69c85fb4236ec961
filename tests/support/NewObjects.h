#pragma once

#include <cstdint>
#include <vector>

#include "core/GameObjectBase.h"

// The serial the next object will get: every object made from now on has it or a later one.
inline std::uint64_t NextObjectSerial() {
    auto* marker = new CGameObjectBase;
    const std::uint64_t next = marker->CreationSerial() + 1;
    delete marker;
    return next;
}

// The live objects of type T made since `first`, oldest first.
template <class T> std::vector<T*> ObjectsSince(std::uint64_t first) {
    std::vector<T*> found;
    const std::uint64_t last = NextObjectSerial();
    for (std::uint64_t s = first; s < last; ++s)
        if (auto* o = dynamic_cast<T*>(CGameObjectBase::FindBySerial(s))) found.push_back(o);
    return found;
}
