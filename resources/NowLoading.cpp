/*
 * Picks one numbered bitmap at random and draws it doubled on a 640 x 480 screen. Drawing asks for
 * the picture, which counts the files once and loads a choice into a global pointer. Later draws
 * reuse that pointer until the release function is called, but the count stays.
 */
#include "resources/NowLoading.h"

#include "core/DrawClips.h"
#include "core/Random.h"
#include "resources/File.h"
#include "resources/ImageCache.h"

int NowLoadingPictureCount = -1;
CFastPlane* NowLoadingPicture = nullptr;

namespace {

constexpr int kMaxPictures = 99;

} // namespace

std::string NowLoadingPictureName(int n) {
    std::string name = "GameData/NowLoading/nl00.bmp";
    const std::size_t digits = name.size() - 6; // the "00" before ".bmp"
    name[digits] = static_cast<char>('0' + n / 10 % 10);
    name[digits + 1] = static_cast<char>('0' + n % 10);
    return name;
}

int CountNowLoadingPictures() {
    // Zero is a finished count too, so a run without pictures does not probe the files again.
    if (NowLoadingPictureCount >= 0) return NowLoadingPictureCount;
    int count = 0;
    while (count < kMaxPictures) {
        CFile file;
        if (file.Read(NowLoadingPictureName(count + 1)) != 0) break;
        ++count;
    }
    NowLoadingPictureCount = count;
    return count;
}

CFastPlane* GetNowLoadingPicture(CTaviskSTGImageCache* cache) {
    const int count = CountNowLoadingPictures();
    if (count <= 0) return nullptr;
    if (!NowLoadingPicture) {
        // File numbers start at 1, hence the + 1. If the choice does not load, nl01 is tried,
        // which was readable when counted.
        const int chosen = static_cast<int>(SystemRandom(count)) + 1;
        if (!LoadPlaneByName(cache, &NowLoadingPicture, NowLoadingPictureName(chosen).c_str(), false, false))
            LoadPlaneByName(cache, &NowLoadingPicture, NowLoadingPictureName(1).c_str(), false, false);
    }
    return NowLoadingPicture;
}

void ReleaseNowLoadingPicture(CTaviskSTGImageCache* cache) { ReleasePlane(cache, &NowLoadingPicture); }

void DrawNowLoading(CFastPlane* target, CTaviskSTGImageCache* cache) {
    if (!target || SkipDrawFlag) return;
    const CFastPlane* picture = GetNowLoadingPicture(cache);
    const int w = picture ? picture->Width() : 0;
    const int h = picture ? picture->Height() : 0;
    // A 320 x 240 picture just covers the screen. A missing one counts as 0 x 0, so the target is
    // still cleared.
    if (2 * w < 640 || 2 * h < 480) target->FillArea(nullptr);
    if (!picture) return;
    const SIZE doubled{2 * w, 2 * h};
    target->CopyBlit(picture, 640 - 2 * w, 480 - 2 * h, nullptr, &doubled, nullptr);
}
