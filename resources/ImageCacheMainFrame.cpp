#include "app/MainFrame.h"
#include "resources/ImageCache.h"

CTaviskSTGImageCache* MainImageCache() { return MainFrame ? MainFrame->ImageCache.get() : nullptr; }

bool LoadPlaneByName(CFastPlane** slot, const char* name, bool green, bool releaseFirst) {
    return LoadPlaneByName(MainImageCache(), slot, name, green, releaseFirst);
}

void ReleasePlane(CFastPlane** slot) { ReleasePlane(MainImageCache(), slot); }
