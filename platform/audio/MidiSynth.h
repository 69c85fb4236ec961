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
// FluidSynth's player plays each song once here: its own repeat reloads a song that fails to
// load, or that lasts no time, again and again inside one render call, which then never
// returns. A looping song is sent back to its start by Render instead, at most once a block,
// and a song that did not load or has no length is dropped at its first block (silence), so
// one render call always ends after its own blocks.
//
// The synthesizer runs at SynthRate and is stretched linearly to the mix rate: the General
// MIDI SoundFont's samples hold little above its band, and it keeps the synthesizer, by far
// the dearest part of mixing, at two thirds of the cost. Its samples are read with linear
// interpolation and it has no reverb, a third less again. Nothing is synthesized while no
// note can sound: without a SoundFont the song's clock runs with the effects off and nothing
// is added, and a song that is over stops the synthesizer once its last notes and echoes
// have died away.
class MidiSynth {
  public:
    static constexpr int SynthRate = 32000;
    // Voices at once: more than any sample song needs, so none of their notes is cut short.
    static constexpr int Polyphony = 128;

    explicit MidiSynth(int outputRate);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    bool HasSoundFont() const { return soundFont >= 0; }

    // `owner` names who plays the song; Stop and IsPlaying answer only for that owner.
    void Play(const void* owner, const std::vector<std::uint8_t>& song, bool loop);
    void Stop(const void* owner);
    bool IsPlaying(const void* owner) const;

    // Renders `frames` frames at the output rate, full scale 1.0; false when nothing can
    // sound (no song, a song that is over, no SoundFont): there is nothing to add.
    bool Render(float* left, float* right, int frames);

    // Voices sounding now (tests).
    int SoundingVoices() const;

  private:
    void DropPlayer();
    void WriteBlock();
    bool BlockIsSilent() const;

    _fluid_hashtable_t* settings = nullptr;
    _fluid_synth_t* synth = nullptr;
    _fluid_player_t* player = nullptr;
    const void* playerOwner = nullptr;
    bool looping = false;
    bool songChecked = false; // the first block after Play has shown whether the song loaded
    bool songOver = false;    // the song has ended and nothing of it sounds any more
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

// Whether FluidSynth reads the whole song and it lasts: one pass of it is started on a silent
// synthesizer of its own, kept for these checks, for one short block. A damaged song that
// passes LooksLikeMidiFile (a wrong track count or track length, a misspelt chunk) fails here.
// Safe to call from any thread, without the mixer's lock.
bool SongPlays(const std::vector<std::uint8_t>& song);

} // namespace platform::audio
