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
//
// The synthesizer runs at SynthRate and is stretched linearly to the mix rate: the General
// MIDI SoundFont's samples hold little above its band, and it keeps the synthesizer, by far
// the dearest part of mixing, at two thirds of the cost.
class MidiSynth {
  public:
    static constexpr int SynthRate = 32000;

    explicit MidiSynth(int outputRate);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    bool HasSoundFont() const { return soundFont >= 0; }

    // `owner` names who plays the song; Stop and IsPlaying answer only for that owner.
    void Play(const void* owner, const std::vector<std::uint8_t>& song, bool loop);
    void Stop(const void* owner);
    bool IsPlaying(const void* owner) const;

    // Renders `frames` frames at the output rate, full scale 1.0; false when no song is
    // loaded (nothing to add).
    bool Render(float* left, float* right, int frames);

  private:
    void DropPlayer();

    _fluid_hashtable_t* settings = nullptr;
    _fluid_synth_t* synth = nullptr;
    _fluid_player_t* player = nullptr;
    const void* playerOwner = nullptr;
    bool looping = false;
    // Synthesizer frames not yet used up; frame 0 is the last one of the block before.
    static constexpr int BlockFrames = 256;
    std::vector<float> blockLeft, blockRight;
    int blockLength = 1;
    std::uint32_t position = 0; // 16.16 frames into the block
    std::uint32_t step = 0;
    int soundFont = -1;
};

// A light structural check of a Standard MIDI File: the "MThd" header of 6 bytes with
// format 0..2 and at least one track, then every chunk inside the file and at least one
// "MTrk". FluidSynth parses the rest and stops at anything it cannot read.
bool LooksLikeMidiFile(const std::vector<std::uint8_t>& bytes);

} // namespace platform::audio
