/*
 * Sums the hit points of a set of enemy parts and draws them as a cut-off picture over a frame.
 * AddPart sets the total, Update refreshes the current sum and the fade, and Draw uses what the
 * last Update left. The blend field serves as a timer here, not as a blend mode.
 */
#include "enemies/BossLifeBar.h"

#include <algorithm>

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t FrameImage = 20;
constexpr std::int32_t BarImage = 21;
constexpr std::int32_t Margin = 15; // from the field's top and right edges
constexpr std::int32_t BarLayer = 3;
constexpr std::int32_t FadeIn = 8;
constexpr std::int32_t FadeOut = 10;

std::int32_t WidthOf(const CFastPlane* plane) { return plane ? plane->Width() : 0; }
std::int32_t HeightOf(const CFastPlane* plane) { return plane ? plane->Height() : 0; }

} // namespace

CTaviskSTGBossLifeBar::CTaviskSTGBossLifeBar() {
    kind = ObjectKind::Decoration;
    framePicture = EffectHost().GetImage(FrameImage, true);
    barPicture = EffectHost().GetImage(BarImage, true);
    SetPos(PlayFieldWidth - WidthOf(framePicture) - Margin, Margin);
    blend = -ShowDelay;
    SetLayer(BarLayer);
}

CTaviskSTGBossLifeBar::~CTaviskSTGBossLifeBar() {
    // Takes the front part anew each time, since detaching can change the vector through
    // RemovePart and would break an iterator.
    while (!parts.empty()) {
        CTaviskSTGEnemyBase* part = parts.front();
        part->DetachLifeBar();
        // A part whose link points elsewhere still leaves the set.
        std::erase(parts, part);
    }
}

void CTaviskSTGBossLifeBar::AddPart(CTaviskSTGEnemyBase* part) {
    if (part && std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    // Counts what the parts have left now: 300 left of 500 plus a new 400 makes a maximum of 700.
    // RemovePart leaves it alone, so the filling shrinks when a part goes.
    maximum = SumOfHitPoints();
}

void CTaviskSTGBossLifeBar::RemovePart(CTaviskSTGEnemyBase* part) { std::erase(parts, part); }

std::int32_t CTaviskSTGBossLifeBar::SumOfHitPoints() const {
    std::int64_t sum = 0;
    // A negative count is taken as 0, so overkill on one part does not eat into another's share:
    // 120 and -30 give 120.
    for (const CTaviskSTGEnemyBase* part : parts)
        sum += std::max(part->hp, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

void CTaviskSTGBossLifeBar::Update(CTaviskSTGMain*) {
    current = SumOfHitPoints();
    if (blend < 0) {
        StepIfNotPaused(blend);
    } else if (current > 0) {
        // The timer rests at 0 here while the opacity climbs to full in 32 frames.
        if (!IsGamePaused()) opacity += FadeIn;
    } else if (StepIfNotPaused(blend) >= ShowDelay && !IsGamePaused()) {
        // The pause test matters once the timer has reached ShowDelay, as a standing timer would
        // still let the fade run on.
        opacity -= FadeOut;
        if (opacity <= 0) Kill();
    }
    opacity = std::clamp(opacity, 0, 255);
}

std::int32_t CTaviskSTGBossLifeBar::FillingWidth() const {
    if (maximum <= 0) return 0;
    const std::int64_t w = WidthOf(barPicture);
    const std::int64_t room = std::max(0, WidthOf(framePicture) - FillingInset);
    // w is 64 bits wide, so the product cannot overflow: 300 of 1200 with a 200-pixel bar gives
    // 50.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(current * w / maximum, 0, std::min(w, room)));
}

void CTaviskSTGBossLifeBar::Draw(CFastPlane* target) {
    if (blend < 0 || maximum <= 0) return;
    DrawWithOpacity(target, framePicture, x, y, opacity, nullptr, nullptr, PlayFieldClip);
    const std::int32_t w = FillingWidth();
    if (w <= 0) return;
    const RECT filled{0, 0, w, HeightOf(barPicture)};
    DrawWithOpacity(target, barPicture, x + FillingInset, y, opacity, &filled, nullptr, PlayFieldClip);
}
