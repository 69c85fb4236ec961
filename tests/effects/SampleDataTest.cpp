/*
 * Runs the effects against picture files on disk instead of the pictures made up for the other
 * tests. The fixture points the base directory at the sample data, routes platform reads through
 * the file layer and installs a host whose image cache resolves ids with ImageIdTable. The test
 * then checks that the pictures load, that the sheets have the expected sizes and that the effects
 * draw something. Where the data directory does not exist, the test is skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "effects/BonusBanner.h"
#include "effects/ExplosionAnime.h"
#include "effects/ParticleEffect.h"
#include "effects/Particles.h"
#include "EffectTestSupport.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/ImageCache.h"

namespace {

// The generated pictures, read through the file layer and the image id table as in play.
class SampleDataHost : public RecordingEffectHost {
  public:
    SampleDataHost() { cache.SetIdTable(ImageIdTable); }
    CFastPlane* GetImage(std::int32_t id, bool green) override { return cache.GetImage(id, green); }
    CTaviskSTGImageCache cache;
};

class EffectSampleDataTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        const std::filesystem::path data = LARKWIND_SAMPLE_DATA_DIR;
        if (!std::filesystem::is_directory(data / "GameData" / "basic"))
            GTEST_SKIP() << "no sample data in " << data;
        // Saved only after the skip above. TearDown runs for a skipped test as well, and an empty
        // savedBase tells it that the base directory was not changed.
        savedBase = GetBaseDirectory();
        SetBaseDirectory(data.string());
        UseFileLayerForPlatformReads();
        SetEffectHost(&sample);
    }
    void TearDown() override {
        EffectTest::TearDown();
        if (!savedBase.empty()) SetBaseDirectory(savedBase);
        platform::SetGameFileReader(nullptr);
    }
    // A member, not a local of SetUp, because the effects use it through a pointer until the test
    // is over.
    SampleDataHost sample;
    std::string savedBase;
};

// Every effect finds its pictures in the sample data, cut into the cells it draws.
TEST_F(EffectSampleDataTest, EveryEffectShowsItsPictures) {
    PreloadParticleImages();
    for (std::int32_t id : {ParticleImage::ColorBall, ParticleImage::Konpeitoh, ParticleImage::StarRotate})
        EXPECT_NE(sample.cache.GetImage(id, false), nullptr) << id;
    for (std::int32_t id = 84; id < 96; ++id)
        EXPECT_NE(sample.cache.GetImage(id, false), nullptr) << id;
    // Eight columns and ten rows of 20 pixel cells; the smaller sheet below has two columns and
    // four rows of 6 pixel cells.
    EXPECT_EQ(sample.cache.GetImage(ParticleImage::ColorBall, false)->Width(), 8 * 20);
    EXPECT_EQ(sample.cache.GetImage(ParticleImage::ColorBall, false)->Height(), 10 * 20);
    EXPECT_EQ(sample.cache.GetImage(ParticleImage::Konpeitoh, false)->Width(), 2 * 6);
    EXPECT_EQ(sample.cache.GetImage(ParticleImage::Konpeitoh, false)->Height(), 4 * 6);

    for (std::int32_t type : {1, 3, 4, 5, 99}) {
        ClearTarget();
        CTaviskSTGObjectBase* effect = SpawnParticleEffect(type, 320, 192, 0, 0);
        effect->SetLayer(7);
        ASSERT_NE(effect->image, nullptr) << type;
        // Three frames keep even the shortest life, the four drawn frames of type 3, from ending
        // before the Kill below.
        for (int frame = 0; frame < 3; ++frame)
            RunFrame(&target);
        EXPECT_GT(LitCount(target, RECT{0, 0, 640, 480}), 0) << type;
        effect->Kill();
    }
    ClearTarget();
    auto* explosion = new CTaviskSTGExplosionAnime1(320, 192);
    RunFrame(&target);
    EXPECT_NE(explosion->image, nullptr);
    EXPECT_GT(LitCount(target, RECT{0, 0, 640, 384}), 0);

    for (std::int32_t kind = 0; kind < 3; ++kind) {
        auto* banner = new CTaviskSTGShowBonus(kind, 1);
        // No frame has run since the banner was made, so its size must already be set by the
        // constructor.
        EXPECT_GT(banner->width, 0) << kind;
        EXPECT_GT(banner->height, 0) << kind;
    }
}

} // namespace
