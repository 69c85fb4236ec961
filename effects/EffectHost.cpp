/*
 * Gives the effects one access point to pictures, sounds and play. EffectHost() picks the
 * installed host on each call, so a change takes effect at the next call, and falls back to a
 * static host that forwards to the main frame. That fallback checks for a missing cache or main
 * frame and ignores requests that need a running stage.
 */
#include "effects/EffectHost.h"

#include "app/MainFrame.h"
#include "resources/ImageCache.h"

namespace {

CTaviskSTGMainFrameEffectHost MainFrameHost;
CTaviskSTGEffectHost* InstalledHost = nullptr;

} // namespace

CFastPlane* CTaviskSTGMainFrameEffectHost::GetImage(std::int32_t id, bool green) {
    CTaviskSTGImageCache* cache = MainImageCache();
    return cache ? cache->GetImage(id, green) : nullptr;
}

void CTaviskSTGMainFrameEffectHost::PlaySoundEffect(std::int32_t id) {
    if (MainFrame) MainFrame->PlaySoundEffect(id);
}

std::int32_t CTaviskSTGMainFrameEffectHost::StageScrollSpeed() {
    return 0;
}

void CTaviskSTGMainFrameEffectHost::FireRevengeBullets(std::int32_t, std::int32_t) {}

void CTaviskSTGMainFrameEffectHost::AddPlayerScore(std::int32_t) {}

void CTaviskSTGMainFrameEffectHost::DropImage(std::int32_t id) {
    if (CTaviskSTGImageCache* cache = MainImageCache()) cache->DropImage(id);
}

void CTaviskSTGMainFrameEffectHost::FlashScreen(std::int32_t alpha) {
    if (MainFrame) MainFrame->FlashAlpha = alpha;
}

void CTaviskSTGMainFrameEffectHost::FlashPlayField(std::int32_t) {}

void CTaviskSTGMainFrameEffectHost::HoldPlayerForCutIn(bool) {}

CTaviskSTGEffectHost& EffectHost() {
    return InstalledHost ? *InstalledHost : MainFrameHost;
}

// Stores the bare pointer without taking ownership; reset it to null before the host is destroyed.
void SetEffectHost(CTaviskSTGEffectHost* host) {
    InstalledHost = host;
}
