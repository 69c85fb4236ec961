#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform::audio {

// The General MIDI SoundFont: the environment variable LARKWIND_SOUNDFONT when set,
// else the one the build names.
std::string SoundFontPath();

// FluidSynth rendering into our mixer. One song plays at a time, as on a sequencer
// device: starting a song stops the one before. The song's clock is the synthesizer's
// own sample count, so it advances exactly as far as the mixer renders. Without a
// SoundFont songs still run, in silence, and still end. Used under the mixer's lock.
class MidiSynth {
public:
    explicit MidiSynth(int rate);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    bool HasSoundFont() const { return soundFont >= 0; }

    // `owner` names who plays the song; Stop and IsPlaying answer only for that owner.
    void Play(const void* owner, const std::vector<std::uint8_t>& song, bool loop);
    void Stop(const void* owner);
    bool IsPlaying(const void* owner) const;

    // Renders `frames` frames at full scale 1.0; false when no song is loaded (nothing to add).
    bool Render(float* left, float* right, int frames);

private:
    void DropPlayer();

    _fluid_hashtable_t* settings = nullptr;
    _fluid_synth_t* synth = nullptr;
    _fluid_player_t* player = nullptr;
    const void* playerOwner = nullptr;
    bool looping = false;
    int soundFont = -1;
};

// A light structural check of a Standard MIDI File: the "MThd" header of 6 bytes with
// format 0..2 and at least one track, then every chunk inside the file and at least one
// "MTrk". FluidSynth parses the rest and stops at anything it cannot read.
bool LooksLikeMidiFile(const std::vector<std::uint8_t>& bytes);

} // namespace platform::audio
