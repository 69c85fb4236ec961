#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// A song composed from a seed and a mood: melody, harmony, bass and drums over a chord
// progression, with an introduction before the part that repeats.
struct SongNote {
    int track;          // 0 melody, 1 harmony, 2 bass, 3 drums
    std::uint32_t tick; // 480 ticks per quarter note
    std::uint32_t length;
    int key; // MIDI key (drum sound on track 3)
    int velocity;
};

struct Song {
    std::string title;
    int bpm = 120;
    int programs[3] = {80, 88, 38}; // General MIDI programs of tracks 0..2
    std::uint32_t loopTick = 0;     // where the repeating part starts
    std::uint32_t endTick = 0;
    std::vector<SongNote> notes;
};

inline constexpr int kTicksPerQuarter = 480;

// Moods: title, select, ending, gameover, bright, drive, fortress, ocean, space, dusk,
// attack, boss, final, tension.
Song ComposeSong(int seed, const std::string& mood);

std::vector<std::uint8_t> EncodeSongMidi(const Song& song);

// Renders the song with a small synthesizer: mono 16-bit samples at `rate`. `loopSample`
// receives the sample where the repeating part begins.
std::vector<std::int16_t> RenderSong(const Song& song, int rate, std::uint32_t& loopSample);

} // namespace datagen
