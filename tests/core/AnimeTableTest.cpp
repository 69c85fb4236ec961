/*
 * Steps an animation table by hand and checks which frame is current and which picture the
 * attached objects were given. Attach hands over the current frame at once; after that an object
 * gets a new picture only when Update changes the frame. The three planes differ in width, so the
 * source rectangle also tells the frames apart. Planes belong to the fixture, and the release
 * callback only records them in a global list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObjectTestSupport.h"
#include "core/AnimeTable.h"
#include "core/ObjectBase.h"
#include "platform/gfx/Plane.h"

namespace {

std::vector<CFastPlane*> released;

// Takes the address of the slot, as a real release would, and empties it. Nothing is freed, since
// the planes are members of the fixture.
void RecordRelease(CFastPlane** slot) {
    released.push_back(*slot);
    *slot = nullptr;
}

class AnimeTableTest : public ObjectTest {
  protected:
    AnimeTableTest() {
        // The widths are 8, 16 and 24, all with height 4.
        for (int i = 0; i < 3; ++i) planes[i].CreateBlank(8 * (i + 1), 4);
    }
    CFastPlane planes[3];
};

TEST_F(AnimeTableTest, FramesShowForTheirDurationsAndLoop) {
    CTaviskSTGAnimeTable table;
    const std::int32_t a = table.AddAnimation();
    const std::int32_t durations[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(table.AddFrame(a, &planes[i], nullptr, durations[i]));
    CTaviskSTGObjectBase shown;
    table.Attach(a, &shown);
    EXPECT_EQ(shown.image, &planes[0]);
    // The frame visible after each update: frame 0 for 2 updates (counting the start),
    // frame 1 for 1, frame 2 for 3, then frame 0 again.
    const std::int32_t expected[] = {0, 1, 2, 2, 2, 0, 0, 1, 2};
    for (std::int32_t frame : expected) {
        table.Update();
        EXPECT_EQ(table.CurrentFrame(a), frame);
        EXPECT_EQ(shown.image, &planes[frame]);
        EXPECT_EQ(shown.source.right, planes[frame].Width());
    }
}

TEST_F(AnimeTableTest, DurationZeroShowsForOneUpdate) {
    CTaviskSTGAnimeTable table;
    const std::int32_t a = table.AddAnimation();
    // Durations 0 and 1 act alike: the first update already leaves the frame, which gives 1, 0, 1,
    // 0.
    table.AddFrame(a, &planes[0], nullptr, 0);
    table.AddFrame(a, &planes[1], nullptr, 1);
    const std::int32_t expected[] = {1, 0, 1, 0};
    for (std::int32_t frame : expected) {
        table.Update();
        EXPECT_EQ(table.CurrentFrame(a), frame);
    }
}

TEST_F(AnimeTableTest, SingleFrameAndEmptyAnimationsNeverChange) {
    CTaviskSTGAnimeTable table;
    const std::int32_t empty = table.AddAnimation();
    const std::int32_t single = table.AddAnimation();
    table.AddFrame(single, &planes[2], nullptr, 1);
    CTaviskSTGObjectBase onEmpty, onSingle;
    onEmpty.SetImage(&planes[1], nullptr);
    table.Attach(empty, &onEmpty);
    EXPECT_EQ(onEmpty.image, &planes[1]) << "attaching to an animation without frames leaves the image";
    table.Attach(single, &onSingle);
    // Attach has just set a picture; clearing it makes any later write by Update visible.
    onSingle.SetImage(nullptr, nullptr);
    for (int i = 0; i < 5; ++i) table.Update();
    EXPECT_EQ(table.CurrentFrame(single), 0);
    EXPECT_EQ(onSingle.image, nullptr) << "no frame change, so no new picture";
}

TEST_F(AnimeTableTest, PauseHoldsEveryAnimationButACutInDoesNot) {
    CTaviskSTGAnimeTable table;
    const std::int32_t a = table.AddAnimation();
    table.AddFrame(a, &planes[0], nullptr, 2);
    table.AddFrame(a, &planes[1], nullptr, 2);
    table.Update(); // counter 1 of frame 0
    // Unpaused, ten updates would change a frame of duration 2 several times. The counter has to
    // stay at 1, so that the first update after the pause reaches 2 and moves on to frame 1.
    PauseFlag = 1;
    for (int i = 0; i < 10; ++i) table.Update();
    EXPECT_EQ(table.CurrentFrame(a), 0);
    PauseFlag = 0;
    table.Update();
    EXPECT_EQ(table.CurrentFrame(a), 1) << "resumes where it stopped";
    // The freeze flag leaves the count running: two updates use up frame 1 and lead back to frame
    // 0.
    CutInFreezeFlag = 1;
    table.Update();
    table.Update();
    EXPECT_EQ(table.CurrentFrame(a), 0);
}

TEST_F(AnimeTableTest, BadIndexesAreRefused) {
    CTaviskSTGAnimeTable table;
    const std::int32_t a = table.AddAnimation();
    EXPECT_FALSE(table.AddFrame(a, nullptr, nullptr, 1));
    EXPECT_FALSE(table.AddFrame(-1, &planes[0], nullptr, 1));
    // An index equal to the count is the first one out of range.
    EXPECT_FALSE(table.AddFrame(table.AnimationCount(), &planes[0], nullptr, 1));
    EXPECT_EQ(table.FrameCount(a), 0);
    const RECT part{1, 2, 5, 4};
    ASSERT_TRUE(table.AddFrame(a, &planes[0], &part, 1));
    EXPECT_EQ(table.GetFrameRect(a, 0).left, 1);
    EXPECT_EQ(table.GetFrameRect(a, 0).bottom, 4);
    EXPECT_EQ(table.GetFramePlane(a, 0), &planes[0]);
    // Reading past the end gives an empty rectangle or a null plane instead of failing.
    EXPECT_EQ(table.GetFrameRect(a, 1).right, 0) << "frame index equal to the count";
    EXPECT_EQ(table.GetFramePlane(a, 1), nullptr);
    EXPECT_EQ(table.GetFramePlane(a + 1, 0), nullptr);
    EXPECT_FALSE(table.SetFrameDuration(a, 1, 5));
    EXPECT_FALSE(table.SetFrameDuration(-1, 0, 5));
    EXPECT_TRUE(table.SetFrameDuration(a, 0, 5));
    CTaviskSTGObjectBase object;
    table.Attach(7, &object); // nothing
    table.Detach(&object);    // never attached: nothing
    EXPECT_EQ(object.image, nullptr);
}

TEST_F(AnimeTableTest, ReattachingMovesTheObjectAndDetachStopsUpdates) {
    CTaviskSTGAnimeTable table;
    const std::int32_t first = table.AddAnimation();
    const std::int32_t second = table.AddAnimation();
    for (std::int32_t a : {first, second}) {
        table.AddFrame(a, &planes[0], nullptr, 1);
        // Both animations start with the same plane and differ in their second, so after one
        // update the picture names the animation an object follows.
        table.AddFrame(a, &planes[a == first ? 1 : 2], nullptr, 1);
    }
    CTaviskSTGObjectBase object, other;
    table.Attach(first, &object);
    table.Attach(first, &other);
    table.Attach(second, &object);
    table.Update();
    EXPECT_EQ(object.image, &planes[2]) << "follows only its latest animation";
    EXPECT_EQ(other.image, &planes[1]);
    // Detaching leaves the last picture in place: the object keeps planes[2] while the other one,
    // still attached, goes back to planes[0].
    table.Detach(&object);
    table.Update();
    EXPECT_EQ(object.image, &planes[2]);
    EXPECT_EQ(other.image, &planes[0]);
}

TEST_F(AnimeTableTest, DestructorReleasesEachPlaneOnce) {
    // The list is global and may hold entries from an earlier table.
    released.clear();
    {
        // The inner block ends the table's life before the check, because the planes are released
        // by its destructor.
        CTaviskSTGAnimeTable table(&RecordRelease);
        const std::int32_t a = table.AddAnimation();
        const std::int32_t b = table.AddAnimation();
        table.AddFrame(a, &planes[0], nullptr, 1);
        table.AddFrame(a, &planes[1], nullptr, 1);
        // A list-form animation shares the first frames of others.
        table.AddFrame(b, table.GetFramePlane(a, 0), nullptr, 30);
        table.AddFrame(b, table.GetFramePlane(a, 1), nullptr, 30);
        table.AddFrame(b, &planes[2], nullptr, 30);
    }
    // Five frames hold three different planes. Each is released once, in the order of first use; a
    // second release of a shared plane would show up as an extra entry.
    EXPECT_EQ(released, (std::vector<CFastPlane*>{&planes[0], &planes[1], &planes[2]}));
}

} // namespace
