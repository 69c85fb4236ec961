/*
 * Loads tracks into slots and switches between them with a fade, keeping all state in fields it
 * refers to but does not own. PlayMusic starts a track directly when Current is negative;
 * otherwise it records the track in Pending and starts the countdown in FadeOut. UpdateMusicFade
 * must run once a frame: it lowers the volume and, at zero, clears Current and calls PlayMusic
 * again with Pending. Releasing the current track takes the same path, with its deletion left to
 * the end of the fade.
 */
#include "resources/MusicPlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/CosineTable.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/audio/Sound.h"
#include "platform/audio/StreamSound.h"
#include "resources/File.h"
#include "resources/LoopSound.h"

MusicSlot::MusicSlot() = default;
MusicSlot::MusicSlot(MusicSlot&&) noexcept = default;
MusicSlot& MusicSlot::operator=(MusicSlot&&) noexcept = default;
MusicSlot::~MusicSlot() = default;

namespace {

constexpr int Silent = -10000;

// The loop-point file: "name.txt" beside the music, its first line (ended by CR LF) a
// decimal byte offset into the WAV's sound data. Leading blanks and a sign are allowed;
// the number ends at the first other character. 0 when there is no positive number.
std::int64_t ReadLoopPoint(const std::string& name) {
    CFile file;
    if (file.Read(name + ".txt") != 0) return 0;
    std::string line;
    if (file.ReadLine(line) != 0) return 0;
    long long value = std::strtoll(line.c_str(), nullptr, 10);
    return value > 0 ? value : 0;
}

} // namespace

// The cosine is scaled so that 65536 stands for 1. With g = 50 the step is 0 and the result is 0,
// full volume; with g = 25 the step is 64 - 128 = -64, part of the way down the curve.
int MusicPlayer::FadeOutVolume(int g) {
    std::int64_t c = CosineOfStep(g * 128 / MusicFadeFrames - 128);
    return static_cast<int>((10000 * c - 655360000) / 65536);
}

int MusicPlayer::FadeInVolume(int h) {
    std::int64_t c = CosineOfStep(-(h * 128 / MusicFadeFrames));
    return static_cast<int>(c * 10000 / 65536 - 10000);
}

CSoundBase* MusicPlayer::SoundOf(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(Slots.size())) return nullptr;
    return Slots[slot].Sound.get();
}

int MusicPlayer::LoadMusic(std::string name, bool loop, bool stream) {
    if (HasMp3Extension(name)) name.resize(name.size() - 4);
    auto free = std::find_if(Slots.begin(), Slots.end(), [](const MusicSlot& s) { return !s.Sound; });
    int index = static_cast<int>(free - Slots.begin());
    // With no free slot, index equals the old size, which is where the new slot lands. The
    // reference is taken afterwards because growing may move the slots.
    if (free == Slots.end()) Slots.emplace_back();
    MusicSlot& slot = Slots[index];
    // A reused slot may still carry the mark from ReleaseMusic, which would delete the new track
    // after its first fade.
    slot.ReleaseWhenFaded = false;
    slot.Name = name;

    slot.Sound = std::make_unique<CMIDIOutput>();
    if (slot.Sound->Open(name + ".mid") == 0) {
        slot.Sound->SetLooping(loop);
        return index;
    }

    std::int64_t loopPoint = loop ? ReadLoopPoint(name) : 0;
    if (stream) {
        slot.Sound = std::make_unique<CStreamSound>();
    } else if (loopPoint > 0) {
        auto looped = std::make_unique<CSoundLoopEx>();
        looped->SetLoopPoint(true, loopPoint);
        slot.Sound = std::move(looped);
    } else {
        slot.Sound = std::make_unique<CSound>();
    }
    if (slot.Sound->Open(name + ".wav") == 0) {
        slot.Sound->SetLooping(loop);
        // A loop-point track repeats through its loop point, not as a whole.
        if (loopPoint > 0) slot.Sound->SetLooping(false);
        return index;
    }

    slot.Sound = std::make_unique<CStreamSound>();
    if (slot.Sound->Open(name + ".mp3") == 0) {
        slot.Sound->SetLooping(loop);
        return index;
    }

    slot.Sound.reset();
    slot.Name.clear();
    return -1;
}

void MusicPlayer::PlayMusic(int slot, bool startNextAtOnce) {
    CSoundBase* next = SoundOf(slot);
    // During a fade only the target changes: the countdown runs on, and the track that was waiting
    // is silenced and stopped in case it had been started early.
    if (FadeOut > 0) {
        if (CSoundBase* previous = SoundOf(Pending)) {
            previous->SetVolume(Silent);
            previous->StopPlayback();
        }
        if (startNextAtOnce && next && !next->IsPlaying()) {
            next->SetVolume(Silent);
            next->StartPlayback();
        }
        Pending = slot;
        return;
    }
    if (Current < 0) {
        if (!next) {
            Current = -1;
            return;
        }
        // With sound off the track still becomes Current without being started, so later switches
        // follow the same rules.
        if (SoundOffLevel <= 1) {
            next->StartPlayback();
            next->SetVolume(0);
        }
        Current = slot;
        return;
    }
    if (slot == Current) return;
    Pending = slot;
    FadeOut = MusicFadeFrames;
    if (startNextAtOnce && next) {
        next->SetVolume(Silent);
        next->StartPlayback();
        FadeIn = MusicFadeFrames;
    }
}

void MusicPlayer::UpdateMusicFade() {
    if (FadeOut < 1) return;
    const int g = --FadeOut;
    if (Current < 0 || Current >= static_cast<int>(Slots.size())) return;
    if (CSoundBase* current = SoundOf(Current)) current->SetVolume(FadeOutVolume(g));
    // The factor falls with the countdown, from 49 * 0.02 = 0.98 to 0 on the last frame.
    if (Mixer) Mixer->ScaleLineVolume(2, g * 0.02);
    if (FadeIn > 0) {
        const int h = --FadeIn;
        if (CSoundBase* pending = SoundOf(Pending)) pending->SetVolume(FadeInVolume(h));
    }
    if (FadeOut > 0) return;

    const int old = Current;
    // Current must be negative before the PlayMusic call below, or that call would begin another
    // fade and not start the pending track.
    Current = -1;
    MusicSlot& oldSlot = Slots[old];
    if (oldSlot.Sound) {
        oldSlot.Sound->StopPlayback();
        oldSlot.Sound->SetVolume(Silent);
        if (oldSlot.ReleaseWhenFaded) oldSlot.Sound.reset();
    }
    if (Mixer) Mixer->RestoreLineVolume(2);
    PlayMusic(Pending, false);
}

void MusicPlayer::ReleaseMusic(int slot) {
    // Releasing the track that is already fading out to another one must not cancel the
    // other: the running fade takes it away and deletes it at the end.
    if (slot == Current && FadeOut <= 0) PlayMusic(-1, false);
    if (slot < 0 || slot >= static_cast<int>(Slots.size())) return;
    // Any other slot is emptied at once, and if it was Pending the fade ends in silence. The
    // current one keeps its sound until the fade ends, when the mark below has it deleted.
    if (slot != Current) Slots[slot].Sound.reset();
    Slots[slot].ReleaseWhenFaded = true;
}

void MusicPlayer::EndMusicFadeNow() {
    // Leaves one frame, so the next UpdateMusicFade reaches zero and makes the switch itself.
    if (FadeOut > 0) FadeOut = 1;
}
