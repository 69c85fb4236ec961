#pragma once

#include <cstddef>
#include <cstdint>

#include "core/GameObjectBase.h"
#include "core/SerialOrderedSet.h"
#include "platform/gfx/Rect.h"

class CFastPlane;
class CTaviskSTGMain;

constexpr std::int32_t LayerCount = 16;

// Blend modes of the base Draw; any other value draws nothing.
namespace BlendMode {
constexpr std::int32_t Keyed = 0;    // copy, colour-key pixels skipped
constexpr std::int32_t Copy = 1;     // plain copy
constexpr std::int32_t KeyedAdd = 2; // saturating add, colour-key pixels skipped
constexpr std::int32_t Add = 3;      // saturating add; ignores the key, so pictures need black
} // namespace BlendMode

// A game object that can be drawn: an image with a source rectangle, a hit rectangle, a
// blend mode and one of 16 layers. The frame updates and draws layers 15 down to 0, so
// layer 0 ends on top; within a layer the newer object comes first and so lies below.
// Layer walks ignore the alive flag: a killed object is updated and drawn until the
// registry deletes it.
class CTaviskSTGObjectBase : public CGameObjectBase {
  public:
    CTaviskSTGObjectBase() = default;
    ~CTaviskSTGObjectBase() override;

    // Blits the source rectangle to (x, y), clipped to PlayFieldClip, by blend mode. An
    // object without an image draws nothing.
    virtual void Draw(CFastPlane* target);
    virtual void Update(CTaviskSTGMain* main);

    // With a rectangle the source becomes a copy of it; without one it becomes the whole
    // plane (all 0 without a plane). The plane is not owned.
    void SetImage(CFastPlane* plane, const RECT* sourceRect);
    void SetHitRect(const RECT& r) { hit = r; }
    // A w x h hit box centred in the source-sized box at x, y; w and h are lowered to the
    // source's size. Negative sizes give an empty box, which never hits.
    void SetHitSize(std::int32_t w, std::int32_t h);
    // Whether the hit boxes overlap (edges that touch count). otherRect replaces the
    // other's hit rectangle, relative to the other's x, y. Nothing hits while paused or at
    // x >= 640 or y >= 384; there is no test on the low side.
    bool HitTest(const CTaviskSTGObjectBase* other, const RECT* otherRect = nullptr) const;
    // True when the source-sized image at x, y lies wholly outside the play field.
    bool IsOffScreen() const;

    std::int32_t SourceWidth() const { return source.right - source.left; }
    std::int32_t SourceHeight() const { return source.bottom - source.top; }

    // Leaves the current layer and enters layer n; a number outside 0..15 means 15.
    void SetLayer(std::int32_t n);
    // Leaves layer n, or every layer for a number outside 0..15; the layer field becomes -1.
    void RemoveFromLayer(std::int32_t n);

    // Empties all 16 layers without touching the objects.
    static void ClearLayers();
    // Calls Update (or Draw) on every object of layer n (outside 0..15: 15). The successor
    // is taken before each call, so an Update may move its own object to another layer.
    static void UpdateLayer(std::int32_t n, CTaviskSTGMain* main);
    static void DrawLayer(std::int32_t n, CFastPlane* target);
    static std::size_t LayerSize(std::int32_t n);

    CFastPlane* image = nullptr;
    RECT source{};
    RECT hit{}; // relative to x, y; right and bottom count as inside
    std::int32_t layer = -1;
    std::int32_t blend = BlendMode::Keyed;

  private:
    SerialPlace<CTaviskSTGObjectBase> layerPlace_;
};
