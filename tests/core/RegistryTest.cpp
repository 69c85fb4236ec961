/*
 * Drives the object registry through its move, kill and delete passes with Probe objects that log
 * what happens to them and can act from inside a pass. Passes walk from the newest object to the
 * oldest. Kill only marks an object: it stays registered, without further moves, until DeleteDead
 * destroys it. Tests compare the shared events log with the exact order expected, including for
 * objects created or killed while a walk is under way. Each test must begin with an empty
 * registry, since leftovers would add entries to the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameObjectBase.h"
#include "core/ObjectLink.h"

namespace {

std::vector<std::string> events;

// A game object whose operations log themselves and can run a hook.
class Probe : public CGameObjectBase {
  public:
    explicit Probe(std::string name, std::int32_t killClass = 0) : name_(std::move(name)), killClass_(killClass) {}
    ~Probe() override {
        events.push_back("delete " + name_);
        if (onDelete) onDelete();
    }
    void Move() override {
        events.push_back("move " + name_);
        if (onMove) onMove();
    }
    void Kill() override {
        events.push_back("kill " + name_);
        CGameObjectBase::Kill();
    }
    std::int32_t GetKillClass() override { return killClass_; }

    std::function<void()> onMove;
    std::function<void()> onDelete;

  private:
    std::string name_;
    std::int32_t killClass_;
};

class RegistryTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        // The previous teardown deleted its leftovers and logged that, so the log is emptied after
        // the registry check.
        events.clear();
    }
    void TearDown() override {
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    }
};

TEST_F(RegistryTest, EmptyRegistryPassesDoNothing) {
    CGameObjectBase::MoveAll();
    CGameObjectBase::KillUpTo(9999);
    CGameObjectBase::DeleteDead();
    EXPECT_TRUE(events.empty());
}

TEST_F(RegistryTest, NewObjectStartsAliveAtOriginAndIsRegistered) {
    auto* p = new Probe("a");
    EXPECT_TRUE(p->alive);
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 0);
    EXPECT_EQ(p->kind, ObjectKind::Default);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 1u);
    EXPECT_EQ(CGameObjectBase::FindBySerial(p->CreationSerial()), p);
    p->SetPos(12, -7);
    std::int32_t x = 0, y = 0;
    p->GetPos(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -7);
}

TEST_F(RegistryTest, PassesWalkNewestFirst) {
    new Probe("a");
    new Probe("b");
    new Probe("c");
    CGameObjectBase::MoveAll();
    EXPECT_EQ(events, (std::vector<std::string>{"move c", "move b", "move a"}));
}

TEST_F(RegistryTest, ObjectCreatedDuringMoveIsFirstMovedNextFrame) {
    auto* a = new Probe("a");
    new Probe("b");
    a->onMove = [a] {
        new Probe("child");
        a->onMove = nullptr;
    };
    CGameObjectBase::MoveAll();
    // The child is registered while the walk is running but not visited; as the newest object it
    // leads the next pass.
    EXPECT_EQ(events, (std::vector<std::string>{"move b", "move a"}));
    events.clear();
    CGameObjectBase::MoveAll();
    EXPECT_EQ(events, (std::vector<std::string>{"move child", "move b", "move a"}));
}

TEST_F(RegistryTest, ObjectKilledDuringMoveIsNotMovedButStaysUntilDeleted) {
    auto* a = new Probe("a");
    // Taken now, because a no longer exists when the lookup is made.
    const std::uint64_t serialA = a->CreationSerial();
    auto* b = new Probe("b");
    // b is newer and moves first, so a is dead before the walk reaches it.
    b->onMove = [a] { a->Kill(); };
    CGameObjectBase::MoveAll();
    EXPECT_EQ(events, (std::vector<std::string>{"move b", "kill a"}));
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 2u);
    events.clear();
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(events, (std::vector<std::string>{"delete a"}));
    EXPECT_EQ(CGameObjectBase::FindBySerial(serialA), nullptr);
}

// A link reads its object until the object is deleted, also when the linking object's own
// destructor asks, whichever of the two the delete pass takes first.
TEST_F(RegistryTest, LinksReadEmptyOnceTheirObjectIsDeleted) {
    // Static for two reasons: a local class may not use the function's automatic variables, and
    // the last Linked is destroyed in the teardown, after this body has returned.
    static std::vector<bool> seen; // whether each deleted object still found the other
    struct Linked : Probe {
        using Probe::Probe;
        ~Linked() override { seen.push_back(other.Get() != nullptr); }
        ObjectLink<Probe> other;
    };
    EXPECT_EQ(ObjectLink<Probe>().Get(), nullptr);
    for (const bool olderFirst : {false, true}) {
        seen.clear();
        auto* a = new Linked("a");
        auto* b = new Linked("b");
        a->other.Set(b);
        b->other.Set(a);
        EXPECT_EQ(a->other.Get(), b);
        (olderFirst ? static_cast<Probe*>(a) : b)->Kill();
        CGameObjectBase::DeleteDead();
        KillObjectsUpTo(9999);
        EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "the one deleted second finds the first gone";
    }
    auto* a = new Linked("a");
    a->other.Set(a);
    EXPECT_TRUE(a->other.IsSet());
    a->other.Clear();
    EXPECT_FALSE(a->other.IsSet());
    EXPECT_EQ(a->other.Get(), nullptr);
}

TEST_F(RegistryTest, MoveMayKillItself) {
    auto* a = new Probe("a");
    a->onMove = [a] { a->Kill(); };
    CGameObjectBase::MoveAll();
    CGameObjectBase::MoveAll();
    EXPECT_EQ(events, (std::vector<std::string>{"move a", "kill a"}));
}

TEST_F(RegistryTest, KillUpToSparesHigherKillClasses) {
    struct Case {
        std::int32_t n;
        bool playerKilled;
    };
    // The limit is inclusive: 16 spares the player's kill class and 17 takes it. The plain probe
    // has class 0 and dies each time.
    for (const Case c : {Case{16, false}, Case{17, true}, Case{9999, true}}) {
        SCOPED_TRACE(c.n);
        auto* plain = new Probe("plain");
        auto* player = new Probe("player", PlayerKillClass);
        CGameObjectBase::KillUpTo(c.n);
        EXPECT_FALSE(plain->alive);
        EXPECT_EQ(player->alive, !c.playerKilled);
        // Also removes a spared player, so the next case starts from an empty registry.
        KillObjectsUpTo(9999);
    }
}

TEST_F(RegistryTest, KillUpToKillsDeadObjectsAgain) {
    auto* a = new Probe("a");
    a->Kill();
    events.clear();
    // KillUpTo does not skip dead objects, so an overriding Kill may run more than once for an
    // object and has to allow for that.
    CGameObjectBase::KillUpTo(0);
    EXPECT_EQ(events, (std::vector<std::string>{"kill a"}));
}

TEST_F(RegistryTest, DeleteDeadRemovesOnlyKilledObjects) {
    auto* a = new Probe("a");
    auto* b = new Probe("b");
    a->Kill();
    events.clear();
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(events, (std::vector<std::string>{"delete a"}));
    events.clear();
    CGameObjectBase::DeleteDead();
    EXPECT_TRUE(events.empty()) << "a second pass deletes nothing";
    EXPECT_EQ(CGameObjectBase::FindBySerial(b->CreationSerial()), b);
}

// A destructor may kill others: those still ahead in the walk go in the same pass, those
// already passed wait for the next one.
TEST_F(RegistryTest, DestructorKillsDuringDeletePass) {
    // The creation order matters: the walk meets newer, then dying, then older.
    auto* older = new Probe("older");
    auto* dying = new Probe("dying");
    auto* newer = new Probe("newer");
    dying->onDelete = [older, newer] {
        older->Kill();
        newer->Kill();
    };
    dying->Kill();
    events.clear();
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(events,
              (std::vector<std::string>{"delete dying", "kill older", "kill newer", "delete older"}));
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 1u);
    events.clear();
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(events, (std::vector<std::string>{"delete newer"}));
}

TEST_F(RegistryTest, ObjectCreatedByDestructorSurvivesThePass) {
    auto* a = new Probe("a");
    // The debris is registered in the middle of the delete pass; it is alive, so it remains as the
    // one object left.
    a->onDelete = [] { new Probe("debris"); };
    a->Kill();
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 1u);
}

TEST_F(RegistryTest, OwnerMayDeleteDirectly) {
    auto* a = new Probe("a");
    new Probe("b");
    // The destructor takes the object out of the registry, so the next pass finds only b.
    delete a;
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 1u);
    events.clear();
    CGameObjectBase::MoveAll();
    EXPECT_EQ(events, (std::vector<std::string>{"move b"}));
}

TEST_F(RegistryTest, SameCreationsGiveSameOrderEveryRun) {
    auto run = [] {
        events.clear();
        for (int i = 0; i < 6; ++i) new Probe(std::to_string(i));
        // Kills and deletions both run newest first, so each run logs kill 5 to kill 0, then
        // delete 5 to delete 0; an order based on memory addresses could differ between the runs.
        CGameObjectBase::KillUpTo(9999);
        CGameObjectBase::DeleteDead();
        return events;
    };
    EXPECT_EQ(run(), run());
}

} // namespace
