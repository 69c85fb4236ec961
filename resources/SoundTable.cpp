/*
 * Keeps one entry per effect id and creates its sound the first time it is asked for. Play checks
 * the entry's cool-down, restarts it and goes on through PlayNow and GetSound to Load, which opens
 * the WAV or a temporary copy of it. Tick has to run once a frame, or an effect that has played
 * once through Play stays blocked. Unloading drops the sound but keeps the entry, so the next use
 * loads it again.
 */
#include "resources/SoundTable.h"

#include <algorithm>

#include "platform/audio/Sound.h"
#include "resources/File.h"

// The rows here all have release level 1, so unloading at level 0 frees none of them and at level
// 1 frees them all.
const std::array<SoundEffectName, 35> SoundEffectNames = {{
    {"sound/SoundEffect/Break1.wav", 1},            // 0
    {"sound/SoundEffect/Break2.wav", 1},            // 1
    {"sound/SoundEffect/GetCapsule.wav", 1},        // 2
    {"sound/SoundEffect/PowerUp.wav", 1},           // 3
    {"sound/SoundEffect/MissileShot.wav", 1},       // 4
    {"sound/SoundEffect/EnemyVulcanShot.wav", 1},   // 5
    {"sound/SoundEffect/EnemyDamage.wav", 1},       // 6
    {"GameData/Title/pi.wav", 1},                   // 7 cursor
    {"GameData/Title/pirori.wav", 1},               // 8 decide and cancel
    {"sound/SoundEffect/Warning.wav", 1},           // 9
    {"sound/Clear/Clear.wav", 1},                   // 10
    {"sound/SoundEffect/ExpAdd.wav", 1},            // 11
    {"sound/SoundEffect/score.wav", 1},             // 12
    {"sound/SoundEffect/AreYouReady.wav", 1},       // 13
    {"sound/SoundEffect/LetsGo.wav", 1},            // 14
    {"GameData/ScoreAttack/TechnicalBonus.wav", 1}, // 15
    {"GameData/ScoreAttack/NoMissBonus.wav", 1},    // 16
    {"GameData/ScoreAttack/TargetBonus.wav", 1},    // 17
    {"sound/SoundEffect/TimeCountDown.wav", 1},     // 18
    {"sound/SoundEffect/Z8b.wav", 1},               // 19
    {"sound/SoundEffect/ShutterClose.wav", 1},      // 20
    {"sound/SoundEffect/EnemyLaser1.wav", 1},       // 21
    {"sound/SoundEffect/EnemyLaser2.wav", 1},       // 22
    {"sound/SoundEffect/Danger.wav", 1},            // 23
    {"sound/SoundEffect/z4a.wav", 1},               // 24
    {"sound/SoundEffect/FullScreen1.wav", 1},       // 25
    {"sound/SoundEffect/FullScreen2.wav", 1},       // 26
    {"sound/SoundEffect/FullScreen3.wav", 1},       // 27
    {"sound/SoundEffect/z4option.wav", 1},          // 28
    {"sound/SoundEffect/PlayerDamage.wav", 1},      // 29
    {"GameData/Title/Rank1.wav", 1},                // 30 difficulty 1
    {"GameData/Title/Rank2.wav", 1},                // 31 difficulty 2
    {"GameData/Title/Rank3.wav", 1},                // 32 difficulty 3
    {"GameData/StageClear/LevelUp.wav", 1},         // 33
    {nullptr, 0},
}};
static_assert(SoundEffectNames.size() == 34 + 1, "34 effects and the end row");

CTaviskSTGSoundTable::CTaviskSTGSoundTable() = default;

// Defined here, where CSound is a complete type, because destroying the entries' unique_ptr
// members needs it.
CTaviskSTGSoundTable::~CTaviskSTGSoundTable() = default;

SoundTableEntry* CTaviskSTGSoundTable::At(int id) {
    if (id < 0 || id >= Count()) return nullptr;
    return &entries[id];
}

const SoundTableEntry* CTaviskSTGSoundTable::Entry(int id) const {
    if (id < 0 || id >= Count()) return nullptr;
    return &entries[id];
}

// A null table just empties the list. New entries start with no cool-down and no load attempt.
void CTaviskSTGSoundTable::SetNames(const SoundEffectName* table) {
    entries.clear();
    for (; table && table->Path; ++table) {
        SoundTableEntry entry;
        entry.FileName = table->Path;
        entry.ReleaseLevel = table->ReleaseLevel;
        entries.push_back(std::move(entry));
    }
}

int CTaviskSTGSoundTable::Load(int id, int) {
    SoundTableEntry* entry = At(id);
    if (!entry) return 1;
    if (!entry->LoadAttempted) {
        // Set before the attempt, so a missing file costs one try and not one per Play.
        entry->LoadAttempted = true;
        entry->Sound = std::make_unique<CSound>();
        // A sound that did not open is dropped, so a non-null pointer means a loaded sound.
        if (!LoadSoundWithFallback(*entry->Sound, entry->FileName)) entry->Sound.reset();
    }
    return entry->Sound ? 0 : 1;
}

// The table keeps ownership: the pointer dangles after Unload of this id or after SetNames.
CSound* CTaviskSTGSoundTable::GetSound(int id) {
    Load(id);
    SoundTableEntry* entry = At(id);
    return entry ? entry->Sound.get() : nullptr;
}

void CTaviskSTGSoundTable::PlayNow(int id) {
    if (CSound* sound = GetSound(id)) sound->StartPlayback();
}

void CTaviskSTGSoundTable::Play(int id) {
    SoundTableEntry* entry = At(id);
    if (!entry || entry->CoolDownLeft > 0) return;
    // Set before loading, so the cool-down also runs for an effect whose file is missing. With the
    // default 5, a Play in frame 0 blocks the id until Tick has run five times.
    entry->CoolDownLeft = coolDown;
    PlayNow(id);
}

void CTaviskSTGSoundTable::Tick() {
    for (auto& entry : entries)
        if (entry.CoolDownLeft > 0) --entry.CoolDownLeft;
}

void CTaviskSTGSoundTable::SetCoolDown(int frames) {
    // At 0, several calls in one frame would each restart the sound. Cool-downs already running
    // keep their old length.
    coolDown = std::max(frames, 1);
}

void CTaviskSTGSoundTable::Unload(int id) {
    SoundTableEntry* entry = At(id);
    if (!entry) return;
    entry->Sound.reset();
    // Lets the next Load try the file again, also after a failure. A running cool-down is left
    // alone.
    entry->LoadAttempted = false;
}

void CTaviskSTGSoundTable::UnloadRange(int first, int last, int level) {
    first = std::max(first, 0);
    // With 34 entries, -3..100 becomes 0..33. An empty table gives last = -1 and the loop does not
    // run.
    last = std::min(last, Count() - 1);
    for (int id = first; id <= last; ++id)
        if (entries[id].ReleaseLevel <= level) Unload(id);
}

void CTaviskSTGSoundTable::UnloadAll(int level) {
    UnloadRange(0, Count() - 1, level);
}

bool LoadSoundWithFallback(CSound& sound, const std::string& fileName) {
    if (sound.Load(fileName) == 0) return true;
    CFile file;
    if (file.Read(fileName) != 0) return false;
    if (file.MakeTemporaryCopy() != 0) return false;
    bool loaded = sound.Load(file.GetName()) == 0;
    // Closed only after the load, which opens the copy by the name the file object holds.
    file.Close();
    return loaded;
}
