#pragma once

#include <array>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "stage/StageTimeline.h"

class CFastPlane;
class CTaviskSTGAnimeTable;
class CTaviskSTGImageCache;
class CTaviskSTGStageHost;
class CTaviskSTGFacetTimeUpResult;
class CTaviskSTGFacetStageClearResult;
class CTaviskSTGFacetExpBar;
class CTaviskSTGLevelUp2;
class CTaviskSTGPlayScene;

// Every progress state of a stage (clear wait, result panel, score-attack end, ...); the numbers
// are stored in RunState.
using StageRunState = int;

// Stage scripts ("stage.txt"). Plain 8-bit text (Shift-JIS bytes pass through untouched; only
// A-Z and a-z are ever case-converted), lines end at LF and lose trailing bytes <= 32 (so CR LF
// reads like LF). There is no header and no required order: each line acts when it is read.
//
//   text // comment          "//" to the end of the line is dropped
//   text # comment           "# " (hash, blank) to the end is dropped; a line left empty by
//                            it is ignored altogether
//   (empty line)             later data lines numbered 000 continue after the highest
//                            measure filled so far
//   #BACKGROUND name         load a background picture (padded to at least 640 x 384)
//   #PICSIZE 32|64           grid cell size for vertical positions and scenery (default 64)
//   #SPEED n                 scroll speed in pixels per frame
//   #BGSPEED<1-4> f          speed factor of scenery lane a-d
//   #BGM name                stage music ("sound/<name>/<name>")
//   #BGYMOVE f               how far the background follows the vertical offset (1.0)
//   #BOSS cc                 the enemy code that spawns as the boss
//   #ENDING                  the ending follows this stage
//   #PICc ...                define picture c (see ParsePicDefinition)
//   #TOUCH s #PICc,...       hit shape s (0-4) of pictures
//   #CRUSH / #BONUS #PICc,.. pictures become destructible / bonus pieces
//   #NOTRANCE / #ADDBLT ...  pictures drawn as a plain copy / additively
//   #mmmCH:cells             data line: measure mmm (000 = continue), channel CH, cells split
//                            at "," into successive measures
//
// Channels: "xx" named event commands (ParseEventCommands); "9r" pattern rows and "90" a
// pattern's name; "a".."d" + row: scenery lanes; any other name is read as hex: 7r vertical
// moves, 80 speed, 81-84 lane speeds, 85 vertical set, 86 loop mark, 87/88 vertical glide,
// 89/8a destroy waits, 8b danger cells, 8c music, e1 enemies (two characters per cell, four
// cells per measure, one per beat slot).
//
// Nothing is ever reported: a line that cannot be read is skipped, a number that cannot be read
// keeps its preset.

// The stage folder: "GameData/Stage" + the number written with at least two digits + "/".
std::string BuildStageFolderPath(int stage);
// Appends the whole file, read through the file layer (packs included), to `text`.
bool ReadFileToStream(const std::string& name, std::string& text);

class CTaviskSTGStage {
public:
    // The template of each picture code, filled by the picture commands of one reading.
    using PictureTable = std::map<int, StageSceneryRecord>;
    static constexpr int PatternRowCount = 15;
    using PatternRows = std::array<std::string, PatternRowCount>;
    // Scenery patterns by their upper-cased name.
    using PatternTable = std::map<std::string, PatternRows>;
    static constexpr int StageSoundCount = 6;
    // Lane rates stay within 65536 pixels a frame either way: far more than the whole area a
    // scenery object lives in, and little enough that the objects' steps stay in range.
    static constexpr int MaxLaneRate = 60 * 65536;
    // The world's vertical offset, and the rows the background follows it by, stay within this
    // many pixels either way: far off the field, and little enough that the positions made
    // from them stay in range.
    static constexpr int MaxVerticalOffset = 1 << 24;
    // The measure counters stop here, far past any timeline, so that the running measure one
    // ahead and the next scenery measure stay in range.
    static constexpr int FarthestMeasure = INT_MAX - 2;

    // The host and the tables must outlive the stage: the destructor gives its music slots and
    // sound effects back through the host.
    CTaviskSTGStage(CTaviskSTGStageHost& host, CTaviskSTGAnimeTable& animeTable, CTaviskSTGImageCache& imageCache);
    ~CTaviskSTGStage();
    CTaviskSTGStage(const CTaviskSTGStage&) = delete;
    CTaviskSTGStage& operator=(const CTaviskSTGStage&) = delete;

    // Loading. Both return false when the script cannot be read; the stage then stays as reset.
    bool LoadStage(int stage);
    bool LoadStageFile(const std::string& name);
    // With `skippedLines`, the numbers (from 1) of the lines that were dropped as unreadable or
    // named nothing known are appended there; tools use it to check scripts.
    bool ParseScript(std::string_view text, std::vector<int>* skippedLines = nullptr);

    void Reset();
    int GetStageLevel() const;
    void SetLayerSpeed(int lane, double factor);
    void SetScrollSpeed(int pixelsPerFrame);
    void RecomputeLaneRates();
    void RequestBgm(int slot, bool startNextAtOnce);
    int LoadStageSound(const std::string& name);
    void LoadNameImage();
    void ReleaseNameImage();
    // No enemy is left on the field (the enemy list is empty).
    bool NoEnemiesLeft() const;
    // The play scene's animation table, which shows scenery pictures frame by frame.
    CTaviskSTGAnimeTable& AnimeTable() { return animeTable; }
    // Sound effect 10, the first time only.
    void PlayClearSoundOnce();
    // Hooks of the progress states around the result panel; nothing waits on them.
    void ClearResultHook(bool) {}
    bool IsClearResultHookDone() const { return true; }
    void BuildFlashPlanes(int anim);
    void ReleaseFlashPlanes();
    // The plane of the background in use, or null.
    CFastPlane* GetCurrentBackgroundPlane() const;
    // How many 8-row strips a step-scrolling picture of that height has from its first strip
    // row (BackgroundHeight) down to its last row. Strips above the picture count too: they
    // are not drawn, but they raise the speeds of the strips below. Never negative and never
    // more than MaxStepScrollStrips, whatever the script asked for.
    int StepScrollStripCount(int pictureHeight) const;
    // 32768 rows: twice the tallest picture a background can be.
    static constexpr int MaxStepScrollStrips = 4096;

    // One frame of play (stage/StageStep.cpp): clock, backgrounds, scroll, scenery, progress
    // and the events of the beat slots reached.
    void Step();
    void RunClockAndScroll();
    void RunProgressAndEvents();
    void DrawBackground(CFastPlane* target);
    void DrawStepScroll(CFastPlane* target);
    void DrawWaveScroll(CFastPlane* target, int rows, int x);
    // How many rows the background has followed the vertical offset by (BgYMove of it).
    int BackgroundShift() const;
    // True when the record is a picture enemy that was spawned (or that the factory refused).
    bool SpawnRecordEnemy(const StageSceneryRecord& record, int xOffset);
    void RunEvent(StageEvent& event);

    // Progress and end states (stage/StageProgress.cpp): the checks before the state switch,
    // the switch, and what the states ask of the field and of the HUD pieces.
    void RunProgressChecks();
    void RunProgressState();
    // Every enemy is hit once by plain damage; with bullets, every enemy bullet that is not a
    // laser becomes hit chips.
    void DestroyAllEnemies(bool withBullets);
    // No small enemy bullet is inside its allowed area (lasers do not count).
    bool NoBulletsInField() const;
    void ShowStageClearResult(bool hide);
    bool IsStageClearResultDone();
    void AwardStageExp();
    bool IsExpBarDone();
    void ShowLevelUpEffect(bool hide);
    bool IsLevelUpEffectDone();
    void ShowTimeUpResult(bool hide);
    bool IsTimeUpResultDone();
    // Enters a score-attack run's final score into its mode's top 5, once per stage; the
    // place 0..4, or 99 when it did not rank.
    int RegisterScoreAttackResult(int score);

    // Reader steps, public so that tests can drive single lines.
    void EnsureMeasure(int m);
    void NextMeasure(int& m);
    int LoadBackground(const std::string& name);
    static int ParsePicCode(std::string& text, bool strip);

    // The scene playing this stage (its spawning flags, its enemy factory); null in tests of
    // the stage alone.
    CTaviskSTGPlayScene* Scene = nullptr;

    // --- Stage state, in the order the rest of the game knows it ---
    CTaviskSTGFacetTimeUpResult* TimeUpResultFacet = nullptr;
    bool ScoreAttack = false;
    bool ShortMode = true;
    int MinutePreviewCountdown = 3000;
    int MinuteMarkCountdown = 3600;
    std::vector<int> MinuteScores;
    bool NoMissBonusDone = false;
    bool TimeOver = false;
    int NoMissCountdown = -1;
    int NoMissSavedMusic = -1;
    int ScoreAttackPlace = -1;
    StageRunState RunState = 0;
    int RunTimer = 0;
    int StageNumber = 0;
    std::string StageFolder;
    std::array<int, 3> ListLevels{1, 1, 1};
    int TimeLeft = 10800;
    bool ClearReached = false;
    CTaviskSTGFacetStageClearResult* ClearResultFacet = nullptr;
    std::array<char, 3> BossCode{};
    bool ClearSoundPlayed = false;
    bool AllDestroyedSeen = false;
    bool ClockHeld = false;
    bool LevelUpPending = false;
    bool MusicLocked = false;
    bool StageOver = false;
    bool EndingNext = false;
    bool HurryUpShown = false;
    CTaviskSTGFacetExpBar* ExpBarFacet = nullptr;
    CTaviskSTGLevelUp2* LevelUpEffect = nullptr;
    int CurrentMeasure = 0;
    int LoopTarget = -1;
    int LastSceneryMeasure = -1;
    int LastBeatSlot = -1;
    int ScrollSpeed = 4;                  // pixels per frame, kept in 0..639
    int MeasureX = 0;
    std::array<int, 4> LaneRates{240, 240, 240, 240}; // pixels per second, within MaxLaneRate
    std::array<double, 4> LaneFactors{1.0, 1.0, 1.0, 1.0};
    int ScrollMode = 0;
    int DrawStyle = 0;
    int WavePhase = 0;
    int WavePhasePerFrame = 0;
    int WavePhasePerLine = 0;
    int WaveAmplitude = 0;
    int BackgroundHeight = 0;
    int StripSpeed = 0;
    int StripSpeedStep = 0;
    std::vector<int> StripOffsets;
    int BgYMove = 65536;                  // 16.16 fixed point
    int BackgroundX = 0;
    int BackgroundSpeed = 0;
    bool BackgroundLoop = false;
    std::vector<std::vector<int>> MeasureBackgrounds;
    std::vector<StageBackgroundSwitch> BackgroundSwitches;
    int VerticalTarget = 0;
    int VerticalOffset = 0;               // within MaxVerticalOffset when set by the timeline
    int VerticalSpeed = 0;
    int DestroyWait = 0;
    int DestroyWaitValue = 0;
    int DestroyWaitMeasure = 0;
    CFastPlane* NamePicture = nullptr;    // held by the image cache
    int CurrentBackground = -1;
    std::vector<std::unique_ptr<CFastPlane>> Backgrounds;
    int HighestMeasure = 0;
    int BaseMeasure = 0;
    std::vector<StageMeasure> Measures;
    std::vector<std::vector<StageSceneryRecord>> MeasureScenery;
    int StageBgm = -1;
    std::array<int, StageSoundCount> StageSounds{-1, -1, -1, -1, -1, -1};
    std::map<int, FlashPlaneSet> FlashPlaneSets;

private:
    // What lives for one reading only.
    struct Reading {
        int CellSize = 64;
        PictureTable Pictures;
        PatternTable Patterns;
        PatternRows Rows;
        StageEvent EventTemplate;
        // Patterns being expanded, one per level of nesting, so that a pattern naming itself
        // stops and long chains stay shallow.
        std::set<std::string> Expanding;
        // Groups and cells the scenery lanes may still visit; nested patterns could
        // otherwise multiply without end.
        long SceneryBudget = 0;
        int LineNumber = 0;
        std::vector<int>* SkippedLines = nullptr;

        void Skip() {
            if (SkippedLines && (SkippedLines->empty() || SkippedLines->back() != LineNumber))
                SkippedLines->push_back(LineNumber);
        }
    };

    void ParseLine(std::string line, Reading& reading);
    bool ParseHeaderCommand(const std::string& line, Reading& reading);
    void ParseDataLine(const std::string& line, Reading& reading);
    void ParseNumberedChannel(const std::string& channel, std::string cells, int m, Reading& reading);
    void ParsePatternChannel(const std::string& channel, const std::string& cells, Reading& reading);

    void ParsePicDefinition(std::string line, Reading& reading);
    void ParsePicImage(StageSceneryRecord& picture, const std::string& name, const std::string& numbers);
    void ParsePicList(StageSceneryRecord& picture, std::string first, std::string rest, const PictureTable& pictures);
    void ParseTouch(std::string text, PictureTable& pictures);
    void ParsePieceCommand(std::string text, PictureTable& pictures, int codeWord);
    void ParseBlendCommand(std::string text, PictureTable& pictures, int blend);

    void ParseEnemyCell(std::string cell, StageEvent& event) const;
    void ParseEnemyChannel(std::string_view group, StageMeasure& measure, Reading& reading);
    void ParseSceneryChannel(int cellSize, int row, int lane, int measure, std::string text, Reading& reading);
    void ParseEventCommands(std::string text, int m, Reading& reading);
    bool BuildEventCommand(const std::string& item, int m, Reading& reading, StageEvent& event);

    CTaviskSTGStageHost& host;
    CTaviskSTGAnimeTable& animeTable;
    CTaviskSTGImageCache& imageCache;
};
