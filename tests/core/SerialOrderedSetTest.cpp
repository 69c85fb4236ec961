/*
 * Drives the real containers through sequences of changes and checks what a reader of them then
 * sees. For the ordered set, one seeded random program runs twice, against a model built on
 * std::map and against the set itself, and the two logs must match. Both sides offer the same
 * member names, so a single template can drive either. The typed list is checked directly, for the
 * order it reads in after removals and for the room it takes up when nobody reads it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "core/SerialOrderedSet.h"
#include "core/TypedObjectList.h"

namespace {

// The walks as an ordered map gives them, searching again by serial after every erasure:
// the order the threaded list must reproduce exactly, whatever the visited element does.
class MapModel {
  public:
    // A serial already held is left alone, and present changes only when the map really took a new
    // entry.
    void Insert(std::uint64_t serial) {
        if (items_.emplace(serial, true).second) present.insert(serial);
    }
    void Erase(std::uint64_t serial) {
        if (items_.erase(serial) == 0) return;
        present.erase(serial);
        ++erasures_;
    }
    void Clear() {
        items_.clear();
        present.clear();
        ++erasures_;
    }
    // Picks the successor after the visit, so a serial the visit inserts just below the current
    // one is still reached. Map iterators survive insertions but not their own erasure, hence the
    // new search by key once something was erased. With 9, 7, 5 held, a visit to 9 that erases 9
    // and 7 goes on at 5.
    void WalkSuccessorAfter(const std::function<void(std::uint64_t)>& fn) {
        auto it = items_.begin();
        while (it != items_.end()) {
            const std::uint64_t key = it->first;
            const std::uint64_t erasures = erasures_;
            fn(key);
            it = erasures == erasures_ ? std::next(it) : items_.upper_bound(key);
        }
    }
    // Picks the successor before the visit: with 9 and 7 held, an 8 inserted while 9 is visited is
    // passed over. The last element ends the walk even if its visit adds lower serials.
    void WalkSuccessorBefore(const std::function<void(std::uint64_t)>& fn) {
        auto it = items_.begin();
        while (it != items_.end()) {
            const std::uint64_t key = it->first;
            const auto next = std::next(it);
            if (next == items_.end()) {
                fn(key);
                return;
            }
            // Copied before the visit, because the visit may erase that element and leave the
            // iterator dangling. If it is gone, lower_bound gives the next lower serial that
            // remains.
            const std::uint64_t nextKey = next->first;
            const std::uint64_t erasures = erasures_;
            fn(key);
            it = erasures == erasures_ ? next : items_.lower_bound(nextKey);
        }
    }
    std::set<std::uint64_t> present;

  private:
    // Sorted from high to low, so a walk begins at the highest serial and upper_bound means the
    // next smaller one.
    std::map<std::uint64_t, bool, std::greater<>> items_;
    // Compared before and after each visit to learn whether iterators may have died; erasures made
    // by nested walks count too.
    std::uint64_t erasures_ = 0;
};

struct Item {
    std::uint64_t serial = 0;
    SerialPlace<Item> place;
};

// Gives the real set the interface of the model. Serial s lives in items_[s - 1], so only 1 to 64
// are valid. The items are declared before the set and therefore outlive it.
class ListUnderTest {
  public:
    ListUnderTest() {
        for (std::uint64_t s = 0; s < items_.size(); ++s) items_[s].serial = s + 1;
    }
    void Insert(std::uint64_t serial) {
        Item& item = items_[serial - 1];
        // Follows the set's own answer, so a wrong return value shows up in the later random picks
        // and in the final contents.
        if (set_.Insert(item.place, serial, &item)) present.insert(serial);
    }
    void Erase(std::uint64_t serial) {
        if (set_.Erase(items_[serial - 1].place)) present.erase(serial);
    }
    void Clear() {
        set_.Clear();
        present.clear();
    }
    void WalkSuccessorAfter(const std::function<void(std::uint64_t)>& fn) {
        set_.WalkSuccessorAfter([&](Item* item) { fn(item->serial); });
    }
    void WalkSuccessorBefore(const std::function<void(std::uint64_t)>& fn) {
        set_.WalkSuccessorBefore([&](Item* item) { fn(item->serial); });
    }
    std::size_t Size() const { return set_.Size(); }
    Item* Find(std::uint64_t serial) const { return set_.Find(serial); }
    Item& At(std::uint64_t serial) { return items_[serial - 1]; }
    std::set<std::uint64_t> present;

  private:
    std::array<Item, 64> items_;
    SerialOrderedSet<Item> set_;
};

// Walks in which every visit may insert (new, old or middle serials), erase (itself, its
// successor, anything), clear or walk again; returns every visit and walk boundary.
template <class Set> std::vector<std::uint64_t> Churn(std::uint32_t seed) {
    // Both runs draw the same numbers only while the containers agree. One differing visit shifts
    // the draws after it, so an early mistake spreads through the rest of the log.
    std::mt19937 random(seed);
    Set set;
    std::vector<std::uint64_t> log;
    // Returns 0 when nothing is present, which is no serial here, and the caller then erases
    // nothing.
    auto pickPresent = [&]() -> std::uint64_t {
        if (set.present.empty()) return 0;
        auto it = set.present.begin();
        std::advance(it, random() % set.present.size());
        return *it;
    };
    int depth = 0;
    std::function<void(std::uint64_t)> visit = [&](std::uint64_t serial) {
        log.push_back(serial);
        switch (random() % 12) {
        case 0:
        case 1: set.Insert(1 + random() % 64); break;
        case 2:
        case 3:
            if (std::uint64_t s = pickPresent()) set.Erase(s);
            break;
        case 4: set.Erase(serial); break;
        case 5: set.Erase(serial > 1 ? serial - 1 : serial); break; // the next one, if present
        case 6:
            set.Erase(serial);
            set.Insert(serial); // re-entered under the same serial
            break;
        case 7:
            if (random() % 40 == 0) set.Clear();
            break;
        case 8:
            // Lets at most two walks nest inside the outer one, which keeps the recursion bounded.
            if (depth < 2) {
                ++depth;
                // Visits log 1 to 64, so the markers from 1000 upwards cannot be mistaken for a
                // serial.
                log.push_back(1000);
                if (random() % 2)
                    set.WalkSuccessorBefore(visit);
                else
                    set.WalkSuccessorAfter(visit);
                log.push_back(1001);
                --depth;
            }
            break;
        default: break;
        }
    };
    // Each round is first filled up to at least 20 serials, since the visits erase and may clear.
    // Odd rounds choose the successor before the visit, even rounds after it.
    for (int round = 0; round < 400; ++round) {
        while (set.present.size() < 20) set.Insert(1 + random() % 64);
        log.push_back(2000);
        if (round % 2)
            set.WalkSuccessorBefore(visit);
        else
            set.WalkSuccessorAfter(visit);
    }
    // The final contents go into the log as well, so a difference left by the last visits is still
    // noticed.
    for (std::uint64_t s : set.present) log.push_back(3000 + s);
    return log;
}

TEST(SerialOrderedSetTest, WalksVisitWhatAnOrderedMapWouldUnderEveryChange) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        const auto expected = Churn<MapModel>(seed);
        const auto got = Churn<ListUnderTest>(seed);
        // Two short logs could agree without having tested much; this makes sure the walks really
        // ran.
        ASSERT_GT(expected.size(), 4000u);
        EXPECT_EQ(got, expected);
    }
}

TEST(SerialOrderedSetTest, EntersInSerialOrderAndKeepsItsCount) {
    ListUnderTest set;
    // The second 9 must be refused, which leaves five members.
    for (std::uint64_t s : {5, 9, 1, 7, 3, 9}) set.Insert(s);
    std::vector<std::uint64_t> order;
    set.WalkSuccessorAfter([&](std::uint64_t s) { order.push_back(s); });
    EXPECT_EQ(order, (std::vector<std::uint64_t>{9, 7, 5, 3, 1}));
    EXPECT_EQ(set.Size(), 5u);
    set.Erase(5);
    // Erasing a place that is no longer in the set must not lower the count again.
    set.Erase(5);
    EXPECT_EQ(set.Size(), 4u);
    EXPECT_EQ(set.Find(7), &set.At(7));
    EXPECT_EQ(set.Find(5), nullptr) << "left";
    EXPECT_EQ(set.Find(6), nullptr) << "never in it";
}

struct Listed {
    std::uint32_t listSlot_ = 0;
};

TEST(TypedObjectListTest, ReadsAsIfEveryLeaverHadBeenErasedAtOnce) {
    std::array<Listed, 6> items;
    TypedObjectList<Listed> list;
    for (Listed& item : items) list.Add(&item);
    list.Remove(&items[1]);
    list.Remove(&items[1]); // no longer in it
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], &items[2]);
    // The list now reads 0, 2, 3, 5, and the returning item 1 goes to the end instead of its old
    // position.
    list.Remove(&items[4]);
    list.Add(&items[1]);
    EXPECT_EQ(list.Entries(), (std::vector<Listed*>{&items[0], &items[2], &items[3], &items[5], &items[1]}));
    for (Listed& item : items) list.Remove(&item);
    EXPECT_TRUE(list.empty());

    // Forgotten entries are left alone when their objects leave later.
    list.Add(&items[0]);
    // Items 0 and 3 each were the first entry in their turn. The late removal of item 0 must not
    // take out item 3.
    list.clear();
    list.Add(&items[3]);
    list.Remove(&items[0]);
    EXPECT_EQ(list.Entries(), (std::vector<Listed*>{&items[3]}));
}

TEST(TypedObjectListTest, HolesDoNotPileUpInAListNobodyReads) {
    std::vector<Listed> items(2);
    TypedObjectList<Listed> list;
    for (int i = 0; i < 100000; ++i) {
        list.Add(&items[i % 2]);
        list.Remove(&items[i % 2]);
    }
    // After 100000 additions and removals without a read, one entry is left, and the storage must
    // still be sized for a handful.
    list.Add(&items[0]);
    EXPECT_LE(list.Entries().capacity(), 8u);
}

} // namespace
