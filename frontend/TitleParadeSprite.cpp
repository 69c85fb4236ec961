/*
 * Moves one heroine across the title, from beyond the left edge to the right one. The constructor
 * draws her height, swing, speed and phase at random; once the delay is over, Update derives her
 * position from her age, draws the current picture at the opacity OpacityAt gives for its centre,
 * and advances the picture and bob counters.
 */
#include "frontend/TitleParadeSprite.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/Random.h"
#include "resources/DrawHelpers.h"

namespace {

// The menu's four boxes, inclusive edges; a heroine behind one fades to 96.
struct Box {
    std::int32_t left, right, top, bottom;
};
constexpr Box MenuBoxes[] = {{93, 380, 196, 294}, {65, 266, 249, 350}, {42, 310, 306, 406}, {23, 170, 360, 461}};
constexpr int FadeDepth = 30;
constexpr int BehindOpacity = 96;

int Width(const CFastPlane* plane) { return plane ? plane->Width() : 0; }
int Height(const CFastPlane* plane) { return plane ? plane->Height() : 0; }

} // namespace

CTaviskSTGTitleParadeSprite::CTaviskSTGTitleParadeSprite(CFastPlane* action1, CFastPlane* action2, int delayFrames,
                                                         bool upperLane)
    : upperLane(upperLane), pictures{action1, action2} {
    // Counts up through the delay: with 45, Update returns 45 times without drawing, and the next
    // call draws at age 1.
    age = -delayFrames;
    const auto k = static_cast<std::int32_t>(SystemRandom(40));
    amplitude = k + 10;
    baseY = static_cast<std::int32_t>(SystemRandom(90 - k)) + (upperLane ? 215 : 315);
    startX = -Width(action1);
    bobPhase = static_cast<std::int32_t>(SystemRandom(512));
    bobStep = static_cast<std::int32_t>(SystemRandom(2)) + 2;
    speed = 160 + 10 * static_cast<std::int32_t>(SystemRandom(10));
}

std::int32_t CTaviskSTGTitleParadeSprite::OpacityAt(std::int32_t cx, std::int32_t cy) {
    std::int32_t opacity = 255;
    for (const Box& box : MenuBoxes) {
        if (cx < box.left || cx > box.right || cy < box.top || cy > box.bottom) continue;
        const bool insideX = cx - box.left >= FadeDepth && box.right - cx >= FadeDepth;
        const bool insideY = cy - box.top >= FadeDepth && box.bottom - cy >= FadeDepth;
        std::int32_t here;
        // The edge fade runs over 30 pixels: 10 below a box's top, and well inside it in x, gives
        // 255 - 10 * 159 / 30 = 202; at 30 it reaches 96.
        if (insideX && insideY)
            here = BehindOpacity;
        else if (insideX)
            here = cy - box.top <= FadeDepth ? 255 - (cy - box.top) * 159 / FadeDepth
                                             : 255 + (cy - box.bottom) * 159 / FadeDepth;
        else
            here = cx - box.left <= FadeDepth ? 255 - (cx - box.left) * 159 / FadeDepth
                                              : 255 + (cx - box.right) * 159 / FadeDepth;
        // The boxes overlap, so the lowest opacity decides.
        opacity = std::min(opacity, here);
    }
    return opacity;
}

bool CTaviskSTGTitleParadeSprite::Update(CFastPlane* target) {
    if (age++ < 0) return false;
    CFastPlane* picture = pictures[current];
    const int width = Width(picture), height = Height(picture);
    // Taken from the age instead of summed per frame, so the fractions lost in the division don't
    // pile up: speed 170 gives 2, 5 and 8 pixels from startX at ages 1, 2 and 3.
    x = startX + speed * age / 60;
    y = baseY + amplitude * SineOfStep(bobPhase) / 65536;
    // Without a picture she still moves on, so the parade reaches the next heroine.
    if (picture) DrawWithOpacity(target, picture, x, y, OpacityAt(x + width / 2, y + height / 2), nullptr, nullptr, SkipDrawFlag);
    if (++pictureCounter > 30) {
        pictureCounter = 0;
        current ^= 1;
    }
    bobPhase = (bobPhase + bobStep) % 512;
    return x >= 640;
}
