#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/clock/Clock.h"
#include "platform/thread/Thread.h"

namespace platform::audio {

namespace {

class VirtualClockDevice final : public AudioDevice {
  public:
    explicit VirtualClockDevice(Mixer& mixer) {
        mixer.RenderUntil(NowMicroseconds());
        listener = AddVirtualClockListener([&mixer](std::uint64_t now) { mixer.RenderUntil(now); });
    }
    ~VirtualClockDevice() override { RemoveVirtualClockListener(listener); }

  private:
    int listener = 0;
};

class TimedNullDevice final : public AudioDevice, private CThread {
  public:
    explicit TimedNullDevice(Mixer& mixer) : mixer(mixer) {
        mixer.RenderUntil(NowMicroseconds());
        Start();
    }
    ~TimedNullDevice() override { Stop(); }

  private:
    void ThreadBody() override {
        while (IsValid()) {
            StopEvent().WaitFor(10);
            mixer.RenderUntil(NowMicroseconds());
        }
    }

    Mixer& mixer;
};

} // namespace

std::unique_ptr<AudioDevice> OpenVirtualClockDevice(Mixer& mixer) {
    return std::make_unique<VirtualClockDevice>(mixer);
}

std::unique_ptr<AudioDevice> OpenTimedNullDevice(Mixer& mixer) {
    return std::make_unique<TimedNullDevice>(mixer);
}

} // namespace platform::audio
