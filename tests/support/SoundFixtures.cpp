/*
 * Builds WAV and MIDI files byte by byte in strings. The Put helpers write integers in a fixed
 * byte order whatever the machine's own: low byte first for WAV, high byte first for MIDI. Both
 * builders finish the samples or events first, because the headers in front of them carry their
 * length.
 */
#include "support/SoundFixtures.h"

namespace {

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void Put32(std::string& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Put32BigEndian(std::string& out, unsigned value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

std::string WavBytes(int rate, int channels, int bits, const std::vector<int>& samples) {
    std::string data;
    for (int value : samples) {
        if (bits == 8)
            data += static_cast<char>(value & 0xFF);
        else
            Put16(data, static_cast<unsigned>(value) & 0xFFFF);
    }
    // Bytes in one frame over all channels: two channels of 16 bits give 4.
    int blockAlign = channels * bits / 8;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    Put32(out, static_cast<unsigned>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    out += "data";
    Put32(out, static_cast<unsigned>(data.size()));
    return out + data;
}

std::string RampWav(int frames, int rate) {
    std::vector<int> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = i + 1;
    return WavBytes(rate, 1, 16, samples);
}

std::string MidiBytes(int notes) {
    std::string track;
    auto event = [&](std::initializer_list<int> bytes) {
        for (int b : bytes)
            track += static_cast<char>(b);
    };
    event({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}); // tempo: 500000 us a quarter note
    event({0x00, 0xC0, 0x00});                         // piano
    for (int i = 0; i < notes; ++i) {
        // Whole-tone steps. A key must stay below 128, which leaves room for 34 notes (60 + 2 * 33
        // = 126).
        int key = 60 + 2 * i;
        event({0x00, 0x90, key, 100});
        // 0x83 0x60 is a variable-length time: 3 * 128 + 96 = 480.
        event({0x83, 0x60, 0x80, key, 0}); // after 480 ticks
    }
    event({0x00, 0xFF, 0x2F, 0x00});
    std::string out = "MThd";
    Put32BigEndian(out, 6);
    // The explicit length is needed because the text starts with zero bytes, which would otherwise
    // end it at once.
    out += std::string("\x00\x00\x00\x01\x01\xE0", 6); // format 0, one track, 480 ticks a quarter
    out += "MTrk";
    Put32BigEndian(out, static_cast<unsigned>(track.size()));
    return out + track;
}
