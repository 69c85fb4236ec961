#include "effects/EffectHost.h"

#include "app/MainFrame.h"
#include "resources/ImageCache.h"

namespace {

CTaviskSTGEffectHost MainFrameHost;
CTaviskSTGEffectHost* InstalledHost = nullptr;

} // namespace

CFastPlane* CTaviskSTGEffectHost::GetImage(std::int32_t id, bool green) {
    CTaviskSTGImageCache* cache = MainImageCache();
    return cache ? cache->GetImage(id, green) : nullptr;
}

void CTaviskSTGEffectHost::PlaySoundEffect(std::int32_t id) {
    if (MainFrame) MainFrame->PlaySoundEffect(id);
}

std::int32_t CTaviskSTGEffectHost::StageScrollSpeed() {
    return 0;
}

void CTaviskSTGEffectHost::FireRevengeBullets(std::int32_t, std::int32_t) {}

void CTaviskSTGEffectHost::AddPlayerScore(std::int32_t) {}

CTaviskSTGEffectHost& EffectHost() {
    return InstalledHost ? *InstalledHost : MainFrameHost;
}

void SetEffectHost(CTaviskSTGEffectHost* host) {
    InstalledHost = host;
}
