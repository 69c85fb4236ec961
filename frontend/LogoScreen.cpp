/*
 * Plays the caution page and the logo as a chain of timed states. Update gathers the back plane,
 * the frame time and the skip buttons, and Step does the rest: it draws the state at
 * LogoElapsedMs, adds the frame time and calls Advance when the state's time is up. State 1 also
 * waits for LoadingDone, however long that takes. State 5 does not advance; it answers Finished.
 */
#include "frontend/LogoScreen.h"

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "input/Input.h"
#include "platform/gfx/Transitions.h"
#include "resources/ImageCache.h"
#include "resources/SoundTable.h"

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr int SkipButtonA = 6;
constexpr int SkipButtonB = 5;

constexpr int FadeMs = 500;
constexpr int WipeMs = 1000;
constexpr int LogoHoldMs = 1000;
// The caution page may be skipped after this long, and ends by itself after the longer one.
constexpr int CautionSkippableMs = 1000;
constexpr int CautionLongestMs = 30000;
// The wipes stop short of their full 256: the plain copy of state 4 shows the whole logo.
constexpr int WipeEndPhase = 192;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

std::uint8_t Opacity(int elapsed) {
    // 250 ms gives 127. The result is held to 0..255 before the cast, which would turn 256 into 0.
    int alpha = elapsed * 255 / FadeMs;
    return static_cast<std::uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

} // namespace

CTaviskSTGLogoScreen::CTaviskSTGLogoScreen(int flags) {
    LoadPlaneImage(&logo, "GameData/title/logo.bmp", false);
    int width = 0, height = 0;
    logo.QuerySize(width, height);
    // Centres the logo: one of 400 by 200 goes to (120, 140).
    logoX = (ScreenWidth - width) / 2;
    logoY = (ScreenHeight - height) / 2;
    if (!(flags & NoCautionFlag)) LoadPlaneImage(&caution, "GameData/NowLoading/caution.bmp", false);
    LoadSoundWithFallback(jingle, "GameData/title/mossgate.wav");
}

int CTaviskSTGLogoScreen::Update(CTaviskSTGMain& main) {
    bool skip = main.Input && (main.Input->IsPush(SkipButtonA) || main.Input->IsPush(SkipButtonB));
    return Step(*main.GetBackPlane(), main.FrameMilliseconds, skip);
}

int CTaviskSTGLogoScreen::Advance() {
    // Time beyond the state's end is dropped: with 16 ms frames the fade ends at 512 and the next
    // state starts at 0, not 12.
    LogoElapsedMs = 0;
    return ++LogoState;
}

void CTaviskSTGLogoScreen::DrawLogoWipe(CFastPlane& back, int phase) {
    // The wipes take no clip: a skipped frame leaves them out.
    if (SkipDrawFlag) return;
    StripWipeForward(&back, &logo, logoX, logoY, phase, 0, 255);
    StripWipeBackward(&back, &logo, logoX, logoY, phase, 0, 255);
}

int CTaviskSTGLogoScreen::Step(CFastPlane& back, int frameMilliseconds, bool skipRequest) {
    switch (LogoState) {
    case 0:
        back.SetFillColour(Black);
        back.FillArea(SkipDrawFlag);
        back.BlendByAlpha(&caution, 0, 0, Opacity(LogoElapsedMs), nullptr, nullptr, SkipDrawFlag);
        LogoElapsedMs += frameMilliseconds;
        if (LogoElapsedMs >= FadeMs) return Advance();
        break;
    case 1:
        back.CopyBlit(&caution, 0, 0, nullptr, nullptr, SkipDrawFlag);
        if (!SkipDrawFlag) ++CautionFrameCount;
        LogoElapsedMs += frameMilliseconds;
        // Before loading is done neither a skip nor the time limit counts, but the time still adds
        // up: a load longer than 30 seconds ends the page on the first frame that finds
        // LoadingDone set.
        if (LoadingDone) {
            // A skip moves the clock to the limit, so the next test ends the state on this same
            // frame.
            if (skipRequest && LogoElapsedMs >= CautionSkippableMs) LogoElapsedMs = CautionLongestMs;
            if (LogoElapsedMs >= CautionLongestMs) return Advance();
        }
        break;
    case 2:
        back.SetFillColour(White);
        back.FillArea(SkipDrawFlag);
        // The opacity runs backwards, from 255 at the start towards 0, so the page gives way to
        // the white fill.
        back.BlendByAlpha(&caution, 0, 0, static_cast<std::uint8_t>(255 - Opacity(LogoElapsedMs)), nullptr,
                          nullptr, SkipDrawFlag);
        LogoElapsedMs += frameMilliseconds;
        if (LogoElapsedMs >= FadeMs) return Advance();
        break;
    case 3:
        back.SetFillColour(White);
        back.FillArea(SkipDrawFlag);
        // Halfway, at 500 ms, the phase is 500 * 192 / 1000 = 96.
        DrawLogoWipe(back, LogoElapsedMs * WipeEndPhase / WipeMs);
        LogoElapsedMs += frameMilliseconds;
        if (LogoElapsedMs >= WipeMs) {
            if (SoundOffLevel < 2) jingle.StartPlayback();
            return Advance();
        }
        break;
    case 4:
        back.SetFillColour(White);
        back.FillArea(SkipDrawFlag);
        back.CopyBlit(&logo, logoX, logoY, nullptr, nullptr, SkipDrawFlag);
        LogoElapsedMs += frameMilliseconds;
        if (LogoElapsedMs >= LogoHoldMs) return Advance();
        break;
    case 5:
        // Here the time is added before drawing, so the phase below stays above 0: at 250 ms it is
        // 750 * 192 / 1000 = 144. The call that reaches the end draws nothing, and as LogoState
        // stays 5, later calls answer Finished again.
        LogoElapsedMs += frameMilliseconds;
        if (LogoElapsedMs >= WipeMs) return Finished;
        back.SetFillColour(White);
        back.FillArea(SkipDrawFlag);
        DrawLogoWipe(back, (WipeMs - LogoElapsedMs) * WipeEndPhase / WipeMs);
        break;
    default:
        break;
    }
    return LogoState;
}
