/*
 * Fills the screen with copies of one picture, starting at or beyond the top left corner so that
 * no gap shows while it drifts. Each Draw derives the offset from the time summed so far and then
 * adds the new frame's milliseconds, so the first one starts at 0.
 */
#include "frontend/TileScroller.h"

#include "core/DrawClips.h"

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// The tiling's start for a size: in -(size - 1)..0.
std::int32_t TileStart(std::int64_t elapsed, std::int32_t speed, std::int32_t size) {
    // After 2500 ms at 100 pixels a second the drift is 250; for a size of 200 the remainder 50
    // becomes a start of -150.
    std::int32_t start = static_cast<std::int32_t>((elapsed * speed / 1000) % size);
    return start > 0 ? start - size : start;
}

} // namespace

void CTaviskSTGTileScroller::Init() {
    xSpeed = ySpeed = 100;
    xOffset = yOffset = 0;
    elapsed = 0;
    picture = nullptr;
    copy = true;
}

void CTaviskSTGTileScroller::Draw(CFastPlane* target, const RECT* clip, int frameMilliseconds) {
    if (!picture) return;
    const int width = picture->Width(), height = picture->Height();
    if (width > 0 && height > 0) {
        xOffset = TileStart(elapsed, xSpeed, width);
        yOffset = TileStart(elapsed, ySpeed, height);
        if (!SkipDrawFlag) {
            for (int y = yOffset; y < ScreenHeight; y += height)
                for (int x = xOffset; x < ScreenWidth; x += width) {
                    if (copy)
                        target->CopyBlit(picture, x, y, nullptr, nullptr, clip);
                    else
                        target->KeyedBlit(picture, x, y, nullptr, nullptr, clip);
                }
        }
    }
    elapsed += frameMilliseconds;
}
