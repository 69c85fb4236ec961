/*
 * Connects the mixer to an SDL output device. SDL calls Pull on its own audio thread whenever it
 * needs samples, and Pull has the mixer render straight into SDL's buffer. The mixer is held by
 * plain pointer, so it must outlive the device.
 */
#include <SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace platform::audio {

namespace {

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice(SDL_AudioDeviceID id) : id(id) {}
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void Pull(void* user, Uint8* stream, int length) {
        // A frame is two 16-bit samples, 4 bytes: 4096 bytes ask for 1024 frames.
        static_cast<Mixer*>(user)->Render(reinterpret_cast<std::int16_t*>(stream), length / 4);
    }

  private:
    SDL_AudioDeviceID id;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = MixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = MixBlockFrames;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = &mixer;
    // No changes allowed: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (id == 0) {
        // Balances the init above, as the destructor does for an opened device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(id, 0);
    return std::make_unique<SdlAudioDevice>(id);
}

} // namespace platform::audio
