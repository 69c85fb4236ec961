// Reads arbitrary bytes as a stage script. Every file name that ends in ".bmp" finds a small
// picture and every other name nothing, so both the picture paths and the failure paths run.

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

// An 8 x 8 24-bit BMP, green at the left and grey at the right.
std::vector<std::uint8_t> SmallPicture() {
    constexpr int side = 8;
    // Eight pixels of 3 bytes make a 24-byte row, already a multiple of 4, so BMP rows need no
    // padding here; the file comes to 54 + 24 * 8 = 246 bytes.
    constexpr std::uint32_t rowBytes = side * 3, size = 54 + rowBytes * side;
    std::vector<std::uint8_t> bmp(size, 0);
    // Stores the low byte first, as BMP fields need: put(2, 246, 4) writes F6 00 00 00.
    const auto put = [&bmp](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, side, 4), put(22, side, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, rowBytes * side, 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) put(54 + y * rowBytes + x * 3, x < side / 2 ? 0x00FF00 : 0x808080, 3);
    return bmp;
}

bool PicturesOnly(const std::string& name, std::vector<std::uint8_t>& content) {
    static const std::vector<std::uint8_t> picture = SmallPicture();
    // The length test comes first because size() - 4 would wrap round for a shorter name and make
    // compare throw. The match is case-sensitive, so "A.BMP" finds nothing.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bmp") != 0) return false;
    content = picture;
    return true;
}

class QuietHost : public CTaviskSTGStageHost {
public:
    bool FindStageListEntry(int, int[3], int&, bool&) override { return false; }
    void ReloadStageSprites(int) override {}
    int LoadMusic(const std::string& name, bool, bool) override {
        // A slot is the index of its name: the first load gives 0, the next 1, and a name loaded
        // twice gets two slots. Releasing removes nothing, so slots handed out earlier stay valid.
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
    platform::SetGameFileReader(&PicturesOnly);
    // Built anew for each input so that no music slots carry over, and declared before the stage
    // so that it outlives it.
    QuietHost host;
    CTaviskSTGAnimeTable anime;
    CTaviskSTGImageCache images;
    CTaviskSTGStage stage(host, anime, images);
    // The length goes along because the input has no terminator and may hold zero bytes.
    stage.ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
