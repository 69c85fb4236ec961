/*
 * Runs the image cache against pictures held in memory, so that each test decides which files
 * exist and can count how often one is read. The fixture installs a reader and a four-row id
 * table; the tests then follow the two ways to a plane, by number through the table and by name,
 * and the copies made from a plane. Numbered planes are kept per id and stay until dropped, while
 * named planes are shared by their name and read again on each load. The slot functions and the
 * real id table are checked last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/files/GameFileSource.h"
#include "resources/ImageCache.h"
#include "support/TestBitmaps.h"

namespace {

namespace px = platform::pixel;

// Pictures served from memory, counting how often each name is read.
struct MemoryFiles {
    // Static because Read is a plain function without an object to hold them, so what one test
    // leaves here would reach the next unless SetUp clears it.
    static inline std::map<std::string, std::vector<std::uint8_t>> files;
    static inline std::map<std::string, int> reads;
    static bool Read(const std::string& name, std::vector<std::uint8_t>& content) {
        // Counted before the lookup, so an attempt at a missing name counts too. The tests on
        // remembered failures depend on that.
        ++reads[name];
        const auto it = files.find(name);
        if (it == files.end()) return false;
        content = it->second;
        return true;
    }
};

class ImageCacheTest : public testing::Test {
protected:
    void SetUp() override {
        MemoryFiles::files.clear();
        MemoryFiles::reads.clear();
        platform::SetGameFileReader(&MemoryFiles::Read);
        // 3 x 2: the top-left pixel green, the rest numbered.
        MemoryFiles::files["a.bmp"] = MakeBmp24(3, 2, {0x00FF00, 0x0A0000, 0x140000, 0x000A00, 0x00000A, 0x0A0C1E});
        // Rows 0 and 2 name the same file on purpose, to show that numbered planes are kept per id
        // and not per name. The row with the null path ends the table.
        table[0] = {"a.bmp", 1};
        table[1] = {" ", 1};
        table[2] = {"a.bmp", 1};
        table[3] = {nullptr, 0};
        cache.SetIdTable(table);
    }
    void TearDown() override { platform::SetGameFileReader(nullptr); }

    // Declared before the cache, so it is destroyed after it.
    ImageIdEntry table[4]{};
    CTaviskSTGImageCache cache;
};

TEST_F(ImageCacheTest, NumberedImagesLoadOnceWithTheKeyOfTheFirstLoad) {
    CFastPlane* plane = cache.GetImage(0, false);
    ASSERT_NE(plane, nullptr);
    // The plane is already loaded, so the other key flag is ignored and the file is not read
    // again.
    EXPECT_EQ(cache.GetImage(0, true), plane);
    EXPECT_EQ(plane->KeyInPixelFormat(), 0) << "black from the first load";
    EXPECT_EQ(MemoryFiles::reads["a.bmp"], 1);
    // Id 2 names the same file but gets a plane of its own, read a second time and keyed with
    // green.
    EXPECT_EQ(cache.GetImage(2, true)->KeyInPixelFormat(), px::kGreenKey);

    // Ids without a picture, or outside the table, give null every time.
    EXPECT_EQ(cache.GetImage(1, true), nullptr);
    EXPECT_EQ(cache.GetImage(1, true), nullptr);
    EXPECT_EQ(MemoryFiles::reads[" "], 1) << "a failed id is not read again";
    EXPECT_EQ(cache.GetImage(3, true), nullptr);
    EXPECT_EQ(cache.GetImage(-1, true), nullptr);
    // An id outside the table can be dropped without effect.
    cache.DropImage(99);

    // Release does not know numbered planes; DropImage deletes and the next use reloads.
    cache.Release(plane);
    EXPECT_EQ(cache.GetImage(0, false), plane);
    cache.DropImage(0);
    EXPECT_NE(cache.GetImage(0, true), nullptr);
    // Three reads: id 0, id 2, and id 0 again after it was dropped.
    EXPECT_EQ(MemoryFiles::reads["a.bmp"], 3);
}

// A missing picture asked for every frame (an explosion's) is read once; the file that turns
// up later is seen once the id is dropped, the table installed again or the cache cleared.
TEST_F(ImageCacheTest, AFailedIdIsRememberedUntilDroppedOrCleared) {
    table[1] = {"late.bmp", 1};
    cache.SetIdTable(table);
    // Sixty requests cost one read, because the first failure is stored with the id.
    for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(cache.GetImage(1, false), nullptr);
    EXPECT_EQ(MemoryFiles::reads["late.bmp"], 1);

    MemoryFiles::files["late.bmp"] = MemoryFiles::files["a.bmp"];
    EXPECT_EQ(cache.GetImage(1, false), nullptr) << "still remembered";
    cache.DropImage(1);
    EXPECT_NE(cache.GetImage(1, false), nullptr);
    // One read for the first failure and one for the load after the drop; the request in between
    // did not reach the reader.
    EXPECT_EQ(MemoryFiles::reads["late.bmp"], 2);

    // Three ways to make the cache forget a failure. Clear and Reset are followed by SetIdTable so
    // that id 1 has a row to be looked up in, whatever they do to the table.
    const std::function<void()> forgets[] = {
        [&] { cache.SetIdTable(table); },
        [&] {
            cache.Clear();
            cache.SetIdTable(table);
        },
        [&] {
            cache.Reset();
            cache.SetIdTable(table);
        },
    };
    for (const auto& forget : forgets) {
        // Every round has to fail afresh: the plane or failure of the round before is dropped and
        // the file removed, and the file comes back only once the new failure is stored.
        cache.DropImage(1);
        MemoryFiles::files.erase("late.bmp");
        EXPECT_EQ(cache.GetImage(1, false), nullptr);
        MemoryFiles::files["late.bmp"] = MemoryFiles::files["a.bmp"];
        forget();
        EXPECT_NE(cache.GetImage(1, false), nullptr);
    }
}

TEST_F(ImageCacheTest, NamedPlanesAreSharedAndReadAgainOnLoad) {
    CFastPlane* plane = cache.Load("a.bmp", true);
    ASSERT_NE(plane, nullptr);
    // The same name gives the same plane, but the file is read again and the new key replaces the
    // old one for everyone who holds the plane.
    EXPECT_EQ(cache.Load("a.bmp", false), plane);
    EXPECT_EQ(MemoryFiles::reads["a.bmp"], 2);
    EXPECT_EQ(plane->KeyInPixelFormat(), 0) << "each load keys again";
    EXPECT_EQ(cache.Find("a.bmp"), plane);
    EXPECT_EQ(cache.Find("A.bmp"), nullptr) << "names compare byte by byte";
    // Planes with an empty name are not shared: each call makes a new one.
    EXPECT_NE(cache.FindOrCreate(""), cache.FindOrCreate(""));

    EXPECT_EQ(cache.Load("missing.bmp", true), nullptr);
    EXPECT_EQ(cache.Find("missing.bmp"), nullptr) << "a failed load leaves nothing behind";

    // The plane was handed out twice, yet one Release removes it. Holders are not counted, so a
    // caller must know that it is the last one.
    cache.Release(plane);
    EXPECT_EQ(cache.Find("a.bmp"), nullptr);
    cache.Release(nullptr);
}

TEST_F(ImageCacheTest, AFailedReloadKeepsTheSharedPlane) {
    CFastPlane* plane = cache.Load("a.bmp", true);
    ASSERT_NE(plane, nullptr);
    // Serves as a mark: if the failed load had reset or rebuilt the plane, this colour would be
    // gone.
    plane->SetFillColour(0x123456);
    // Thirty bytes are fewer than the usual 54 bytes of bitmap headers, so the file is found but
    // can't be decoded.
    MemoryFiles::files["a.bmp"].resize(30);
    // Null reports the failed load, not a missing plane: the old one is still there under its
    // name.
    EXPECT_EQ(cache.Load("a.bmp", true), nullptr);
    EXPECT_EQ(cache.Find("a.bmp"), plane);
    EXPECT_EQ(plane->Width(), 3) << "the holders keep the picture";
    EXPECT_EQ(plane->GetPixel(1, 0), px::FromRgb32(0x0A0000));
    EXPECT_EQ(plane->GetFillColour(), 0x123456u);
}

TEST_F(ImageCacheTest, MirroredCopies) {
    CFastPlane* source = cache.Load("a.bmp", true);
    ASSERT_NE(source, nullptr);
    CFastPlane* mirrored = cache.MakeMirrored(source, 0, true);
    // With the last argument true the copy is stored under the source's name plus a suffix and
    // found again; with false each call makes a separate plane.
    EXPECT_EQ(cache.MakeMirrored(source, 0, true), mirrored);
    EXPECT_EQ(cache.Find("a.bmp:MR"), mirrored);
    EXPECT_NE(cache.MakeMirrored(source, 0, false), cache.MakeMirrored(source, 0, false));
    EXPECT_EQ(cache.MakeMirrored(nullptr, 0, true), nullptr);

    struct Case {
        int kind;
        const char* name;
        int x, y; // where the source's top-left pixel lands
    };
    // The source is 3 x 2, so its green pixel at (0, 0) moves to x = 3 - 1 = 2 when mirrored left
    // to right and to y = 2 - 1 = 1 when turned upside down. Kind 7 is none of the three and is
    // treated as kind 0.
    for (const Case& c : {Case{0, "a.bmp:MR", 2, 0}, Case{1, "a.bmp:UD", 0, 1}, Case{2, "a.bmp:MU", 2, 1},
                          Case{7, "a.bmp:MR", 2, 0}}) {
        CFastPlane* m = cache.MakeMirrored(source, c.kind, true);
        EXPECT_EQ(cache.Find(c.name), m) << c.kind;
        EXPECT_EQ(m->GetPixel(c.x, c.y), px::kGreenKey) << c.kind;
        EXPECT_EQ(m->KeyInPixelFormat(), px::kGreenKey) << c.kind;
    }
    // This is the same plane as source, now keyed with black. The copy is asked for unshared
    // because a.bmp:UD is already stored from the loop above.
    CFastPlane* black = cache.Load("a.bmp", false);
    EXPECT_EQ(cache.MakeMirrored(black, 1, false)->KeyInPixelFormat(), 0);
}

TEST_F(ImageCacheTest, FlashPlaneBrightensAllButGreen) {
    MemoryFiles::files["f.bmp"] = MakeBmp24(2, 1, {0x0AC81E, 0x00FF00}); // (10, 200, 30) and green
    CFastPlane* source = cache.Load("f.bmp", true);
    CFastPlane flash;
    cache.MakeFlashPlane(&flash, source, nullptr);
    ASSERT_EQ(flash.Width(), 2);
    // Each channel gains 128 and stops at 255: 10 becomes 138, 200 would be 328 and becomes 255,
    // 30 becomes 158.
    EXPECT_EQ(flash.GetPixel(0, 0), px::Pack(138, 255, 158));
    // The key colour must stay exactly as it is, or the transparent parts would show up in the
    // flash.
    EXPECT_EQ(flash.GetPixel(1, 0), px::kGreenKey);
    EXPECT_EQ(flash.KeyInPixelFormat(), px::kGreenKey);

    // A rectangle from a stage script may reach past the picture: it is cut to it.
    const RECT wide{1, -4, 50, 9};
    // Cut to the 2 x 1 picture, the rectangle keeps x from 1 to 2 and y from 0 to 1, which is the
    // green pixel alone. The flash plane takes the new size although it was 2 wide before.
    cache.MakeFlashPlane(&flash, source, &wide);
    EXPECT_EQ(flash.Width(), 1);
    EXPECT_EQ(flash.Height(), 1);
    EXPECT_EQ(flash.GetPixel(0, 0), px::kGreenKey);

    CFastPlane blank, untouched;
    blank.CreateBlank(2, 2);
    cache.MakeFlashPlane(&untouched, &blank, nullptr);
    EXPECT_TRUE(untouched.IsEmpty()) << "a plane not loaded from a file has no flash copy";
}

TEST_F(ImageCacheTest, SlotFunctions) {
    CFastPlane* slot = nullptr;
    EXPECT_TRUE(LoadPlaneByName(&cache, &slot, "a.bmp", true, false));
    CFastPlane* first = slot;
    // Returns true although the file is missing, because without the last flag a filled slot is
    // not loaded again.
    EXPECT_TRUE(LoadPlaneByName(&cache, &slot, "missing.bmp", true, false)) << "a filled slot keeps its plane";
    EXPECT_EQ(slot, first);
    // With the last flag the old plane is released before the load, so a failure leaves the slot
    // null and first must not be used any more.
    EXPECT_FALSE(LoadPlaneByName(&cache, &slot, "missing.bmp", true, true));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(cache.Find("a.bmp"), nullptr) << "releasing first gave the plane back";
    // The slot is null by now, which ReleasePlane has to accept.
    ReleasePlane(&cache, &slot);

    CFastPlane own;
    // Zero means success here, the reverse of LoadPlaneByName, which returns true.
    EXPECT_NE(LoadPlaneImage(&own, "missing.bmp", true), 0);
    EXPECT_EQ(own.KeyInPixelFormat(), px::kGreenKey) << "keyed also when the load failed";
    EXPECT_EQ(LoadPlaneImage(&own, "a.bmp", false), 0);
    EXPECT_EQ(own.KeyInPixelFormat(), 0);
}

TEST(ImageIdTable, HasEveryIdAndEndsWithNull) {
    // Rows picked from the start, middle and end of the table: a row lost or added in between
    // would shift the later ones and fail here.
    EXPECT_STREQ(ImageIdTable[0].path, "GameData/basic/DemoLogo.bmp");
    EXPECT_STREQ(ImageIdTable[95].path, "GameData/basic/EnemyBomb12.bmp");
    EXPECT_STREQ(ImageIdTable[191].path, "GameData/Data-Wenna/TimeStop12.bmp");
    EXPECT_STREQ(ImageIdTable[198].path, "GameData/Data-Wenna/Fire1.bmp");
    EXPECT_STREQ(ImageIdTable[242].path, " ");
    EXPECT_STREQ(ImageIdTable[354].path, "GameData/BASIC/Lv20.bmp");
    EXPECT_EQ(ImageIdTable[355].path, nullptr);
    CTaviskSTGImageCache cache;
    cache.SetIdTable(ImageIdTable);
    // Id 354 is the last row before the null one, so it is a valid id and the null comes from the
    // missing file.
    EXPECT_EQ(cache.GetImage(354, true), nullptr) << "no data in this test";
}

} // namespace
