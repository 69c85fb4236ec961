/*
 * Checks a lock that makes one holder per key the first. A later holder of the same key leaves a
 * raise request, which TakeRaiseRequest hands out once.
 */
#include <gtest/gtest.h>

#include "platform/instance/InstanceLock.h"
#include "support/TempFolder.h"

namespace {

TEST(InstanceLockTest, SecondStartIsNotFirstAndAsksTheFirstToRaise) {
    TempFolder folder;
    const std::string key = folder.Path().string() + "/larkwind";
    InstanceLock first(key, folder.Path().string());
    ASSERT_TRUE(first.IsFirst());
    EXPECT_FALSE(InstanceLock::TakeRaiseRequest()) << "nobody asked yet";
    {
        InstanceLock second(key, folder.Path().string());
        EXPECT_FALSE(second.IsFirst());
    }
    EXPECT_TRUE(InstanceLock::TakeRaiseRequest());
    EXPECT_FALSE(InstanceLock::TakeRaiseRequest()) << "one request, one raise";

    // Another program path is another lock.
    InstanceLock other(key + "-elsewhere", folder.Path().string());
    EXPECT_TRUE(other.IsFirst());
}

TEST(InstanceLockTest, TheLockGoesWithItsHolder) {
    TempFolder folder;
    const std::string key = folder.Path().string() + "/larkwind";
    { InstanceLock first(key, folder.Path().string()); }
    // The braces above end the first lock's life before this one is built. With both alive this
    // one would not be first, as the test above shows.
    InstanceLock again(key, folder.Path().string());
    EXPECT_TRUE(again.IsFirst());
}

} // namespace
