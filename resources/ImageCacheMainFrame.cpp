// The forms of the picture helpers that work on the main frame's image cache. Everything
// else takes the cache it works on, so it can be used and tried without a main frame.
#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"
#include "resources/NowLoading.h"

CTaviskSTGImageCache* MainImageCache() { return MainFrame ? MainFrame->ImageCache.get() : nullptr; }

bool LoadPlaneByName(CFastPlane** slot, const char* name, bool green, bool releaseFirst) {
    return LoadPlaneByName(MainImageCache(), slot, name, green, releaseFirst);
}

void ReleasePlane(CFastPlane** slot) { ReleasePlane(MainImageCache(), slot); }

CFastPlane* GetNowLoadingPicture() { return GetNowLoadingPicture(MainImageCache()); }

void ReleaseNowLoadingPicture() { ReleaseNowLoadingPicture(MainImageCache()); }

void DrawNowLoading(CFastPlane* target) { DrawNowLoading(target, MainImageCache()); }

void DrawBoxWipe(CFastPlane* target, std::int32_t level) {
    // Choose no picture for a wipe that draws nothing.
    if (level <= 0 || SkipDrawFlag) return;
    DrawBoxWipe(target, level, GetNowLoadingPicture());
}
