#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CFastPlane;

// The records a stage's timeline is made of. The script reader fills them, the stage step runs
// them; nothing here knows how.

// What a timeline event does when its beat slot is reached. The numbers are stored in the
// timeline and chosen by the script channels; never renumber them.
enum StageEventType : std::int32_t {
    EnemySpawn = 0,
    VerticalGlide = 1,
    SpeedChange = 2,
    LoopMark = 3,
    LaneSpeed0 = 4,
    LaneSpeed1 = 5,
    LaneSpeed2 = 6,
    LaneSpeed3 = 7,
    VerticalSet = 8,
    DestroyStop = 9,
    DestroyLoop = 10,
    VerticalMove = 11,
    DangerCell = 12,
    Music = 13,
    BackgroundScroll = 14,
    BackgroundLoopScroll = 15,
    BackgroundStepScroll = 16,
    DestroyBoss = 17,
    StageClear = 18,
    DangerAt = 19,
    BackgroundSwitch = 20,
    NoMiss = 21,
    BackgroundWave = 22,
    BossWarning = 23,
};

// An event that ran once and must never run again, also when a loop passes its measure.
constexpr std::int32_t ConsumedEventType = -9999;

struct StageEvent {
    std::int32_t type = EnemySpawn;
    std::int32_t value = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0; // scratch of the reader; never read while the stage runs

    bool operator==(const StageEvent&) const = default;
};

// One measure (640 pixels of scroll) holds four beat slots of 160 pixels; a slot's events run in
// vector order when the scroll has passed that many quarters of the measure.
struct StageMeasure {
    static constexpr int SlotCount = 4;
    std::array<std::vector<StageEvent>, SlotCount> BeatSlots;
};

// A picture placed in a measure: plain scenery, or a picture that spawns an enemy.
struct StageSceneryRecord {
    std::int32_t anim = -1;     // animation index in the play scene's animation table; -1 none
    std::int32_t hitShape = 0;  // 0..4
    std::int32_t lane = 0;      // scenery lane 0..3 (script letters a..d)
    std::int32_t x = 0;         // pixels inside its measure
    std::int32_t y = 0;         // world pixels
    std::int32_t codeWord = 0;  // 0 plain; else first code char << 16 | second << 8 | 1
    std::int32_t boss = 0;      // counted toward the stage's destroy-all target
    std::int32_t blend = 0;     // draw mode: 0 keyed, 1 copy, 3 additive

    bool operator==(const StageSceneryRecord&) const = default;
};

// The low byte of a scenery code word that marks a picture spawning an enemy.
constexpr std::int32_t SceneryEnemyMark = 1;
// Destructible and bonus pieces: the enemy codes H1 and H2 with the enemy mark.
constexpr std::int32_t CrushPieceCodeWord = 0x483101;
constexpr std::int32_t BonusPieceCodeWord = 0x483201;

struct StageBackgroundSwitch {
    std::int32_t countdown = 0;  // frames
    std::int32_t background = 0; // index into the stage's backgrounds
};

// The two frames of a picture enemy: slot 0 a keyed copy of the animation's first frame, slot 1
// its flash copy. The planes belong to the image cache.
struct FlashPlaneSet {
    std::array<CFastPlane*, 8> planes{};
};
