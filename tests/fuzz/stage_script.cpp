// Reads arbitrary bytes as a stage script. No file is ever found, so pictures, backgrounds and
// music all take their failure paths, which the reader must survive like every line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnimeTable.h"
#include "platform/files/GameFileSource.h"
#include "resources/ImageCache.h"
#include "stage/Stage.h"
#include "stage/StageHost.h"

namespace {

bool NoFile(const std::string&, std::vector<std::uint8_t>&) { return false; }

class QuietHost : public CTaviskSTGStageHost {
public:
    bool FindStageListEntry(int, int[3], int&, bool&) override { return false; }
    void ReloadStageSprites(int) override {}
    int LoadMusic(const std::string& name, bool, bool) override {
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }
    std::string GetMusicName(int slot) override {
        return slot >= 0 && slot < static_cast<int>(names.size()) ? names[slot] : "";
    }
    void ReleaseMusic(int) override {}
    void PlayMusic(int, bool) override {}
    void PlaySoundEffect(int) override {}
    void GetSoundEffect(int) override {}
    void ReleaseSoundEffect(int) override {}
    int CurrentDifficulty() override { return 1; }
    void PreloadStageClearImages() override {}

private:
    std::vector<std::string> names;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::SetGameFileReader(&NoFile);
    QuietHost host;
    CTaviskSTGAnimeTable anime;
    CTaviskSTGImageCache images;
    CTaviskSTGStage stage(host, anime, images);
    stage.ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
