/*
 * Shows a bonus picture that enters from the right, and pays its points. The constructor claims a
 * row in the shared BonusBannerRows and fixes the geometry. Draw then runs the states in order,
 * using the base's x and y as state and frame counter, so neither holds a position. Each state
 * draws with the current counter and steps it afterwards.
 */
#include "effects/BonusBanner.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

std::array<CTaviskSTGShowBonus*, CTaviskSTGShowBonus::RowCount> BonusBannerRows{};

namespace {

// Picture ids and jingles of the kinds follow one another: kind k shows 135 + k, plays 15 + k.
constexpr std::int32_t FirstBannerImage = 135;
constexpr std::int32_t FirstJingle = 15;
constexpr std::int32_t BannerLayer = 0;
constexpr std::int32_t FirstRowTop = 40;
constexpr std::int32_t RowSpacing = 56;
constexpr std::int32_t RiseDistance = 30;

namespace State {
constexpr std::int32_t SlideIn = 0;
constexpr std::int32_t Hold = 1;
constexpr std::int32_t Fade = 2;
constexpr std::int32_t End = 3;
} // namespace State

// Last counter value of each state (the state lasts one frame more).
constexpr std::int32_t SlideFrames = 24;
constexpr std::int32_t HoldFrames = 60;
constexpr std::int32_t FadeFrames = 24;

// Slide and fade share this curve, which is scaled to SlideFrames; FadeFrames has to stay equal to
// it (both 24) for the fade to end at full ease.
std::int32_t Ease(std::int32_t c) {
    return QuarterSineEase(c, SlideFrames);
}

} // namespace

CTaviskSTGShowBonus::CTaviskSTGShowBonus(std::int32_t kind, std::int32_t value) : value(value) {
    SetLayer(BannerLayer);
    this->kind = (kind < Technical || kind > Target) ? Technical : kind;

    // RowCount means no row was free: row stays 6 and rowY becomes 40 + 56 * 6 = 376.
    std::int32_t row = RowCount;
    auto free = std::find(BonusBannerRows.begin(), BonusBannerRows.end(), nullptr);
    if (free != BonusBannerRows.end()) {
        *free = this;
        row = static_cast<std::int32_t>(free - BonusBannerRows.begin());
    }

    image = EffectHost().GetImage(FirstBannerImage + this->kind, false);
    width = image ? image->Width() : 0;
    height = image ? image->Height() : 0;
    startX = 640 + width / 2;
    endX = 640 - width / 2;
    rowY = FirstRowTop + RowSpacing * row;
    rowBottom = rowY + height;
    x = State::SlideIn;
    y = 0;
}

CTaviskSTGShowBonus::~CTaviskSTGShowBonus() {
    FreeRow();
}

// Clears only a slot that still points to this banner, so the destructor's later call cannot evict
// a newer banner that took the row during the fade.
void CTaviskSTGShowBonus::FreeRow() {
    for (CTaviskSTGShowBonus*& slot : BonusBannerRows)
        if (slot == this) slot = nullptr;
}

void CTaviskSTGShowBonus::Draw(CFastPlane* target) {
    std::int32_t& state = x;
    std::int32_t& counter = y;
    auto enter = [&](std::int32_t next) {
        state = next;
        counter = 0;
    };
    switch (state) {
    case State::SlideIn: {
        // With a width of 200 the centre goes from 740 to 540 and the left edge from 640 to 440.
        // The product is 64 bits wide so that the factor of 65536 cannot overflow it.
        const std::int32_t slid =
            static_cast<std::int32_t>(std::int64_t{endX - startX} * Ease(counter) / 65536);
        const std::int32_t left = startX + slid - width / 2;
        DrawAdditiveWithOpacity(target, image, left, rowY, counter * 255 / SlideFrames, nullptr, nullptr,
                                PlayFieldClip);
        if (!soundPlayed) {
            soundPlayed = true;
            EffectHost().PlaySoundEffect(FirstJingle + kind);
        }
        // The points are paid on the change of state, so they come once, and a banner destroyed
        // while sliding pays nothing.
        if (StepIfNotPaused(counter) > SlideFrames) {
            enter(State::Hold);
            EffectHost().AddPlayerScore(value);
        }
        break;
    }
    case State::Hold:
        if (target) target->AddBlit(image, endX - width / 2, rowY, nullptr, nullptr, PlayFieldClip);
        if (StepIfNotPaused(counter) > HoldFrames) {
            enter(State::Fade);
            FreeRow();
        }
        break;
    case State::Fade: {
        // At e = 32768 the picture is 15 pixels up at opacity 128; at 65536 it is 30 up and
        // invisible.
        const std::int32_t e = Ease(counter);
        DrawAdditiveWithOpacity(target, image, endX - width / 2, rowY - e * RiseDistance / 65536,
                                255 - e * 255 / 65536, nullptr, nullptr, PlayFieldClip);
        if (StepIfNotPaused(counter) > FadeFrames) enter(State::End);
        break;
    }
    default:
        Kill();
        break;
    }
}

void ShowBonusBanner(std::int32_t kind, std::int32_t value) {
    new CTaviskSTGShowBonus(kind, value);
}
