#include "enemies/EnemySpriteBank.h"

#include <cstdio>

#include "platform/gfx/DIB32.h"
#include "platform/gfx/Plane.h"
#include "resources/ImageCache.h"

EnemySpriteTable BaseSpriteTable{};

namespace {

bool baseLoaded = false;

constexpr std::uint32_t GreenKey = 0x00FF00;
constexpr std::int32_t KindD = 13, KindM = 22, KindN = 23, KindP = 25, KindX = 33, KindZ = 35;
constexpr std::int32_t FirstLoadedKind = 10; // kinds 1..9 read no files

// How a fixed picture fills its slots.
enum class Shape {
    Single,      // the picture alone
    Pair,        // the picture, then its flash copy in the next slot
    MirroredPair // the picture, and its left-right mirror in the slot before
};

struct FixedPicture {
    const char* file;
    bool basicFolder; // "GameData/basic/" rather than "GameData/enemy/" in the base load
    std::int32_t kind, variant, slot;
    Shape shape;
    // Where a base load takes the slots from when the file is missing (the same number of
    // slots, or one picture for every slot of a mirrored pair); -1 leaves them empty.
    std::int32_t missingFrom;
};

constexpr std::int32_t FallbackPair = EnemySpriteIndex(0, 0, 0);

// The fixed pictures that boss parts, their shots and the enemy bullets use, in the order
// they are read; indexed by nothing but read front to back, since rows copy earlier ones.
constexpr FixedPicture FixedPictures[] = {
    {"enemyShot1.bmp", true, 0, 1, 0, Shape::Single, -1},
    {"enemyShot2.bmp", true, 0, 1, 1, Shape::Single, -1},
    {"Z1shot.BMP", false, KindZ, 0, 6, Shape::Pair, FallbackPair},
    {"Z1shield.bmp", false, 0, 4, 0, Shape::Pair, FallbackPair},
    {"M1shot.BMP", false, 0, 0, 4, Shape::Pair, FallbackPair},
    {"M9shot.bmp", false, KindM, 0, 6, Shape::Pair, FallbackPair},
    {"N9shot.bmp", false, KindN, 0, 6, Shape::Pair, FallbackPair},
    {"Z2Shot.bmp", false, KindZ, 1, 6, Shape::Pair, EnemySpriteIndex(KindZ, 0, 6)},
    {"Z2shield.bmp", false, 0, 4, 2, Shape::Pair, EnemySpriteIndex(0, 4, 0)},
    {"D1shot.bmp", false, KindD, 9, 7, Shape::MirroredPair, EnemySpriteIndex(0, 1, 1)},
    {"X1option.bmp", false, 0, 2, 3, Shape::Pair, FallbackPair},
    {"X3first.bmp", false, KindX, 9, 0, Shape::Single, FallbackPair},
    {"X3second.bmp", false, KindX, 9, 1, Shape::Single, FallbackPair},
    {"X3third.bmp", false, KindX, 9, 2, Shape::Single, FallbackPair},
    {"Z3option.bmp", false, 0, 1, 2, Shape::Pair, FallbackPair},
    {"Z3shot1.bmp", false, 0, 2, 0, Shape::Pair, FallbackPair},
    {"Z3shot2.bmp", false, 0, 1, 6, Shape::Pair, FallbackPair},
    {"Z4option.bmp", false, 0, 1, 4, Shape::Pair, FallbackPair},
    {"Z4shot.bmp", false, KindZ, 3, 6, Shape::Pair, FallbackPair},
    {"Z6option.bmp", false, KindZ, 5, 4, Shape::Pair, FallbackPair},
    {"Z6shot.bmp", false, KindZ, 5, 6, Shape::Pair, FallbackPair},
    {"Z8shot.bmp", false, KindZ, 7, 4, Shape::Pair, FallbackPair},
    {"Z8bomb.bmp", false, KindZ, 7, 6, Shape::Pair, FallbackPair},
    {"Z8fire1.bmp", false, 0, 2, 5, Shape::Single, FallbackPair},
    {"Z8fire2.bmp", false, 0, 2, 6, Shape::Single, FallbackPair},
    {"Z9shot1.bmp", false, 0, 3, 0, Shape::Pair, FallbackPair},
    {"Z9shot2.bmp", false, 0, 3, 2, Shape::Pair, FallbackPair},
    {"Z9shot3.bmp", false, 0, 3, 4, Shape::Pair, FallbackPair},
};
static_assert(std::size(FixedPictures) == 28);

struct KindCounts {
    std::int32_t variants;
    std::int32_t frames;
};

KindCounts CountsOfKind(std::int32_t kind) {
    switch (kind) {
    case KindD:
    case KindX:
        return {3, 4};
    case 14: // e
    case 15: // f
        return {3, 3};
    case KindM:
    case KindN:
    case KindZ:
        return {9, 2};
    default:
        return {3, 2};
    }
}

// Kinds whose variants 2 and 3 are the mirrored variants 0 and 1 (a-f, j), and kinds whose
// variant 1 is the mirrored variant 0 (l, m, n, o, q).
bool MirrorsTwoVariants(std::int32_t kind) { return (kind >= 10 && kind <= 15) || kind == 19; }
bool MirrorsOneVariant(std::int32_t kind) { return kind == 21 || kind == KindM || kind == KindN || kind == 24 || kind == 26; }

char KindCharacter(std::int32_t kind) { return static_cast<char>(kind < 10 ? '0' + kind : 'a' + kind - 10); }

// One bank load: the folders and whether missing pictures fall back to the base ones.
struct BankLoad {
    CTaviskSTGImageCache& cache;
    EnemySpriteTable& table;
    std::string enemyFolder; // per-kind pictures and most fixed ones
    std::string basicFolder; // the bullets, kind p
    bool base;

    CFastPlane* LoadPicture(const std::string& name) { return cache.Load(name, true); }

    void LoadFixed(const FixedPicture& row) {
        const std::string name = (row.basicFolder ? basicFolder : enemyFolder) + row.file;
        const std::int32_t at = EnemySpriteIndex(row.kind, row.variant, row.slot);
        CFastPlane* picture = LoadPicture(name);
        if (picture) {
            table[at] = picture;
            if (row.shape == Shape::Pair) table[at + 1] = MakeWhiteFlashSprite(cache, name);
            if (row.shape == Shape::MirroredPair) table[at - 1] = cache.MakeMirrored(picture, 0, false);
            return;
        }
        if (!base || row.missingFrom < 0) {
            table[at] = nullptr; // the empty result is stored
            return;
        }
        switch (row.shape) {
        case Shape::Single:
            table[at] = table[row.missingFrom];
            break;
        case Shape::Pair:
            table[at] = table[row.missingFrom];
            table[at + 1] = table[row.missingFrom + 1];
            break;
        case Shape::MirroredPair:
            table[at] = table[at - 1] = table[row.missingFrom];
            break;
        }
    }

    void LoadKind(std::int32_t kind) {
        const KindCounts counts = CountsOfKind(kind);
        const std::string& folder = kind == KindP ? basicFolder : enemyFolder;
        for (std::int32_t v = 0; v < counts.variants; ++v) {
            const std::int32_t first = EnemySpriteIndex(kind, v, 0);
            for (std::int32_t f = 0; f < counts.frames; ++f) {
                const char stem[] = {KindCharacter(kind), static_cast<char>('1' + v), static_cast<char>('a' + f), 0};
                const std::string name = folder + stem + ".bmp";
                CFastPlane* picture = LoadPicture(name);
                table[first + 2 * f] = picture;
                if (picture) {
                    table[first + 2 * f + 1] = MakeWhiteFlashSprite(cache, name);
                } else if (f == 0) {
                    // The fallback pair in the base load; always empty in a stage load.
                    table[first] = table[FallbackPair];
                    table[first + 1] = table[FallbackPair + 1];
                } else {
                    table[first + 2 * f] = table[first];
                    table[first + 2 * f + 1] = table[first + 1];
                }
            }
        }
        MirrorKind(kind);
    }

    CFastPlane* Mirror(CFastPlane* plane) { return plane ? cache.MakeMirrored(plane, 0, false) : nullptr; }

    void MirrorKind(std::int32_t kind) {
        if (MirrorsTwoVariants(kind)) {
            for (std::int32_t v = 0; v < 2; ++v)
                for (std::int32_t s = 0; s < EnemySpriteSlots; ++s)
                    if (CFastPlane* plane = table[EnemySpriteIndex(kind, v, s)])
                        table[EnemySpriteIndex(kind, v + 2, s)] = Mirror(plane);
        } else if (MirrorsOneVariant(kind)) {
            for (std::int32_t s = 0; s < 4; ++s)
                table[EnemySpriteIndex(kind, 1, s)] = Mirror(table[EnemySpriteIndex(kind, 0, s)]);
        }
    }

    void Run() {
        for (const FixedPicture& row : FixedPictures)
            LoadFixed(row);
        if (base)
            for (std::int32_t kind = 1; kind < FirstLoadedKind; ++kind) {
                table[EnemySpriteIndex(kind, 0, 0)] = table[FallbackPair];
                table[EnemySpriteIndex(kind, 0, 1)] = table[FallbackPair + 1];
            }
        for (std::int32_t kind = FirstLoadedKind; kind < EnemySpriteKinds; ++kind)
            LoadKind(kind);
    }
};

} // namespace

void LoadBaseSpriteBank(CTaviskSTGImageCache& cache) {
    if (baseLoaded) return;
    baseLoaded = true;
    BankLoad load{cache, BaseSpriteTable, "GameData/enemy/", "GameData/basic/", true};
    const std::string fallback = load.basicFolder + "enemy.bmp";
    if (CFastPlane* picture = load.LoadPicture(fallback)) {
        BaseSpriteTable[FallbackPair] = picture;
        BaseSpriteTable[FallbackPair + 1] = MakeWhiteFlashSprite(cache, fallback);
    }
    load.Run();
}

void LoadEnemySpriteBank(CTaviskSTGImageCache& cache, std::int32_t stage, EnemySpriteTable& stageTable) {
    if (stage < 1) {
        LoadBaseSpriteBank(cache);
        return;
    }
    char folder[32];
    std::snprintf(folder, sizeof folder, "GameData/stage%02d/", static_cast<int>(stage));
    BankLoad{cache, stageTable, folder, folder, false}.Run();
}

void ReleaseStageSprites(CTaviskSTGImageCache& cache, EnemySpriteTable& stageTable) {
    // A plane in two slots is released once: the cache ignores planes it no longer knows.
    for (CFastPlane*& plane : stageTable) {
        if (plane) cache.Release(plane);
        plane = nullptr;
    }
}

void ReloadStageSprites(CTaviskSTGImageCache& cache, std::int32_t stage, EnemySpriteTable& stageTable) {
    ReleaseStageSprites(cache, stageTable);
    LoadEnemySpriteBank(cache, stage, stageTable);
}

void MergeSpriteTables(const EnemySpriteTable& stageTable, EnemySpriteTable& merged) {
    merged = BaseSpriteTable;
    for (std::size_t i = 0; i < merged.size(); ++i)
        if (stageTable[i]) merged[i] = stageTable[i];
}

CFastPlane* MakeWhiteFlashSprite(CTaviskSTGImageCache& cache, const std::string& file) {
    const std::string name = file + ":";
    if (CFastPlane* cached = cache.Find(name)) return cached;
    CDIB32 picture;
    if (picture.Load(file) != 0) return nullptr;
    BrightenForFlash(picture);
    CFastPlane* plane = cache.FindOrCreate(name);
    plane->CreateBlank(picture.Width(), picture.Height());
    plane->BlitFromDIB(picture);
    plane->SetKeyColour(GreenKey);
    return plane;
}

void ForgetBaseSprites() {
    baseLoaded = false;
    BaseSpriteTable.fill(nullptr);
}
