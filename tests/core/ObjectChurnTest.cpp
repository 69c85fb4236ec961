/*
 * Runs 300 frames of update, move, delete and draw passes over objects whose own callbacks change
 * the very sets being walked. Each Churner enters itself in a shared vector when built and leaves
 * it when destroyed, which gives the test a second count to hold against the registry. After each
 * frame the layer and list sizes must also agree with the fields of the objects in that vector. A
 * fixed seed makes the random choices repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ObjectTestSupport.h"
#include "core/ObjectMove.h"

namespace {

// Objects that, from inside every pass, create, kill, re-layer and re-list others at random
// (all within what the passes allow). Run under the sanitizers this guards the walks'
// handling of sets that change under them; the checks guard the bookkeeping.
std::mt19937 churnRandom;
std::vector<CTaviskSTGObjectMove*> live;
int created = 0;
bool churning = false;

std::uint32_t Pick(std::uint32_t n) { return churnRandom() % n; }

class Churner : public CTaviskSTGObjectMove {
  public:
    Churner() {
        const RECT size{0, 0, 4, 4};
        SetImage(nullptr, &size);
        SetPos(static_cast<std::int32_t>(Pick(600)), static_cast<std::int32_t>(Pick(380)));
        SetLayer(static_cast<std::int32_t>(Pick(LayerCount)));
        // Pick(4) - 1 gives -1 to 2, so about one new object in four starts outside the typed
        // lists.
        AddToList(static_cast<std::int32_t>(Pick(4)) - 1);
        live.push_back(this);
        ++created;
    }
    ~Churner() override {
        // The object leaves live before it meddles, so Meddle cannot pick the one being destroyed,
        // and the size limit already counts it as gone.
        std::erase(live, this);
        Meddle();
    }
    void Update(CTaviskSTGMain*) override { Meddle(); }
    void Move() override { Meddle(); }
    void Draw(CFastPlane*) override { Meddle(); }

  private:
    static void Meddle() {
        if (!churning) return;
        switch (Pick(8)) {
        case 0:
            if (live.size() < 80) new Churner;
            break;
        case 1:
            if (!live.empty()) live[Pick(static_cast<std::uint32_t>(live.size()))]->Kill();
            break;
        case 2:
            if (!live.empty())
                live[Pick(static_cast<std::uint32_t>(live.size()))]->SetLayer(
                    static_cast<std::int32_t>(Pick(LayerCount)));
            break;
        case 3:
            if (!live.empty()) live[Pick(static_cast<std::uint32_t>(live.size()))]->RemoveFromLayer(-1);
            break;
        case 4:
            if (!live.empty())
                live[Pick(static_cast<std::uint32_t>(live.size()))]->AddToList(
                    static_cast<std::int32_t>(Pick(3)));
            break;
        default:
            break;
        }
    }
};

TEST_F(ObjectTest, ObjectsChurningDuringEveryPassKeepTheBookkeeping) {
    churnRandom.seed(2024);
    churning = true;
    live.clear();
    created = 0;
    for (int i = 0; i < 40; ++i) new Churner;
    for (int frame = 0; frame < 300; ++frame) {
        for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
        CGameObjectBase::MoveAll();
        CGameObjectBase::DeleteDead();
        for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::DrawLayer(n, nullptr);
        if (live.size() < 10)
            for (int i = 0; i < 20; ++i) new Churner;

        // Killed objects that still await deletion stay in both the registry and live, so the two
        // counts match without looking at alive.
        ASSERT_EQ(CGameObjectBase::RegisteredCount(), live.size());
        std::size_t layered = 0, listed = 0;
        for (const CTaviskSTGObjectMove* object : live) {
            layered += object->layer >= 0 ? 1 : 0;
            listed += object->list >= 0 ? 1 : 0;
        }
        std::size_t inLayers = 0;
        for (int n = 0; n < LayerCount; ++n) inLayers += CTaviskSTGObjectBase::LayerSize(n);
        ASSERT_EQ(inLayers, layered) << "frame " << frame;
        ASSERT_EQ(ObjectLists[0].size() + ObjectLists[1].size() + ObjectLists[2].size(), listed);
    }
    // The destructors run by the teardown meddle too; with churning still on they could create new
    // objects and leave the registry non-empty.
    churning = false;
    EXPECT_GT(created, 500) << "the churn really happened";
}

} // namespace
