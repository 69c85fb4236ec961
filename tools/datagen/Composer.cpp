/*
 * Composes short songs from a mood and a seed, then turns them into MIDI bytes or 16-bit samples.
 * ComposeSong picks a row of the mood table and two chord progressions, and Melody, Harmony, Bass
 * and Drums each append notes to the shared Song, on tracks 0 to 3 and with times in ticks. The
 * chord progression keeps the pitched parts in agreement, as they do not look at each other's
 * notes. EncodeSongMidi and RenderSong both read the finished Song, so they follow the same notes
 * and loop points. The dice are drawn in a fixed order, which makes a song repeatable.
 */
#include "tools/datagen/Composer.h"

#include "tools/datagen/Canvas.h"
#include "tools/lib/MidiWriter.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr std::uint32_t kBar = 4 * kTicksPerQuarter;
// General MIDI percussion keys; on the drum track a key selects an instrument, not a pitch.
constexpr int kKick = 36, kSnare = 38, kHat = 42, kOpenHat = 46, kCrash = 49, kTom = 45;

// One row sets the whole character of a song. The tempo also selects playing styles: below 120 the
// harmony is held, from 140 the bass runs in eighths, and from 150 the drums add a kick. A
// four-bar body never reaches the cadence and drum fill of the eighth bar.
struct Mood {
    const char* name;
    int bpm;
    bool minor;
    int root;        // MIDI key of the tonic, melody octave
    int programs[3]; // melody, harmony, bass
    int introBars;
    int bodyBars;  // the repeating part (8 or 16)
    bool ends;     // a closing chord instead of a loop
    float density; // how busy the melody is, 0..1
    bool drums;
};

constexpr Mood kMoods[] = {
    {"title", 132, false, 72, {81, 89, 38}, 2, 16, true, 0.6f, true},
    {"select", 118, false, 69, {11, 89, 33}, 1, 8, false, 0.45f, true},
    {"ending", 92, false, 67, {73, 49, 32}, 2, 16, true, 0.35f, false},
    {"gameover", 70, true, 64, {19, 49, 32}, 0, 4, true, 0.25f, false},
    {"bright", 150, false, 74, {80, 62, 38}, 2, 16, false, 0.7f, true},
    {"drive", 160, true, 69, {29, 81, 34}, 2, 16, false, 0.75f, true},
    {"fortress", 138, true, 67, {81, 48, 38}, 2, 8, false, 0.6f, true},
    {"ocean", 124, false, 71, {82, 89, 33}, 2, 16, false, 0.5f, true},
    {"space", 112, true, 70, {90, 95, 38}, 2, 16, false, 0.45f, true},
    {"dusk", 128, true, 68, {81, 88, 38}, 1, 8, false, 0.55f, true},
    {"attack", 172, false, 72, {80, 30, 38}, 1, 16, false, 0.8f, true},
    {"boss", 168, true, 66, {30, 48, 34}, 1, 8, false, 0.7f, true},
    {"final", 150, true, 64, {62, 49, 38}, 2, 16, false, 0.65f, true},
    {"tension", 140, true, 65, {81, 91, 39}, 0, 8, false, 0.5f, true},
};

const Mood& FindMood(const std::string& name) {
    for (const Mood& m : kMoods)
        if (name == m.name) return m;
    // Unknown names fall back to "bright" by position, so inserting a row above it changes the
    // fallback.
    return kMoods[4];
}

// Semitones above the tonic for the seven scale degrees.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Chord progressions as scale degrees (0-based), four bars each.
constexpr int kMajorProgressions[4][4] = {{0, 4, 5, 3}, {0, 5, 3, 4}, {3, 4, 2, 5}, {0, 3, 4, 4}};
constexpr int kMinorProgressions[4][4] = {{0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 4}, {5, 6, 0, 0}};

int Degree(const Mood& m, int degree) { // semitones above the tonic for a scale degree (any octave)
    const int* scale = m.minor ? kMinor : kMajor;
    // Plain division rounds towards zero, so negative degrees need their own form. Degree -1 gives
    // octave -1 and index 6, in major 11 - 12 = -1, the semitone below the tonic; degree 9 gives 4
    // + 12 = 16.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return scale[((degree % 7) + 7) % 7] + 12 * octave;
}

void Add(Song& s, int track, std::uint32_t tick, std::uint32_t len, int key, int vel) {
    s.notes.push_back({track, tick, len, key, vel});
}

// Rhythm cells for one bar of melody: note lengths in eighths summing to 8; 0 marks a rest.
constexpr int kRhythms[][8] = {
    {2, 2, 2, 2, 0, 0, 0, 0}, {1, 1, 2, 1, 1, 2, 0, 0}, {3, 1, 2, 2, 0, 0, 0, 0}, {1, 1, 1, 1, 2, 2, 0, 0},
    {4, 2, 2, 0, 0, 0, 0, 0}, {2, 1, 1, 4, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 2, 0}, {6, 2, 0, 0, 0, 0, 0, 0},
};

// A melody built from a two-bar motif: its rhythm and its steps along the scale repeat
// over the phrase, each time starting from a tone of the bar's chord; the last bar of
// every eight holds the tonic.
void Melody(Song& s, const Mood& m, Dice& dice, std::uint32_t start, int bars, const int* progression,
            int lift) {
    struct Step {
        int eighths;
        int move;
        bool rest;
    };
    std::vector<Step> motif[2];
    for (int half = 0; half < 2; ++half) {
        // This roll is made even when the density replaces its result below. A density of exactly
        // 0.65 keeps the rolled rhythm.
        int rhythm = dice.Below(8);
        if (m.density > 0.65f) rhythm = half == 0 ? 1 : 6;
        if (m.density < 0.4f) rhythm = half == 0 ? 4 : 7;
        // The first zero ends the cell. A bar's first note is never a rest; later ones rest when
        // the roll exceeds 0.55 plus the density, so about one in five at 0.25 and none from 0.5
        // up.
        for (int i = 0; i < 8 && kRhythms[rhythm][i] > 0; ++i)
            motif[half].push_back(
                {kRhythms[rhythm][i], dice.Below(5) - 2, i > 0 && dice.Unit() > 0.55f + m.density});
    }
    // Degrees are tracked without the lift, which is added only as a note is written; a lifted
    // phrase therefore moves within the same -2..9 range but sounds higher.
    int degree = 4;
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = progression[bar % 4];
        std::uint32_t t = start + std::uint32_t(bar) * kBar;
        if (bar % 8 == 7) { // cadence: the tonic, held
            Add(s, 0, t, kBar * 3 / 4, m.root + Degree(m, lift), 100);
            degree = 0;
            continue;
        }
        // Start on the chord tone nearest the last note.
        int best = chord;
        // The triad is tried in three octaves. After degree 0, a chord on 5 offers 5, 7 and 9, and
        // an octave lower -2, 0 and 2, so the melody stays on 0. On a tie the first candidate
        // found wins.
        for (int tone : {chord, chord + 2, chord + 4})
            for (int o = -7; o <= 7; o += 7)
                if (std::abs(tone + o - degree) < std::abs(best - degree)) best = tone + o;
        degree = std::clamp(best, -2, 9);
        for (const Step& step : motif[bar % 2]) {
            // Lengths are in eighths, half a quarter each. The note sounds for nine tenths of its
            // slot, which separates repeated keys.
            const std::uint32_t len = std::uint32_t(step.eighths) * kTicksPerQuarter / 2;
            if (!step.rest)
                Add(s, 0, t, len * 9 / 10, m.root + Degree(m, degree + lift),
                    t % kTicksPerQuarter == 0 ? 104 : 92);
            // A step that would leave the range turns back instead of sticking at its edge.
            degree =
                degree + step.move > 9 || degree + step.move < -2 ? degree - step.move : degree + step.move;
            // Rests also move the degree and the time, so the bar stays full and later notes keep
            // their places.
            t += len;
        }
    }
}

// Chords: held for slow songs, broken into eighth-note arpeggios for the faster ones.
void Harmony(Song& s, const Mood& m, std::uint32_t start, int bars, const int* progression) {
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = progression[bar % 4];
        const std::uint32_t t = start + std::uint32_t(bar) * kBar;
        // Three keys, each two scale steps apart, form the triad; ending 20 ticks early releases
        // them before the next bar's chord.
        if (m.bpm < 120) {
            for (int k = 0; k < 3; ++k)
                Add(s, 1, t, kBar - 20, m.root - 12 + Degree(m, chord + 2 * k), 64);
            continue;
        }
        // Steps above the chord's root within the scale: third, fifth and, at 7, the octave.
        static constexpr int kPattern[8] = {0, 2, 4, 7, 4, 2, 0, 2};
        for (int e = 0; e < 8; ++e)
            Add(s, 1, t + std::uint32_t(e) * kTicksPerQuarter / 2, kTicksPerQuarter / 2 - 20,
                m.root - 12 + Degree(m, chord + kPattern[e]), e % 2 ? 52 : 60);
    }
}

void Bass(Song& s, const Mood& m, std::uint32_t start, int bars, const int* progression) {
    const bool drive = m.bpm >= 140;
    for (int bar = 0; bar < bars; ++bar) {
        // Three octaves below the melody's tonic: for "title", root 72 gives 36, and a chord on
        // degree 4 gives 43.
        const int root = m.root - 36 + Degree(m, progression[bar % 4]);
        const std::uint32_t t = start + std::uint32_t(bar) * kBar;
        if (drive) {
            // The fourth and eighth notes of the bar jump up an octave.
            for (int e = 0; e < 8; ++e)
                Add(s, 2, t + std::uint32_t(e) * kTicksPerQuarter / 2, kTicksPerQuarter / 2 - 30,
                    root + (e % 4 == 3 ? 12 : 0), 100);
        } else {
            // The third beat plays 7 semitones up, a perfect fifth, whatever the chord's own scale
            // would give.
            for (int q = 0; q < 4; ++q)
                Add(s, 2, t + std::uint32_t(q) * kTicksPerQuarter, kTicksPerQuarter - 40,
                    root + (q == 2 ? 7 : 0), 96);
        }
    }
}

void Drums(Song& s, const Mood& m, std::uint32_t start, int bars, bool crashFirst) {
    for (int bar = 0; bar < bars; ++bar) {
        const std::uint32_t t = start + std::uint32_t(bar) * kBar;
        const bool fill = bar % 8 == 7;
        if (bar == 0 && crashFirst) Add(s, 3, t, 240, kCrash, 100);
        for (int e = 0; e < 8; ++e) {
            const std::uint32_t at = t + std::uint32_t(e) * kTicksPerQuarter / 2;
            // The second half of every eighth bar swaps the beat for alternating snare and tom,
            // rising from velocity 106 to 118, within MIDI's limit of 127.
            if (fill && e >= 4) {
                Add(s, 3, at, 120, e % 2 ? kTom : kSnare, 90 + e * 4);
                continue;
            }
            Add(s, 3, at, 60, e == 7 ? kOpenHat : kHat, e % 2 ? 60 : 80);
            if (e == 0 || e == 4 || (m.bpm >= 150 && e == 5)) Add(s, 3, at, 120, kKick, 110);
            if (e == 2 || e == 6) Add(s, 3, at, 120, kSnare, 100);
        }
    }
}

} // namespace

Song ComposeSong(int seed, const std::string& moodName) {
    const Mood& m = FindMood(moodName);
    // Progression a is drawn first, then b, then the melodies' motifs. Both are drawn even if the
    // body has only phrase A; adding or moving a draw changes the songs that existing seeds give.
    Dice dice(std::uint64_t(seed) * 7919 + 17);
    Song s;
    s.title = moodName;
    s.bpm = m.bpm;
    std::copy(std::begin(m.programs), std::end(m.programs), s.programs);
    const int(*progressions)[4] = m.minor ? kMinorProgressions : kMajorProgressions;
    const int* a = progressions[dice.Below(4)];
    const int* b = progressions[dice.Below(4)];

    const std::uint32_t bodyStart = std::uint32_t(m.introBars) * kBar;
    // Introduction: harmony and bass (and drums) on the first chords.
    Harmony(s, m, 0, m.introBars, a);
    // With no introduction bars these calls add nothing, and the body starts at tick 0.
    Bass(s, m, 0, m.introBars, a);
    if (m.drums) Drums(s, m, 0, m.introBars, false);
    // Body: phrase A, then (in 16-bar songs) phrase B lifted by two scale steps.
    const int half = m.bodyBars >= 16 ? 8 : m.bodyBars;
    Melody(s, m, dice, bodyStart, half, a, 0);
    Harmony(s, m, bodyStart, half, a);
    Bass(s, m, bodyStart, half, a);
    if (m.drums) Drums(s, m, bodyStart, half, true);
    if (m.bodyBars >= 16) {
        const std::uint32_t bStart = bodyStart + 8 * kBar;
        // This call rolls a new motif, so phrase B differs from A in rhythm and steps as well as
        // in height.
        Melody(s, m, dice, bStart, 8, b, 2);
        Harmony(s, m, bStart, 8, b);
        Bass(s, m, bStart, 8, b);
        if (m.drums) Drums(s, m, bStart, 8, true);
    }
    s.loopTick = bodyStart;
    // The loop covers the body alone, without the introduction. For "title" the body runs from bar
    // 2 to bar 18, counted from 0, and the closing chord below moves the end to 19.
    s.endTick = bodyStart + std::uint32_t(m.bodyBars) * kBar;
    if (m.ends) { // a closing tonic chord held for a bar
        for (int k = 0; k < 3; ++k)
            Add(s, 1, s.endTick, kBar, m.root - 12 + Degree(m, 2 * k), 80);
        Add(s, 0, s.endTick, kBar, m.root, 90);
        Add(s, 2, s.endTick, kBar, m.root - 36, 100);
        if (m.drums) Add(s, 3, s.endTick, 480, kCrash, 110);
        s.endTick += kBar;
    }
    return s;
}

std::vector<std::uint8_t> EncodeSongMidi(const Song& song) {
    // Track 0 carries only the title and tempo; song track n goes to MIDI track n + 1.
    std::vector<tools::MidiTrack> tracks(5);
    tracks[0].Name(song.title);
    // MIDI tempo is in microseconds per quarter note: 132 beats a minute gives 454545, the
    // fraction dropped.
    tracks[0].Tempo(0, 60000000 / song.bpm);
    static constexpr const char* kNames[4] = {"Melody", "Harmony", "Bass", "Drums"};
    // Channel 9, counted from 0, is General MIDI's percussion channel, which is why the drums get
    // no program below.
    static constexpr int kChannels[4] = {0, 1, 2, 9};
    for (int t = 0; t < 4; ++t) {
        tracks[t + 1].Name(kNames[t]);
        if (t < 3) tracks[t + 1].Program(0, kChannels[t], song.programs[t]);
        tracks[t + 1].Controller(0, kChannels[t], 7, t == 1 ? 80 : 100);                 // channel volume
        tracks[t + 1].Controller(0, kChannels[t], 10, t == 1 ? 40 : (t == 0 ? 72 : 64)); // pan
    }
    for (const SongNote& n : song.notes)
        tracks[n.track + 1].Note(n.tick, kChannels[n.track], n.key, n.velocity, n.length);
    // The last track marks the song's end, so a looping player repeats at the bar line.
    tracks[0].Tempo(song.endTick, 60000000 / song.bpm);
    return tools::EncodeMidi(tracks, kTicksPerQuarter);
}

std::vector<std::int16_t> RenderSong(const Song& song, int rate, std::uint32_t& loopSample) {
    // At 22050 samples a second and 120 beats a minute, a quarter note lasts 11025 samples.
    const double samplesPerTick = double(rate) * 60.0 / (double(song.bpm) * kTicksPerQuarter);
    const std::size_t total = std::size_t(song.endTick * samplesPerTick) + 1;
    std::vector<float> mix(total, 0.0f);
    // The fixed seed makes the noise, and so the whole rendering, the same on each run.
    Dice noise(99);
    for (const SongNote& n : song.notes) {
        const std::size_t from = std::size_t(n.tick * samplesPerTick);
        std::size_t len = std::size_t(n.length * samplesPerTick);
        const float gain = n.velocity / 127.0f;
        // Equal temperament from key 69 at 440 Hz: key 72 gives about 523 Hz.
        const float f = 440.0f * std::pow(2.0f, (n.key - 69) / 12.0f);
        // Drum hits ignore their written length: a crash lasts half a second, the others 0.12
        // seconds.
        if (n.track == 3) len = std::size_t(rate * (n.key == kCrash ? 0.5 : 0.12));
        // Phase counts cycles and is summed sample by sample, so the vibrato bends the pitch
        // without jumps in the wave. Both values restart with each note.
        float phase = 0, low = 0;
        for (std::size_t i = 0; i < len && from + i < total; ++i) {
            const float t = float(i) / float(rate), u = float(i) / float(len);
            float v = 0;
            switch (n.track) {
            case 0: // square lead with a little vibrato
                phase += f * (1 + 0.004f * std::sin(2 * 3.14159f * 5.5f * t)) / float(rate);
                // The rising factor reaches 1 after 5 milliseconds, which softens the click of a
                // sudden start; the pad and the bass do the same with 50 and about 3.
                v = (std::fmod(phase, 1.0f) < 0.5f ? 0.22f : -0.22f) * std::min(1.0f, t * 200) *
                    (1 - 0.5f * u);
                break;
            case 1: // soft triangle pad
                phase += f / float(rate);
                v = (4 * std::fabs(std::fmod(phase, 1.0f) - 0.5f) - 1) * 0.08f * std::min(1.0f, t * 20) *
                    (1 - 0.3f * u);
                break;
            case 2: { // filtered saw bass
                phase += f / float(rate);
                const float saw = 2 * std::fmod(phase, 1.0f) - 1;
                // A one-pole low-pass: each sample moves 18 percent of the way to the saw. The
                // step is per sample, so the tone depends on the rate.
                low += 0.18f * (saw - low);
                v = low * 0.45f * std::min(1.0f, t * 300) * (1 - 0.4f * u);
                break;
            }
            default: // drums
                if (n.key == kKick)
                    v = std::sin(2 * 3.14159f * (120 - 70 * u) * t) * 0.7f * (1 - u);
                else if (n.key == kSnare || n.key == kTom)
                    v = (noise.Range(-1, 1) * 0.35f + std::sin(2 * 3.14159f * 190 * t) * 0.2f) * (1 - u) *
                        (1 - u);
                else
                    v = noise.Range(-1, 1) * 0.12f * (1 - u) * (1 - u) * (n.key == kCrash ? 1.5f : 1.0f);
                break;
            }
            mix[from + i] += v * gain;
        }
    }
    // Starting above zero avoids a division by zero for a song without sound.
    float peak = 1e-6f;
    for (float v : mix)
        peak = std::max(peak, std::fabs(v));
    std::vector<std::int16_t> out(total);
    // Scaling by the peak puts the loudest sample at 80 percent of full scale, about 26214, so the
    // overlapping notes cannot overflow 16 bits.
    for (std::size_t i = 0; i < total; ++i)
        out[i] = std::int16_t(std::lround(mix[i] / peak * 0.8f * 32767));
    // Uses the same tick conversion as the note starts, so the loop point falls on the first
    // sample of the body's notes.
    loopSample = std::uint32_t(song.loopTick * samplesPerTick);
    return out;
}

} // namespace datagen
