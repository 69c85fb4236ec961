#include "effects/DangerBeacon.h"

#include <algorithm>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"

namespace {

constexpr std::int32_t FirstFrameImage = 224;
constexpr std::int32_t BeaconLayer = 11;
constexpr std::int32_t CellWidth = 213;
constexpr std::int32_t CellHeight = 128;
constexpr std::int32_t Cycle = 24;
// A blend mode no draw knows: the blank frames between the flashes.
constexpr std::int32_t Hidden = 99999;

} // namespace

CTaviskSTGDangerBeacon::CTaviskSTGDangerBeacon(std::int32_t cell) {
    LoadFrames();
    if (cell < 1 || cell > 9) cell = 1;
    const std::int32_t column = (cell - 1) % 3;
    const std::int32_t row = (cell - 1) / 3;
    SetPos(column * CellWidth + CellWidth / 2 - SourceWidth() / 2, row * CellHeight + CellHeight / 2 - SourceHeight() / 2);
}

CTaviskSTGDangerBeacon::CTaviskSTGDangerBeacon(std::int32_t x, std::int32_t y) {
    LoadFrames();
    // The point comes from the stage script: anything off the field is kept just off it, so
    // no far-off number reaches the sums of drawing and hit tests.
    SetPos(std::clamp(x, -SourceWidth(), PlayFieldWidth), std::clamp(y, -SourceHeight(), PlayFieldHeight));
}

void CTaviskSTGDangerBeacon::LoadFrames() {
    CTaviskSTGEffectHost& host = EffectHost();
    for (std::int32_t i = 0; i < FrameCount; ++i) Frames[i] = host.GetImage(FirstFrameImage + i, false);
    SetImage(Frames[0], nullptr);
    SetHitSize(-100, -100);
    blend = BlendMode::Add;
    kind = ObjectKind::Default;
    SetLayer(BeaconLayer);
}

void CTaviskSTGDangerBeacon::Update(CTaviskSTGMain*) {
    if (IsGamePaused()) return;
    const std::int32_t i = Counter % Cycle;
    if (i < FrameCount) {
        blend = BlendMode::Add;
        SetImage(Frames[i], nullptr);
    } else {
        blend = Hidden;
    }
    if (++Counter == Lifetime) Kill();
}
