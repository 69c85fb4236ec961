#pragma once

#include <memory>
#include <string>
#include <vector>

class CAudioMixer;
class CSoundBase;

// A numbered music slot of the main frame. A slot's index is the handle callers keep;
// slots are never removed, and an empty one (no sound) is reused by the next load.
struct MusicSlot {
    MusicSlot();
    MusicSlot(MusicSlot&&) noexcept;
    MusicSlot& operator=(MusicSlot&&) noexcept;
    ~MusicSlot();

    // A CMIDIOutput, CSoundLoopEx, CSound or CStreamSound; null when the slot is empty.
    std::unique_ptr<CSoundBase> Sound;
    // The name it was loaded with, less a trailing ".mp3".
    std::string Name;
    bool ReleaseWhenFaded = false;
};

// Frames of a fade-out (and of a fade-in).
constexpr int MusicFadeFrames = 50;

// The music player's rules over the main frame's music fields (its MusicFadeOut,
// MusicFadeIn, PendingMusic, CurrentMusic and MusicSlots, its mixer and SoundOffLevel).
// One slot plays at a time; switching tracks fades the current one out over 50 frames
// (UpdateMusicFade, once a frame) before the next starts at full volume.
struct MusicPlayer {
    int& FadeOut;
    int& FadeIn;
    int& Pending;
    int& Current;
    std::vector<MusicSlot>& Slots;
    CAudioMixer* Mixer; // may be null
    int SoundOffLevel;

    // Loads "name.mid", else "name.wav" (with a loop point from "name.txt" when looping),
    // else "name.mp3" into a free slot; the slot index or -1.
    int LoadMusic(std::string name, bool loop, bool stream);
    // Slot -1 (or a slot without a sound) means silence.
    void PlayMusic(int slot, bool startNextAtOnce);
    void ReleaseMusic(int slot);
    void UpdateMusicFade();
    void EndMusicFadeNow();

    // The volume of the track fading out when g frames of the fade are left, and of the
    // track fading in when h are left, in hundredths of a decibel.
    static int FadeOutVolume(int g);
    static int FadeInVolume(int h);

  private:
    CSoundBase* SoundOf(int slot) const;
};
