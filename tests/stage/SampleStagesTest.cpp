/*
 * Collects the stage folders of the sample data, parses each script into a fresh StageUnderTest
 * and checks what the parse left there: no skipped lines, at least one measure, music files that
 * can be read, and scenery and backgrounds that resolved. The base directory and the platform's
 * file reader are global, so both are set before the first stage and put back after the last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "StageFilesTest.h"

namespace {

// Every stage the sample data generator writes must read without a dropped line, and every
// picture and background it names must load.
TEST(SampleStages, EveryGeneratedStageReadsCompletely) {
    const std::filesystem::path data = LARKWIND_SAMPLE_DATA_DIR;
    // The whole name must match, in either case: "Stage01" gives number 1, while "Stage01b" is
    // passed over.
    const std::regex folderName("Stage([0-9]+)", std::regex::icase);
    // (stage number, folder under GameData); the test stage lives in the working folder.
    std::vector<std::pair<int, std::string>> stages;
    if (std::filesystem::exists(data / "test\u9762.txt")) stages.emplace_back(0, "");
    if (std::filesystem::is_directory(data / "GameData"))
        for (const auto& entry : std::filesystem::directory_iterator(data / "GameData")) {
            std::smatch match;
            const std::string name = entry.path().filename().string();
            if (entry.is_directory() && std::regex_match(name, match, folderName))
                stages.emplace_back(std::stoi(match[1]), name);
        }
    if (stages.empty()) GTEST_SKIP() << "no sample stages in " << data;
    RecordProperty("stages", static_cast<int>(stages.size()));

    const std::string savedBase = GetBaseDirectory();
    SetBaseDirectory(data.string());
    UseFileLayerForPlatformReads();
    for (const auto& [number, folder] : stages) {
        StageUnderTest t;
        t.stage.StageNumber = number;
        // Stage01 becomes "GameData/Stage01/", with its script at "GameData/Stage01/stage.txt";
        // the test stage keeps an empty folder and is read from the base directory itself.
        t.stage.StageFolder = folder.empty() ? "" : "GameData/" + folder + "/";
        std::string text;
        ASSERT_TRUE(ReadFileToStream(folder.empty() ? "test\u9762.txt" : t.stage.StageFolder + "stage.txt", text)) << folder;
        std::vector<int> skipped;
        t.stage.ParseScript(text, &skipped);
        EXPECT_EQ(skipped, std::vector<int>{}) << folder << ": these lines were dropped";
        EXPECT_FALSE(t.stage.Measures.empty()) << folder;
        for (const std::string& music : t.host.music) {
            CFile file;
            // Read answers 0 on success, and one of the three formats is enough.
            EXPECT_TRUE(file.Read(music + ".mid") == 0 || file.Read(music + ".wav") == 0 || file.Read(music + ".mp3") == 0)
                << folder << ": no music " << music;
        }
        // One index runs through three lists, so MeasureBackgrounds and Measures must be at least
        // as long as MeasureScenery.
        for (std::size_t m = 0; m < t.stage.MeasureScenery.size(); ++m) {
            for (const StageSceneryRecord& record : t.stage.MeasureScenery[m]) {
                if (record.anim >= 0) {
                    EXPECT_GT(t.anime.FrameCount(record.anim), 0) << folder << " measure " << m << " x " << record.x;
                }
            }
            for (int background : t.stage.MeasureBackgrounds[m]) EXPECT_GE(background, 0) << folder << " measure " << m;
            for (const StageEvent& event : t.stage.Measures[m].BeatSlots[0]) {
                if (event.type == BackgroundSwitch) {
                    EXPECT_GE(event.value2, 0) << folder << " measure " << m;
                }
            }
        }
    }
    platform::SetGameFileReader(nullptr);
    SetBaseDirectory(savedBase);
}

} // namespace
