#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Rect.h"

class CFastPlane;
class CTaviskSTGObjectBase;

struct AnimeFrame {
    CFastPlane* plane = nullptr;
    RECT rect{};
    std::int32_t duration = 0; // frames shown; 0 behaves like 1
};

struct AnimeEntry {
    std::vector<AnimeFrame> frames;
    std::int32_t current = 0; // frame shown
    std::int32_t counter = 0; // updates since the current frame began
    std::vector<CTaviskSTGObjectBase*> objects; // in attaching order
};

// The looping picture animations of a stage. Once per play frame Update advances every
// animation and hands the new frame's picture to each attached object, so everything that
// shows one animation stays in step. Objects attach once after creation and detach in
// their destructors.
//
// The table owns its frames' planes: they were loaded through the image cache for it and
// go back through the release function given at construction (the cache's ReleasePlane in
// the game; none in tests that bring their own planes).
class CTaviskSTGAnimeTable {
  public:
    using PlaneRelease = void (*)(CFastPlane** slot);

    explicit CTaviskSTGAnimeTable(PlaneRelease release = nullptr) : release_(release) {}
    // Releases every frame's plane once (frames of several animations may share one);
    // attached objects are not touched.
    ~CTaviskSTGAnimeTable();
    CTaviskSTGAnimeTable(const CTaviskSTGAnimeTable&) = delete;
    CTaviskSTGAnimeTable& operator=(const CTaviskSTGAnimeTable&) = delete;

    // Appends an empty animation and returns its index.
    std::int32_t AddAnimation();
    // False for an animation index outside the list or a null plane. Without a rectangle
    // the frame shows the whole plane.
    bool AddFrame(std::int32_t animation, CFastPlane* plane, const RECT* rect, std::int32_t duration);
    bool SetFrameDuration(std::int32_t animation, std::int32_t frame, std::int32_t duration);
    // Null, or (0, 0, 0, 0), when either index is outside its list.
    CFastPlane* GetFramePlane(std::int32_t animation, std::int32_t frame) const;
    RECT GetFrameRect(std::int32_t animation, std::int32_t frame) const;
    std::int32_t AnimationCount() const { return static_cast<std::int32_t>(animations_.size()); }
    // 0 for an index outside the list.
    std::int32_t FrameCount(std::int32_t animation) const;
    // The frame an animation shows now; -1 for an index outside the list.
    std::int32_t CurrentFrame(std::int32_t animation) const;

    // Shows the animation on the object from now on, starting with its current frame when
    // it has one. An object attached before leaves its former animation.
    void Attach(std::int32_t animation, CTaviskSTGObjectBase* object);
    // Nothing for an object that is not attached.
    void Detach(CTaviskSTGObjectBase* object);
    // The animation the object shows; -1 when it is not attached.
    std::int32_t AnimationOf(const CTaviskSTGObjectBase* object) const;

    // One play frame; stands still while the game is paused (a cut-in freeze does not
    // stop it). Animations of fewer than 2 frames never change.
    void Update();

  private:
    const AnimeFrame* Frame(std::int32_t animation, std::int32_t frame) const;
    bool IsAnimation(std::int32_t animation) const { return animation >= 0 && animation < AnimationCount(); }

    PlaneRelease release_;
    std::vector<AnimeEntry> animations_;
    std::unordered_map<CTaviskSTGObjectBase*, std::int32_t> attached_;
};
