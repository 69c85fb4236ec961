#include "core/CosineTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::array<std::int32_t, CosineSteps> CosineTable{};

namespace {

bool cosineTableFilled = false;

// Runs InitCosineTable during static start-up: any code that reads the table links this
// file, so no reader can see it empty.
const bool cosineTableFilledAtStart = (InitCosineTable(), true);

} // namespace

void InitCosineTable() {
    if (cosineTableFilled) return;
    for (int i = 0; i < CosineSteps; ++i) {
        // The angle is formed as (i * pi) * (1 / 256) exactly, so every entry truncates the
        // same way on every machine.
        const double angle = (i * std::numbers::pi) * (1.0 / 256.0);
        CosineTable[i] = static_cast<std::int32_t>(std::cos(angle) * 65536.0);
    }
    cosineTableFilled = true;
}

std::int32_t AngleDegrees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const double radians = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    // The exact 180 / pi: a factor even slightly larger would truncate straight up (-90)
    // and the upward diagonals to one degree less (269, 314, 224).
    return static_cast<std::int32_t>(radians * (180.0 / std::numbers::pi) + 360.0) % 360;
}

std::int32_t QuarterSineEaseClamped(std::int32_t c, std::int32_t d) {
    return QuarterSineEase(std::clamp(c, 0, std::max(d, 0)), d);
}

std::int32_t QuarterSineEase(std::int32_t c, std::int32_t d) {
    if (d <= 0) return 65536;
    const std::int64_t step = static_cast<std::int64_t>(c) * 128 / d - 128;
    return CosineTable[static_cast<std::size_t>(step & (CosineSteps - 1))];
}
