/*
 * Covers the base class of the game's objects: its sixteen shared layers, its picture and hit
 * rectangles, and its drawing. Layers are static, so an object sits in them from SetLayer until it
 * is removed, destroyed or the layers are cleared. The Sprite class records its updates and draws
 * in one global list, which makes the order across objects and layers checkable. Drawing is
 * checked by reading pixels back from real planes, and it depends on the global clip pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "core/ObjectBase.h"
#include "platform/gfx/Plane.h"
#include "platform/gfx/PixelFormat.h"

namespace {

using platform::pixel::Pixel;

// One list for all sprites, so that calls of different objects can be compared in order. SetUp
// empties it before each test.
std::vector<std::string> calls;

class Sprite : public CTaviskSTGObjectBase {
  public:
    explicit Sprite(std::string name = "") : name_(std::move(name)) {}
    // The call is recorded before the hook runs, so an update that moves objects still stands in
    // its place in the order.
    void Update(CTaviskSTGMain*) override {
        calls.push_back("update " + name_);
        if (onUpdate) onUpdate();
    }
    void Draw(CFastPlane* target) override {
        calls.push_back("draw " + name_);
        CTaviskSTGObjectBase::Draw(target);
    }
    std::function<void()> onUpdate;

  private:
    std::string name_;
};

class ObjectBaseTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        calls.clear();
    }
    // Goes from the highest layer down to 0, so an object moved to a lower layer during the walk
    // is met again.
    void UpdateAllLayers() {
        for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
    }
};

// A plane of w x h, every pixel the given value.
void MakePlane(CFastPlane& plane, int w, int h, Pixel value) {
    plane.CreateBlank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) plane.SetPixel(x, y, value);
}

// Layer 9 holds b and c; c joined later and is therefore updated first.
TEST_F(ObjectBaseTest, LayersAreWalkedFromFifteenDownNewestFirstInEachLayer) {
    Sprite a("a"), b("b"), c("c"), d("d");
    a.SetLayer(0);
    b.SetLayer(9);
    c.SetLayer(9);
    d.SetLayer(15);
    UpdateAllLayers();
    EXPECT_EQ(calls, (std::vector<std::string>{"update d", "update c", "update b", "update a"}));
}

TEST_F(ObjectBaseTest, LayerNumbersOutsideTheRangeMeanFifteen) {
    for (int n : {-1, 16, 99}) {
        Sprite s;
        s.SetLayer(n);
        EXPECT_EQ(s.layer, 15);
        EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(15), 1u);
        EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(n), 1u) << "walks and queries use 15 too";
    }
    // Each sprite was destroyed at the end of its loop pass, so nothing is left in layer 15.
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(15), 0u) << "destructors leave the layer";
}

TEST_F(ObjectBaseTest, SetLayerMovesBetweenLayersAndRemoveLeavesAll) {
    Sprite s;
    s.SetLayer(3);
    s.SetLayer(7);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(3), 0u);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(7), 1u);
    // The argument -1 takes the sprite out of the layer it is in, here 7.
    s.RemoveFromLayer(-1);
    EXPECT_EQ(s.layer, -1);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(7), 0u);
    s.RemoveFromLayer(-1); // in no layer: nothing to do
    EXPECT_EQ(s.layer, -1);
}

TEST_F(ObjectBaseTest, ClearLayersEmptiesWithoutTouchingObjects) {
    Sprite s;
    s.SetLayer(4);
    CTaviskSTGObjectBase::ClearLayers();
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(4), 0u);
    // The object still names layer 4 although that layer no longer holds it, so the next SetLayer
    // has to cope with not finding it there.
    EXPECT_EQ(s.layer, 4);
    s.SetLayer(5); // leaving a layer it is no longer in is harmless
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(5), 1u);
}

TEST_F(ObjectBaseTest, UpdateMayMoveObjectsBetweenLayersDuringTheWalk) {
    Sprite older("older"), mover("mover"), newer("newer");
    older.SetLayer(9);
    mover.SetLayer(9);
    newer.SetLayer(9);
    // Moving itself to a layer walked later updates it again in that walk; moving the
    // successor already taken away does not break the walk.
    mover.onUpdate = [&] {
        mover.SetLayer(2);
        older.SetLayer(1);
        mover.onUpdate = nullptr;
    };
    UpdateAllLayers();
    // In layer 9 newer and mover are updated; then layer 2 brings mover a second time and layer 1
    // brings older. Older is updated once, although it stood next in layer 9 when it was moved.
    EXPECT_EQ(calls, (std::vector<std::string>{"update newer", "update mover", "update mover", "update older"}));
}

TEST_F(ObjectBaseTest, KilledObjectsAreStillUpdatedAndDrawn) {
    // It has to come from new, because DeleteDead deletes killed objects; a local sprite would be
    // destroyed twice.
    auto* s = new Sprite("s");
    s->SetLayer(0);
    // Kill only marks the object. It stays in its layer, and the walks still reach it until
    // DeleteDead runs.
    s->Kill();
    CTaviskSTGObjectBase::UpdateLayer(0, nullptr);
    CTaviskSTGObjectBase::DrawLayer(0, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"update s", "draw s"}));
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(0), 0u) << "deleting takes it out of its layer";
}

TEST_F(ObjectBaseTest, SetImageTakesTheRectangleOrTheWholePlane) {
    CFastPlane plane;
    plane.CreateBlank(32, 16);
    Sprite s;
    const RECT part{4, 2, 12, 10};
    s.SetImage(&plane, &part);
    EXPECT_EQ(s.source.right, 12);
    s.SetImage(&plane, nullptr);
    EXPECT_EQ(s.source.left, 0);
    EXPECT_EQ(s.source.right, 32);
    EXPECT_EQ(s.source.bottom, 16);
    // Without a plane and a rectangle the source becomes empty, so no size of the earlier picture
    // is left behind.
    s.SetImage(nullptr, nullptr);
    EXPECT_EQ(s.image, nullptr);
    EXPECT_EQ(s.source.right, 0);
}

TEST_F(ObjectBaseTest, SetHitSizeCentresAndClampsToTheSource) {
    struct Case {
        std::int32_t w, h;
        RECT expected;
    };
    // The source is 32 x 16. Size 999 is cut to all of it; 8 x 4 starts at (32 - 8) / 2 = 12 and
    // (16 - 4) / 2 = 6. For 7 x 3 the halves 12.5 and 6.5 are cut to 12 and 6, so the box ends at
    // 19 and 9.
    const Case cases[] = {{999, 999, {0, 0, 32, 16}}, {8, 4, {12, 6, 20, 10}}, {7, 3, {12, 6, 19, 9}}};
    Sprite s;
    const RECT source{0, 0, 32, 16};
    // A source rectangle can be set without a plane, which is enough for the size calculations.
    s.SetImage(nullptr, &source);
    for (const Case& c : cases) {
        s.SetHitSize(c.w, c.h);
        EXPECT_EQ(s.hit.left, c.expected.left) << c.w;
        EXPECT_EQ(s.hit.top, c.expected.top) << c.w;
        EXPECT_EQ(s.hit.right, c.expected.right) << c.w;
        EXPECT_EQ(s.hit.bottom, c.expected.bottom) << c.w;
    }
    s.SetPos(100, 100);
    Sprite other;
    other.SetPos(100, 100);
    // Both objects stand at the same point and this box covers the whole source, so only an empty
    // box can make the test miss.
    other.SetHitRect(RECT{0, 0, 32, 16});
    s.SetHitSize(-1, -1);
    EXPECT_FALSE(s.HitTest(&other)) << "a negative size gives an empty box";
}

TEST_F(ObjectBaseTest, HitTest) {
    struct Case {
        const char* what;
        std::int32_t ax, ay, bx, by;
        RECT bHit;
        bool hits;
    };
    const RECT box{0, 0, 10, 10};
    // Edges count as inside: a box from 100 to 110 hits one that starts at 110 but not one at 111.
    // An object at x 640 or y 384 and beyond hits nothing, even where the boxes overlap, while
    // positions far below zero are still tested. An empty box never hits.
    const Case cases[] = {
        {"touching edges hit", 100, 50, 110, 50, box, true},
        {"touching bottom edge", 100, 50, 100, 60, box, true},
        {"one pixel apart", 100, 50, 111, 50, box, false},
        {"overlap", 100, 50, 105, 55, box, true},
        {"other at x 640", 635, 50, 640, 50, box, false},
        {"self at y 384", 100, 384, 100, 380, box, false},
        {"no low-side test", -5000, 50, -4995, 50, box, true},
        {"empty other box", 100, 50, 100, 50, RECT{}, false},
    };
    for (const Case& c : cases) {
        Sprite a, b;
        a.SetPos(c.ax, c.ay);
        b.SetPos(c.bx, c.by);
        a.SetHitRect(box);
        b.SetHitRect(c.bHit);
        EXPECT_EQ(a.HitTest(&b), c.hits) << c.what;
        // The limits apply to both objects, so swapping them must not change the answer.
        EXPECT_EQ(b.HitTest(&a), c.hits) << c.what << " (reversed)";
    }
}

TEST_F(ObjectBaseTest, HitTestWithAGivenRectangleAndWhilePaused) {
    Sprite a, b;
    a.SetPos(100, 50);
    b.SetPos(100, 50);
    a.SetHitRect(RECT{0, 0, 10, 10});
    EXPECT_FALSE(a.HitTest(&b)) << "b's own box is empty";
    // The given rectangle takes the place of b's own box and is still moved by b's position. The
    // second one, away, therefore covers x 120 to 124, clear of a's box, which ends at 110.
    const RECT replacement{0, 0, 4, 4};
    EXPECT_TRUE(a.HitTest(&b, &replacement));
    const RECT away{20, 20, 24, 24};
    EXPECT_FALSE(a.HitTest(&b, &away)) << "relative to b's position";
    // While paused, the same pair that has just hit must miss.
    PauseFlag = 1;
    EXPECT_FALSE(a.HitTest(&b, &replacement));
    PauseFlag = 0;
    CutInFreezeFlag = 1;
    EXPECT_TRUE(a.HitTest(&b, &replacement)) << "a cut-in freeze does not stop hits";
}

TEST_F(ObjectBaseTest, IsOffScreen) {
    struct Case {
        std::int32_t x, y;
        bool off;
    };
    // The source is 32 x 16. At x -32 its last column is -1, so it is off; at -31 one column is
    // still visible. On the far side 640 and 384 are the first positions outside.
    const Case cases[] = {{-32, 0, true}, {-31, 0, false}, {639, 0, false}, {640, 0, true},
                          {0, -16, true}, {0, -15, false}, {0, 383, false}, {0, 384, true}};
    Sprite s;
    const RECT source{0, 0, 32, 16};
    s.SetImage(nullptr, &source);
    for (const Case& c : cases) {
        s.SetPos(c.x, c.y);
        EXPECT_EQ(s.IsOffScreen(), c.off) << c.x << "," << c.y;
    }
}

// The base draw by blend mode, on real planes: a source of one key pixel and one red
// pixel drawn over a blue target.
TEST_F(ObjectBaseTest, DrawBlitsByBlendModeClippedToThePlayField) {
    // Colour references keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    const Pixel green = platform::pixel::FromColourRef(0x00FF00);
    const Pixel red = platform::pixel::FromColourRef(0x0000FF);
    const Pixel blue = platform::pixel::FromColourRef(0xFF0000);
    const Pixel magenta = platform::pixel::AddSaturated(red, blue);
    const Pixel cyan = platform::pixel::AddSaturated(green, blue);
    struct Case {
        std::int32_t blend;
        Pixel keyPixel, redPixel;
    };
    // Keyed modes leave the target blue under the green key pixel, while Copy and Add treat green
    // like any other colour: Add turns it into cyan over blue. Modes outside the four, here 4 and
    // -1, draw nothing.
    const Case cases[] = {
        {BlendMode::Keyed, blue, red},  {BlendMode::Copy, green, red}, {BlendMode::KeyedAdd, blue, magenta},
        {BlendMode::Add, cyan, magenta}, {4, blue, blue},              {-1, blue, blue},
    };
    CFastPlane source;
    source.CreateBlank(2, 1);
    source.SetPixel(0, 0, green);
    source.SetPixel(1, 0, red);
    source.SetKeyColour(0x00FF00);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        CFastPlane target;
        MakePlane(target, 8, 4, blue);
        Sprite s;
        s.SetImage(&source, nullptr);
        s.blend = c.blend;
        s.SetPos(3, 2);
        // The qualified call goes straight to the base draw and past the recording override.
        s.CTaviskSTGObjectBase::Draw(&target);
        EXPECT_EQ(target.GetPixel(3, 2), c.keyPixel);
        EXPECT_EQ(target.GetPixel(4, 2), c.redPixel);
        // The source is two pixels wide and drawn at x 3, so 2 and 5 are its neighbours and must
        // keep the target's colour.
        EXPECT_EQ(target.GetPixel(2, 2), blue);
        EXPECT_EQ(target.GetPixel(5, 2), blue);
    }
    CFastPlane target;
    MakePlane(target, 8, 4, blue);
    Sprite s;
    s.SetImage(&source, nullptr);
    s.blend = BlendMode::Copy;
    s.SetPos(3, 2);
    // The clip is reached through a global pointer, so pointing it at an empty rectangle switches
    // off drawing without touching the objects.
    PlayFieldClip = &EmptyClipRect; // a skipped frame
    s.CTaviskSTGObjectBase::Draw(&target);
    EXPECT_EQ(target.GetPixel(4, 2), blue);
    // Restored before the last draw, so that it is the missing image and not the clip that keeps
    // the target blue.
    PlayFieldClip = &PlayFieldRect;
    s.SetImage(nullptr, nullptr);
    s.CTaviskSTGObjectBase::Draw(&target); // no image: nothing, and no crash
    EXPECT_EQ(target.GetPixel(4, 2), blue);
}

TEST_F(ObjectBaseTest, DrawIsClippedToThePlayFieldNotTheWholePlane) {
    const Pixel white = platform::pixel::FromColourRef(0xFFFFFF);
    CFastPlane source;
    MakePlane(source, 4, 4, white);
    CFastPlane target;
    // The plane is 480 rows high, so its own bounds would let row 384 through and only the play
    // field can cut it.
    target.CreateBlank(640, 480);
    Sprite s;
    s.SetImage(&source, nullptr);
    s.blend = BlendMode::Copy;
    // The four rows would cover y 382 to 385; 382 and 383 are drawn, and the rest falls below the
    // play field.
    s.SetPos(10, 382);
    s.CTaviskSTGObjectBase::Draw(&target);
    EXPECT_EQ(target.GetPixel(10, 383), white);
    EXPECT_EQ(target.GetPixel(10, 384), 0) << "the status band stays untouched";
}

} // namespace
