#include <gtest/gtest.h>

#include "platform/Backend.h"

// Every test binary runs on the headless backend: no window, no audio device,
// a virtual clock and scripted keys.
int main(int argc, char** argv) {
    platform::UseBackend(platform::Backend::Headless);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
