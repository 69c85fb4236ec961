#include "enemies/EnemyLaser.h"

#include <algorithm>

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "enemies/EnemyHost.h"
#include "platform/gfx/Plane.h"

namespace {

constexpr std::int32_t LaserImage = 3;
constexpr std::int32_t WarningSound = 21;
constexpr std::int32_t FiringSound = 22;
constexpr std::int32_t LaserLayer = 10;
constexpr std::int32_t BodyRow = 1; // a laser hurts like an enemy body

} // namespace

CTaviskSTGEnemyLaser::CTaviskSTGEnemyLaser(std::int32_t x, std::int32_t y, bool leftward) : centreY(y) {
    SetImage(EffectHost().GetImage(LaserImage, true), nullptr);
    this->x = leftward ? x - SourceWidth() : x;
    hit = RECT{0, 0, SourceWidth(), 0}; // nothing is hit before the beam swells
    SetLayer(LaserLayer);
    EnemyHost().SetContactDamage(BodyRow, this);
    AddToList(TypedList::EnemyBullets);
    SetAreaPercent(200);
    kind = ObjectKind::EnemyLaser;
}

void CTaviskSTGEnemyLaser::DelayMarks(std::int32_t first, std::int32_t frames) {
    if (first < 0 || first > 3) return;
    for (std::int32_t i = first; i < 4; ++i)
        marks[i] += frames;
}

std::int32_t CTaviskSTGEnemyLaser::ThicknessNow(std::int32_t height) {
    const std::int32_t c = counter;
    if (c < marks[1]) {
        if (soundStage == 0) {
            EffectHost().PlaySoundEffect(WarningSound);
            soundStage = 1;
        }
        if (c < marks[0]) return WarningThickness;
        if (soundStage == 1) {
            EffectHost().PlaySoundEffect(FiringSound);
            soundStage = 2;
        }
        // Swells from nothing toward the full height less the warning line, then jumps to it.
        return (c - marks[0]) * (height - WarningThickness) / std::max(1, marks[1] - marks[0]);
    }
    if (c < marks[2]) return height;
    return (marks[3] - c) * height / std::max(1, marks[3] - marks[2]);
}

bool CTaviskSTGEnemyLaser::Step() {
    if (!alive) return false;
    if (!IsGameFrozen()) {
        ++counter;
        if (counter >= marks[0]) {
            flicker = (flicker + 1) % 3;
            if (flicker == 2) return false; // left out: height, box and end stay as they were
        }
    }
    if (IsFinished()) {
        if (killAtEnd) Kill();
        y = ParkedY;
        return false;
    }
    const std::int32_t height = SourceHeight();
    thickness = std::max(0, ThicknessNow(height));
    // The upper four fifths of the beam, measured from its top edge; none in the warning.
    hit.bottom = counter >= marks[0] ? thickness * 8 / 10 : 0;
    y = centreY - thickness / 2;
    return thickness > 0 && image;
}

void CTaviskSTGEnemyLaser::Draw(CFastPlane* target) {
    if (!Step() || !target) return;
    const SIZE stretched{SourceWidth(), thickness};
    target->AddBlit(image, x, y, &source, &stretched, PlayFieldClip);
}
