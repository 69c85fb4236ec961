// One frame of a stage: the clock, the background and HUD panel drawing, the scroll through
// the measures, the scenery of new measures, the progress machine and the timeline events.
// The order matters: a measure's scenery is placed before its events run, and the background
// is drawn before the events of the same frame change it.

#include <algorithm>
#include <climits>

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "platform/gfx/Plane.h"
#include "stage/PlayScene.h"
#include "stage/ScriptNumbers.h"
#include "stage/Stage.h"

namespace {

constexpr int MeasureWidth = 640;
// Whole-number division: if the slot count does not divide 640, the last pixels of a measure fall
// past the last slot, which is why RunProgressAndEvents clamps the slot index.
constexpr int BeatSlotWidth = MeasureWidth / StageMeasure::SlotCount;
constexpr int HurryUpFrames = 1200;
constexpr int MinuteFrames = 3600;
constexpr int NoMissBonus = 40000;
// Where a VerticalGlide down ends: twice the field's height.
constexpr int GlideDownTarget = 768;

// Scenery objects leave only far outside the field, so that a whole measure fits either side.
constexpr int SceneryAreaLeft = -960;
constexpr int SceneryAreaTop = -1536;
constexpr int SceneryAreaRight = 1920;
constexpr int SceneryAreaBottom = 1536;
constexpr int SolidSceneryHitPoints = 0x10000000;
constexpr int SolidLane = 2;
// Draw layer of each scenery lane (a..d).
constexpr int LaneLayers[4] = {14, 13, 12, 4};
static_assert(sizeof LaneLayers / sizeof LaneLayers[0] == 4);

// Null without a main frame. The drawing helpers accept a null target and paint nothing, so the
// scroll and wave positions still advance in that case.
CFastPlane* BackPlane() { return MainFrame ? MainFrame->GetBackPlane() : nullptr; }

void Copy(CFastPlane* target, CFastPlane* picture, int x, int y, const RECT& source) {
    if (target) target->CopyBlit(picture, x, y, &source, nullptr, PlayFieldClip);
}

// A copy at sx and the wrap-around copy that fills the rest of the row.
void CopyWrapped(CFastPlane* target, CFastPlane* picture, int sx, int y, int width, const RECT& source) {
    Copy(target, picture, sx, y, source);
    // Needs sx strictly between -width and width, which both callers get from a remainder by
    // width, and a picture at least as wide as the field. With width 800 and sx 100, the second
    // copy lands at -700 and ends where the first begins; with sx -200 it lands at 600.
    Copy(target, picture, sx >= 0 ? sx - width : sx + width, y, source);
}

// A position inside a measure moved by a number of pixels; records may hold any x.
int Shifted(int x, long long by) { return ClampToInt(x + by); }

int ClampVertical(int offset) {
    return std::clamp(offset, -CTaviskSTGStage::MaxVerticalOffset, CTaviskSTGStage::MaxVerticalOffset);
}

// The hit box of solid scenery by its shape: 0 the whole picture, 1..4 a corner of 40 % of
// its size (top-right, bottom-right, top-left, bottom-left).
RECT SceneryHitRect(int shape, int w, int h) {
    // The corner sizes are cut to whole pixels. A 200 by 100 picture gives bw 80 and bh 40, so
    // shape 1 is the rectangle from (120, 0) to (200, 40).
    const int bw = static_cast<int>(0.4 * w);
    const int bh = static_cast<int>(0.4 * h);
    switch (shape) {
    case 1: return {w - bw, 0, w, bh};
    case 2: return {w - bw, h - bh, w, h};
    case 3: return {0, 0, bw, bh};
    case 4: return {0, h - bh, bw, h};
    default: return {0, 0, w, h};
    }
}

} // namespace

// The scroll position moves last, so drawing, scenery and events of one frame all work from the
// same MeasureX, apart from the wrap at a measure's end. A pending StageBgm is requested after the
// events, then reset to -1 so that it is asked for once.
void CTaviskSTGStage::Step() {
    if (!ExpBarFacet) PlayPieces().ShowExpBar(*this, false);
    RunClockAndScroll();
    RunProgressAndEvents();
    if (!IsGameFrozen() && (!ScoreAttack || TimeLeft > 0)) MeasureX += ScrollSpeed;
    if (StageBgm >= 0) {
        RequestBgm(StageBgm, false);
        StageBgm = -1;
    }
}

void CTaviskSTGStage::RunClockAndScroll() {
    CTaviskSTGPlayPieces& pieces = PlayPieces();
    if (!ClearReached && !ClockHeld && TimeLeft > 0) {
        // A score-attack clock runs on while paused; a normal one does not.
        if ((ScoreAttack || !IsGameFrozen()) && !TimeOver) {
            // The two minute countdowns move only together with TimeLeft, so the minute marks stay
            // aligned with the stage clock through pauses and holds.
            --TimeLeft;
            --MinuteMarkCountdown;
            --MinutePreviewCountdown;
        }
        if (!ScoreAttack) {
            if (TimeLeft <= 0 && !ClearReached) TimeOver = true;
            if (TimeLeft <= HurryUpFrames && !HurryUpShown) {
                HurryUpShown = true;
                pieces.ShowHurryUp(*this);
            }
        } else {
            // A score attack ends when time runs out or the player's death sequence is over. Both
            // cases stop spawning, clear the enemies and set RunState 30; the options and barriers
            // fade only after a death. PauseFlag is cleared because this clock also runs during a
            // pause and may reach zero there. At zero the outer TimeLeft test keeps the block from
            // running again.
            const bool deathOver = !TimeOver && pieces.PlayerDeathSequenceOver();
            if (TimeLeft == 0 || deathOver) {
                PauseFlag = 0;
                if (Scene) Scene->SpawningStopped = true;
                DestroyAllEnemies(true);
                RunState = 30;
                if (deathOver) pieces.PlayerFadeOutOptionsAndBarriers();
            } else if (MinutePreviewCountdown <= 0) {
                MinutePreviewCountdown = MinuteFrames;
                pieces.ShowHalfwayBest(*this, static_cast<int>(MinuteScores.size()), -1, 720, 0);
            }
            if (MinuteMarkCountdown <= 0) {
                MinuteMarkCountdown = MinuteFrames;
                const int score = pieces.PlayerScore();
                // MinuteScores grows at each mark, whether or not a notice is shown, so its size
                // is the index of the mark being passed. A notice needs a score above the stored
                // best and an index of 0 in short mode, or 0 to 3 otherwise.
                const int marks = static_cast<int>(MinuteScores.size());
                if (score > pieces.GetHalfwayBestValue(*this) && marks <= (ShortMode ? 0 : 3)) {
                    pieces.SetHalfwayBestDuration(*this, 10);
                    pieces.ShowHalfwayBest(*this, marks, score, 120, 20);
                }
                MinuteScores.push_back(score);
            }
        }
    }

    CFastPlane* back = BackPlane();
    DrawBackground(back);
    if (CFastPlane* panel = pieces.PlayerPanelPicture(); panel && back)
        back->CopyBlit(panel, 0, PlayFieldHeight, nullptr, nullptr, HudPanelClip);

    if (MeasureX >= MeasureWidth) {
        // Subtracting keeps the pixels scrolled past the border: 646 becomes 6. At the farthest
        // measure CurrentMeasure stays put, yet LastBeatSlot is still reset, so that measure's
        // events run again while its scenery is not placed a second time.
        MeasureX -= MeasureWidth;
        if (LoopTarget < 0) {
            if (CurrentMeasure < FarthestMeasure) ++CurrentMeasure;
        } else {
            CurrentMeasure = std::min(LoopTarget, FarthestMeasure);
            // After a jump the scenery counts as placed up to the target, so the loop below places
            // the measure after it anew. With LoopTarget 4, CurrentMeasure becomes 4 and measure 5
            // gets its scenery again.
            LastSceneryMeasure = CurrentMeasure;
            LoopTarget = -1;
        }
        LastBeatSlot = -1;
    }

    // Scenery is placed one measure ahead of CurrentMeasure, the same measure whose events run.
    // Usually this handles one measure per border crossed; if LastSceneryMeasure lags, it catches
    // up, and measures with a negative offset are passed over but still marked as done.
    for (int b = LastSceneryMeasure + 1; b <= CurrentMeasure + 1; ++b) {
        const int ahead = b - CurrentMeasure;
        const int offset = ahead * MeasureWidth + MeasureX;
        if (b >= 0 && b < static_cast<int>(MeasureScenery.size()) && offset >= 0) {
            for (const StageSceneryRecord& record : MeasureScenery[b]) {
                // A true result means the record was dealt with as an enemy and must not become
                // scenery too. Once spawning has stopped the result is false, so an enemy record
                // that has an animation is placed as plain scenery.
                if (SpawnRecordEnemy(record, offset) || record.anim < 0) continue;
                CTaviskSTGObjectMove* object = pieces.MakeSceneryObject(*this, record);
                if (!object) continue;
                animeTable.Attach(record.anim, object);
                object->SetArea(SceneryAreaLeft, SceneryAreaTop, SceneryAreaRight, SceneryAreaBottom);
                object->SetHitSize(-1, -1);
                const bool knownLane = record.lane >= 0 && record.lane <= 3;
                // A lane scrolling backwards brings its measure in from the left.
                const bool reverse = knownLane && LaneRates[record.lane] < 0;
                // With ahead 1 and MeasureX 6, a normal lane adds 646 to the record's x, while a
                // reversed lane adds -634.
                const int x = Shifted(record.x, reverse ? MeasureX - ahead * MeasureWidth : offset);
                object->SetPos(x, record.y);
                object->kind = ObjectKind::Decoration;
                object->SetDirection(180);
                // Scenery placed during a freeze starts at rest. A record with an unknown lane
                // also gets speed 0 and, below, the layer of the first lane.
                object->speed = knownLane && !IsGameFrozen() ? LaneRates[record.lane] : 0;
                object->ApplySpeed();
                object->blend = record.blend;
                if (record.lane == SolidLane) {
                    object->kind = ObjectKind::SolidScenery;
                    if (Scene) Scene->SetContactDamage(1, object);
                    object->hp = SolidSceneryHitPoints;
                    object->SetHitRect(SceneryHitRect(record.hitShape, object->SourceWidth(), object->SourceHeight()));
                }
                object->SetLayer(knownLane ? LaneLayers[record.lane] : LaneLayers[0]);
                object->StepPosition();
            }
        }
        LastSceneryMeasure = b;
    }
}

// Returns whether the record has been used up as an enemy, not whether one appeared: a missing
// scene or a refused spawn also gives true. A nonzero low byte of codeWord marks such a record,
// and the two bytes above it are the enemy's code characters, so the cell value 0x4142 spawns 'A',
// 'B'.
bool CTaviskSTGStage::SpawnRecordEnemy(const StageSceneryRecord& record, int xOffset) {
    if ((record.codeWord & 0xFF) == 0) return false;
    if (Scene && Scene->SpawningStopped) return false;
    if (!Scene) return true;
    CTaviskSTGEnemyBase* enemy =
        Scene->SpawnEnemy(static_cast<char>((record.codeWord >> 16) & 0xFF), static_cast<char>((record.codeWord >> 8) & 0xFF),
                          record.boss != 0, record.lane, Shifted(record.x, xOffset), record.y);
    if (!enemy) return true;
    // A picture without an animation (an "#ENEMY" cell) keeps the factory's own picture;
    // dressing it with nothing would leave it invisible and unhittable.
    if (record.anim < 0) return true;
    // Flash planes stored for the animation take precedence over its plain first frame. An
    // animation may have no frames, for instance when its image could not be loaded; the enemy
    // then keeps the factory's picture.
    const auto set = FlashPlaneSets.find(record.anim);
    if (set != FlashPlaneSets.end()) {
        PlayPieces().DressPictureEnemy(enemy, &set->second, nullptr, RECT{});
    } else if (animeTable.FrameCount(record.anim) > 0) {
        PlayPieces().DressPictureEnemy(enemy, nullptr, animeTable.GetFramePlane(record.anim, 0),
                                       animeTable.GetFrameRect(record.anim, 0));
    }
    return true;
}

void CTaviskSTGStage::RunProgressAndEvents() {
    CTaviskSTGPlayPieces& pieces = PlayPieces();
    RunProgressChecks();

    // Events run one measure ahead of CurrentMeasure, so measure 0 runs while CurrentMeasure is
    // -1.
    const int running = CurrentMeasure + 1;
    // DestroyWait 1 holds the scroll until no enemies are left, then restores the saved speed.
    // States 2 and 3 repeat a stretch of measures until then; 3 also requests music -1 and moves
    // on to 4 instead of 0.
    if (DestroyWait == 1) {
        if (NoEnemiesLeft()) {
            DestroyWait = 0;
            SetScrollSpeed(DestroyWaitValue);
        }
    } else if (DestroyWait == 2 || DestroyWait == 3) {
        if (NoEnemiesLeft()) {
            if (DestroyWait == 3) RequestBgm(-1, false);
            DestroyWait = DestroyWait == 2 ? 0 : 4;
        } else if (LoopTarget < 0 && running == DestroyWaitMeasure) {
            // Set while the waiting measure runs, the jump happens at that measure's end. With
            // target 4 and waiting measure 7, measures 5 to 7 repeat. A jump that is already set
            // still happens if the last enemy dies before the border.
            LoopTarget = DestroyWaitValue;
        }
    }

    RunProgressState();

    if (VerticalSpeed > 0 && !IsGameFrozen()) {
        if (VerticalOffset == VerticalTarget) {
            VerticalSpeed = 0;
        } else {
            // Widened: a script's speed may be as large as an int holds.
            const long long offset = VerticalOffset < VerticalTarget
                                         ? std::min<long long>(static_cast<long long>(VerticalOffset) + VerticalSpeed, VerticalTarget)
                                         : std::max<long long>(static_cast<long long>(VerticalOffset) - VerticalSpeed, VerticalTarget);
            VerticalOffset = static_cast<int>(offset);
            if (VerticalOffset == VerticalTarget) VerticalSpeed = 0;
        }
    }

    // Outside the script's measures the backgrounds, the no-miss countdown and the events stand
    // still; the waits and the vertical glide above have already been handled.
    if (running < 0 || running >= static_cast<int>(Measures.size())) return;

    if (running < static_cast<int>(MeasureBackgrounds.size())) {
        const std::vector<int>& list = MeasureBackgrounds[running];
        const int n = static_cast<int>(list.size());
        // The list's entries share the measure evenly: with 4 entries and MeasureX 330, 330 * 4 /
        // 640 gives index 2. The clamp covers a scroll position outside the measure.
        if (n > 0) CurrentBackground = list[std::clamp<long long>(static_cast<long long>(MeasureX) * n / MeasureWidth, 0, n - 1)];
    }

    // Timed switches count on while paused or frozen; one whose count is down to 1 or below
    // (a script may write any) switches now.
    for (std::size_t i = 0; i < BackgroundSwitches.size();) {
        if (BackgroundSwitches[i].countdown <= 1) {
            CurrentBackground = BackgroundSwitches[i].background;
            // The index stays where it is because the next entry moves into this place. When
            // several switches fall due in one frame, the last in the list wins.
            BackgroundSwitches.erase(BackgroundSwitches.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            --BackgroundSwitches[i].countdown;
            ++i;
        }
    }

    if (NoMissCountdown >= 0) {
        if (!IsGameFrozen()) --NoMissCountdown;
        // The countdown passes through 0 and then -1. A NoMiss event with value 2 gives 1, then 0
        // with the bonus, then -1, where the saved music returns. NoMissBonusDone stops the bonus
        // from repeating if a freeze holds the count at 0.
        if (NoMissCountdown == -1) RequestBgm(NoMissSavedMusic, false);
        if (NoMissCountdown == 0 && !NoMissBonusDone) {
            pieces.ShowBonus(NoMissBonus);
            NoMissBonusDone = true;
        }
    }

    const int stop = std::clamp(MeasureX / BeatSlotWidth, 0, StageMeasure::SlotCount - 1);
    // Runs every slot entered since the last frame, so a fast scroll that crosses several slots in
    // one measure skips none of them. LastBeatSlot keeps a slot from running twice in one pass
    // through the measure.
    for (int slot = LastBeatSlot + 1; slot <= stop; ++slot) {
        if (slot >= 0) {
            std::vector<StageEvent>& events = Measures[running].BeatSlots[slot];
            for (std::size_t i = 0; i < events.size(); ++i) RunEvent(events[i]);
        }
        LastBeatSlot = slot;
    }
}

// Takes the event by reference because some events are overwritten with ConsumedEventType, so that
// they do not fire again when a loop repeats their measure. Events left unchanged run on each
// pass.
void CTaviskSTGStage::RunEvent(StageEvent& event) {
    CTaviskSTGPlayPieces& pieces = PlayPieces();
    CFastPlane* picture = GetCurrentBackgroundPlane();
    int width = 0, height = 0;
    if (picture) picture->QuerySize(width, height);
    switch (event.type) {
    case EnemySpawn:
        if (Scene && !Scene->SpawningStopped)
            Scene->SpawnEnemy(static_cast<char>((event.value >> 8) & 0xFF), static_cast<char>(event.value & 0xFF),
                              event.value2 != 0, 0, 0, 0);
        break;
    case VerticalGlide:
        VerticalTarget = event.value2 == 1 ? GlideDownTarget : 0;
        VerticalSpeed = event.value;
        break;
    case SpeedChange: SetScrollSpeed(event.value); break;
    case LoopMark: LoopTarget = event.value; break;
    case LaneSpeed0:
    case LaneSpeed1:
    case LaneSpeed2:
    // The four lane event types must stay consecutive, since the difference is the lane index.
    // Values are in tenths: 25 sets a speed of 2.5.
    case LaneSpeed3: SetLayerSpeed(event.type - LaneSpeed0, event.value * 0.1); break;
    case VerticalSet: VerticalOffset = ClampVertical(event.value); break;
    case DestroyStop:
        DestroyWait = 1;
        // The speed has to be saved before the scroll is stopped, as it is what the wait restores.
        DestroyWaitValue = ScrollSpeed;
        SetScrollSpeed(0);
        break;
    case DestroyLoop:
    case DestroyBoss:
        DestroyWait = event.type == DestroyLoop ? 2 : 3;
        DestroyWaitValue = event.value;
        DestroyWaitMeasure = CurrentMeasure + 1;
        event.type = ConsumedEventType;
        break;
    case VerticalMove:
        VerticalTarget = ClampVertical(event.value2);
        VerticalSpeed = event.value;
        break;
    case DangerCell: pieces.CreateDangerBeacon(event.value); break;
    case Music: RequestBgm(event.value, false); break;
    case BackgroundScroll:
    case BackgroundLoopScroll: {
        if (!picture) break;
        BackgroundLoop = event.type == BackgroundLoopScroll;
        // Background positions and speeds are in sixtieths of a pixel, so a speed of 60 moves the
        // picture one pixel per frame. A picture 1280 wide has its right end in view at 640 * 60 =
        // 38400.
        BackgroundSpeed = event.value2;
        // A reverse scroll starts at the picture's right end.
        if (event.value2 < 0 && BackgroundX < 1) BackgroundX = (width - MeasureWidth) * 60;
        const int mode = event.value2 < 0 ? 2 : event.value2 > 0 ? 1 : 0;
        ScrollMode = DrawStyle = mode;
        BackgroundHeight = height;
        break;
    }
    case BackgroundStepScroll:
        // For the step scroll this is the picture row where the strips begin. DrawBackground also
        // uses it as the bottom of its source, so the plain picture fills the rows above and the
        // strips those from there down. DrawStyle is left alone.
        BackgroundHeight = event.value;
        StripSpeed = event.value2;
        StripSpeedStep = event.value3;
        ScrollMode = 3;
        break;
    case StageClear:
        if (!ClearReached && !TimeOver && (!ScoreAttack || TimeLeft > 0)) {
            RunState = 8;
            event.type = ConsumedEventType;
        }
        break;
    case DangerAt: pieces.CreateDangerBeaconAt(event.value, event.value2); break;
    case BackgroundSwitch: BackgroundSwitches.push_back({event.value, event.value2}); break;
    case NoMiss:
        NoMissBonusDone = false;
        NoMissCountdown = event.value;
        NoMissSavedMusic = MainFrame ? MainFrame->GetCurrentMusic() : -1;
        RequestBgm(event.value2, false);
        break;
    case BackgroundWave:
        if (!picture) break;
        WavePhasePerFrame = event.value3;
        WavePhasePerLine = event.value2;
        WaveAmplitude = event.value;
        BackgroundHeight = height;
        // An amplitude below 1 turns the wave off and returns to plain drawing.
        DrawStyle = event.value < 1 ? 0 : 4;
        break;
    case BossWarning: pieces.CreateBossWarning(); break;
    default: break; // consumed, or no such event
    }
}

void CTaviskSTGStage::DrawBackground(CFastPlane* target) {
    CFastPlane* picture = GetCurrentBackgroundPlane();
    if (!picture || picture->IsEmpty()) {
        if (target) {
            target->SetFillColour(0);
            target->FillArea(PlayFieldClip);
        }
        return;
    }
    int width = 0, height = 0;
    picture->QuerySize(width, height);
    const int y = -BackgroundShift();
    const int bx = BackgroundX / 60;
    // The speed is copied because the end-of-picture case below may zero BackgroundSpeed, and the
    // choice of drawing branch must still follow the speed the frame began with.
    const int speed = BackgroundSpeed;
    const RECT source{0, 0, width, BackgroundHeight};

    int x = -bx;
    // The picture's width still to the right of the field's left edge. With width 1280 and bx 700
    // it is 580: a looping picture gets a second copy at 580, while one that does not loop is held
    // at x -640.
    const int rest = width - bx;
    if (speed >= 0 && rest < MeasureWidth) {
        if (!BackgroundLoop) {
            // The scroll stops at the picture's end.
            BackgroundSpeed = 0;
            BackgroundX = (width - MeasureWidth) * 60;
            x = MeasureWidth - width;
        } else if (rest <= 0) {
            BackgroundX = 0;
            x = 0;
        }
    }

    if (DrawStyle == 4) {
        DrawWaveScroll(target, BackgroundHeight, x);
    } else if (speed < 0) {
        Copy(target, picture, -bx, y, source);
        // A looping reverse scroll runs past the picture's start, so bx turns negative and a gap
        // opens at the left. With bx -100 the first copy starts at 100 and this one ends there.
        if (bx < 0) Copy(target, picture, -width - bx, y, source);
    } else {
        if (rest >= 1 && rest <= MeasureWidth - 1 && BackgroundLoop) Copy(target, picture, rest, y, source);
        Copy(target, picture, x, y, source);
    }

    if (!IsGameFrozen())
        BackgroundX = static_cast<int>(std::clamp<long long>(static_cast<long long>(BackgroundX) + BackgroundSpeed,
                                                             INT_MIN, INT_MAX));
    if (BackgroundSpeed < 0) {
        if (!BackgroundLoop) {
            // A reverse scroll stops at the picture's start.
            if (bx > 0 && BackgroundX / 60 <= 0) BackgroundX = BackgroundSpeed = 0;
        } else if (bx <= -MeasureWidth) {
            // Restarting here causes no jump: at bx -640 the second copy stood at 640 - width,
            // exactly where the first copy is drawn after the reset.
            BackgroundX = (width - MeasureWidth) * 60;
        }
    }

    if (ScrollMode == 3) DrawStepScroll(target);
    // Blackens the rows that the shifted picture no longer reaches, which would otherwise keep
    // older pixels. A picture 384 high moved up by 100 leaves rows 284 to 383.
    if (target && y + height < PlayFieldHeight && !SkipDrawFlag) {
        const RECT below{0, y + height, PlayFieldWidth, PlayFieldHeight};
        target->SetFillColour(0);
        target->FillArea(&below);
    }
}

void CTaviskSTGStage::DrawStepScroll(CFastPlane* target) {
    CFastPlane* picture = GetCurrentBackgroundPlane();
    if (!picture || picture->IsEmpty()) return;
    int width = 0, height = 0;
    picture->QuerySize(width, height);
    const int yo = BackgroundShift();
    const int strips = StepScrollStripCount(height);
    // Resizing keeps the offsets of existing strips, and added ones start at 0, so the strips
    // scroll on smoothly from frame to frame.
    StripOffsets.resize(static_cast<std::size_t>(strips));
    for (int i = 0; i < strips; ++i) {
        // Widened: the first strip row may lie far above the picture. Drawn strips lie inside it.
        const long long row = static_cast<long long>(BackgroundHeight) + 8LL * i;
        if (row - yo >= PlayFieldHeight) break;
        if (row < 0) continue;
        const int top = static_cast<int>(row);
        const int y = top - yo;
        // Kept within one turn of the picture (same sign, same position): script speeds may
        // be large, and a long stage would otherwise run the sum out of range.
        if (!IsGameFrozen()) {
            const long long turn = static_cast<long long>(width) * 60;
            // Each strip is 8 rows high and moves faster or slower than the one above by
            // StripSpeedStep. With speed 60 and step 30, strip 0 moves one pixel per frame and
            // strip 2 moves two.
            const long long step = static_cast<long long>(StripSpeed) + static_cast<long long>(i) * StripSpeedStep;
            StripOffsets[i] = static_cast<int>((StripOffsets[i] + step % turn) % turn);
        }
        // The second remainder matters when the picture has changed to a narrower one during a
        // freeze: the stored offset may then exceed the new width, which CopyWrapped cannot take.
        const int sx = (StripOffsets[i] / 60) % width;
        CopyWrapped(target, picture, sx, y, width, RECT{0, top, width, std::min(top + 8, height)});
    }
}

void CTaviskSTGStage::DrawWaveScroll(CFastPlane* target, int rows, int x0) {
    CFastPlane* picture = GetCurrentBackgroundPlane();
    if (!picture || picture->IsEmpty()) return;
    int width = 0, height = 0;
    picture->QuerySize(width, height);
    rows = std::min(rows, height);
    const int yo = BackgroundShift();
    // A local copy runs down the picture, one step per two-row strip, while WavePhase keeps the
    // phase of the top strip and moves once per frame at the end. The masks rely on CosineSteps
    // being a power of two and also wrap negative steps correctly.
    int phase = WavePhase;
    for (int t = 0; t < rows; t += 2) {
        const int y = t - yo;
        if (y >= PlayFieldHeight) break;
        // The sine is scaled by 65536: a value of 32768 with amplitude 10 shifts the strip by 5
        // pixels.
        const long long shift = static_cast<long long>(SineOfStep(phase)) * WaveAmplitude / 65536;
        const int sx = static_cast<int>((shift + x0) % width);
        CopyWrapped(target, picture, sx, y, width, RECT{0, t, width, std::min(t + 2, height)});
        phase = (phase + (WavePhasePerLine & (CosineSteps - 1))) & (CosineSteps - 1);
    }
    if (!IsGameFrozen()) WavePhase = ((WavePhase & (CosineSteps - 1)) + (WavePhasePerFrame & (CosineSteps - 1))) & (CosineSteps - 1);
}

int CTaviskSTGStage::BackgroundShift() const {
    // BgYMove is the share of the vertical offset that the background follows, in 65536ths: 32768
    // with an offset of 200 gives 100. Callers subtract the result, so a positive shift moves the
    // picture up. The product is widened because it may not fit an int.
    const long long shift = static_cast<long long>(VerticalOffset) * BgYMove / 65536;
    return static_cast<int>(std::clamp<long long>(shift, -MaxVerticalOffset, MaxVerticalOffset));
}
