#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"

// x2: two medium twins that cross in from the right corners to their places, one above
// the other, sway in place four times and leave to the left. They never fire; armour
// shields them until they have settled. Their pictures show their damage in four stages.
// The player who destroys the second within 20 frames of the first earns the technical
// bonus (the twin's teardown).
//
// State array: [0] the bonus window, -1 until a twin falls, then the frames left for the
// second. Each twin: params[0], params[1] its place (centre), params[2] its phase,
// params[3] its full hit points; state counts the frames of the phase.

using namespace BossPart;

namespace {

enum : std::int32_t { BonusWindow };

constexpr std::int32_t EnterFrames = 30, SettleFrames = 20, SwayFrames = 90, HoldFrames = 60, LeaveFrames = 60;
constexpr std::int32_t SwayAmplitude = 38;
constexpr std::int32_t DamageStages = 4;
// Phases of a twin.
constexpr std::int32_t Enter = 0, Settle = 1, FirstSway = 2, LastSway = 5, Hold = 6, Leave = 7;

} // namespace

void CTaviskSTGEnemy3::UpdateType9() {
    if (stateArray.Get(BonusWindow) > 0) stateArray.Add(BonusWindow, -1);

    // The damage stage shows in the picture; the flash keeps running over it.
    const std::int32_t stage = params[3] > 0 ? (params[3] - hp) * DamageStages / params[3] : 0;
    if (stage < DamageStages && stage != frame) {
        frame = stage;
        ShowFrame(frame, flash > 0);
    }

    const std::int32_t w = SourceWidth(), h = SourceHeight();
    std::int32_t& phase = params[2];
    std::int32_t& c = state;
    const auto next = [&](std::int32_t length) {
        if (c <= length) return false;
        c = 0;
        ++phase;
        return true;
    };
    if (phase == Enter) {
        // The upper twin comes from the bottom-right corner, the lower from the top-right:
        // they cross on the way.
        const bool upper = params[1] < PlayFieldHeight / 2;
        const std::int32_t fromX = PlayFieldWidth + w / 2, fromY = upper ? PlayFieldHeight + h / 2 : -h / 2;
        const std::int32_t k = QuarterSineEase(c, EnterFrames);
        PlaceCentre(EaseBetween(fromX, params[0], k), EaseBetween(fromY, params[1], k));
        StepIfNotPaused(c);
        next(EnterFrames);
    } else if (phase == Settle) {
        StepIfNotPaused(c);
        if (next(SettleFrames)) armour = 0;
    } else if (phase >= FirstSway && phase <= LastSway) {
        PlaceCentre(params[0] + ScaledByTable(CosineOfStep(c * 512 / SwayFrames - 128), SwayAmplitude), params[1]);
        StepIfNotPaused(c);
        next(SwayFrames);
    } else if (phase == Hold) {
        StepIfNotPaused(c);
        next(HoldFrames);
    } else if (phase == Leave) {
        StepIfNotPaused(c);
        PlaceCentre(EaseBetween(params[0], -w, QuarterSineEase(c, LeaveFrames)), params[1]);
        if (c > LeaveFrames) Kill(); // gone unharmed: no score
    }
}
