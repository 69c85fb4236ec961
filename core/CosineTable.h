#pragma once

#include <array>
#include <cstdint>

// 512 steps per turn, cos(i * pi / 256) * 65536 truncated toward zero. Step 0 points right,
// 128 down (the screen's y grows downwards), 256 left, 384 up. Read cosine with index
// i & 511 and sine with (i - 128) & 511; any int index works after the mask. Later
// figures of the game depend on the exact entries, so the table is computed, not rounded.
constexpr int CosineSteps = 512;
extern std::array<std::int32_t, CosineSteps> CosineTable;

// Fills CosineTable on the first call; later calls do nothing. The table is already
// filled before main starts, so readers during start-up find it ready too.
void InitCosineTable();

inline std::int32_t CosineOfStep(std::int32_t step) { return CosineTable[step & (CosineSteps - 1)]; }
inline std::int32_t SineOfStep(std::int32_t step) { return CosineTable[(step - 128) & (CosineSteps - 1)]; }

// Whole degrees (0 right, 90 down) to table steps, truncating toward zero; mask before use.
inline std::int32_t DegreesToSteps(std::int32_t degrees) { return degrees * CosineSteps / 360; }

// The direction from point 1 to point 2 in whole degrees 0..359 (0 right, 90 down);
// equal points give 0.
std::int32_t AngleDegrees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The quarter-sine ease for step c of d: 0 at c = 0, rising to 65536 at c = d, read from the
// table at ((c * 128 / d) - 128) & 511. Callers clamp c as they need; a span d of 0 or less
// counts as already finished (65536).
std::int32_t QuarterSineEase(std::int32_t c, std::int32_t d);
// The same with c held to 0..d, so the ease stays at its ends outside the span.
std::int32_t QuarterSineEaseClamped(std::int32_t c, std::int32_t d);

// value x fraction / 65536 for a 16.16 fraction such as a table entry, truncated toward zero.
inline std::int32_t MulFixed(std::int32_t value, std::int32_t fraction) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * fraction / 65536);
}
