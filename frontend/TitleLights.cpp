/*
 * Animates the title's light by one step per Draw call, counting frames rather than time. Draw
 * first shows the sparks of earlier frames, then moves and draws the ball, and lastly may fill a
 * free slot with a spark at the ball's new position, which appears from the next call on. The
 * slots are reused, with a spark's speed doubling as its in-use mark.
 */
#include "frontend/TitleLights.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/Random.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"

namespace {

// The path: horizontal and vertical extent, centre.
constexpr int PathWidth = 600;
constexpr int PathHeight = 180;
constexpr int CentreX = 340;
constexpr int CentreY = 110;

constexpr int BallOpacity = 80;
constexpr int SparkLife = 20;
constexpr int SparkOpacity = 64;

} // namespace

CTaviskSTGTitleLights::CTaviskSTGTitleLights() {
    LoadPlaneImage(&ball, "GameData/title/TitleLightBall.bmp", false);
    LoadPlaneImage(&spark, "GameData/title/CrossParticleLight.bmp", false);
}

void CTaviskSTGTitleLights::DrawSparks(CFastPlane* target) {
    const int cellWidth = spark.Width() / 4, cellHeight = spark.Height() / 2;
    for (Spark& s : sparks) {
        if (s.speed <= 0) continue;
        const RECT cell{(s.cell % 4) * cellWidth, (s.cell / 4) * cellHeight, (s.cell % 4 + 1) * cellWidth,
                        (s.cell / 4 + 1) * cellHeight};
        // Advances one column and stays in its row: cell 3 goes to 0, cell 7 to 4.
        s.cell = (s.cell / 4) * 4 + (s.cell % 4 + 1) % 4;
        const int left = SparkLife - s.age;
        // Full strength until the last four frames, which are drawn at 51, 38, 25 and 12.
        const int opacity = left > 4 ? SparkOpacity : left * SparkOpacity / 5;
        DrawAdditiveWithOpacity(target, &spark, s.x, s.y + s.age * s.speed / 64, opacity, &cell, nullptr, SkipDrawFlag);
        if (++s.age >= SparkLife) s.speed = 0;
    }
}

void CTaviskSTGTitleLights::PlaceBall() {
    ++frame;
    const int height = ball.Height();
    if (frame < 0) {
        // One sweep to the right and back.
        ballX = CentreX - (PathWidth * CosineOfStep(512 * (frame + 60) / 60) / 65536) / 2;
        ballY = CentreY - height / 2;
    } else if (frame < 15) {
        // A straight run to the loop's start; the ball jumps to the run's first y at frame 0.
        const int startY = CentreY - (CentreY - height / 2 - PathHeight / 2) / 2;
        const int endY = CentreY - height / 2 - PathHeight / 2;
        // Leads into the loop without a jump: frame 15 would give x = 390 and endY here, just what
        // the formulas below give at t = 0.
        ballX = CentreX + (PathWidth / 2 + 50) * frame / 15 - PathWidth / 2;
        ballY = startY + frame * (endY - startY) / 15;
    } else {
        // Round the title, one turn in 512 / 3 frames.
        const int t = 3 * frame - 45;
        ballX = CentreX + (PathWidth - 100) * SineOfStep(t) / 65536 / 2 + 50 * CosineOfStep(t) / 65536;
        ballY = CentreY - height / 2 - PathHeight * CosineOfStep(t) / 65536 / 2;
    }
}

void CTaviskSTGTitleLights::ShedSpark() {
    sparkToggle = !sparkToggle;
    if (!sparkToggle) return;
    auto slot = std::find_if(sparks.begin(), sparks.end(), [](const Spark& s) { return s.speed <= 0; });
    // A spark lasts 20 calls and one is shed every second call, so about ten of the slots are in
    // use; with none free, no spark is shed.
    if (slot == sparks.end()) return;
    slot->speed = 76 + static_cast<std::int32_t>(SystemRandom(192));
    // A ball narrower than 6 pixels still draws, over a range of at least 1.
    slot->x = ballX + static_cast<std::int32_t>(SystemRandom(std::max(1, ball.Width() - 5)));
    slot->y = ballY + ball.Height() / 2;
    slot->age = 0;
    slot->cell = static_cast<std::int32_t>(SystemRandom(4));
    slot->cell += 4 * static_cast<std::int32_t>(SystemRandom(2));
}

void CTaviskSTGTitleLights::Draw(CFastPlane* target) {
    DrawSparks(target);
    PlaceBall();
    DrawAdditiveWithOpacity(target, &ball, ballX, ballY, BallOpacity, nullptr, nullptr, SkipDrawFlag);
    ShedSpark();
}
