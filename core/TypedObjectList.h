#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One typed list: objects in the order they entered, read like the vector it stands for
// (size, index, iteration). Each object keeps its place number (`listSlot_`), so leaving is
// constant time: it leaves a hole, and the holes are closed up, in one pass that keeps the
// order, before the list is next read or once they are half of it. Every read therefore sees
// the list as if each leaver had been erased at once, which is what indexed walkers expect.
template <class T> class TypedObjectList {
  public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    std::size_t size() const { return Closed().size(); }
    bool empty() const { return Closed().empty(); }
    T* operator[](std::size_t i) const { return Closed()[i]; }
    const_iterator begin() const { return Closed().begin(); }
    const_iterator end() const { return Closed().end(); }
    // The entries, for a copy that later changes to the list cannot touch.
    const std::vector<T*>& Entries() const { return Closed(); }
    // Forgets every entry without touching the objects.
    void clear() {
        entries_.clear();
        holes_ = 0;
    }

    void Add(T* item) {
        if (2 * holes_ > entries_.size()) Closed();
        item->listSlot_ = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(item);
    }
    // Nothing happens for an object that is not in the list.
    void Remove(T* item) {
        const std::uint32_t slot = item->listSlot_;
        if (slot >= entries_.size() || entries_[slot] != item) return;
        entries_[slot] = nullptr;
        ++holes_;
    }

  private:
    const std::vector<T*>& Closed() const {
        if (holes_ == 0) return entries_;
        std::size_t kept = 0;
        for (T* item : entries_) {
            if (!item) continue;
            item->listSlot_ = static_cast<std::uint32_t>(kept);
            entries_[kept++] = item;
        }
        entries_.resize(kept);
        holes_ = 0;
        return entries_;
    }

    mutable std::vector<T*> entries_;
    mutable std::size_t holes_ = 0;
};
