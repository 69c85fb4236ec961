/*
 * Shows a one-off score banner whose caption and digits are composed into a plane of its own at
 * construction, so each Draw only has to blend that finished picture. Draw steps Phase from -1 or
 * 0 up to 3, with Counter restarting at every change, and the phase after the last slide ends in
 * Kill. The constructor also publishes the banner through the global HalfwayBestBanner, which the
 * destructor clears again.
 */
#include "hud/FacetHalfwayBest.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "hud/HudHost.h"
#include "resources/DrawHelpers.h"

CTaviskSTGFacetHalfwayBest* HalfwayBestBanner = nullptr;

namespace {

constexpr std::int32_t FirstCaptionImage = 152;
constexpr std::int32_t ScoreDigitsImage = 1;
constexpr std::int32_t SlideFrames = 30;
constexpr std::int32_t Rise = 40;
constexpr std::int32_t Gap = 10;
constexpr std::int32_t BottomY = 379;

} // namespace

CTaviskSTGFacetHalfwayBest::CTaviskSTGFacetHalfwayBest(std::int32_t kind, std::int32_t value, std::int32_t duration,
                                                       std::int32_t delay)
    : Delay(delay), Duration(duration), Value(value) {
    SetLayer(0);
    // Without a positive delay the waiting phase is left out and the slide begins at once.
    Phase = delay > 0 ? -1 : 0;
    CTaviskSTGHudHost& host = HudHost();
    const CFastPlane* caption = host.GetImage(FirstCaptionImage + std::clamp(kind, 0, KindCount - 1), false);
    const CFastPlane* digits = host.GetImage(ScoreDigitsImage, false);
    std::int32_t glyphW = 0, glyphH = 0, scaled[2] = {0, 0};
    const std::int32_t numberWidth = digits ? NumberWidth(digits, value, 10, glyphW, glyphH, 256, 256, scaled) : 0;
    const std::int32_t captionWidth = caption ? caption->Width() : 0;
    // The digits are drawn flush right and the caption flush left, so the extra Gap falls between
    // them.
    Width = captionWidth + numberWidth + Gap;
    Height = glyphH;
    BannerY = BottomY - 2 * Height;
    Banner.CreateBlank(Width, Height);
    if (caption) Banner.CopyBlit(caption, 0, Height - caption->Height());
    if (digits) DrawNumberRight(&Banner, digits, value, 10, Width, 0, 255, 256, 256, nullptr);
    Banner.SetKeyColour(0);
    HalfwayBestBanner = this;
}

CTaviskSTGFacetHalfwayBest::~CTaviskSTGFacetHalfwayBest() {
    // A newer banner may have taken the global by now, so an older one must not clear it.
    if (HalfwayBestBanner == this) HalfwayBestBanner = nullptr;
}

void CTaviskSTGFacetHalfwayBest::Draw(CFastPlane* target) {
    auto next = [&](std::int32_t limit) {
        // Counter has to pass the limit, not just reach it, so a limit of 30 keeps the phase for
        // 31 calls.
        if (++Counter <= limit) return;
        ++Phase;
        Counter = 0;
    };
    const std::int32_t s = QuarterSineEase(std::min(Counter, SlideFrames), SlideFrames);
    switch (Phase) {
    case -1:
        next(Delay);
        break;
    case 0:
        if (Counter > 0)
            DrawAdditiveWithOpacity(target, &Banner, PlayFieldWidth - MulFixed(Width, s), BannerY, MulFixed(255, s),
                                    nullptr, nullptr, PlayFieldClip);
        next(SlideFrames);
        break;
    case 1:
        DrawAdditiveWithOpacity(target, &Banner, PlayFieldWidth - Width, BannerY, 255, nullptr, nullptr, PlayFieldClip);
        next(Duration);
        break;
    case 2:
        if (Counter > 0)
            DrawAdditiveWithOpacity(target, &Banner, PlayFieldWidth - Width, BannerY - MulFixed(Rise, s),
                                    255 - MulFixed(255, s), nullptr, nullptr, PlayFieldClip);
        next(SlideFrames);
        break;
    default:
        Kill();
        break;
    }
}
