/*
 * Shows a picture that drifts upward and ends itself; Init sets everything up, and Update moves
 * and counts.
 */
#include "effects/ScorePopup.h"

#include "core/PauseFlags.h"
#include "platform/gfx/Plane.h"

CTaviskSTGScore::CTaviskSTGScore(std::int32_t x, std::int32_t y, CFastPlane* picture) {
    Init(x, y, picture);
}

void CTaviskSTGScore::Init(std::int32_t x, std::int32_t y, CFastPlane* picture) {
    blend = BlendMode::Keyed;
    // The picture comes first because the centring below reads its size.
    SetImage(picture, nullptr);
    SetPos(x - SourceWidth() / 2, y - SourceHeight() / 2);
    power = 0;
    SetLayer(PopupLayer);
}

void CTaviskSTGScore::Update(CTaviskSTGMain*) {
    if (IsGamePaused()) return;
    y = y - 1 < 0 ? 0 : y - 1;
    if (++power >= Lifetime) Kill();
}
