#include <gtest/gtest.h>

#include <atomic>

#include "platform/thread/Thread.h"

namespace {

TEST(Event, ASignalGivenBeforeTheWaitIsNotLost) {
    CEvent event;
    EXPECT_FALSE(event.WaitFor(0));
    event.Set();
    event.Set(); // auto-reset: two sets before a wait are one signal
    EXPECT_TRUE(event.WaitFor(0));
    EXPECT_FALSE(event.WaitFor(0));
    event.Set();
    event.Reset();
    EXPECT_FALSE(event.WaitFor(0));
}

class Sleeper : public CThread {
  public:
    ~Sleeper() override { Stop(); }
    std::atomic<int> wakes{0};
    CEvent running;

  private:
    void ThreadBody() override {
        while (IsValid()) {
            running.Set();
            StopEvent().WaitFor(60000);
            ++wakes;
        }
    }
};

TEST(Thread, StopWakesASleepingWorkerAndWaitsForIt) {
    Sleeper sleeper;
    EXPECT_FALSE(sleeper.IsValid());
    sleeper.Start();
    EXPECT_TRUE(sleeper.IsValid());
    sleeper.running.Wait();
    sleeper.Stop(); // returns long before the minute the worker sleeps
    EXPECT_FALSE(sleeper.IsValid());
    EXPECT_EQ(sleeper.wakes.load(), 1);
    sleeper.Stop();
    sleeper.Start(); // a stopped thread can be started again
    EXPECT_TRUE(sleeper.IsValid());
}

} // namespace
