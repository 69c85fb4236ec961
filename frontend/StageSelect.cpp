// The stage select's pictures, locks and drawing (members of the title menu): the listed
// stages on a diagonal column, the difficulty's rank marks, the best score and time limit.

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/SharedHelpers.h"
#include "frontend/TitleMenu.h"
#include "platform/text/TextPlane.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"
#include "save/Records.h"

namespace {

// NumberedFolder overwrites the digit at index 20 with 1 to 9; the static_assert stops the build
// if an edit of the path moves it.
constexpr char StageFolderPattern[] = "GameData/stageselect0";
constexpr std::size_t StageFolderDigit = 20;
static_assert(StageFolderPattern[StageFolderDigit] == '0');
constexpr char StageSelectMusicName[] = "sound/Pomvale02/Pomvale02";
// Listed in the order of the lock bits: DrawStageThumbnail draws picture i when bit i of
// StageLocks is set.
constexpr const char* LockPictureNames[] = {"GameData/title/LumiOnly.bmp", "GameData/title/Lock5minute.bmp",
                                            "GameData/title/LockLastStage.bmp"};
constexpr int LastStage = 99;
constexpr int StagesToOpenLast = 5;
constexpr int FiveMinutes = 300;
constexpr std::uint32_t FiveMinutesOpenBit = 1u << 0;
constexpr int HeroineOfScoreAttack = 0;

// The column at rest: place p at (200 - 80 p, 3 + 130 p); the highlighted stage at place 1.
int PlaceX(int p) { return 200 - 80 * p; }
// Places 0 to 3 lie at (200, 3), (120, 133), (40, 263) and (-40, 393). DrawStageChosen has place
// 1's 120 and 133 written out, so a change of the column must be carried over there.
int PlaceY(int p) { return 3 + 130 * p; }

int Width(const CPlaneBase* plane) { return plane ? plane->Width() : 0; }
int Height(const CPlaneBase* plane) { return plane ? plane->Height() : 0; }

// A stage with no picture of its own: its number as text on a dark panel.
CFastPlane* MakeStageTextPicture(int stage) {
    CTextFastPlane text;
    CFont& font = text.GetFont();
    font.SelectFace(1);
    font.SetHeight(64);
    font.SetColour(0x00FFFF);
    font.SetShadowColour(0x404040);
    font.SetBackColour(0x00FF00);
    font.FormatText("Stage %d", stage);
    text.RenderTextSmooth();
    text.SetKeyColour(0x00FF00);
    CTaviskSTGImageCache* cache = MainImageCache();
    if (!cache) return nullptr;
    CFastPlane* picture = cache->FindOrCreate("");
    picture->CreateBlank(400, 80);
    picture->SetFillColour(0x7B2810);
    picture->FillArea(nullptr);
    picture->KeyedBlit(&text, (400 - text.Width()) / 2, (80 - text.Height()) / 2);
    picture->SetKeyColour(0x00FF00);
    return picture;
}

} // namespace

// C++'s % keeps the sign of the dividend, hence the second step: with 5 stages -1 becomes (-1 + 5)
// % 5 = 4, and 5 becomes 0. An empty list gives 0, which is no valid index, so the drawing methods
// test for an empty list first.
int CTaviskSTGTitleMenu::WrapStage(int index) const {
    const int count = static_cast<int>(StageNumbers.size());
    return count > 0 ? ((index % count) + count) % count : 0;
}

// Update calls this every frame, so the size of StagePictures doubles as the loaded flag: once it
// has an entry per stage, the call returns at once. An empty stage list loads nothing, not even
// the locks or the music.
void CTaviskSTGTitleMenu::LoadStageSelect() {
    if (StageNumbers.empty() || StagePictures.size() >= StageNumbers.size()) return;
    // Has to come first, as it also resets ClearedStageCount to -1, releases the lock pictures and
    // gives back the music slot, all of which are set again below.
    UnloadStageSelect();
    StagePictures.assign(StageNumbers.size(), nullptr);
    StageNamePictures.assign(StageNumbers.size(), nullptr);
    CountClearedStages();
    for (std::size_t i = 0; i < lockPictures.size(); ++i)
        LoadPlaneByName(&lockPictures[i], LockPictureNames[i], false, true);
    if (StageSelectMusic < 0 && MainFrame) StageSelectMusic = MainFrame->LoadMusic(StageSelectMusicName, true, false);

    std::vector<std::string> folders;
    for (int i = 1; i <= 9; ++i) {
        const std::string folder = NumberedFolder(StageFolderPattern, StageFolderDigit, i);
        if (FolderOrPackExists(folder.c_str())) folders.push_back(folder);
    }
    for (std::size_t k = 0; k < StageNumbers.size(); ++k) {
        char stageFile[32], nameFile[32];
        std::snprintf(stageFile, sizeof stageFile, "stage%02d.bmp", StageNumbers[k] % 100);
        std::snprintf(nameFile, sizeof nameFile, "name%02d.bmp", StageNumbers[k] % 100);
        for (const std::string& folder : folders) {
            // The stage picture decides the folder: the lowest-numbered one that has it wins, and
            // the name picture is looked for in that same folder. The name may stay null, which
            // DrawStageRank allows for.
            if (!LoadPlaneByName(&StagePictures[k], (folder + "/" + stageFile).c_str(), true, false)) continue;
            LoadPlaneByName(&StageNamePictures[k], (folder + "/" + nameFile).c_str(), true, false);
            break;
        }
        if (!StagePictures[k]) StagePictures[k] = MakeStageTextPicture(StageNumbers[k]);
    }
}

void CTaviskSTGTitleMenu::UnloadStageSelect() {
    // A stage listed twice holds the same cached pictures twice: each is released once.
    std::set<CFastPlane*> pictures(StagePictures.begin(), StagePictures.end());
    pictures.insert(StageNamePictures.begin(), StageNamePictures.end());
    for (CFastPlane* picture : pictures) ReleasePlane(&picture);
    StagePictures.clear();
    StageNamePictures.clear();
    for (CFastPlane*& picture : lockPictures) ReleasePlane(&picture);
    // Below StagesToOpenLast, so the last stage counts as locked until CountClearedStages has run
    // again.
    ClearedStageCount = -1;
    if (StageSelectMusic >= 0 && MainFrame) MainFrame->ReleaseMusic(StageSelectMusic);
    StageSelectMusic = -1;
}

void CTaviskSTGTitleMenu::CountClearedStages() {
    ClearedStageCount = 0;
    for (std::size_t k = 0; k < StageNumbers.size(); ++k)
        if (IsStageCleared(StageNumbers[k]) && !StageInfos[k].scoreAttack) ++ClearedStageCount;
}

// Returns a set of bits, 0 meaning open; an index outside the list also gives 0. The answer
// depends on the heroine under CharacterCursor, so it can change while the stages stay the same.
int CTaviskSTGTitleMenu::StageLocks(int index) const {
    if (index < 0 || index >= static_cast<int>(StageNumbers.size())) return 0;
    const StageSelectEntry& info = StageInfos[index];
    const int heroine = ChosenHeroine();
    int locks = 0;
    // The heroine's lock goes before the five-minute one. With heroine 0 a score attack of 300
    // seconds is locked until bit 0 of SystemSettings is set, while one of 180 seconds is open;
    // without a MainFrame the bit counts as unset.
    if (info.scoreAttack && heroine != HeroineOfScoreAttack)
        locks |= LockHeroineOnly;
    else if (info.scoreAttack && info.timeLimit >= FiveMinutes &&
             !(MainFrame && (MainFrame->SystemSettings & FiveMinutesOpenBit)))
        locks |= LockFiveMinutes;
    if (StageNumbers[index] == LastStage && ClearedStageCount < StagesToOpenLast) locks |= LockLastStage;
    return locks;
}

// Draws in layers: the stage picture, the lock marks centred on it, stagePicBack, then the clear
// mark. selectTarget must be set before. An index outside the list is wrapped, as the column asks
// for StageCursor - 1 even at the first stage.
void CTaviskSTGTitleMenu::DrawStageThumbnail(int index, int x, int y, int kind, int opacity) {
    if (StagePictures.empty()) return;
    index = WrapStage(index);
    CFastPlane* picture = StagePictures[index];
    if (!picture) return;
    // Kind 0 ignores the caller's opacity; the clear mark below is drawn with this variable for
    // every kind, so it has to be full here.
    if (kind == 0) opacity = 255;
    if (kind == 0)
        selectTarget->CopyBlit(picture, x, y, nullptr, nullptr, SkipDrawFlag);
    else if (kind == 1)
        selectTarget->BlendByAlpha(picture, x, y, static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)), nullptr,
                                   nullptr, SkipDrawFlag);
    else
        DrawWithOpacityNoKey(selectTarget, picture, x, y, opacity, nullptr, nullptr, SkipDrawFlag);
    const int locks = StageLocks(index);
    for (std::size_t i = 0; i < lockPictures.size(); ++i) {
        CFastPlane* mark = lockPictures[i];
        if (!(locks & (1 << i)) || !mark) continue;
        const int mx = x + (picture->Width() - mark->Width()) / 2, my = y + (picture->Height() - mark->Height()) / 2;
        if (kind == 0)
            selectTarget->AddBlit(mark, mx, my, nullptr, nullptr, SkipDrawFlag);
        else
            DrawAdditiveWithOpacity(selectTarget, mark, mx, my, opacity, nullptr, nullptr, SkipDrawFlag);
    }
    // Half strength, scaled with the picture's own: opacity 255 gives 128 and opacity 100 gives
    // 100 * 128 / 255 = 50.
    selectTarget->KeyedBlendByAlpha(&stagePicBack, x + 16, y + 16,
                                    static_cast<std::uint8_t>(kind == 0 ? 128 : std::clamp(opacity, 0, 255) * 128 / 255),
                                    nullptr, nullptr, SkipDrawFlag);
    if (IsStageCleared(StageNumbers[index]) && !StageInfos[index].scoreAttack)
        DrawAdditiveWithOpacity(selectTarget, &clearMark, x, y, opacity, nullptr, nullptr, SkipDrawFlag);
}

void CTaviskSTGTitleMenu::DrawStageBars(int n, int m) {
    if (n < 0) return;
    DrawBars(&stageTopBar, &stageUnderBar, stageUnderOffset, n, m);
}

void CTaviskSTGTitleMenu::DrawStageColumn(int n, int m) {
    if (StageNumbers.empty()) return;
    if (n >= m) {
        for (int p = 0; p < 4; ++p) DrawStageThumbnail(StageCursor - 1 + p, PlaceX(p), PlaceY(p), 0, 255);
        return;
    }
    // The four pictures arrive one after another, bottom first, each from one place lower.
    const int step = std::max(1, m / 4);
    // j counts the pictures already at rest. With m = 40 a step is 10 frames; at n = 25 places 3
    // and 2 are at rest and place 1 is half way, at (80, 198). The minimum step of 1 avoids a
    // division by zero for m below 4.
    const int j = std::clamp(n / step, 0, 3);
    for (int p = 4 - j; p <= 3; ++p) DrawStageThumbnail(StageCursor - 1 + p, PlaceX(p), PlaceY(p), 0, 255);
    const int p = 3 - j, part = n % step;
    DrawStageThumbnail(StageCursor - 1 + p, PlaceX(p) - 80 + 80 * part / step, PlaceY(p) + 130 - 130 * part / step, 0,
                       255);
}

// Draws five pictures, since one leaves while another enters. The full distance, 80 by 130 pixels,
// is one place of the column, so the end of the scroll matches the column at rest for the next
// cursor; StageCursor must therefore change after the scroll, not before it.
void CTaviskSTGTitleMenu::DrawStageColumnScroll(int direction, int n, int m) {
    if (StageNumbers.empty()) return;
    const int e = Ease(n, m) * 130 / 65536, ex = Ease(n, m) * 80 / 65536;
    for (int p = 0; p <= 4; ++p) {
        if (direction > 0)
            DrawStageThumbnail(StageCursor - 1 + p, PlaceX(p) + ex, PlaceY(p) - e, 0, 255);
        else
            DrawStageThumbnail(StageCursor - 2 + p, PlaceX(p - 1) - ex, PlaceY(p - 1) + e, 0, 255);
    }
}

void CTaviskSTGTitleMenu::DrawStageChosen(int n, int m) {
    if (StageNumbers.empty()) return;
    const int b = std::min(n, m), k = EaseIn(b, m);
    // The other three move up to 800 pixels right, which takes even place 3 from -40 to 760, past
    // the 640-pixel screen.
    for (int p : {0, 2, 3}) DrawStageThumbnail(StageCursor - 1 + p, PlaceX(p) + k * 800 / 65536, PlaceY(p), 0, 255);
    const int w = Width(StagePictures[StageCursor]);
    const int toX = (640 - w) / 2;
    // From place 1 to the middle, 31 pixels higher. A picture 300 wide ends at x = 170; half way
    // through m = 30 it is at (145, 118).
    DrawStageThumbnail(StageCursor, 120 + (toX - 120) * b / m, 133 + (102 - 133) * b / m, 0, 255);
    if (CFastPlane* action = NextActionPicture()) {
        const int aw = action->Width(), ah = action->Height();
        const int fromX = 110 - aw, fromY = 173 - ah / 2, endX = (640 - aw) / 2, endY = (384 - ah) / 2 + 50;
        selectTarget->KeyedBlit(action, fromX + (endX - fromX) * b / m, fromY + (endY - fromY) * b / m, nullptr,
                                nullptr, SkipDrawFlag);
    }
}

void CTaviskSTGTitleMenu::DrawStageLaunch(int n, int m) {
    if (StageNumbers.empty()) return;
    const int c = std::min(n, m);
    const int w = Width(StagePictures[StageCursor]);
    // Begins at the 102 where DrawStageChosen ends and rises 50 pixels while fading: with m = 100,
    // c = 50 gives y = 77 and opacity 127.
    DrawStageThumbnail(StageCursor, (640 - w) / 2, 102 - c * 50 / m, 2, (m - c) * 255 / m);
    if (CFastPlane* action = NextActionPicture()) {
        const int aw = action->Width(), ah = action->Height();
        // The heroine steps back, then dashes off to the right.
        const int d = c < 40 ? -200 * Ease(c, 40) / 65536 : 640 * EaseIn(c - 40, m - 40) / 65536 - 200;
        selectTarget->KeyedBlit(action, (640 - aw) / 2 + d, (384 - ah) / 2 + 50, nullptr, nullptr, SkipDrawFlag);
    }
}

void CTaviskSTGTitleMenu::DrawStageRank(int n, int m) {
    if (n <= 0 || CurrentDifficulty < 1 || CurrentDifficulty > 3 || StageNumbers.empty()) return;
    const int opacity = std::min(n, m) * 255 / m;
    const int g = WrapStage(StageCursor + ScrollDirection);
    const StageSelectEntry& info = StageInfos[g];
    const int levels[] = {info.level1, info.level2, info.level3};
    const int marks = info.scoreAttack ? 1 : std::clamp(levels[CurrentDifficulty - 1], 0, 10);
    // The counters start anew when the number of marks changes; otherwise the flipping runs on
    // from stage to stage. They start at -30, -45, -60, so mark 0, the rightmost, flips first.
    if (static_cast<int>(RankMarkCounters.size()) != marks) {
        RankMarkCounters.resize(marks);
        for (int i = 0; i < marks; ++i) RankMarkCounters[i] = -15 * i - 30;
    }
    CFastPlane& label = rankLabels[info.scoreAttack ? 3 : CurrentDifficulty - 1];
    DrawAdditiveWithOpacity(selectTarget, &label, 630 - label.Width(), 224, opacity, nullptr, nullptr, SkipDrawFlag);
    CFastPlane* name = StageNamePictures[g];
    if (name)
        DrawWithOpacity(selectTarget, name, 630 - name->Width(), 224 + label.Height(), opacity, nullptr, nullptr,
                        SkipDrawFlag);
    CFastPlane& mark = difficultyMarks[info.scoreAttack ? 0 : 1];
    const int mw = mark.Width(), mh = mark.Height();
    const int y = 224 + label.Height() + Height(name);
    for (int i = 0; i < marks; ++i) {
        const int t = ++RankMarkCounters[i];
        // Full width outside the flip. Within it the width falls to 0 at t = 15 and is back at t =
        // 30: a 30-pixel mark is 20 wide at t = 5.
        int width = mw;
        // Each mark flips once in 120 frames, 15 frames after its right-hand neighbour.
        if (t >= 0 && t <= 30 && !info.scoreAttack) width = (15 - (t < 15 ? t : 30 - t)) * mw / 15;
        if (t >= 120) RankMarkCounters[i] = 0;
        const int x = 630 - mw - i * mw;
        if (width <= 0 || mh <= 0) continue;
        const SIZE size{width, mh};
        DrawAdditiveWithOpacity(selectTarget, &mark, x + mw / 2 - width / 2, y, opacity, nullptr, &size, SkipDrawFlag);
    }
}

void CTaviskSTGTitleMenu::DrawTimeLimit(int seconds, int x, int y, int opacity) {
    const int glyph = bestScoreDigits.Width() / 11;
    if (glyph <= 0) return;
    seconds = std::max(0, seconds);
    // The glyphs are gathered from right to left: 125 seconds gives 5, 0, the separator in cell
    // 10, then 2.
    std::vector<int> glyphs = {seconds % 10, seconds % 60 / 10, 10};
    // The loop body runs at least once, so 45 seconds still gets a 0 for its minutes.
    for (int minutes = seconds / 60;;) {
        glyphs.push_back(minutes % 10);
        minutes /= 10;
        if (minutes == 0) break;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const RECT cell{glyphs[i] * glyph, 0, (glyphs[i] + 1) * glyph, bestScoreDigits.Height()};
        DrawWithOpacity(selectTarget, &bestScoreDigits, x - static_cast<int>(i + 1) * glyph, y, opacity, &cell,
                        nullptr, SkipDrawFlag);
    }
}

void CTaviskSTGTitleMenu::DrawStageRecords(int n, int m, bool moving) {
    if (n < 1 || StageNumbers.empty()) return;
    const int g = moving ? WrapStage(StageCursor + ScrollDirection) : StageCursor;
    const int stage = StageNumbers[g];
    const StageSelectEntry& info = StageInfos[g];
    const int e = Ease(n, m), opacity = std::min(n, m) * 255 / m;

    // Slides in from the right edge: a 199-pixel window goes from x = 640 to 440 and is at 540
    // when e is 32768.
    const int windowX = 640 - (bestScoreWindow.Width() + 1) * e / 65536;
    DrawWithOpacity(selectTarget, &bestScoreWindow, windowX, 422, opacity, nullptr, nullptr, SkipDrawFlag);
    const int score = info.scoreAttack ? GetScoreAttackRecord(info.timeLimit < FiveMinutes, 0)
                                       : GetStageRecordScore(stage, 0);
    DrawNumberRight(selectTarget, &bestScoreDigits, score, 11, windowX + 160, 446, opacity, 256, 256, SkipDrawFlag);
    // The small picture shows who holds the record, so it needs a score above 0; a holder who is
    // not in the title's list is left out.
    if (score > 0 && !info.scoreAttack) {
        const int heroine = GetStageRecordHeroine(stage, 0);
        for (int i = 0; i < HeroineCount; ++i) {
            if (HeroineSlots[i].heroine != heroine) continue;
            if (HeroineSlots[i].mini)
                DrawWithOpacity(selectTarget, HeroineSlots[i].mini, windowX + 14, 445, opacity, nullptr, nullptr,
                                SkipDrawFlag);
            break;
        }
    }
    if (!timeLimitWindow) return;
    const int timeX = 640 - (timeLimitWindow->Width() + 1) * e / 65536, timeY = 427 - bestScoreWindow.Height();
    DrawWithOpacity(selectTarget, timeLimitWindow, timeX, timeY, opacity, nullptr, nullptr, SkipDrawFlag);
    DrawTimeLimit(info.timeLimit, timeX + 100, timeY + 25, opacity);
}
