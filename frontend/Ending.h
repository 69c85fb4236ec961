#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/Plane.h"

// The slideshow after the last stage: six story pictures fading in and out over the first
// background, ten staff pictures over the second, then the picture of the heroine who
// cleared the game, all to the ending music. Making one records that the ending has been
// seen. The main loop makes it with the heroine's name, updates it once a frame until it
// answers true and then deletes it. Timing is in frames; a skip fades the screen as it was
// to white.
class CTaviskSTGEnding {
  public:
    // The state a skip leads to; the states 39..49 and 53..98 do nothing.
    static constexpr int SkipState = 99;
    static constexpr int StoryCount = 6;
    static constexpr int StaffCount = 10;

    // `heroineName` as GetHeroineName gives it ("Lumi"); it names her picture.
    explicit CTaviskSTGEnding(const std::string& heroineName);
    ~CTaviskSTGEnding();
    CTaviskSTGEnding(const CTaviskSTGEnding&) = delete;
    CTaviskSTGEnding& operator=(const CTaviskSTGEnding&) = delete;

    // One frame onto the target, skipped by button 5 or 6 newly pressed; true on the frame
    // the ending is over.
    bool Update(CFastPlane& target);
    // The same with the skip request given.
    bool Step(CFastPlane& target, bool skipRequest);

    int State = 0;
    // Frames spent in the state.
    int Count = 0;
    int MusicSlot = -1;

    const CFastPlane& Snapshot() const { return snapshot; }
    const CFastPlane& HeroinePicture() const { return heroinePicture; }

  private:
    void LoadPictures();
    // Draws the state's frame at Count.
    void Draw(CFastPlane& target);
    // The frames a state lasts; 0 for a state that never ends by itself.
    static int StateLength(int state);
    static int NextState(int state);

    std::string heroineName;
    std::array<CFastPlane, StoryCount> story;
    std::array<CFastPlane, StaffCount> staff;
    CFastPlane picture1;
    CFastPlane picture2;
    CFastPlane heroinePicture;
    // The screen as it was when the player skipped; made at once, so a skip on the very
    // first frame has a plane to copy into.
    CFastPlane snapshot;
};
