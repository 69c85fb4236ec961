#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small sound files made in memory for tests.

// A PCM WAV. `samples` are interleaved raw values: 0..255 for 8 bits, signed for 16 bits.
std::string WavBytes(int rate, int channels, int bits, const std::vector<int>& samples);

// A 16-bit mono WAV whose frame i holds the value i + 1, so every rendered sample tells
// which frame it came from (0 is silence).
std::string RampWav(int frames, int rate = 48000);

// A format-0 Standard MIDI File at 120 beats a minute: `notes` quarter notes (half a
// second each) on a piano, rising from middle C.
std::string MidiBytes(int notes);
