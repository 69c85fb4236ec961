/*
 * Plays the ship's death as overlapping picture bursts driven by elapsed milliseconds. Draw both
 * shows the picture and moves the state on: a slot whose timer stands at exactly 0 takes the next
 * burst, runs it, then comes back to 0 for another until none are left. IsOver only reads that
 * state, so it never turns true unless Draw keeps being called.
 */
#include "player/PlayerExplosion.h"

#include "app/MainFrame.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "resources/DrawHelpers.h"

namespace {

// A finished slot waits far longer than any game lasts.
constexpr std::int32_t SlotDone = static_cast<std::int32_t>(0xC0000000u);
constexpr std::int32_t Scatter = 200;

} // namespace

CTaviskSTGPlayerExplosion::CTaviskSTGPlayerExplosion(std::int32_t x, std::int32_t y)
    : originX(x), originY(y) {
    image = EffectHost().GetImage(PictureId, false);
}

// A slot between two bursts can stand at 0, so the last slots count as over only after one more
// Draw has parked them at SlotDone.
bool CTaviskSTGPlayerExplosion::IsOver() const {
    if (burstsLaunched < burstsToLaunch) return false;
    for (std::int32_t timer : slotTimers)
        if (timer >= 0) return false;
    return true;
}

void CTaviskSTGPlayerExplosion::Draw(CFastPlane* target) {
    const std::int32_t ms = MainFrame ? MainFrame->FrameMilliseconds : 0;
    for (std::int32_t slot = 0; slot < SlotCount; ++slot) {
        std::int32_t& timer = slotTimers[slot];
        if (timer == 0) {
            if (burstsLaunched < burstsToLaunch) {
                Position p{originX, originY};
                // The first burst sits exactly on the origin; later ones shift by -100 to about
                // +100 on both axes.
                if (burstsLaunched > 0) {
                    p.x += static_cast<std::int32_t>(SystemRandom(Scatter)) - Scatter / 2;
                    p.y += static_cast<std::int32_t>(SystemRandom(Scatter)) - Scatter / 2;
                }
                slotPositions[slot] = p;
                ++burstsLaunched;
            } else {
                timer = SlotDone;
                continue;
            }
        }
        std::int32_t t = timer;
        // Clamping to 400 lets a long frame still draw the end of the fade. The -1 brings the slot
        // to 0 below, ready for the next Draw.
        if (timer >= BurstMilliseconds) {
            t = BurstMilliseconds;
            timer = -1;
        }
        if (t >= 0 && image) {
            // The cosine step runs from -128 at 0 ms through 0 at 200 ms to 128 at 400 ms, so the
            // burst is brightest halfway.
            const std::int32_t opacity = 255 * CosineOfStep(t * 256 / BurstMilliseconds - 128) / 65536;
            DrawAdditiveWithOpacity(target, image, slotPositions[slot].x, slotPositions[slot].y, opacity,
                                    nullptr, nullptr, PlayFieldClip);
        }
        // A wait that runs out stops at exactly 0, because only 0 launches a burst: -10 plus 16 ms
        // gives 0, not 6. The sum is taken in 64 bits so that it cannot overflow.
        if (timer < 0 && timer + static_cast<std::int64_t>(ms) >= 0)
            timer = 0;
        else
            timer += ms;
    }
}
