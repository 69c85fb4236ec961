// Mixing cost of our own mixer: one second of audio with 16 effect voices and one MIDI
// track, reported as the share of one core it takes (core_percent; the goal is under 2).
// The other two runs show the parts alone: 16 voices without MIDI, the MIDI track alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MIDIOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/Backend.h"

namespace {

void Put(std::string& out, unsigned value, int bytes, bool bigEndian = false) {
    for (int i = 0; i < bytes; ++i) {
        int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// A mono 16-bit tone of half a second.
std::string ToneWav(int rate, double frequency) {
    std::string data;
    for (int i = 0; i < rate / 2; ++i)
        Put(data, static_cast<unsigned>(static_cast<int>(6000 * std::sin(i * 6.2831853 * frequency / rate))),
            2);
    std::string out = "RIFF";
    Put(out, static_cast<unsigned>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, static_cast<unsigned>(data.size()), 4);
    return out + data;
}

// A stage tune's texture for 16 bars of quarter notes: drums (kick or snare with a
// hi-hat), a bass note, a three-note string chord and a lead note on every beat.
std::string BusyMidi() {
    std::string track;
    auto bytes = [&](std::initializer_list<int> list) {
        for (int b : list)
            track += static_cast<char>(b);
    };
    bytes({0x00, 0xC1, 33, 0x00, 0xC2, 48, 0x00, 0xC3, 80}); // bass, strings, lead
    for (int beat = 0; beat < 64; ++beat) {
        const int root = 45 + (beat / 4) % 4 * 2;
        const std::vector<std::pair<int, int>> notes = {
            {9, beat % 2 ? 38 : 36},
            {9, 42},
            {1, root - 12},
            {2, root + 12},
            {2, root + 16},
            {2, root + 19},
            {3, root + 24 + (beat * 5) % 12},
        };
        for (auto [channel, key] : notes)
            bytes({0x00, 0x90 | channel, key, 96});
        bool first = true;
        for (auto [channel, key] : notes) {
            if (first)
                bytes({0x83, 0x60}); // 480 ticks later
            else
                bytes({0x00});
            first = false;
            bytes({0x80 | channel, key, 0});
        }
    }
    bytes({0x00, 0xFF, 0x2F, 0x00});
    std::string out = "MThd";
    Put(out, 6, 4, true);
    Put(out, 0, 2, true);
    Put(out, 1, 2, true);
    Put(out, 480, 2, true);
    out += "MTrk";
    Put(out, static_cast<unsigned>(track.size()), 4, true);
    return out + track;
}

std::string WriteTemporary(const std::string& name, const std::string& content) {
    auto path = std::filesystem::temp_directory_path() / ("larkwind-bench-" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

void MixOneSecond(benchmark::State& state) {
    platform::UseBackend(platform::Backend::Headless);
    std::vector<std::unique_ptr<CSound>> effects;
    const int voices = static_cast<int>(state.range(0));
    const bool withMidi = state.range(1) != 0;
    for (int i = 0; i < voices; ++i) {
        int rate = i % 2 ? 44100 : 22050; // both need resampling to the mix rate
        auto path = WriteTemporary("fx" + std::to_string(i) + ".wav", ToneWav(rate, 220.0 + 40 * i));
        auto sound = std::make_unique<CSound>();
        if (sound->Load(path) != 0) state.SkipWithError("effect did not load");
        sound->SetLooping(true);
        sound->SetVolume(-600);
        sound->StartPlayback();
        effects.push_back(std::move(sound));
        std::filesystem::remove(path);
    }
    auto midiPath = WriteTemporary("song.mid", BusyMidi());
    CMIDIOutput midi;
    if (midi.Open(midiPath) != 0) state.SkipWithError("MIDI did not open");
    std::filesystem::remove(midiPath);
    midi.SetLooping(true);
    if (withMidi) midi.StartPlayback();

    auto& mixer = platform::audio::Mixer::Get();
    std::vector<std::int16_t> out(2 * platform::audio::MixBlockFrames);
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int done = 0; done < platform::audio::MixRate; done += platform::audio::MixBlockFrames)
            mixer.Render(out.data(),
                         std::min(platform::audio::MixBlockFrames, platform::audio::MixRate - done));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    if (withMidi && !midi.IsPlaying()) state.SkipWithError("the MIDI track stopped");
    state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(MixOneSecond)
    ->ArgNames({"voices", "midi"})
    ->Args({16, 1})
    ->Args({16, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
