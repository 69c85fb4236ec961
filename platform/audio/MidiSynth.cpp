#include "platform/audio/MidiSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fluidsynth.h>
#include <mutex>

namespace platform::audio {

std::string SoundFontPath() {
    const char* chosen = std::getenv("LARKWIND_SOUNDFONT");
    if (chosen && *chosen) return chosen;
    return LARKWIND_SOUNDFONT_DEFAULT;
}

namespace {

// The game reports no failures; FluidSynth would otherwise print them.
void SilenceFluidSynth() {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
}

} // namespace

MidiSynth::MidiSynth(int outputRate)
    : blockLeft(BlockFrames + 1), blockRight(BlockFrames + 1),
      step(static_cast<std::uint32_t>((static_cast<std::uint64_t>(SynthRate) << 16) / outputRate)) {
    SilenceFluidSynth();
    settings = new_fluid_settings();
    if (!settings) return;
    fluid_settings_setnum(settings, "synth.sample-rate", SynthRate);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setint(settings, "synth.polyphony", Polyphony);
    // The SoundFont's own reverb sends are faint (the sample songs' reverb lies 31 dB below
    // them) and the reverb would take a sixth of the synthesizer's time; the chorus, which
    // colours its instruments, stays.
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    synth = new_fluid_synth(settings);
    if (!synth) return;
    soundFont = fluid_synth_sfload(synth, SoundFontPath().c_str(), 1);
    if (soundFont == FLUID_FAILED) soundFont = -1;
    // Nothing can sound: the chorus would only work through silence.
    if (soundFont < 0) fluid_synth_chorus_on(synth, -1, 0);
}

MidiSynth::~MidiSynth() {
    DropPlayer();
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
}

void MidiSynth::DropPlayer() {
    if (!player) return;
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
    playerOwner = nullptr;
    // Silence at once what the song left sounding.
    fluid_synth_system_reset(synth);
}

void MidiSynth::Play(const void* owner, const std::vector<std::uint8_t>& song, bool loop) {
    DropPlayer();
    if (!synth) return;
    blockLength = 1;
    blockLeft[0] = blockRight[0] = 0.0f;
    position = 0;
    player = new_fluid_player(synth);
    if (!player) return;
    playerOwner = owner;
    if (fluid_player_add_mem(player, song.data(), song.size()) != FLUID_OK) {
        DropPlayer();
        return;
    }
    looping = loop;
    songChecked = false;
    songOver = false;
    // A reset brings back the synthesizer's default interpolation.
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    fluid_player_set_loop(player, 1);
    fluid_player_play(player);
}

void MidiSynth::Stop(const void* owner) {
    if (owner == playerOwner) DropPlayer();
}

bool MidiSynth::IsPlaying(const void* owner) const {
    if (!player || owner != playerOwner || fluid_player_get_status(player) != FLUID_PLAYER_PLAYING)
        return false;
    // The player itself reports the end only once the last notes have died away; the song
    // is over when its last event has passed.
    int total = fluid_player_get_total_ticks(player);
    return looping || total <= 0 || fluid_player_get_current_tick(player) < total;
}

bool MidiSynth::Render(float* left, float* right, int frames) {
    if (!player || songOver) return false;
    // Without a SoundFont only the song's clock runs.
    const bool audible = HasSoundFont();
    constexpr float Unit = 1.0f / 65536.0f;
    for (int i = 0; i < frames;) {
        std::uint32_t at = position >> 16;
        if (at + 1 >= static_cast<std::uint32_t>(blockLength)) {
            blockLeft[0] = blockLeft[at];
            blockRight[0] = blockRight[at];
            WriteBlock();
            blockLength = BlockFrames + 1;
            position -= at << 16;
        }
        // The frames up to the end of the block: the last one must still have a next one.
        const std::uint32_t end = static_cast<std::uint32_t>(blockLength - 1) << 16;
        const int run = std::min(frames - i, static_cast<int>((end - position + step - 1) / step));
        for (const int last = i + run; audible && i < last; ++i) {
            at = position >> 16;
            const float t = static_cast<float>(position & 0xFFFF) * Unit;
            left[i] = blockLeft[at] + (blockLeft[at + 1] - blockLeft[at]) * t;
            right[i] = blockRight[at] + (blockRight[at + 1] - blockRight[at]) * t;
            position += step;
        }
        if (!audible) {
            i += run;
            position += static_cast<std::uint32_t>(run) * step;
        }
    }
    return audible;
}

int MidiSynth::SoundingVoices() const { return synth ? fluid_synth_get_active_voice_count(synth) : 0; }

bool MidiSynth::BlockIsSilent() const {
    // Below half of the smallest step of the 16-bit output.
    constexpr float Quiet = 0.5f / 32768.0f;
    for (int i = 1; i <= BlockFrames; ++i)
        if (std::fabs(blockLeft[i]) >= Quiet || std::fabs(blockRight[i]) >= Quiet) return false;
    return true;
}

void MidiSynth::WriteBlock() {
    fluid_synth_write_float(synth, BlockFrames, blockLeft.data(), 1, 1, blockRight.data(), 1, 1);
    if (!player) return;
    const int total = fluid_player_get_total_ticks(player);
    if (!songChecked) {
        // The player loads the song in the block's first step.
        songChecked = true;
        if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING || total <= 0) {
            DropPlayer();
            return;
        }
    }
    // Once the last event has passed; the notes still sounding are cut by the restart.
    if (looping && fluid_player_get_current_tick(player) >= total) fluid_player_seek(player, 0);
    // A song played once is over when its last notes and their echoes have died away.
    if (!looping && fluid_player_get_status(player) == FLUID_PLAYER_DONE &&
        fluid_synth_get_active_voice_count(synth) == 0 && BlockIsSilent())
        songOver = true;
}

namespace {

// A synthesizer without a SoundFont that songs are tried on before they are played.
class SongChecker {
  public:
    SongChecker() {
        SilenceFluidSynth();
        settings = new_fluid_settings();
        if (!settings) return;
        fluid_settings_setnum(settings, "synth.sample-rate", MidiSynth::SynthRate);
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_settings_setint(settings, "synth.lock-memory", 0);
        fluid_settings_setint(settings, "synth.polyphony", 1);
        synth = new_fluid_synth(settings);
    }
    ~SongChecker() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
    SongChecker(const SongChecker&) = delete;
    SongChecker& operator=(const SongChecker&) = delete;

    bool Plays(const std::vector<std::uint8_t>& song) {
        std::lock_guard lock(mutex);
        // Without a synthesizer nothing can be played or checked; the player copes either way.
        if (!synth) return true;
        fluid_player_t* player = new_fluid_player(synth);
        if (!player) return true;
        bool plays = false;
        if (fluid_player_add_mem(player, song.data(), song.size()) == FLUID_OK) {
            fluid_player_set_loop(player, 1);
            fluid_player_play(player);
            float left[CheckFrames], right[CheckFrames];
            fluid_synth_write_float(synth, CheckFrames, left, 0, 1, right, 0, 1);
            plays = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
                    fluid_player_get_total_ticks(player) > 0;
        }
        delete_fluid_player(player);
        fluid_synth_system_reset(synth);
        return plays;
    }

  private:
    // One step of the player's timer.
    static constexpr int CheckFrames = 64;
    std::mutex mutex;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

} // namespace

bool SongPlays(const std::vector<std::uint8_t>& song) {
    static SongChecker checker;
    return checker.Plays(song);
}

bool LooksLikeMidiFile(const std::vector<std::uint8_t>& bytes) {
    auto u16 = [&](std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; };
    auto u32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
               bytes[at + 3];
    };
    if (bytes.size() < 14 || bytes[0] != 'M' || bytes[1] != 'T' || bytes[2] != 'h' || bytes[3] != 'd')
        return false;
    if (u32(4) != 6 || u16(8) > 2 || u16(10) == 0) return false;
    bool track = false;
    std::size_t at = 14;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) return false;
        std::uint32_t size = u32(at + 4);
        if (size > bytes.size() - at - 8) return false;
        if (bytes[at] == 'M' && bytes[at + 1] == 'T' && bytes[at + 2] == 'r' && bytes[at + 3] == 'k')
            track = true;
        at += 8 + size;
    }
    return track;
}

} // namespace platform::audio
