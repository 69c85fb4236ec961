#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/GameObjectBase.h"
#include "support/NewObjects.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "support/RecordingEffectHost.h"

// The recording host with small pictures of the right cell layout, each a distinct colour.
class EffectPictureHost : public RecordingEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override;
    std::set<std::int32_t> greenKeyed;
    // Ids that answer an empty (0 x 0) picture, and ids that have none.
    std::set<std::int32_t> emptyPictures;
    std::set<std::int32_t> missingPictures;
};

// The test pictures by image id; they live as long as the test program, as the image
// cache's planes live as long as the game. Null for ids without one.
CFastPlane* TestPicture(std::int32_t id);

// The source-rectangle colours of the two Konpeitoh columns.
constexpr std::uint32_t KonpeitohLeftColour = 0x0000FF;  // red (colour reference 0x00BBGGRR)
constexpr std::uint32_t KonpeitohRightColour = 0x00FF00; // green

// One play frame of the world: updates, moves, deletes, then draws every layer onto the
// target. Skipped frames point the clip globals at the empty rectangle, as the frame
// cycle does.
void RunFrame(CFastPlane* target);
void RunSkippedFrame(CFastPlane* target);

// The bounding box of the pixels that are not black; empty when there are none.
RECT LitBox(const CFastPlane& plane);
int LitCount(const CFastPlane& plane, const RECT& area);

// Every test starts with an empty registry, the recording host installed, SystemRand
// seeded, no banner rows taken and a black 640 x 480 target.
class EffectTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The live objects of type T made since the test began, oldest first.
    template <class T> std::vector<T*> Objects() const { return ObjectsSince<T>(firstSerial); }
    void ClearTarget() { target.FillArea(nullptr); }

    EffectPictureHost host;
    CFastPlane target;
    std::uint64_t firstSerial = 0;
};
