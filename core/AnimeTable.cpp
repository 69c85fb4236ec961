/*
 * Keeps looping picture animations whose frame and counter are shared by all attached objects.
 * AddAnimation and AddFrame build the list, Attach links an object to an entry, and Update
 * advances the entries and pushes each new picture out. An object's link is held twice, in its
 * entry's object list and in attached_, so Attach and Detach change both together.
 */
#include "core/AnimeTable.h"

#include <algorithm>

#include "core/ObjectBase.h"
#include "core/PauseFlags.h"
#include "platform/gfx/Plane.h"

CTaviskSTGAnimeTable::~CTaviskSTGAnimeTable() {
    // Without a release function the planes stay with whoever supplied them.
    if (release_ == nullptr) return;
    std::vector<CFastPlane*> planes;
    for (const AnimeEntry& entry : animations_)
        for (const AnimeFrame& frame : entry.frames)
            if (std::find(planes.begin(), planes.end(), frame.plane) == planes.end()) planes.push_back(frame.plane);
    // The slot passed is the local list's own element, so the pointers in the frames are not
    // changed.
    for (CFastPlane* plane : planes) release_(&plane);
}

std::int32_t CTaviskSTGAnimeTable::AddAnimation() {
    animations_.emplace_back();
    return AnimationCount() - 1;
}

// The rectangle is copied, so the caller's may go away afterwards. Objects already attached get no
// picture from this call.
bool CTaviskSTGAnimeTable::AddFrame(std::int32_t animation, CFastPlane* plane, const RECT* rect,
                                    std::int32_t duration) {
    if (!IsAnimation(animation) || plane == nullptr) return false;
    const RECT whole{0, 0, plane->Width(), plane->Height()};
    animations_[animation].frames.push_back(AnimeFrame{plane, rect != nullptr ? *rect : whole, duration});
    return true;
}

// The pointer leads into the frame vector, so a later AddFrame to the same animation can
// invalidate it.
const AnimeFrame* CTaviskSTGAnimeTable::Frame(std::int32_t animation, std::int32_t frame) const {
    if (!IsAnimation(animation)) return nullptr;
    const auto& frames = animations_[animation].frames;
    if (frame < 0 || frame >= static_cast<std::int32_t>(frames.size())) return nullptr;
    return &frames[frame];
}

bool CTaviskSTGAnimeTable::SetFrameDuration(std::int32_t animation, std::int32_t frame, std::int32_t duration) {
    if (Frame(animation, frame) == nullptr) return false;
    animations_[animation].frames[frame].duration = duration;
    return true;
}

CFastPlane* CTaviskSTGAnimeTable::GetFramePlane(std::int32_t animation, std::int32_t frame) const {
    const AnimeFrame* f = Frame(animation, frame);
    return f != nullptr ? f->plane : nullptr;
}

RECT CTaviskSTGAnimeTable::GetFrameRect(std::int32_t animation, std::int32_t frame) const {
    const AnimeFrame* f = Frame(animation, frame);
    return f != nullptr ? f->rect : RECT{};
}

std::int32_t CTaviskSTGAnimeTable::FrameCount(std::int32_t animation) const {
    return IsAnimation(animation) ? static_cast<std::int32_t>(animations_[animation].frames.size()) : 0;
}

std::int32_t CTaviskSTGAnimeTable::CurrentFrame(std::int32_t animation) const {
    return IsAnimation(animation) ? animations_[animation].current : -1;
}

void CTaviskSTGAnimeTable::Attach(std::int32_t animation, CTaviskSTGObjectBase* object) {
    if (!IsAnimation(animation) || object == nullptr) return;
    // Leaving the old entry first keeps an object in one list at most; attaching it again to the
    // same animation moves it to the end.
    Detach(object);
    AnimeEntry& entry = animations_[animation];
    entry.objects.push_back(object);
    attached_[object] = animation;
    if (!entry.frames.empty()) {
        // The counter is not restarted, so the object joins partway through the current frame.
        const AnimeFrame& frame = entry.frames[entry.current];
        object->SetImage(frame.plane, &frame.rect);
    }
}

// The pointer serves only as a key and is never followed, so an object's destructor can call this.
void CTaviskSTGAnimeTable::Detach(CTaviskSTGObjectBase* object) {
    const auto it = attached_.find(object);
    if (it == attached_.end()) return;
    auto& objects = animations_[it->second].objects;
    const auto match = std::find(objects.begin(), objects.end(), object);
    if (match != objects.end()) objects.erase(match);
    attached_.erase(it);
}

std::int32_t CTaviskSTGAnimeTable::AnimationOf(const CTaviskSTGObjectBase* object) const {
    const auto it = attached_.find(const_cast<CTaviskSTGObjectBase*>(object));
    return it == attached_.end() ? -1 : it->second;
}

void CTaviskSTGAnimeTable::Update() {
    if (IsGamePaused()) return;
    for (AnimeEntry& entry : animations_) {
        const auto count = static_cast<std::int32_t>(entry.frames.size());
        if (count < 2) continue;
        entry.counter += 1;
        // With duration 3, two updates stop here and the third switches the frame. A duration
        // lowered below the counter switches at the next update.
        if (entry.counter < entry.frames[entry.current].duration) continue;
        entry.counter = 0;
        entry.current = (entry.current + 1) % count;
        const AnimeFrame& frame = entry.frames[entry.current];
        for (CTaviskSTGObjectBase* object : entry.objects) object->SetImage(frame.plane, &frame.rect);
    }
}
