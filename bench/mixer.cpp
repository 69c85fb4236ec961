// Mixing cost of our own mixer: one second of audio with 16 effect voices and the song of
// sample stage 89, as the share of one core it takes by the mixing thread's CPU time
// (core_percent; the goal is at most 1.5). The other runs show the parts alone: the 16
// voices without MIDI, the song alone, and the synthesizer while no note can sound (a song
// that is over, a missing SoundFont), which should cost nothing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Repetitions.h"
#include "platform/Backend.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/audio/MidiSynth.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/files/GameFileSource.h"

namespace {

const std::string StageSong = std::string(LARKWIND_SAMPLE_DATA_DIR) + "/sound/Pomvale08/Pomvale08.mid";

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void Put(std::string& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 16-bit tone of half a second.
std::string ToneWav(int rate, double frequency) {
    std::string data;
    for (int i = 0; i < rate / 2; ++i)
        Put(data, static_cast<unsigned>(static_cast<int>(6000 * std::sin(i * 6.2831853 * frequency / rate))), 2);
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

std::string WriteTemporary(const std::string& name, const std::string& content) {
    auto path = std::filesystem::temp_directory_path() / ("larkwind-bench-" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

// Every iteration is one second of audio; its time is the thread's CPU time for it.
template <class RenderSecond> void TimeSeconds(benchmark::State& state, RenderSecond&& render) {
    double total = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        render();
        const double spent = ThreadSeconds() - start;
        state.SetIterationTime(spent);
        total += spent;
    }
    state.counters["core_percent"] = 100.0 * total / static_cast<double>(state.iterations());
}

void MixOneSecond(benchmark::State& state) {
    platform::UseBackend(platform::Backend::Headless);
    std::vector<std::unique_ptr<CSound>> effects;
    const int voices = static_cast<int>(state.range(0));
    const bool withMidi = state.range(1) != 0;
    for (int i = 0; i < voices; ++i) {
        const int rate = i % 2 ? 44100 : 22050; // both need resampling to the mix rate
        const auto path = WriteTemporary("fx" + std::to_string(i) + ".wav", ToneWav(rate, 220.0 + 40 * i));
        auto sound = std::make_unique<CSound>();
        if (sound->Load(path) != 0) state.SkipWithError("effect did not load");
        sound->SetLooping(true);
        sound->SetVolume(-600);
        sound->StartPlayback();
        effects.push_back(std::move(sound));
        std::filesystem::remove(path);
    }
    CMIDIOutput midi;
    if (midi.Open(StageSong) != 0) state.SkipWithError("the stage song did not open");
    midi.SetLooping(true);
    if (withMidi) midi.StartPlayback();

    auto& mixer = platform::audio::Mixer::Get();
    std::vector<std::int16_t> out(2 * platform::audio::MixBlockFrames);
    TimeSeconds(state, [&] {
        for (int done = 0; done < platform::audio::MixRate; done += platform::audio::MixBlockFrames)
            mixer.Render(out.data(), std::min(platform::audio::MixBlockFrames, platform::audio::MixRate - done));
        benchmark::DoNotOptimize(out.data());
    });
    if (withMidi && !midi.IsPlaying()) state.SkipWithError("the song stopped");
}
BENCHMARK(MixOneSecond)
    ->ArgNames({"voices", "midi"})
    ->Args({16, 1})
    ->Args({16, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { MedianWithRange(b); });

// The synthesizer alone while no note can sound: the song has ended (played once, its last
// notes died away) or there is no SoundFont to sound it.
void SilentSynthOneSecond(benchmark::State& state) {
    const bool noSoundFont = state.range(0) != 0;
    if (noSoundFont) setenv("LARKWIND_SOUNDFONT", "/nonexistent/none.sf2", 1);
    platform::audio::MidiSynth synth(platform::audio::MixRate);
    if (noSoundFont) unsetenv("LARKWIND_SOUNDFONT");
    std::vector<std::uint8_t> song;
    if (!platform::ReadGameFile(StageSong, song)) state.SkipWithError("no stage song");
    const int owner = 0;
    synth.Play(&owner, song, noSoundFont);
    std::vector<float> left(platform::audio::MixBlockFrames), right(platform::audio::MixBlockFrames);
    auto second = [&] {
        for (int done = 0; done < platform::audio::MixRate; done += platform::audio::MixBlockFrames)
            synth.Render(left.data(), right.data(),
                         std::min(platform::audio::MixBlockFrames, platform::audio::MixRate - done));
        benchmark::DoNotOptimize(left.data());
    };
    // Past the song's end and its last notes' release.
    if (!noSoundFont)
        for (int s = 0; s < 25; ++s) second();
    if (!noSoundFont && synth.IsPlaying(&owner)) state.SkipWithError("the song did not end");
    TimeSeconds(state, second);
}
BENCHMARK(SilentSynthOneSecond)
    ->ArgName("no_soundfont")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { MedianWithRange(b); });

} // namespace
