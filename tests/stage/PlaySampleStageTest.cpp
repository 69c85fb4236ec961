/*
 * Plays sample stage 1 through a PlayWorld and checks that its timeline advances and sends
 * enemies, that frames without drawing leave the same state, and that the back plane at chosen
 * frames hashes to stored values. The fixture moves the process into a temporary folder of links
 * and points the base directory there, so SetUp and TearDown must run in pairs; one test runs a
 * second pair to replay the stage from its start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "PlayTestSupport.h"
#include "core/DrawClips.h"
#include "resources/File.h"
#include "resources/ImageIdTable.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

namespace {

// Sample stage 1 as the main loop plays it, frame by frame.
class PlaySampleStageTest : public testing::Test {
protected:
    void SetUp() override {
        previousBase = GetBaseDirectory();
        previousFolder = std::filesystem::current_path();
        // SetUp may run twice in one test with the same folder; the links from the first run are
        // still there, and creating them again would throw.
        if (std::filesystem::is_empty(folder.Path())) LinkSampleData(folder.Path());
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string());
        world = std::make_unique<PlayWorld>();
        world->main.ImageCache->SetIdTable(ImageIdTable);
        scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(1);
    }
    void TearDown() override {
        // The scene goes before the world that owns its main frame and pieces. The clips are
        // globals, so drawing is switched back on for later tests.
        scene.reset();
        world.reset();
        SetDrawn(true);
        SetBaseDirectory(previousBase);
        std::filesystem::current_path(previousFolder);
    }
    static void SetDrawn(bool drawn) {
        PlayFieldClip = drawn ? &PlayFieldRect : &EmptyClipRect;
        HudPanelClip = drawn ? &HudPanelRect : &EmptyClipRect;
        SkipDrawFlag = drawn ? nullptr : &EmptyClipRect;
    }
    // FNV-1a, fed a whole pixel per step instead of a byte. Position counts: the same pixels in
    // another order give another hash.
    static std::uint32_t HashPlane(const CFastPlane& plane) {
        std::uint32_t hash = 2166136261u;
        const std::size_t count = static_cast<std::size_t>(plane.Width()) * plane.Height();
        for (std::size_t i = 0; i < count; ++i) hash = (hash ^ plane.Pixels()[i]) * 16777619u;
        return hash;
    }

    TempFolder folder;
    std::string previousBase;
    std::filesystem::path previousFolder;
    std::unique_ptr<PlayWorld> world;
    std::unique_ptr<CTaviskSTGPlayScene> scene;
};

TEST_F(PlaySampleStageTest, StagePlaysItsTimeline) {
    for (int frame = 0; frame < 700; ++frame) ASSERT_EQ(world->Frame(*scene), CTaviskSTGPlayScene::GoOn) << frame;
    EXPECT_GT(scene->Stage->CurrentMeasure, 0);
    EXPECT_FALSE(world->pieces.spawns.empty()) << "stage 1 sends enemies in its first measures";
    EXPECT_GE(scene->Stage->CurrentBackground, 0);
}

// Drawing is skipped on some frames; what the frames leave behind is the same.
TEST_F(PlaySampleStageTest, SkippedDrawingChangesNoState) {
    std::vector<std::string> drawn;
    for (int frame = 0; frame < 400; ++frame) {
        world->Frame(*scene);
        drawn.push_back(DescribePlayFrame(*scene));
    }
    // Restarts the stage in a new world; the new scene reseeds GameRand, so both runs draw the
    // same random numbers.
    TearDown();
    SetUp();
    for (int frame = 0; frame < 400; ++frame) {
        // Frames 1, 4, 7 and so on go undrawn; frame 0 is drawn.
        SetDrawn(frame % 3 != 1);
        world->Frame(*scene);
        ASSERT_EQ(DescribePlayFrame(*scene), drawn[frame]) << frame;
    }
}

// The back plane at chosen frames against pictures a person has looked at. On a mismatch the
// frame is written beside the tests ("playscene-frame<N>.png") to be looked at again; when the
// new picture is right, its hash becomes the expected one.
TEST_F(PlaySampleStageTest, BackPlaneAtChosenFrames) {
    const std::map<int, std::uint32_t> golden = {{1, 0xce52277cu}, {120, 0x922dc053u}, {500, 0xed6eb693u}};
    // Frames count from 1 here, and the map is sorted, so its last key, 500, ends the run.
    for (int frame = 1; frame <= golden.rbegin()->first; ++frame) {
        world->Frame(*scene);
        const auto expected = golden.find(frame);
        if (expected == golden.end()) continue;
        const CFastPlane& back = *world->main.GetBackPlane();
        const std::uint32_t hash = HashPlane(back);
        if (hash == expected->second) continue;
        const std::string path = std::string(LARKWIND_BINARY_DIR) + "/playscene-frame" + std::to_string(frame) + ".png";
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < back.Height(); ++y)
            for (int x = 0; x < back.Width(); ++x) pixels.push_back(platform::pixel::ToRgb32(back.GetPixel(x, y)));
        WritePng(path, back.Width(), back.Height(), pixels);
        char text[16];
        std::snprintf(text, sizeof text, "%08x", hash);
        ADD_FAILURE() << "frame " << frame << " hashes to 0x" << text << "; written to " << path;
    }
}

} // namespace
