#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class CSound;

// One row of a sound-effect name table: the WAV's path and the release level at or below
// which UnloadRange lets it go.
struct SoundEffectName {
    const char* Path;
    int ReleaseLevel;
};

// The sound effects, indexed by sound-effect id (0..33), ended by a row with a null path.
// Every Part of the game plays effects by these ids: never reorder the rows.
extern const std::array<SoundEffectName, 35> SoundEffectNames;

struct SoundTableEntry {
    std::string FileName;
    std::unique_ptr<CSound> Sound; // null when not loaded
    int CoolDownLeft = 0;
    int ReleaseLevel = 0;
    bool LoadAttempted = false;
};

// Maps each sound-effect id to its sound, loads it on first use and refuses to restart an
// effect until its replay cool-down (in frames, counted down by Tick once a frame) has run
// out, so many objects triggering one effect in a frame make one sound. Ids outside the
// table do nothing.
class CTaviskSTGSoundTable {
  public:
    CTaviskSTGSoundTable();
    ~CTaviskSTGSoundTable();

    // Replaces every entry (deleting their sounds) by one per row up to the null path.
    void SetNames(const SoundEffectName* table);
    // 0 when the entry has a sound, 1 otherwise. Only the first call loads; a failed load is
    // not retried until Unload. The second argument is accepted and ignored.
    int Load(int id, int unused = 0);
    // Load, then the sound (null when it failed).
    CSound* GetSound(int id);
    // Starts the sound from its beginning, cool-down or not.
    void PlayNow(int id);
    // Nothing while the id's cool-down runs; else restarts the cool-down and PlayNow.
    void Play(int id);
    void Tick();
    // Values below 1 mean 1.
    void SetCoolDown(int frames);
    int GetCoolDown() const { return coolDown; }
    void Unload(int id);
    // The entries first..last (clamped to the table) whose release level is at most `level`.
    void UnloadRange(int first, int last, int level);
    void UnloadAll(int level);

    int Count() const { return static_cast<int>(entries.size()); }
    // Null outside the table.
    const SoundTableEntry* Entry(int id) const;

  private:
    SoundTableEntry* At(int id);

    std::vector<SoundTableEntry> entries;
    int coolDown = 5;
};

// Opens `sound` from the file: first directly, else from a temporary copy of what the file
// layer reads (a pack member). True when the sound is open.
bool LoadSoundWithFallback(CSound& sound, const std::string& fileName);
