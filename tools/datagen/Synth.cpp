/*
 * Synthesizes sound effects and heroine voices as 16-bit samples from formulas alone. A recipe in
 * SynthEffect or SynthVoice starts with an empty float buffer and lets the tone, noise, bell and
 * speech functions add layers to it; they all end up in Mix, which places a generator's output at
 * its start time. Finish comes last, as it scales the whole buffer to a set peak and converts it.
 * Random parts are seeded from the effect's name or from heroine and index, so a sound doesn't
 * depend on what was made before it.
 */
#include "tools/datagen/Synth.h"

#include "tools/datagen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace datagen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = float(kEffectRate);

using Buffer = std::vector<float>;

// Recipes give notes as semitones from A4 at 440 Hz: 3 is C5 at about 523 Hz, 15 the C above it
// and -9 middle C at about 262 Hz.
float Note(float semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// A two-pole resonant band-pass filter (RBJ biquad, constant peak gain).
struct BandPass {
    float b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float freq, float q) {
        // Higher q narrows the band, to roughly freq / q: 800 Hz at q = 6 passes a band of about
        // 133 Hz. The middle input coefficient of this filter is zero, which is why there is no
        // b1.
        const float w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

struct OnePole { // low-pass
    float k, y = 0;
    explicit OnePole(float cutoff) : k(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    float operator()(float x) { return y += k * (x - y); }
};

// Mixes `length` seconds of a generator into the buffer at `start` seconds. The generator
// gets the time since its start and the fraction of its length done.
void Mix(Buffer& b, float start, float length, const std::function<float(float t, float u)>& gen) {
    // The buffer grows as needed and layers are added to what is there, so they may be written in
    // any order. The generator runs once per sample in time order, which lets it keep a phase or
    // filter state between calls.
    const std::size_t from = std::size_t(start * kRate), n = std::size_t(length * kRate);
    if (b.size() < from + n) b.resize(from + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        b[from + i] += gen(float(i) / kRate, float(i) / float(n));
}

// `attack` is a fraction of the length, not a time, and must be above zero. After the ramp the
// level falls with the square of the remaining part: halfway through it is 0.25.
float Env(float u, float attack = 0.02f) {
    return std::min(1.0f, u / attack) * (1 - u) * (1 - u);
}
// The wave functions take a phase in cycles, not radians, which must not be negative: 0.25 gives 1
// here and 0.75 gives -1.
float Square(float phase) {
    return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}
float Saw(float phase) {
    return 2 * std::fmod(phase, 1.0f) - 1;
}
float Tri(float phase) {
    return 4 * std::fabs(std::fmod(phase, 1.0f) - 0.5f) - 1;
}

// A tone whose pitch glides from f0 to f1 (Hz) over its length.
void Tone(Buffer& b, float start, float length, float f0, float f1, float gain, float (*wave)(float),
          float attack = 0.01f) {
    // The phase is summed sample by sample because the pitch moves. Taking the current frequency
    // times elapsed time would overshoot: a glide from 300 to 1400 Hz would end at 2500 Hz.
    float phase = 0;
    Mix(b, start, length, [&, f0, f1](float, float u) {
        phase += (f0 + (f1 - f0) * u) / kRate;
        return wave(phase) * gain * Env(u, attack);
    });
}

void Sine(Buffer& b, float start, float length, float f0, float f1, float gain, float attack = 0.005f) {
    float phase = 0;
    Mix(b, start, length, [&, f0, f1](float, float u) {
        phase += (f0 + (f1 - f0) * u) / kRate;
        return std::sin(2 * kPi * phase) * gain * Env(u, attack);
    });
}

// Noise through a low-pass filter whose cutoff falls from c0 to c1.
void Noise(Buffer& b, float start, float length, float c0, float c1, float gain, std::uint64_t seed) {
    Dice d(seed);
    float y = 0;
    Mix(b, start, length, [&, c0, c1](float, float u) {
        const float k = 1 - std::exp(-2 * kPi * (c0 + (c1 - c0) * u) / kRate);
        y += k * (d.Range(-1, 1) - y);
        return y * gain * Env(u, 0.004f);
    });
}

void Bell(Buffer& b, float start, float length, float f, float gain) {
    // Frequency modulation at 3.5 times the pitch gives the metallic partials; its depth falls
    // from 2 to 0, so the tone ends nearly pure. The strike takes 2.5 ms whatever the length, as
    // it is measured in seconds.
    Mix(b, start, length, [=](float t, float u) {
        const float mod = std::sin(2 * kPi * f * 3.5f * t) * 2.0f * (1 - u);
        return std::sin(2 * kPi * f * t + mod) * gain * std::pow(1 - u, 2.5f) * std::min(1.0f, t * 400);
    });
}

void Arpeggio(Buffer& b, float start, float step, std::initializer_list<float> notes, float gain,
              float (*wave)(float), float hold = 1.6f) {
    // Each note lasts `hold` steps, so above 1 the notes overlap: with a step of 0.05 s and a hold
    // of 1.6 a note sounds for 0.08 s, 0.03 s into the next.
    float t = start;
    for (float n : notes) {
        Tone(b, t, step * hold, Note(n), Note(n), gain, wave);
        t += step;
    }
}

// Vowel formants (F1, F2, F3) for the voice synthesizer.
struct Vowel {
    char v;
    float f1, f2, f3;
};
constexpr Vowel kVowels[] = {{'a', 800, 1250, 2600},
                             {'e', 450, 2100, 2800},
                             {'i', 320, 2600, 3300},
                             {'o', 520, 920, 2550},
                             {'u', 360, 820, 2400}};

// Sings a short phrase: syllables separated by blanks, each a consonant or two and a vowel;
// the pitch rises over the phrase and falls on its last syllable, as in a call.
void Speak(Buffer& b, float start, const std::string& phrase, float pitch, float speed, std::uint64_t seed) {
    Dice d(seed);
    std::vector<std::string> syllables;
    std::string current;
    for (char c : phrase) {
        if (c == ' ') {
            if (!current.empty()) syllables.push_back(current), current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) syllables.push_back(current);
    float t = start;
    for (std::size_t s = 0; s < syllables.size(); ++s) {
        const std::string& syl = syllables[s];
        const bool last = s + 1 == syllables.size();
        const float len = (last ? 0.24f : 0.13f) / speed;
        for (char c : syl) { // consonants: noise or a short stop before the vowel
            // A hiss lasts 0.05 s but moves the time on by 0.04, so it runs into the vowel; a stop
            // takes its full 0.02. At speed 1 the vowel of "tsu" thus starts 0.06 s in. Letters
            // such as r, m and n add neither sound nor time.
            if (c == 's' || c == 'h' || c == 'f' || c == 'z')
                Noise(b, t, 0.05f / speed, c == 's' || c == 'z' ? 7000.0f : 2500.0f, 4000, 0.25f, d.Next()),
                    t += 0.04f / speed;
            else if (c == 't' || c == 'k' || c == 'p' || c == 'g' || c == 'd' || c == 'b')
                Noise(b, t, 0.02f / speed, 5000, 2000, 0.35f, d.Next()), t += 0.02f / speed;
        }
        const Vowel* v = &kVowels[0];
        for (char c : syl)
            for (const Vowel& k : kVowels)
                if (k.v == c) v = &k;
        // Each syllable starts 6% of the base pitch higher than the one before. For "a ru yu re
        // di" at 260 Hz the last one is based on 322 Hz and glides from about 371 down to 258 Hz.
        const float rise = pitch * (1.0f + 0.06f * float(s));
        BandPass f1(v->f1, 6), f2(v->f2, 8), f3(v->f3, 10);
        float phase = 0;
        Mix(b, t, len, [&, rise, last](float, float u) {
            const float f0 = rise * (last ? 1.15f - 0.35f * u : 1.0f + 0.05f * u);
            phase += f0 / kRate;
            const float pulse = Saw(phase) + 0.5f * Saw(phase * 2.0f);
            const float out = f1(pulse) * 1.0f + f2(pulse) * 0.6f + f3(pulse) * 0.3f;
            return out * 0.9f * std::min(1.0f, u / 0.08f) * std::min(1.0f, (1 - u) / 0.25f);
        });
        t += len * 0.9f;
    }
}

// Effects peak at 0.7 of full scale, leaving headroom for several at once.
std::vector<std::int16_t> Finish(Buffer& b, float peak = 0.7f) {
    // The small floor keeps silence from dividing by zero. Since the loudest sample is scaled to
    // `peak`, the gains in a recipe only set the balance between its layers.
    float top = 1e-6f;
    for (float v : b)
        top = std::max(top, std::fabs(v));
    const float k = peak / top;
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float fade = i + 64 >= b.size() ? float(b.size() - i) / 64.0f : 1.0f; // no click at the end
        out[i] = std::int16_t(std::lround(std::clamp(b[i] * k * fade, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

} // namespace

std::vector<std::int16_t> SynthEffect(const std::string& r) {
    Buffer b;
    const std::uint64_t seed = SeedOf(r.c_str());
    if (r == "break1") {
        Noise(b, 0, 0.4f, 6000, 300, 1.0f, seed);
        Sine(b, 0, 0.3f, 140, 40, 0.8f);
    } else if (r == "break2") {
        Noise(b, 0, 1.0f, 5000, 150, 1.0f, seed);
        Noise(b, 0.12f, 0.8f, 2000, 100, 0.7f, seed + 1);
        Sine(b, 0, 0.7f, 110, 30, 1.0f);
    } else if (r == "capsule") {
        Arpeggio(b, 0, 0.05f, {3, 7, 10, 15}, 0.4f, Square);
    } else if (r == "powerup") {
        Tone(b, 0, 0.45f, 300, 1400, 0.35f, Square);
        Arpeggio(b, 0.1f, 0.06f, {15, 19, 22, 27}, 0.25f, Tri);
    } else if (r == "missile") {
        Noise(b, 0, 0.35f, 1500, 5000, 0.7f, seed);
        Tone(b, 0, 0.3f, 200, 90, 0.3f, Saw);
    } else if (r == "vulcan") {
        Tone(b, 0, 0.08f, 900, 300, 0.5f, Square, 0.002f);
        Noise(b, 0, 0.05f, 8000, 2000, 0.3f, seed);
    } else if (r == "damage") {
        Noise(b, 0, 0.08f, 9000, 3000, 0.6f, seed);
        Tone(b, 0, 0.07f, 1800, 1200, 0.3f, Square, 0.002f);
    } else if (r == "cursor") {
        Sine(b, 0, 0.07f, 1320, 1320, 0.6f);
    } else if (r == "decide") {
        Sine(b, 0, 0.08f, 988, 988, 0.5f);
        Sine(b, 0.07f, 0.16f, 1480, 1480, 0.5f);
    } else if (r == "warning") {
        // Two pitches in turn, 700 Hz first; each 0.28 s tone leaves 0.02 s before the next.
        for (int i = 0; i < 4; ++i)
            Tone(b, i * 0.3f, 0.28f, i % 2 ? 520.0f : 700.0f, i % 2 ? 520.0f : 700.0f, 0.4f, Saw, 0.03f);
    } else if (r == "clear") {
        Arpeggio(b, 0, 0.12f, {3, 7, 10, 15, 19}, 0.3f, Square, 1.2f);
        // The held chord of C6, G5 and C4 enters at 0.6 s, while the last of the five notes (0.48
        // to 0.62 s) is dying away.
        Tone(b, 0.6f, 1.0f, Note(15), Note(15), 0.3f, Square, 0.02f);
        Tone(b, 0.6f, 1.0f, Note(10), Note(10), 0.2f, Tri, 0.02f);
        Tone(b, 0.6f, 1.0f, Note(-9), Note(-9), 0.3f, Tri, 0.02f);
    } else if (r == "exp") {
        Bell(b, 0, 0.35f, 1760, 0.5f);
    } else if (r == "score") {
        Sine(b, 0, 0.06f, 1975, 1975, 0.4f);
        Sine(b, 0.05f, 0.15f, 2637, 2637, 0.4f);
    } else if (r == "ready") {
        Speak(b, 0, "a ru yu re di", 260, 1.0f, seed);
    } else if (r == "letsgo") {
        Speak(b, 0, "re tsu go", 290, 1.0f, seed);
    } else if (r == "bonus1" || r == "bonus2" || r == "bonus3") {
        // bonus1, bonus2 and bonus3 give k = 0, 2 and 4, each a whole tone above the one before.
        // The bell at 0.42 s falls where a seventh step of 0.07 s would begin.
        const float k = float(r.back() - '1') * 2;
        Arpeggio(b, 0, 0.07f, {k + 3, k + 7, k + 10, k + 15, k + 19, k + 22}, 0.3f, Tri);
        Bell(b, 0.42f, 0.6f, Note(k + 27), 0.3f);
    } else if (r == "countdown") {
        Tone(b, 0, 0.12f, 880, 880, 0.4f, Square, 0.003f);
    } else if (r == "bomber") {
        Tone(b, 0, 0.5f, 1800, 300, 0.3f, Tri);
        Noise(b, 0.45f, 0.6f, 3000, 150, 1.0f, seed);
    } else if (r == "shutter") {
        Noise(b, 0, 0.25f, 2500, 800, 0.7f, seed);
        Sine(b, 0.18f, 0.35f, 90, 40, 1.0f);
        Noise(b, 0.18f, 0.2f, 1200, 200, 0.6f, seed + 1);
    } else if (r == "charge") {
        Tone(b, 0, 0.8f, 150, 1200, 0.3f, Saw, 0.3f);
        Sine(b, 0, 0.8f, 300, 2400, 0.2f, 0.3f);
    } else if (r == "laser") {
        float phase = 0;
        // Tone glides in a straight line only, so the wobble between 560 and 640 Hz, 30 times a
        // second, needs its own generator.
        Mix(b, 0, 0.7f, [&](float t, float u) {
            phase += (600 + 40 * std::sin(2 * kPi * 30 * t)) / kRate;
            return Saw(phase) * 0.4f * Env(u, 0.01f);
        });
    } else if (r == "danger") {
        for (int i = 0; i < 2; ++i)
            Tone(b, i * 0.2f, 0.18f, 1000, 1000, 0.35f, Square, 0.003f);
    } else if (r == "roar") {
        Noise(b, 0, 0.9f, 600, 200, 0.8f, seed);
        Tone(b, 0, 0.9f, 80, 55, 0.5f, Saw, 0.1f);
    } else if (r == "bomb1") {
        Tone(b, 0, 0.6f, 200, 1600, 0.3f, Saw, 0.05f);
        Noise(b, 0.1f, 0.5f, 2000, 8000, 0.3f, seed);
    } else if (r == "bomb2") {
        Noise(b, 0, 1.4f, 7000, 100, 1.0f, seed);
        Sine(b, 0, 1.2f, 90, 25, 1.0f);
    } else if (r == "bomb3") {
        Noise(b, 0, 1.6f, 400, 80, 1.0f, seed);
        Sine(b, 0, 1.6f, 50, 30, 0.8f, 0.2f);
    } else if (r == "option") {
        Bell(b, 0, 0.25f, 2093, 0.4f);
        Bell(b, 0.06f, 0.3f, 2637, 0.3f);
    } else if (r == "hurt") {
        Tone(b, 0, 0.25f, 500, 120, 0.45f, Square, 0.002f);
        Noise(b, 0, 0.2f, 6000, 800, 0.4f, seed);
    } else if (r == "rank1") {
        Speak(b, 0, "i zi", 300, 1.0f, seed);
    } else if (r == "rank2") {
        Speak(b, 0, "no ma ru", 280, 1.0f, seed);
    } else if (r == "rank3") {
        Speak(b, 0, "ha do", 240, 1.0f, seed);
    } else if (r == "levelup") {
        Arpeggio(b, 0, 0.07f, {3, 7, 10, 15, 19, 22, 27}, 0.3f, Square, 1.3f);
        Tone(b, 0.5f, 0.7f, Note(27), Note(27), 0.25f, Tri);
    } else if (r == "jingle") {
        const float notes[] = {3, 10, 15, 22, 19, 27};
        for (int i = 0; i < 6; ++i)
            Bell(b, i * 0.16f, 1.2f, Note(notes[i]), 0.35f);
        Tone(b, 0.96f, 1.2f, Note(-9), Note(-9), 0.2f, Tri, 0.05f);
    } else {
        // Any other name gets a short beep, so a misspelled one is heard and doesn't fail.
        Sine(b, 0, 0.1f, 1000, 1000, 0.5f);
    }
    return Finish(b);
}

std::vector<std::int16_t> SynthVoice(int heroine, int index) {
    // Pitches and calls by heroine; the slot calls name the power, the special is a cry.
    static constexpr float kPitch[6] = {300, 270, 230, 285, 250, 320};
    static constexpr const char* kCalls[7] = {"ha a",     "spi do",   "sho to",     "pa wa",
                                              "bu su to", "o pu sho", "fu ru pa wa"};
    Buffer b;
    // The seed uses the arguments as given, while the tables below use clamped ones. With indices
    // from 0 to 6 the factor 17 keeps the seeds of different heroines apart.
    const std::uint64_t seed = std::uint64_t(heroine) * 17 + std::uint64_t(index);
    Speak(b, 0, kCalls[std::clamp(index, 0, 6)], kPitch[std::clamp(heroine, 0, 5)], index == 0 ? 0.8f : 1.1f,
          seed);
    // Voices peak at 0.8, a little above the 0.7 of the effects.
    return Finish(b, 0.8f);
}

} // namespace datagen
