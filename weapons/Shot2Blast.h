#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

class CFastPlane;

// One frame of a blast: its picture and half its size.
struct BlastFrame {
    CFastPlane* picture = nullptr;
    std::int32_t halfWidth = 0;
    std::int32_t halfHeight = 0;
};

// The burst a bomb or napalm shot leaves where it died: twelve frames, additive, hitting
// every enemy it covers on every frame.
class CTaviskSTGShot2Blast : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t FrameCount = 12;
    static constexpr std::int32_t SetCount = 4;
    static constexpr std::int32_t BlastLayer = 7;
    using FrameSet = std::array<BlastFrame, FrameCount>;

    // set 0..3; others use set 0.
    CTaviskSTGShot2Blast(std::int32_t centreX, std::int32_t centreY, std::int32_t set);
    void Update(CTaviskSTGMain* main) override;

    // The four sets, filled by LoadBlastImages.
    static const FrameSet& Set(std::int32_t set);

    std::int32_t frame = -1;
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    const FrameSet* frames = nullptr;

  protected:
    // A blast of other frames, placed and timed the same way.
    CTaviskSTGShot2Blast(std::int32_t centreX, std::int32_t centreY, const FrameSet& frames);

  private:
    void ShowFrame(std::int32_t n);
};

// Twelve pictures from firstPicture on, each with half its size; a missing picture leaves
// its frame empty.
void LoadBlastFrames(CTaviskSTGShot2Blast::FrameSet& frames, std::int32_t firstPicture);

// Fills the four blast sets once.
void LoadBlastImages();
// Drops the sets' pictures, which belong to the main frame's image cache: the next blast
// loads them from the cache of its own main frame.
void ForgetBlastImages();
