/*
 * Devices without output that keep the mixer's time moving, so that sounds still reach their end.
 * Each renders once in its constructor, which fixes the mixer's time base before any further time
 * is reported. After that the first renders inside the virtual clock's listener, the second passes
 * the listener's time to a thread of its own, and the third has a thread that looks at the clock
 * at intervals.
 */
#include "platform/audio/AudioDevice.h"

#include <condition_variable>
#include <mutex>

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

class VirtualClockWorkerDevice final : public AudioDevice, private CThread {
  public:
    explicit VirtualClockWorkerDevice(Mixer& mixer) : mixer(mixer) {
        mixer.RenderUntil(NowMicroseconds());
        // Stores only the newest time: if the clock moves several times during one render, a
        // single later RenderUntil covers them all.
        listener = AddVirtualClockListener([this](std::uint64_t now) {
            std::lock_guard lock(timeLock);
            due = now;
            timeMoved.notify_one();
        });
        Start();
    }
    // The listener goes first so that no clock move reaches a half-destroyed device. The thread
    // may be asleep on timeMoved, so it has to be woken with `stopping` set before Stop.
    ~VirtualClockWorkerDevice() override {
        RemoveVirtualClockListener(listener);
        {
            std::lock_guard lock(timeLock);
            stopping = true;
            timeMoved.notify_one();
        }
        Stop();
    }

  private:
    void ThreadBody() override {
        std::uint64_t rendered = 0;
        for (;;) {
            std::unique_lock lock(timeLock);
            // Comparing the times, not just waiting for a signal, catches a move that was notified
            // while the thread was rendering.
            timeMoved.wait(lock, [&] { return stopping || due != rendered; });
            if (stopping) return;
            rendered = due;
            // Released before mixing, so the thread that moves the clock does not wait for a
            // render.
            lock.unlock();
            mixer.RenderUntil(rendered);
        }
    }

    Mixer& mixer;
    int listener = 0;
    std::mutex timeLock;
    std::condition_variable timeMoved;
    std::uint64_t due = 0;
    bool stopping = false;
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
            // The wait only sets how often rendering happens; the amount comes from the clock, so
            // a late wake-up loses no frames.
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

std::unique_ptr<AudioDevice> OpenVirtualClockWorkerDevice(Mixer& mixer) {
    return std::make_unique<VirtualClockWorkerDevice>(mixer);
}

std::unique_ptr<AudioDevice> OpenTimedNullDevice(Mixer& mixer) {
    return std::make_unique<TimedNullDevice>(mixer);
}

} // namespace platform::audio
