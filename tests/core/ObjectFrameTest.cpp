/*
 * Checks the order of one play frame through a shared log to which each Actor writes its updates,
 * moves, draws and deletion. RunFrame goes through update, move, delete and draw in that order, so
 * the moment of a kill decides which later steps the object still gets. Two tests hang a kill on
 * onUpdate or onDraw and compare the log with the expected one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "core/ObjectMove.h"

namespace {

std::vector<std::string> log;

class Actor : public CTaviskSTGObjectMove {
  public:
    Actor(std::string name, std::int32_t layerNumber) : name_(std::move(name)) {
        const RECT size{0, 0, 8, 8};
        SetImage(nullptr, &size); // inside its area, so only the tests kill it
        SetPos(100, 100);
        SetLayer(layerNumber);
    }
    ~Actor() override { log.push_back("delete " + name_); }
    void Update(CTaviskSTGMain*) override {
        log.push_back("update " + name_);
        if (onUpdate) onUpdate();
    }
    void StepPosition() override { log.push_back("move " + name_); }
    void Draw(CFastPlane*) override {
        log.push_back("draw " + name_);
        if (onDraw) onDraw();
    }
    std::function<void()> onUpdate, onDraw;

  private:
    std::string name_;
};

// The world pass of one play frame.
void RunFrame() {
    for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
    CGameObjectBase::MoveAll();
    CGameObjectBase::DeleteDead();
    for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::DrawLayer(n, nullptr);
}

class ObjectFrameTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Actors left over from the previous test log their deletion in its teardown, after its
        // checks, so the log is emptied here.
        log.clear();
    }
};

TEST_F(ObjectFrameTest, KilledDuringUpdateIsGoneBeforeTheDraw) {
    auto* hud = new Actor("hud", 0);
    auto* bullet = new Actor("bullet", 10);
    bullet->onUpdate = [bullet] { bullet->Kill(); };
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"update bullet", "update hud", "move hud", "delete bullet",
                                             "draw hud"}));
    (void)hud;
}

TEST_F(ObjectFrameTest, KilledWhileDrawingGetsOneMoreUpdateButNoMove) {
    auto* banner = new Actor("banner", 3);
    // The kill comes after that frame's delete pass, so the banner still gets the next update; the
    // move pass then skips it as dead.
    banner->onDraw = [banner] { banner->Kill(); };
    RunFrame();
    log.clear();
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"update banner", "delete banner"}));
}

TEST_F(ObjectFrameTest, SameFrameRunsTheSameWayEveryTime) {
    auto run = [] {
        log.clear();
        // Objects 0 and 2 go to layer 9, 1 and 3 to layer 10, so the updates run 3, 1, 2, 0.
        for (int i = 0; i < 4; ++i) new Actor(std::to_string(i), i % 2 == 0 ? 9 : 10);
        RunFrame();
        KillObjectsUpTo(9999);
        return log;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.front(), "update 3") << "layer 10 first, newest first";
}

} // namespace
