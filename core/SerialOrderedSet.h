#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>

// An ordered set of objects keyed by their creation serial, newest first. The registry and
// the 16 draw layers use it, so the order in which objects are updated, moved, drawn and
// draw random numbers depends only on the sequence of creations, never on addresses: the
// same inputs give the same run, which demo replay relies on.
//
// The walks tolerate any change to the set made by the visited object's operation: when
// something was erased during the call, the walk finds its place again by serial instead
// of following an iterator that may be gone.
template <class T> class SerialOrderedSet {
  public:
    // False when the serial is already in the set (the set is left as it was).
    bool Insert(std::uint64_t serial, T* item) { return items_.emplace(serial, item).second; }

    bool Erase(std::uint64_t serial) {
        if (items_.erase(serial) == 0) return false;
        ++erasures_;
        return true;
    }

    void Clear() {
        items_.clear();
        ++erasures_;
    }

    bool Contains(std::uint64_t serial) const { return items_.count(serial) != 0; }
    T* Find(std::uint64_t serial) const {
        const auto it = items_.find(serial);
        return it == items_.end() ? nullptr : it->second;
    }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    // Calls fn on every element; the successor is found after fn returns, so elements that
    // fn inserts behind the current one are visited in the same walk.
    template <class Fn> void WalkSuccessorAfter(Fn&& fn) {
        auto it = items_.begin();
        while (it != items_.end()) {
            const std::uint64_t key = it->first;
            const std::uint64_t erasures = erasures_;
            fn(it->second);
            if (erasures == erasures_)
                ++it;
            else
                it = items_.upper_bound(key);
        }
    }

    // Calls fn on every element; the successor is taken before fn runs, so fn may erase
    // (or delete) its own element. The walk ends when the successor taken was the end.
    template <class Fn> void WalkSuccessorBefore(Fn&& fn) {
        auto it = items_.begin();
        while (it != items_.end()) {
            T* item = it->second;
            const auto next = std::next(it);
            if (next == items_.end()) {
                fn(item);
                return;
            }
            const std::uint64_t nextKey = next->first;
            const std::uint64_t erasures = erasures_;
            fn(item);
            // The successor taken may have been erased too: go on with the first element
            // at or after its place.
            it = erasures == erasures_ ? next : items_.lower_bound(nextKey);
        }
    }

    template <class Fn> void ForEach(Fn&& fn) const {
        for (const auto& entry : items_) fn(entry.second);
    }

  private:
    std::map<std::uint64_t, T*, std::greater<>> items_;
    std::uint64_t erasures_ = 0;
};
