// The main frame's sound-effect and music operations: the sound-effect table and the music
// player do the work over the main frame's own fields.
#include "app/MainFrame.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Sound.h"
#include "resources/MusicPlayer.h"
#include "resources/SoundTable.h"

namespace {

// Effects loaded as soon as the table is set up; the others load on first use.
constexpr int FirstPreloadedEffect = 0;
constexpr int LastPreloadedEffect = 12;
constexpr int EffectCoolDownFrames = 2;

MusicPlayer MusicOf(CTaviskSTGMain& frame) {
    return {frame.MusicFadeOut, frame.MusicFadeIn, frame.PendingMusic, frame.CurrentMusic,
            frame.MusicSlots,   frame.Mixer.get(), SoundOffLevel};
}

} // namespace

void CTaviskSTGMain::PlaySoundEffect(int id) {
    if (SoundOffLevel > 1 || !SoundTable) return;
    SoundTable->Play(id);
}

CSound* CTaviskSTGMain::GetSoundEffect(int id) {
    return SoundTable ? SoundTable->GetSound(id) : nullptr;
}

void CTaviskSTGMain::ReleaseSoundEffect(int id) {
    if (SoundTable) SoundTable->Unload(id);
}

void CTaviskSTGMain::SetUpSoundEffects() {
    if (!SoundTable) return;
    SoundTable->SetCoolDown(EffectCoolDownFrames);
    SoundTable->SetNames(SoundEffectNames.data());
    for (int id = FirstPreloadedEffect; id <= LastPreloadedEffect; ++id)
        SoundTable->Load(id);
}

int CTaviskSTGMain::LoadMusic(const std::string& name, bool loop, bool stream) {
    return MusicOf(*this).LoadMusic(name, loop, stream);
}

void CTaviskSTGMain::PlayMusic(int slot, bool startNextAtOnce) {
    MusicOf(*this).PlayMusic(slot, startNextAtOnce);
}

void CTaviskSTGMain::ReleaseMusic(int slot) {
    MusicOf(*this).ReleaseMusic(slot);
}

void CTaviskSTGMain::UpdateMusicFade() {
    MusicOf(*this).UpdateMusicFade();
}

void CTaviskSTGMain::EndMusicFadeNow() {
    MusicOf(*this).EndMusicFadeNow();
}

std::string CTaviskSTGMain::GetMusicName(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(MusicSlots.size())) return std::string();
    return MusicSlots[slot].Name;
}
