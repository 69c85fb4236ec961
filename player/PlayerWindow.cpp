/*
 * Draws the ship's status panel: background, mode icon, shield gauge, numbers and the row of power
 * slots. The cursor and slot states come in through setters, while the gauge keeps a shown value
 * that creeps toward the target value. That movement happens inside DrawGauge, so the panel has to
 * be drawn each frame for it to run, and DrawDigits comes after it to print the same shown value.
 */
#include "player/PlayerWindow.h"

#include <string>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Player.h"
#include "resources/ImageCache.h"

namespace {

constexpr std::int32_t SpentImage = 240;
constexpr std::int32_t SpentCursorImage = 241;
constexpr std::int32_t DigitsImage = 17;
constexpr std::int32_t EmptyImage = 18;
constexpr std::int32_t ManualIcon = 15;
constexpr std::int32_t AutomaticIcon = 16;
// The band just lost, and the danger blink's bright picture.
constexpr std::int32_t LostBandImage = 331;
constexpr std::int32_t DangerImage = 332;

// Twelve glyphs: the digits, then the slash.
constexpr std::int32_t GlyphCount = 12;
constexpr std::int32_t SlashGlyph = 10;
constexpr std::int32_t SlashX = 359;
constexpr std::int32_t MaximumLastDigitX = 407;
constexpr std::int32_t MaximumLeftmostX = 375;
constexpr std::int32_t ShownLastDigitX = 343;
constexpr std::int32_t ShownLeftLimitX = 310;
constexpr std::int32_t EmptyX = 311;
constexpr std::int32_t DigitSpacing = 16;
constexpr std::int32_t DigitBlinkPeriod = 30;
constexpr std::int32_t EmptyShownFrames = 18;
constexpr std::int32_t DangerBlinkRestart = 4;

// The gauge moves half a unit per frame.
constexpr std::int32_t SubStepsPerUnit = 256;
// Two steps of 128 make the 256 that move the shown value by one.
constexpr std::int32_t SubStepPerFrame = 128;

} // namespace

CTaviskSTGPlayerWindow::CTaviskSTGPlayerWindow(const CTaviskSTGPlayer& ship) : owner(&ship) {
    SetLayer(WindowLayer);
    const std::string folder = ship.GetHeroineFolder();
    LoadPlaneImage(&windowPicture, (folder + "Window.bmp").c_str(), true);
    LoadPlaneImage(&gaugePicture, (folder + "LifeFull.BMP").c_str(), true);
    for (std::int32_t n = 1; n <= SlotCount; ++n) {
        const std::string digit = std::to_string(n);
        LoadPlaneImage(&slotPictures[n - 1], (folder + "Pow" + digit + "a.bmp").c_str(), true);
        LoadPlaneImage(&slotCursorPictures[n - 1], (folder + "Pow" + digit + "b.bmp").c_str(), true);
    }
    spentPicture = EffectHost().GetImage(SpentImage, true);
    spentCursorPicture = EffectHost().GetImage(SpentCursorImage, true);
    digitsPicture = EffectHost().GetImage(DigitsImage, true);
    emptyPicture = EffectHost().GetImage(EmptyImage, true);
    gaugeDelay = 0;
    dangerBlink = 0;
    slotAvailable.fill(true);
}

CTaviskSTGPlayerWindow::~CTaviskSTGPlayerWindow() {
    // The cache may already be gone when the window is destroyed. The two mode icons are dropped
    // as well, though Draw and not the constructor fetches them.
    if (CTaviskSTGImageCache* cache = MainImageCache())
        for (std::int32_t id : {SpentImage, SpentCursorImage, DigitsImage, EmptyImage, ManualIcon, AutomaticIcon})
            cache->DropImage(id);
}

std::int32_t CTaviskSTGPlayerWindow::GetKillClass() {
    return PlayerKillClass;
}

void CTaviskSTGPlayerWindow::SetCursor(std::int32_t n) {
    // A number out of range becomes 0, which ApplyPowerUp treats as no slot chosen.
    cursor = n >= 0 && n <= SlotCount ? n : 0;
}

void CTaviskSTGPlayerWindow::SetSlotAvailable(std::int32_t slot, bool available) {
    // Counts slots from 0, unlike the cursor; an index outside the row is ignored.
    if (slot >= 0 && slot < SlotCount) slotAvailable[static_cast<std::size_t>(slot)] = available;
}

void CTaviskSTGPlayerWindow::Draw(CFastPlane* target) {
    if (!target) return;
    target->CopyBlit(&windowPicture, WindowX, WindowY, nullptr, nullptr, HudPanelClip);
    // Chosen anew at each draw, so a change of autoSequenceIndex shows at once. Without an owner
    // the last icon stays.
    if (owner) modeIcon = EffectHost().GetImage(owner->autoSequenceIndex < 0 ? ManualIcon : AutomaticIcon, true);
    if (modeIcon)
        target->KeyedBlit(modeIcon, 640 - modeIcon->Width(), 480 - modeIcon->Height(), nullptr, nullptr,
                          HudPanelClip);
    DrawGauge(target);
    DrawDigits(target);
    for (std::int32_t n = 1; n <= SlotCount; ++n) {
        const bool underCursor = cursor == n;
        const CFastPlane* mark = slotAvailable[static_cast<std::size_t>(n - 1)]
                                     ? (underCursor ? &slotCursorPictures[n - 1] : &slotPictures[n - 1])
                                     : (underCursor ? spentCursorPicture : spentPicture);
        target->KeyedBlit(mark, FirstSlotX + SlotSpacing * (n - 1), SlotY, nullptr, nullptr, HudPanelClip);
    }
}

void CTaviskSTGPlayerWindow::DrawGauge(CFastPlane* target) {
    const bool paused = IsGamePaused();
    if (!paused) {
        // The delay holds the old length for a while before the gauge begins to move.
        if (gaugeDelay > 0) {
            --gaugeDelay;
        } else if (shownValue == targetValue) {
            subStep = 0;
        } else if ((subStep += SubStepPerFrame) >= SubStepsPerUnit) {
            subStep = 0;
            shownValue += shownValue < targetValue ? 1 : -1;
        }
        // Counts 0 to 29 while the gauge is empty; DrawDigits shows the empty sign for 18 of these
        // frames and hides it for 12.
        if (shownValue <= 0) digitBlink = (digitBlink + 1) % DigitBlinkPeriod;
    }
    // Keeps the divisions below from dividing by zero when no maximum is set.
    const std::int32_t maximum = gaugeMaximum > 0 ? gaugeMaximum : 1;
    if (shownValue > 0) {
        // Adds the part of a unit already travelled. Falling from 50 with subStep 128 gives 50 *
        // 256 - 128 = 12672, or 49.5 units, which at maximum 100 is 49.5 percent of GaugeWidth.
        const std::int64_t units = std::int64_t{shownValue} * SubStepsPerUnit +
                                   (shownValue < targetValue ? subStep : -subStep);
        const auto width = static_cast<std::int32_t>(units * GaugeWidth / (std::int64_t{maximum} * SubStepsPerUnit));
        const RECT full{0, 0, width, GaugeHeight};
        target->CopyBlit(&gaugePicture, GaugeX, GaugeY, &full, nullptr, HudPanelClip);
        // The band the shield has just lost, from the target's length to the shown one.
        const std::int32_t targetWidth = static_cast<std::int32_t>(std::int64_t{targetValue} * GaugeWidth / maximum);
        if (width > targetWidth) {
            // The source starts at the same column as the screen position, so the band's picture
            // stays aligned with the gauge while it shrinks.
            const RECT lost{targetWidth, 0, width, GaugeHeight};
            target->KeyedBlit(EffectHost().GetImage(LostBandImage, true), GaugeX + targetWidth, GaugeY, &lost,
                              nullptr, HudPanelClip);
        }
        return;
    }
    // Runs 4, 3, 2, 1, 0 and round again: three frames of the danger picture, then two of the
    // lost-band picture.
    if (!paused) dangerBlink = dangerBlink <= 0 ? DangerBlinkRestart : dangerBlink - 1;
    const std::int32_t danger = dangerBlink >= 2 ? DangerImage : LostBandImage;
    target->KeyedBlit(EffectHost().GetImage(danger, true), GaugeX, GaugeY, nullptr, nullptr, HudPanelClip);
}

void CTaviskSTGPlayerWindow::DrawGlyph(CFastPlane* target, std::int32_t glyph, std::int32_t gx) {
    if (!digitsPicture) return;
    const std::int32_t w = digitsPicture->Width() / GlyphCount;
    const RECT cell{glyph * w, 0, glyph * w + w, digitsPicture->Height()};
    target->CopyBlit(digitsPicture, gx, DigitsY, &cell, nullptr, HudPanelClip);
}

void CTaviskSTGPlayerWindow::DrawDigits(CFastPlane* target) {
    if (shownValue <= 0) {
        if (digitBlink < EmptyShownFrames)
            target->CopyBlit(emptyPicture, EmptyX, DigitsY, nullptr, nullptr, HudPanelClip);
        return;
    }
    // Restarts the blink, so the empty sign begins in its visible part the next time the gauge
    // runs out.
    digitBlink = 0;
    DrawGlyph(target, SlashGlyph, SlashX);
    // Right-aligned numbers, at most three digits each.
    std::int32_t value = gaugeMaximum;
    std::int32_t gx = MaximumLastDigitX;
    // Draws from the last digit leftward, and at least once, so a 0 still appears. For 85 the 5
    // goes to 407 and the 8 to 391; a third digit would go to 375, and the loop ends there.
    do {
        DrawGlyph(target, value % 10, gx);
        value /= 10;
        gx -= DigitSpacing;
    } while (value > 0 && gx >= MaximumLeftmostX);
    value = shownValue;
    gx = ShownLastDigitX;
    do {
        DrawGlyph(target, value % 10, gx);
        value /= 10;
        gx -= DigitSpacing;
    } while (value > 0 && gx > ShownLeftLimitX);
}
