/*
 * Holds the basic state handling of a stage: resetting it, deriving lane speeds, tracking the
 * music slots, sound effects and pictures it has taken, and growing the per-measure tables. Reset
 * brings the stage to its starting state and also runs from the constructor, so it relies on the
 * member initialisers for its first releases. Pictures go back to the image cache on a reset or at
 * destruction, while music slots and sound effects are handed back to the host by the destructor
 * alone.
 */
#include "stage/Stage.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/AnimeTable.h"
#include "core/ObjectMove.h"
#include "core/SharedHelpers.h"
#include "platform/gfx/Plane.h"
#include "resources/ImageCache.h"
#include "stage/ScriptNumbers.h"
#include "stage/StageHost.h"

namespace {

// One measure change per frame is all the stage step follows, so a frame never scrolls a
// whole measure.
constexpr int MaxScrollSpeed = 639;

// Sound effects the stage's enemies and banners load ahead; the stage gives them back.
constexpr int FirstStageEffect = 18;
constexpr int LastStageEffect = 40;
constexpr std::array<int, 3> ScoreAttackEffects{15, 16, 17};
constexpr int ClearSoundEffect = 10;

} // namespace

std::string BuildStageFolderPath(int stage) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", stage);
    return std::string("GameData/Stage") + digits + "/";
}

CTaviskSTGStage::CTaviskSTGStage(CTaviskSTGStageHost& host, CTaviskSTGAnimeTable& animeTable,
                                 CTaviskSTGImageCache& imageCache)
    : host(host), animeTable(animeTable), imageCache(imageCache) {
    Reset();
}

// Only slots entered in StageSounds since the last Reset are released here, because Reset
// overwrites the table with -1. The host, the image cache and the flash sets must still be alive
// at this point.
CTaviskSTGStage::~CTaviskSTGStage() {
    for (int slot : StageSounds)
        if (slot >= 0) host.ReleaseMusic(slot);
    for (int id = FirstStageEffect; id <= LastStageEffect; ++id) host.ReleaseSoundEffect(id);
    for (int id : ScoreAttackEffects) host.ReleaseSoundEffect(id);
    ReleaseFlashPlanes();
    ReleaseNameImage();
}

// StageNumber, StageFolder and ListLevels are not touched here and keep what they held.
// ScrollSpeed has to be set before the SetLayerSpeed loop, which derives each lane's rate from it:
// 4 * 60 * 1.0 = 240.
void CTaviskSTGStage::Reset() {
    ReleaseNameImage();
    ClearSoundPlayed = HurryUpShown = EndingNext = StageOver = ScoreAttack = false;
    ScrollSpeed = 4;
    MeasureX = RunTimer = RunState = 0;
    TimeLeft = 10800;
    NoMissCountdown = -1;
    MinuteScores.clear();
    MinutePreviewCountdown = 3000;
    MinuteMarkCountdown = 3600;
    ShortMode = true;
    ClearReached = ClockHeld = TimeOver = LevelUpPending = NoMissBonusDone = MusicLocked = false;
    ScoreAttackPlace = -1;
    // The facets belong to the object registry; the stage only forgets them.
    TimeUpResultFacet = nullptr;
    ClearResultFacet = nullptr;
    ExpBarFacet = nullptr;
    LevelUpEffect = nullptr;
    WavePhase = WavePhasePerFrame = WavePhasePerLine = WaveAmplitude = 0;
    BackgroundHeight = StripSpeed = StripSpeedStep = 0;
    ScrollMode = DrawStyle = BackgroundX = BackgroundSpeed = 0;
    BackgroundLoop = false;
    BgYMove = 65536;
    StripOffsets.clear();
    MeasureBackgrounds.clear();
    BackgroundSwitches.clear();
    HighestMeasure = BaseMeasure = CurrentMeasure = 0;
    LoopTarget = LastBeatSlot = LastSceneryMeasure = -1;
    DestroyWait = 0;
    Measures.clear();
    MeasureScenery.clear();
    Backgrounds.clear();
    CurrentBackground = -1;
    for (int lane = 0; lane < 4; ++lane) SetLayerSpeed(lane, 1.0);
    VerticalSpeed = VerticalTarget = VerticalOffset = 0;
    StageBgm = -1;
    // Forgotten, not released: the main frame's music slots outlive a reset.
    StageSounds.fill(-1);
    BossCode.fill(0);
    AllDestroyedSeen = false;
    ReleaseFlashPlanes();
    host.PreloadStageClearImages();
}

// Difficulty 2 picks ListLevels[1]; anything above 3 is treated as 3, and zero or less gives level
// 1 without looking at the list.
int CTaviskSTGStage::GetStageLevel() const {
    const int difficulty = host.CurrentDifficulty();
    if (difficulty <= 0) return 1;
    return ListLevels[std::min(difficulty, 3) - 1];
}

void CTaviskSTGStage::SetLayerSpeed(int lane, double factor) {
    if (lane < 0 || lane > 3) return;
    // The factor is stored unclamped, so a later speed change starts from what was asked for, not
    // from a limited rate. At speed 639 a factor of 200 asks for 7668000 and is cut to 3932160.
    LaneFactors[lane] = factor;
    // Lanes keep their sign: a negative rate scrolls that lane's scenery in from the left.
    LaneRates[lane] = std::clamp(TruncateToInt(ScrollSpeed * 60.0 * factor), -MaxLaneRate, MaxLaneRate);
}

void CTaviskSTGStage::SetScrollSpeed(int pixelsPerFrame) {
    ScrollSpeed = std::clamp(pixelsPerFrame, 0, MaxScrollSpeed);
    RecomputeLaneRates();
}

void CTaviskSTGStage::RecomputeLaneRates() {
    for (int lane = 0; lane < 4; ++lane) SetLayerSpeed(lane, LaneFactors[lane]);
}

// A request made while the music is locked is dropped, not kept for later.
void CTaviskSTGStage::RequestBgm(int slot, bool startNextAtOnce) {
    if (MusicLocked) return;
    host.PlayMusic(slot, startNextAtOnce);
}

// Returns the music slot for a name, loading it only once: both paths are lower-cased, so "Boss"
// and "boss" share "sound/boss/boss". A new name takes the first free entry, and -1 comes back
// when all six are in use.
int CTaviskSTGStage::LoadStageSound(const std::string& name) {
    std::string path = "sound/" + name + "/" + name;
    ToLowerString(path);
    for (int slot : StageSounds) {
        if (slot < 0) continue;
        std::string loaded = host.GetMusicName(slot);
        ToLowerString(loaded);
        if (loaded == path) return slot;
    }
    for (int& entry : StageSounds) {
        if (entry >= 0) continue;
        entry = host.LoadMusic(path, true, false);
        return entry;
    }
    return -1;
}

// StageFolder must be set first, since the picture's path is built from it.
void CTaviskSTGStage::LoadNameImage() {
    NamePicture = imageCache.Load(StageFolder + "Name.bmp", false);
    if (ScoreAttack)
        for (int id : ScoreAttackEffects) host.GetSoundEffect(id);
}

// Clearing the pointer lets Reset and the destructor both call this without releasing the picture
// twice.
void CTaviskSTGStage::ReleaseNameImage() {
    if (NamePicture) imageCache.Release(NamePicture);
    NamePicture = nullptr;
}

bool CTaviskSTGStage::NoEnemiesLeft() const { return ObjectLists[TypedList::Enemies].empty(); }

void CTaviskSTGStage::PlayClearSoundOnce() {
    if (ClearSoundPlayed) return;
    ClearSoundPlayed = true;
    host.PlaySoundEffect(ClearSoundEffect);
}

void CTaviskSTGStage::BuildFlashPlanes(int anim) {
    FlashPlaneSet& set = FlashPlaneSets[anim];
    if (set.planes[0]) return;
    // A picture that failed to load, or has no pixels, makes no flash frames. The frame's
    // rectangle comes from the script: only the part inside the picture is copied.
    CFastPlane* frame = animeTable.GetFramePlane(anim, 0);
    RECT rect{};
    if (frame) rect = platform::IntersectRect(animeTable.GetFrameRect(anim, 0), {0, 0, frame->Width(), frame->Height()});
    if (!frame || platform::IsEmptyRect(rect)) {
        // The lookup above has already inserted an empty set, so it is removed again; `set`
        // dangles from here on. A later call for the same animation tries afresh.
        FlashPlaneSets.erase(anim);
        return;
    }
    CFastPlane* copy = imageCache.FindOrCreate("");
    copy->CreateBlank(rect.right - rect.left, rect.bottom - rect.top);
    copy->CopyBlit(frame, 0, 0, &rect);
    copy->SetKeyColour(0x00FF00);
    set.planes[0] = copy;
    CFastPlane* flash = imageCache.FindOrCreate("");
    imageCache.MakeFlashPlane(flash, frame, &rect);
    set.planes[1] = flash;
}

void CTaviskSTGStage::ReleaseFlashPlanes() {
    for (auto& [anim, set] : FlashPlaneSets)
        for (CFastPlane* plane : set.planes)
            if (plane) imageCache.Release(plane);
    FlashPlaneSets.clear();
}

CFastPlane* CTaviskSTGStage::GetCurrentBackgroundPlane() const {
    if (CurrentBackground < 0 || CurrentBackground >= static_cast<int>(Backgrounds.size())) return nullptr;
    return Backgrounds[CurrentBackground].get();
}

// The 7 rounds a partial strip up: a 480-row picture with BackgroundHeight 100 gives (380 + 7) / 8
// = 48 strips. A negative BackgroundHeight adds strips, and the long long keeps extreme script
// values from overflowing.
int CTaviskSTGStage::StepScrollStripCount(int pictureHeight) const {
    const long long strips = (static_cast<long long>(pictureHeight) - BackgroundHeight + 7) / 8;
    return static_cast<int>(std::clamp<long long>(strips, 0, MaxStepScrollStrips));
}

// The three tables grow together, so one measure number indexes them all; they never shrink here.
// Growing may move their elements, so references into them must be taken after this call.
void CTaviskSTGStage::EnsureMeasure(int m) {
    if (m < 0 || m < static_cast<int>(Measures.size())) return;
    const std::size_t size = static_cast<std::size_t>(m) + 1;
    Measures.resize(size);
    MeasureScenery.resize(size);
    MeasureBackgrounds.resize(size);
}

// Raises the highest measure but does not grow the tables; that takes EnsureMeasure.
void CTaviskSTGStage::NextMeasure(int& m) {
    ++m;
    HighestMeasure = std::max(HighestMeasure, m);
}
