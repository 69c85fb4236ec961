/*
 * Files drawable objects into draw layers shared by the whole program and gives them blits and
 * rectangle tests. SetLayer puts an object into a layer under its creation serial; UpdateLayer and
 * DrawLayer then walk that layer and call the virtual Update or Draw of its objects. SetImage sets
 * the source rectangle that the blits, SetHitSize and IsOffScreen read, so it has to run before
 * SetHitSize. The destructor leaves the layer, because the layers hold bare pointers.
 */
#include "core/ObjectBase.h"

#include <algorithm>
#include <array>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/SerialOrderedSet.h"
#include "platform/gfx/Plane.h"

namespace {

using Layer = SerialOrderedSet<CTaviskSTGObjectBase>;

std::array<Layer, LayerCount>& Layers() {
    static std::array<Layer, LayerCount> layers;
    return layers;
}

bool IsLayerNumber(std::int32_t n) { return n >= 0 && n < LayerCount; }

Layer& LayerOrTop(std::int32_t n) { return Layers()[IsLayerNumber(n) ? n : LayerCount - 1]; }

} // namespace

CTaviskSTGObjectBase::~CTaviskSTGObjectBase() { RemoveFromLayer(layer); }

void CTaviskSTGObjectBase::Draw(CFastPlane* target) {
    if (target == nullptr || image == nullptr) return;
    switch (blend) {
    case BlendMode::Keyed:
        target->KeyedBlit(image, x, y, &source, nullptr, PlayFieldClip);
        break;
    case BlendMode::Copy:
        target->CopyBlit(image, x, y, &source, nullptr, PlayFieldClip);
        break;
    case BlendMode::KeyedAdd:
        target->KeyedAddBlit(image, x, y, &source, nullptr, PlayFieldClip);
        break;
    case BlendMode::Add:
        target->AddBlit(image, x, y, &source, nullptr, PlayFieldClip);
        break;
    default:
        break;
    }
}

void CTaviskSTGObjectBase::Update(CTaviskSTGMain*) {}

void CTaviskSTGObjectBase::SetImage(CFastPlane* plane, const RECT* sourceRect) {
    image = plane;
    if (sourceRect != nullptr)
        source = *sourceRect;
    else if (plane != nullptr)
        source = RECT{0, 0, plane->Width(), plane->Height()};
    else
        source = RECT{};
}

void CTaviskSTGObjectBase::SetHitSize(std::int32_t w, std::int32_t h) {
    const std::int32_t width = SourceWidth();
    const std::int32_t height = SourceHeight();
    w = std::min(w, width);
    h = std::min(h, height);
    // A 10 x 100 box on a 32 x 48 source becomes 10 x 48, with left 11, right 21, top 0 and bottom
    // 48.
    hit.left = (width - w) / 2;
    hit.top = (height - h) / 2;
    hit.right = hit.left + w;
    hit.bottom = hit.top + h;
}

bool CTaviskSTGObjectBase::HitTest(const CTaviskSTGObjectBase* other, const RECT* otherRect) const {
    if (other == nullptr || IsGamePaused()) return false;
    if (x >= PlayFieldWidth || other->x >= PlayFieldWidth || y >= PlayFieldHeight || other->y >= PlayFieldHeight)
        return false;
    const RECT& r = otherRect != nullptr ? *otherRect : other->hit;
    const RECT a{x + hit.left, y + hit.top, x + hit.right, y + hit.bottom};
    const RECT b{other->x + r.left, other->y + r.top, other->x + r.right, other->y + r.bottom};
    // The comparison below counts touching edges, so without this test a box of no size could
    // still hit.
    if (platform::IsEmptyRect(a) || platform::IsEmptyRect(b)) return false;
    return !(b.right < a.left || b.left > a.right || b.bottom < a.top || b.top > a.bottom);
}

// A 32-pixel-wide source is off screen at x = -32 but not at -31, where one column still shows.
bool CTaviskSTGObjectBase::IsOffScreen() const {
    const bool onScreen =
        -SourceWidth() < x && x < PlayFieldWidth && -SourceHeight() < y && y < PlayFieldHeight;
    return !onScreen;
}

void CTaviskSTGObjectBase::SetLayer(std::int32_t n) {
    if (IsLayerNumber(layer)) Layers()[layer].Erase(layerPlace_);
    layer = IsLayerNumber(n) ? n : LayerCount - 1;
    Layers()[layer].Insert(layerPlace_, CreationSerial(), this);
}

void CTaviskSTGObjectBase::RemoveFromLayer(std::int32_t n) {
    if (IsLayerNumber(n)) {
        Layers()[n].Erase(layerPlace_);
    } else {
        for (Layer& l : Layers()) l.Erase(layerPlace_);
    }
    layer = -1;
}

// Objects keep their layer number; a later SetLayer or destructor then finds the place in no set,
// and its Erase does nothing.
void CTaviskSTGObjectBase::ClearLayers() {
    for (Layer& l : Layers()) l.Clear();
}

void CTaviskSTGObjectBase::UpdateLayer(std::int32_t n, CTaviskSTGMain* main) {
    // Objects created during an Update are newer than the one visited, so the walk, which runs
    // towards older ones, leaves them for the next walk.
    LayerOrTop(n).WalkSuccessorBefore([main](CTaviskSTGObjectBase* object) { object->Update(main); });
}

void CTaviskSTGObjectBase::DrawLayer(std::int32_t n, CFastPlane* target) {
    LayerOrTop(n).WalkSuccessorBefore([target](CTaviskSTGObjectBase* object) { object->Draw(target); });
}

std::size_t CTaviskSTGObjectBase::LayerSize(std::int32_t n) { return LayerOrTop(n).Size(); }
