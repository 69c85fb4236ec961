#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// An ordered set of objects keyed by their creation serial, newest first. The registry and
// the 16 draw layers use it, so the order in which objects are updated, moved, drawn and
// draw random numbers depends only on the sequence of creations, never on addresses: the
// same inputs give the same run, which demo replay relies on.
//
// The elements sit in one array by serial, oldest first, and each object keeps its place in
// it (a SerialPlace per set it can be in). Leaving leaves a hole that keeps its serial, so
// leaving is constant time and a walk under way is never disturbed; the holes are closed up
// in one pass once they are half the array and no walk is under way. Entering is constant
// time for an object newer than every other (as every new object is) or for one that fits
// into a hole; one that enters among newer objects moves them up. The walks read the array
// in order and fetch the objects a few steps ahead, so their cost per object stays the same
// when the objects no longer fit in the cache.
//
// The walks tolerate any change to the set made by the visited object's operation, and go on
// exactly where a search by serial after each call would: see the two walks below.
template <class T> class SerialOrderedSet;

template <class T> struct SerialPlace {
    SerialPlace() = default;
    SerialPlace(const SerialPlace&) = delete;
    SerialPlace& operator=(const SerialPlace&) = delete;

    SerialOrderedSet<T>* set = nullptr; // null while in no set
    std::size_t slot = 0;
};

template <class T> class SerialOrderedSet {
  public:
    using Place = SerialPlace<T>;

    SerialOrderedSet() = default;
    SerialOrderedSet(const SerialOrderedSet&) = delete;
    SerialOrderedSet& operator=(const SerialOrderedSet&) = delete;

    // Enters the item under its serial (unique among the elements); a place in another set
    // leaves that one first. False when the place is in this set already (nothing changes).
    bool Insert(Place& place, std::uint64_t serial, T* item) {
        if (place.set == this) return false;
        if (place.set) place.set->Erase(place);
        std::size_t at = entries_.size();
        if (at == 0 || serial > entries_.back().serial) {
            entries_.push_back(Entry{serial, item, &place});
        } else {
            at = FirstAtLeast(serial);
            // A hole beside the place takes the serial and the array stays in order.
            if (at < entries_.size() && CanTake(at, serial)) {
                --holes_;
            } else if (at > 0 && CanTake(at - 1, serial)) {
                --at;
                --holes_;
            } else {
                entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{});
                for (std::size_t i = at + 1; i < entries_.size(); ++i)
                    if (entries_[i].place) entries_[i].place->slot = i;
                for (Walk* walk = walks_; walk; walk = walk->outer)
                    if (walk->resume >= static_cast<std::ptrdiff_t>(at)) ++walk->resume;
            }
            entries_[at] = Entry{serial, item, &place};
        }
        place.set = this;
        place.slot = at;
        ++size_;
        return true;
    }

    // False when the place is not in this set.
    bool Erase(Place& place) {
        if (place.set != this) return false;
        Entry& entry = entries_[place.slot];
        entry.item = nullptr;
        entry.place = nullptr;
        place.set = nullptr;
        --size_;
        ++holes_;
        CloseHolesIfIdle();
        return true;
    }

    void Clear() {
        for (Entry& entry : entries_)
            if (entry.place) {
                entry.place->set = nullptr;
                entry = Entry{entry.serial, nullptr, nullptr};
            }
        holes_ += size_;
        size_ = 0;
        CloseHolesIfIdle();
    }

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    T* Find(std::uint64_t serial) const {
        const std::size_t at = FirstAtLeast(serial);
        return at < entries_.size() && entries_[at].serial == serial ? entries_[at].item : nullptr;
    }

    // Calls fn on every element. The successor is found after fn returns: the newest element
    // older than the current one at that moment, so elements that fn inserts behind the
    // current one are visited in the same walk.
    template <class Fn> void WalkSuccessorAfter(Fn&& fn) {
        ActiveWalk walk(*this);
        std::ptrdiff_t at = Resume(static_cast<std::ptrdiff_t>(entries_.size()) - 1, UINT64_MAX);
        while (at >= 0) {
            const std::uint64_t serial = entries_[at].serial;
            walk.resume = at;
            Fetch(at);
            fn(entries_[at].item);
            at = Resume(walk.resume, serial - 1);
        }
    }

    // Calls fn on every element. The successor is taken before fn runs, so fn may erase (or
    // delete) its own element; the walk ends when there was none. Should fn erase the
    // successor taken, the walk goes on with the newest element older than it.
    template <class Fn> void WalkSuccessorBefore(Fn&& fn) {
        ActiveWalk walk(*this);
        std::ptrdiff_t at = Resume(static_cast<std::ptrdiff_t>(entries_.size()) - 1, UINT64_MAX);
        while (at >= 0) {
            const std::ptrdiff_t next = Resume(at - 1, UINT64_MAX);
            const std::uint64_t serial = next >= 0 ? entries_[next].serial : 0;
            walk.resume = next;
            Fetch(at);
            fn(entries_[at].item);
            at = next >= 0 ? Resume(walk.resume, serial) : -1;
        }
    }

    template <class Fn> void ForEach(Fn&& fn) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->item) fn(it->item);
    }

  private:
    struct Entry {
        std::uint64_t serial = 0;
        T* item = nullptr; // null: a hole
        Place* place = nullptr;
    };
    // A walk under way and the slot it goes on from; walks nest when an operation walks again.
    struct Walk {
        std::ptrdiff_t resume = -1;
        Walk* outer = nullptr;
    };
    struct ActiveWalk : Walk {
        explicit ActiveWalk(SerialOrderedSet& set) : set(set) {
            this->outer = set.walks_;
            set.walks_ = this;
        }
        ~ActiveWalk() {
            set.walks_ = this->outer;
            set.CloseHolesIfIdle();
        }
        ActiveWalk(const ActiveWalk&) = delete;
        ActiveWalk& operator=(const ActiveWalk&) = delete;
        SerialOrderedSet& set;
    };

    // How many elements ahead the walks fetch objects, and how much of each.
    static constexpr std::ptrdiff_t FetchAhead = 6;
    static constexpr int FetchLines = 4;

    // The first slot whose serial is at least `serial` (holes included: they keep theirs).
    std::size_t FirstAtLeast(std::uint64_t serial) const {
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                                         [](const Entry& e, std::uint64_t s) { return e.serial < s; });
        return static_cast<std::size_t>(it - entries_.begin());
    }

    // Whether the slot is a hole that may take the serial. A walk goes on from its slot by
    // that slot's serial: a hole it waits at keeps its serial, or it would miss elements
    // entering later between the two serials.
    bool CanTake(std::size_t slot, std::uint64_t serial) const {
        if (entries_[slot].item) return false;
        if (entries_[slot].serial == serial) return true;
        for (const Walk* walk = walks_; walk; walk = walk->outer)
            if (walk->resume == static_cast<std::ptrdiff_t>(slot)) return false;
        return true;
    }

    // The first element at or below slot `from` whose serial is at most `serial`; -1 if none.
    std::ptrdiff_t Resume(std::ptrdiff_t from, std::uint64_t serial) const {
        while (from >= 0 && (!entries_[from].item || entries_[from].serial > serial)) --from;
        return from;
    }

    void Fetch(std::ptrdiff_t at) const {
        if (at < FetchAhead) return;
        const char* item = reinterpret_cast<const char*>(entries_[at - FetchAhead].item);
        if (!item) return;
        for (int line = 0; line < FetchLines; ++line) __builtin_prefetch(item + 64 * line);
    }

    void CloseHolesIfIdle() {
        if (walks_ || 2 * holes_ <= entries_.size()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].item) continue;
            if (i + FetchAhead < entries_.size() && entries_[i + FetchAhead].place)
                __builtin_prefetch(entries_[i + FetchAhead].place, 1);
            entries_[i].place->slot = kept;
            entries_[kept++] = entries_[i];
        }
        entries_.resize(kept);
        holes_ = 0;
    }

    std::vector<Entry> entries_; // by serial, oldest first; holes keep their serial
    std::size_t size_ = 0;
    std::size_t holes_ = 0;
    Walk* walks_ = nullptr;
};
