/*
 * Flies a napalm shot straight ahead and recycles two flame puffs behind it. Update ages the
 * puffs, restarts each at the shot when its life is over, then tests for hits and puts a blast
 * where the shot died. Draw works out a puff's place from its start, speed, angle and age, so the
 * stored start stays fixed for its whole life. The puff pictures are shared by the shots until
 * ForgetPuffPictures drops them.
 */
#include "weapons/NapurmShot.h"

#include "core/CosineTable.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "resources/DrawHelpers.h"
#include "weapons/Shot2Blast.h"

namespace {

constexpr std::int32_t ShotPicture = 160;
// Indexed by puff.
constexpr std::array<std::int32_t, 2> PuffPictureIds{193, 194};
static_assert(PuffPictureIds.size() == 2);
std::array<CFastPlane*, 2> PuffPictures{};
bool PuffPicturesLoaded = false;
// Puff 1 trails puff 0 by this many frames.
constexpr std::int32_t SecondPuffDelay = 4;

void LoadPuffPictures() {
    if (PuffPicturesLoaded) return;
    PuffPicturesLoaded = true;
    for (std::size_t i = 0; i < PuffPictures.size(); ++i)
        PuffPictures[i] = EffectHost().GetImage(PuffPictureIds[i], true);
}

} // namespace

void ForgetPuffPictures() {
    PuffPicturesLoaded = false;
    PuffPictures = {};
}

CTaviskSTGShotNapurmShot::CTaviskSTGShotNapurmShot(std::int32_t centreX, std::int32_t centreY) {
    power = Power;
    SetImage(EffectHost().GetImage(ShotPicture, true), nullptr);
    SetLayer(NapalmLayer);
    AddToList(TypedList::PlayerShots);
    speed = Speed;
    SetDirection(0);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetPos(centreX - SourceWidth() / 2, centreY - SourceHeight() / 2);
    // Puff 1 is first placed on the 4th Update. Puff 0 begins at age 0 and is placed only when it
    // wraps on the 10th, so until then it is drawn at Hidden.
    puffs[1].age = -SecondPuffDelay;
}

void CTaviskSTGShotNapurmShot::Update(CTaviskSTGMain* main) {
    // The flame keeps flickering while the game is paused.
    for (Puff& p : puffs) {
        if (++p.age >= PuffLife) p.age = 0;
        if (p.age != 0) continue;
        p.x = x;
        p.y = y + static_cast<std::int32_t>(SystemRandom(5));
        p.speed = 5 + static_cast<std::int32_t>(SystemRandom(10));
        p.angle = 236 + static_cast<std::int32_t>(SystemRandom(40));
    }
    HitEnemies(main, true);
    if (killedByHit) {
        auto* blast = new CTaviskSTGShot2Blast(x + SourceWidth() / 2, y + SourceHeight() / 2, 0);
        blast->power = Power;
    }
}

std::int32_t CTaviskSTGShotNapurmShot::PuffX(const Puff& p) {
    // Dividing by 65536 removes the scale of the cosine table: at age 9 and speed 10 the puff is
    // 90 pixels from its start along its angle.
    return p.x + p.age * p.speed * CosineOfStep(p.angle) / 65536;
}
std::int32_t CTaviskSTGShotNapurmShot::PuffY(const Puff& p) {
    return p.y + p.age * p.speed * SineOfStep(p.angle) / 65536;
}

void CTaviskSTGShotNapurmShot::Draw(CFastPlane* target) {
    CTaviskSTGShotBase::Draw(target);
    // Needed here too, because a forget while this shot is in flight leaves the pictures null.
    LoadPuffPictures();
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        const Puff& p = puffs[i];
        if (p.age < 0) continue;
        // Opacity runs from 255 at age 0 to 25 at age 9.
        DrawWithOpacity(target, PuffPictures[i], PuffX(p), PuffY(p), (PuffLife - p.age) * 255 / PuffLife,
                        nullptr, nullptr, PlayFieldClip);
    }
}

void FireNapurmShot(std::int32_t x, std::int32_t y) {
    LoadPuffPictures();
    new CTaviskSTGShotNapurmShot(x, y);
}
