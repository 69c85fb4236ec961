/*
 * Runs a full-screen bomb, one at a time, as a chain of states advanced by Draw. The heroine's
 * picture slides in, drifts and fades while the ship is held and the freeze flag is set; then
 * crush pieces rain down. After enough relaunches EndCutIn releases the ship, and the remaining
 * pieces drain away. Update waits for that release before its single strike on enemies and
 * bullets. The order of the states matters, because NextState adds one and Update compares against
 * Rain.
 */
#include "weapons/FullScreenBomb3.h"

#include "app/MainFrame.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"

CTaviskSTGFullScreenBomb3* CTaviskSTGFullScreenBomb3::Current = nullptr;

namespace {

// The crush pictures' stand-ins when the heroine has none.
constexpr std::int32_t FallbackCrush1 = 32;
constexpr std::int32_t FallbackCrush2 = 34;
// Down and to the left.
constexpr std::int32_t RainAngle = 192;
// The diagonal distance that crosses the field's height.
const std::int32_t CrossingLength = 384 * 65536 / CosineOfStep(448);
// The counters that make pieces 0..7 enter one after the other.
constexpr std::array<std::int32_t, 8> EntryDelays{-15, 0, -10, -10, -5, -5, 0, -15};
static_assert(EntryDelays.size() == 8);
constexpr std::int32_t CrashSound = 26;
constexpr std::int32_t EndBlink = 60;
constexpr std::int32_t FlashFrames = 6;
constexpr std::int32_t DriftPixels = 40;
// Frames counted past which the three sweep states end.
constexpr std::int32_t SlideInLast = 20;
constexpr std::int32_t DriftLast = 30;
constexpr std::int32_t FadeOutLast = 12;
// The count must exceed this, so the fifteenth relaunch ends the cut-in.
constexpr std::int32_t RainRelaunches = 14;

std::int32_t Random(std::int32_t n) { return static_cast<std::int32_t>(SystemRandom(n)); }

} // namespace

// The ship is remembered by serial and looked up again when needed, so the bomb can outlast it.
CTaviskSTGFullScreenBomb3::CTaviskSTGFullScreenBomb3(CTaviskSTGPlayer& ship) : ownerSerial(ship.CreationSerial()) {
    eyeCatch = ship.eyeCatch;
    if (eyeCatch) {
        eyeCatchWidth = eyeCatch->Width();
        eyeCatchHeight = eyeCatch->Height();
    }
    crushPicture1 = ship.crushPictures[0] ? ship.crushPictures[0] : EffectHost().GetImage(FallbackCrush1, true);
    crushPicture2 = ship.crushPictures[1] ? ship.crushPictures[1] : EffectHost().GetImage(FallbackCrush2, true);
    // The hold and the two cut-in flags set here stay on until EndCutIn clears them.
    ship.cutInHold = true;
    ship.HoldFire();
    CutInFreezeFlag = 1;
    CutInShownFlag = 1;
    hitsLeft = 1;
    state = SlideIn;
    counter = 0;
    power = Power;
    // Each of the four columns gets one piece of each kind: piece 5 is kind 1 in column 2.
    for (std::int32_t i = 0; i < PieceCount; ++i)
        Launch(pieces[static_cast<std::size_t>(i)], i % 2 == 1 ? 1 : 0, i / 2);
    // This must follow Launch, which zeroes the counter. A counter of -15 puts a piece a quarter
    // of its length back along its path, up and to the right of its start.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        pieces[i].counter = EntryDelays[i];
    SetHitRect(RECT{0, 0, PlayFieldWidth, PlayFieldHeight});
}

// Clearing Current lets GetFullScreenBomb make another bomb.
CTaviskSTGFullScreenBomb3::~CTaviskSTGFullScreenBomb3() {
    if (Current == this) Current = nullptr;
}

void CTaviskSTGFullScreenBomb3::Launch(Piece& piece, std::uint8_t kind, std::int32_t column) {
    piece.kind = kind;
    piece.angle = RainAngle;
    const std::int32_t r = Random(30);
    // The length is the distance covered in 60 counts. Before the random extra, kind 1 crosses the
    // field's height in 15 counts and kind 0 in about 33.
    piece.length = kind == 1 ? 4 * CrossingLength + 10 * r : (9 * CrossingLength * 2) / 10 + 10 * r;
    // Pieces move left as far as they fall, so the columns start well to the right: column 0 at
    // 256, column 3 at 736, plus the random part.
    piece.x = 160 * column + 256 + Random(160);
    const CFastPlane* picture = kind == 1 ? crushPicture1 : crushPicture2;
    // Starts at least one picture height above the field, so a piece is out of sight when
    // launched.
    piece.y = -(Random(200) + (picture ? picture->Height() : 0));
    piece.counter = 0;
}

// Draws and advances the pieces, and returns true when this call found none of them above the
// field's bottom. Rain ignores the result; Drain ends on it.
bool CTaviskSTGFullScreenBomb3::StepPieces(CFastPlane* target) {
    bool done = true;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        // The position is worked out from the start point and the counter, not added up, so
        // rounding errors do not build up over the fall.
        const std::int32_t px = p.x + CosineOfStep(p.angle) * p.length / 65536 * p.counter / 60;
        const std::int32_t py = p.y + SineOfStep(p.angle) * p.length / 65536 * p.counter / 60;
        const CFastPlane* picture = p.kind == 1 ? crushPicture1 : crushPicture2;
        if (target && picture) target->AddBlit(picture, px, py, nullptr, nullptr, PlayFieldClip);
        if (py >= PlayFieldHeight) {
            // The limit is shared by all pieces and both raining states. Once it is reached, a
            // piece below the field stays there with its counter stopped.
            if (relaunches < MaxRelaunches) {
                ++relaunches;
                Launch(p, p.kind, static_cast<std::int32_t>(i / 2));
            }
        } else {
            StepIfNotPaused(p.counter);
            done = false;
        }
    }
    return done;
}

void CTaviskSTGFullScreenBomb3::NextState() {
    ++state;
    counter = 0;
}

void CTaviskSTGFullScreenBomb3::EndCutIn() {
    if (auto* ship = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial)) {
        ship->cutInHold = false;
        ship->SetInvincibleBlink(EndBlink);
    }
    // Cleared even when the ship is no longer found, or the freeze would stay on.
    CutInFreezeFlag = 0;
    CutInShownFlag = 0;
}

void CTaviskSTGFullScreenBomb3::Draw(CFastPlane* target) {
    const std::int32_t centredX = (PlayFieldWidth - eyeCatchWidth) / 2;
    const std::int32_t eyeCatchY = (PlayFieldHeight - eyeCatchHeight) / 2;
    switch (state) {
    case SlideIn:
        // The flash fades over six counts: 255 at 0, 213 at 1 and 43 at 5.
        if (counter < FlashFrames && MainFrame) MainFrame->FlashAlpha = 255 - counter * 255 / FlashFrames;
        // Slides from x 640 to the centre in 20 counts; with centredX 120 it is at 380 on count
        // 10.
        if (target && eyeCatch)
            target->KeyedBlit(eyeCatch, (centredX - 640) * counter / 20 + 640, eyeCatchY, nullptr, nullptr,
                              PlayFieldClip);
        if (StepIfNotPaused(counter) > SlideInLast) NextState();
        break;
    case Drift:
        // Moves 40 pixels left in 30 counts. FadeOut begins at that same offset, so the picture
        // does not jump between the states.
        if (target && eyeCatch)
            target->KeyedBlit(eyeCatch, centredX - counter * DriftPixels / 30, eyeCatchY, nullptr, nullptr,
                              PlayFieldClip);
        if (StepIfNotPaused(counter) > DriftLast) NextState();
        break;
    case FadeOut:
        // Alpha goes from 255 at count 0 through 128 at 6 to 0 at 12. A count of 13 would turn
        // negative and wrap to a nearly opaque value, so FadeOutLast must not exceed 12.
        if (target && eyeCatch)
            target->KeyedBlendByAlpha(eyeCatch, centredX - counter * DriftPixels / 12 - DriftPixels, eyeCatchY,
                                      static_cast<std::uint8_t>(255 - counter * 255 / 12), nullptr, nullptr,
                                      PlayFieldClip);
        if (StepIfNotPaused(counter) > FadeOutLast) NextState();
        break;
    case Rain:
        StepPieces(target);
        // The countdown is refilled with at least 6, which spaces out the crash sounds.
        if (soundCountdown < 1) {
            soundCountdown = Random(6) + 6;
            EffectHost().PlaySoundEffect(CrashSound + Random(2));
        }
        StepBackIfNotPaused(soundCountdown);
        if (relaunches > RainRelaunches) {
            EndCutIn();
            NextState();
        }
        break;
    case Drain:
        if (StepPieces(target)) NextState();
        break;
    // Reached when Drain moves on: the ship's blink is set once more before the bomb removes
    // itself.
    default:
        if (auto* ship = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial)) ship->SetInvincibleBlink(EndBlink);
        Kill();
        break;
    }
}

// The tests run left to right, so hitsLeft is spent only after Rain and outside a pause; the
// strike falls on the first such update.
void CTaviskSTGFullScreenBomb3::Update(CTaviskSTGMain* main) {
    // No hit test answers while paused: a strike spent then would be lost, so it waits.
    if (state <= Rain || IsGamePaused() || hitsLeft-- <= 0) return;
    power = Power;
    HitEnemies(main, false);
    KillBullets();
}

// Removes the enemy bullets but leaves lasers alone.
void CTaviskSTGFullScreenBomb3::KillBullets() {
    const auto& bullets = ObjectLists[TypedList::EnemyBullets];
    for (std::size_t i = 0; i < bullets.size(); ++i)
        if (bullets[i]->kind != ObjectKind::EnemyLaser) bullets[i]->Kill();
}

// Returns false and changes nothing while an earlier bomb still exists, so the caller can tell
// whether one was started.
bool GetFullScreenBomb(CTaviskSTGPlayer& ship) {
    if (CTaviskSTGFullScreenBomb3::Current) return false;
    CTaviskSTGFullScreenBomb3::Current = new CTaviskSTGFullScreenBomb3(ship);
    CTaviskSTGFullScreenBomb3::Current->SetLayer(CTaviskSTGFullScreenBomb3::BombLayer);
    return true;
}
