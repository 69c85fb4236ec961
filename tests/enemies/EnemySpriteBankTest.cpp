#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/EnemySpriteBank.h"
#include "platform/files/GameFileSource.h"
#include "platform/gfx/DIB32.h"
#include "platform/gfx/Plane.h"
#include "resources/ImageCache.h"
#include "support/TestBitmaps.h"

namespace {

// The reader is installed as a bare function, so the map and the counter are static and shared by
// the tests; SetUp empties them.
struct MemoryFiles {
    static inline std::map<std::string, std::vector<std::uint8_t>> files;
    static inline int reads = 0;
    static bool Read(const std::string& name, std::vector<std::uint8_t>& content) {
        ++reads;
        const auto it = files.find(name);
        if (it == files.end()) return false;
        content = it->second;
        return true;
    }
};

// Kind numbers are the base-36 values of the letters that begin the file names: a is 10, m is 22,
// z is 35.
constexpr std::int32_t KindA = 10, KindD = 13, KindM = 22, KindX = 33, KindZ = 35;

// Each picture is 2 x 1: a distinct colour on the left, black on the right, so mirrors and
// flash copies can be told apart.
void AddPicture(const std::string& name, std::uint32_t colour) { MemoryFiles::files[name] = MakeBmp24(2, 1, {colour, 0}); }

class EnemySpriteBankTest : public testing::Test {
  protected:
    void SetUp() override {
        MemoryFiles::files.clear();
        MemoryFiles::reads = 0;
        platform::SetGameFileReader(&MemoryFiles::Read);
        // The base table is global while the cache is new for each test; without this, a bank
        // already loaded would not be read again from these files.
        ForgetBaseSprites();
        AddPicture("GameData/basic/enemy.bmp", 0x101010);
        AddPicture("GameData/basic/enemyShot1.bmp", 0x202020);
        AddPicture("GameData/enemy/Z1shot.BMP", 0x303030);
        AddPicture("GameData/enemy/a1a.bmp", 0x404040);
        AddPicture("GameData/enemy/a1b.bmp", 0x505050);
        AddPicture("GameData/enemy/m1a.bmp", 0x606060);
        AddPicture("GameData/enemy/m2a.bmp", 0x707070); // replaced by the mirror of m1a
        AddPicture("GameData/enemy/d1d.bmp", 0x808080); // a fourth frame without the first
        AddPicture("GameData/basic/p1a.bmp", 0x909090);
        AddPicture("GameData/enemy/71a.bmp", 0xB0B0B0); // never read: kinds 1..9 have no files
    }
    void TearDown() override {
        // The base table points at planes of this fixture's cache, so it is emptied before the
        // cache goes with the fixture.
        ForgetBaseSprites();
        platform::SetGameFileReader(nullptr);
    }
    static CFastPlane* Base(std::int32_t kind, std::int32_t variant, std::int32_t slot) {
        return BaseSpriteTable[EnemySpriteIndex(kind, variant, slot)];
    }
    // The left pixel of a plane as the plane stores it.
    static std::uint32_t Left(const CFastPlane* plane) { return plane->GetPixel(0, 0); }
    static std::uint32_t Right(const CFastPlane* plane) { return plane->GetPixel(1, 0); }
    // Looks a plane up without loading it; the tests take null to mean that the bank never loaded
    // that name or has released it.
    CFastPlane* Named(const std::string& name) { return cache.Find(name); }

    CTaviskSTGImageCache cache;
    EnemySpriteTable stage{};
};

TEST_F(EnemySpriteBankTest, BaseLoadFillsFramesFlashCopiesAndFallbacks) {
    LoadEnemySpriteBank(cache, -1, stage);
    CFastPlane* enemy = Named("GameData/basic/enemy.bmp");
    CFastPlane* enemyFlash = Named("GameData/basic/enemy.bmp:");
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemyFlash, nullptr);
    EXPECT_EQ(Base(0, 0, 0), enemy);
    EXPECT_EQ(Base(0, 0, 1), enemyFlash);

    // Kinds 1..9 read no files: the fallback pair.
    EXPECT_EQ(Named("GameData/enemy/71a.bmp"), nullptr);
    for (std::int32_t kind : {1, 7, 8, 9}) {
        EXPECT_EQ(Base(kind, 0, 0), enemy) << kind;
        EXPECT_EQ(Base(kind, 0, 1), enemyFlash) << kind;
    }
    // Kind a, variant 0: both frames with their flash copies.
    EXPECT_EQ(Base(KindA, 0, 0), Named("GameData/enemy/a1a.bmp"));
    // Slots go in pairs: frame n has its picture in slot 2n and its flash copy in slot 2n + 1.
    EXPECT_EQ(Base(KindA, 0, 1), Named("GameData/enemy/a1a.bmp:"));
    EXPECT_EQ(Base(KindA, 0, 2), Named("GameData/enemy/a1b.bmp"));
    EXPECT_EQ(Base(KindA, 0, 3), Named("GameData/enemy/a1b.bmp:"));
    // Variant 1 has no files: the fallback pair, its first frame repeated.
    for (std::int32_t slot : {0, 2})
        EXPECT_EQ(Base(KindA, 1, slot), enemy) << slot;
    // Variants 2 and 3 are mirrored copies of 0 and 1.
    for (std::int32_t slot = 0; slot < 4; ++slot) {
        CFastPlane* mirror = Base(KindA, 2, slot);
        ASSERT_NE(mirror, nullptr);
        EXPECT_NE(mirror, Base(KindA, 0, slot));
        // The pictures are two pixels wide, so a mirror is proved by swapping the ends: a1a is
        // 0x404040 then black, its mirror black then 0x404040.
        EXPECT_EQ(Left(mirror), Right(Base(KindA, 0, slot))) << slot;
        EXPECT_EQ(Right(mirror), Left(Base(KindA, 0, slot))) << slot;
        EXPECT_EQ(Right(Base(KindA, 3, slot)), Left(Base(KindA, 1, slot))) << slot;
    }
    EXPECT_EQ(Base(KindA, 2, 4), nullptr) << "two frames read: slots 4..7 stay empty";

    // Kind m: variant 1 is the mirror of variant 0, the file read for it replaced.
    EXPECT_EQ(Right(Base(KindM, 1, 0)), Left(Base(KindM, 0, 0)));
    EXPECT_NE(Base(KindM, 1, 0), Named("GameData/enemy/m2a.bmp"));

    // Kind d reads four frames; a later frame stands on its own even when the first is missing.
    EXPECT_EQ(Base(KindD, 0, 0), enemy);
    // Frame d is the fourth, number 3 counted from 0, so it lands in slot 2 * 3 = 6.
    EXPECT_EQ(Base(KindD, 0, 6), Named("GameData/enemy/d1d.bmp"));
    // Kind p comes from the basic folder.
    EXPECT_EQ(Base(25, 0, 0), Named("GameData/basic/p1a.bmp"));
}

TEST_F(EnemySpriteBankTest, MissingFixedPicturesTakeTheirStatedStandIns) {
    LoadEnemySpriteBank(cache, -1, stage);
    CFastPlane* enemy = Named("GameData/basic/enemy.bmp");
    EXPECT_EQ(Base(0, 1, 0), Named("GameData/basic/enemyShot1.bmp"));
    EXPECT_EQ(Base(0, 1, 1), nullptr) << "a missing bullet picture stays empty";
    EXPECT_EQ(Base(KindZ, 0, 6), Named("GameData/enemy/Z1shot.BMP"));
    EXPECT_EQ(Base(KindZ, 0, 7), Named("GameData/enemy/Z1shot.BMP:"));
    EXPECT_EQ(Base(KindZ, 1, 6), Base(KindZ, 0, 6)) << "no Z2Shot: the Z1shot pair";
    EXPECT_EQ(Base(KindZ, 1, 7), Base(KindZ, 0, 7));
    EXPECT_EQ(Base(0, 4, 0), enemy) << "no Z1shield: the fallback pair";
    EXPECT_EQ(Base(0, 4, 2), enemy) << "no Z2shield: the Z1shield pair";
    EXPECT_EQ(Base(KindX, 9, 0), enemy) << "no X3first: the fallback picture";
    EXPECT_EQ(Base(KindX, 9, 1), enemy);
    // An odd slot holds the picture and the even one after it the flash copy, the reverse of a
    // normal frame's pair.
    EXPECT_EQ(Base(0, 2, 3), enemy) << "X1option's pair lies in slots 3 and 4";
    EXPECT_EQ(Base(0, 2, 4), Base(0, 0, 1));
    EXPECT_EQ(Base(KindD, 9, 6), nullptr) << "no D1shot: both slots take the empty second bullet";
    EXPECT_EQ(Base(KindD, 9, 7), nullptr);
}

TEST_F(EnemySpriteBankTest, BeamPictureAndItsMirror) {
    AddPicture("GameData/enemy/D1shot.bmp", 0x0000F0);
    LoadEnemySpriteBank(cache, -1, stage);
    CFastPlane* beam = Named("GameData/enemy/D1shot.bmp");
    // The file itself goes to slot 7 and its mirror to slot 6, so these two slots are no picture
    // and flash pair.
    EXPECT_EQ(Base(KindD, 9, 7), beam);
    ASSERT_NE(Base(KindD, 9, 6), nullptr);
    EXPECT_EQ(Left(Base(KindD, 9, 6)), Right(beam));
}

TEST_F(EnemySpriteBankTest, BaseBankIsReadOncePerRun) {
    LoadEnemySpriteBank(cache, -1, stage);
    const int reads = MemoryFiles::reads;
    EXPECT_GT(reads, 0);
    // Stage 0 is loaded with the base bank in place; an unchanged count shows that neither base
    // nor stage files were asked for.
    LoadEnemySpriteBank(cache, 0, stage);
    EXPECT_EQ(MemoryFiles::reads, reads);
}

TEST_F(EnemySpriteBankTest, StagePicturesOverrideSingleEntries) {
    LoadEnemySpriteBank(cache, -1, stage);
    const EnemySpriteTable base = BaseSpriteTable;
    AddPicture("GameData/stage05/a1a.bmp", 0xA0A0A0);
    ReloadStageSprites(cache, 5, stage);
    CFastPlane* own = Named("GameData/stage05/a1a.bmp");
    ASSERT_NE(own, nullptr);
    EnemySpriteTable merged{};
    MergeSpriteTables(stage, merged);

    std::vector<std::int32_t> overridden;
    for (std::int32_t i = 0; i < EnemySpriteEntries; ++i)
        if (merged[i] != base[i]) overridden.push_back(i);
    const auto at = [](std::int32_t variant, std::int32_t slot) { return EnemySpriteIndex(KindA, variant, slot); };
    // One stage file changes eight entries: a1a fills both frames of variant 0, four slots with
    // the flash copies, and variant 2 is its mirror, four more. Null stage entries let the base
    // picture through.
    EXPECT_EQ(overridden, (std::vector<std::int32_t>{at(0, 0), at(0, 1), at(0, 2), at(0, 3), at(2, 0), at(2, 1),
                                                     at(2, 2), at(2, 3)}));
    EXPECT_EQ(merged[at(0, 0)], own);
    EXPECT_EQ(merged[at(0, 2)], own) << "frame 1 repeats the stage's first frame";
    EXPECT_EQ(merged[at(0, 1)], Named("GameData/stage05/a1a.bmp:"));
    EXPECT_EQ(stage[EnemySpriteIndex(0, 1, 0)], nullptr) << "no fallback in a stage load";

    // Reading the next stage gives the previous stage's pictures back to the cache.
    ReloadStageSprites(cache, 6, stage);
    EXPECT_EQ(Named("GameData/stage05/a1a.bmp"), nullptr);
    EXPECT_EQ(Named("GameData/stage05/a1a.bmp:"), nullptr);
    for (CFastPlane* plane : stage)
        EXPECT_EQ(plane, nullptr);
    MergeSpriteTables(stage, merged);
    EXPECT_EQ(merged, base);
}

TEST_F(EnemySpriteBankTest, FlashCopyIsBrightenedKeepsGreenAndIsMadeOnce) {
    MemoryFiles::files["GameData/flash.bmp"] = MakeBmp24(3, 1, {0x00FF00, 0x102030, 0xF0F0F0});
    CFastPlane* flash = MakeWhiteFlashSprite(cache, "GameData/flash.bmp");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(MakeWhiteFlashSprite(cache, "GameData/flash.bmp"), flash);
    EXPECT_EQ(cache.Find("GameData/flash.bmp:"), flash);
    CDIB32 expected;
    expected.CreateBlank(3, 1);
    // Each channel gains 0x80 and stops at 0xFF: 0x102030 becomes 0x90A0B0 and 0xF0F0F0 becomes
    // 0xFFFFFF, while pure green is left as it is.
    expected.SetPixel(0, 0, 0x00FF00);
    expected.SetPixel(1, 0, 0x90A0B0);
    expected.SetPixel(2, 0, 0xFFFFFF);
    CFastPlane reference;
    reference.CreateBlank(3, 1);
    // The expected colours pass through the same kind of plane, so the comparison holds in
    // whatever form a plane stores its pixels.
    reference.BlitFromDIB(expected);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(flash->GetPixel(x, 0), reference.GetPixel(x, 0)) << x;
    EXPECT_EQ(MakeWhiteFlashSprite(cache, "GameData/none.bmp"), nullptr);
}

} // namespace
