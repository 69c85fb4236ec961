#pragma once

#include <cstdint>

#include "core/GameObjectBase.h"

// A link to another game object that cannot dangle: it keeps the object's creation serial
// and finds the object in the registry on every use, so it reads empty once the object has
// been deleted, in whatever order the registry deletes the two.
template <class T> class ObjectLink {
  public:
    ObjectLink() = default;
    explicit ObjectLink(const T* object) { Set(object); }

    void Set(const T* object) { serial_ = object ? object->CreationSerial() : 0; }
    void Clear() { serial_ = 0; }
    // The linked object, or null when none was set or it is gone.
    T* Get() const { return serial_ ? dynamic_cast<T*>(CGameObjectBase::FindBySerial(serial_)) : nullptr; }
    // Whether a link was set (and not cleared), gone or not.
    bool IsSet() const { return serial_ != 0; }

  private:
    std::uint64_t serial_ = 0;
};
