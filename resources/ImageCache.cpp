/*
 * Keeps heap planes in two separate stores and hands out bare pointers to them. Numbered pictures
 * sit in a vector that SetIdTable sizes, so GetImage returns null for every id before that call.
 * Planes made by name sit in two maps that must change together: planeNames owns them and also
 * holds unnamed ones, while namedPlanes only finds them by name. The free functions work on a
 * caller's own slot, plane or picture.
 */
#include "resources/ImageCache.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/gfx/Transitions.h"

namespace {

constexpr std::uint32_t kGreenRef = 0x00FF00;

void KeyAfterLoad(CFastPlane& plane, bool green) {
    if (green) plane.SetKeyRGB(0, 255, 0);
    else plane.SetKeyRGB(0, 0, 0);
}

} // namespace

CTaviskSTGImageCache::CTaviskSTGImageCache() { Reset(); }

CTaviskSTGImageCache::~CTaviskSTGImageCache() { Clear(); }

void CTaviskSTGImageCache::Reset() {
    Clear();
    idTable = nullptr;
}

void CTaviskSTGImageCache::Clear() {
    for (CFastPlane* plane : numbered) delete plane;
    numbered.clear();
    failedIds.clear();
    // planeNames reaches each named and unnamed plane once; namedPlanes points at the same planes,
    // so it is cleared without deleting.
    for (auto& [plane, name] : planeNames) delete plane;
    planeNames.clear();
    namedPlanes.clear();
}

std::size_t CTaviskSTGImageCache::PlaneCount() const {
    const auto loaded = std::count_if(numbered.begin(), numbered.end(), [](const CFastPlane* p) { return p; });
    return static_cast<std::size_t>(loaded) + planeNames.size();
}

void CTaviskSTGImageCache::SetIdTable(const ImageIdEntry* table) {
    idTable = table;
    std::size_t count = 0;
    while (table && table[count].path) ++count;
    // Slots past the new count hold planes loaded from the old table.
    for (std::size_t i = count; i < numbered.size(); ++i) delete numbered[i];
    // Growing adds null slots, which GetImage takes as not loaded yet; shrinking drops the
    // pointers just deleted. Going from 5 entries to 3 removes slots 3 and 4.
    numbered.resize(count, nullptr);
    failedIds.assign(count, false);
}

CFastPlane* CTaviskSTGImageCache::GetImage(std::int32_t id, bool green) {
    if (id < 0 || static_cast<std::size_t>(id) >= numbered.size()) return nullptr;
    CFastPlane*& slot = numbered[id];
    if (slot || failedIds[id]) return slot;
    auto plane = std::make_unique<CFastPlane>();
    if (plane->LoadImageFile(idTable[id].path) != 0) {
        failedIds[id] = true;
        return nullptr;
    }
    KeyAfterLoad(*plane, green);
    slot = plane.release();
    return slot;
}

void CTaviskSTGImageCache::DropImage(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= numbered.size()) return;
    delete numbered[id];
    numbered[id] = nullptr;
    failedIds[id] = false;
}

CFastPlane* CTaviskSTGImageCache::Find(const std::string& name) {
    const auto it = namedPlanes.find(name);
    return it == namedPlanes.end() ? nullptr : it->second;
}

CFastPlane* CTaviskSTGImageCache::FindOrCreate(const std::string& name) {
    if (CFastPlane* found = Find(name)) return found;
    auto* plane = new CFastPlane();
    planeNames.emplace(plane, name);
    // Unnamed planes stay out of namedPlanes, so Find of an empty name finds nothing and each call
    // makes another plane.
    if (!name.empty()) namedPlanes.emplace(name, plane);
    return plane;
}

CFastPlane* CTaviskSTGImageCache::Load(const std::string& name, bool green) {
    CFastPlane* cached = Find(name);
    if (!cached) {
        CFastPlane* plane = FindOrCreate(name);
        // The plane is already registered here, so a failure must go through Release; a bare
        // delete would leave a dangling entry.
        if (plane->LoadImageFile(name) != 0) {
            Release(plane);
            return nullptr;
        }
        KeyAfterLoad(*plane, green);
        return plane;
    }
    // Read into a fresh plane first: a failed reload must not take the picture away from
    // the holders of the cached plane, let alone delete it under them.
    CFastPlane fresh;
    if (fresh.LoadImageFile(name) != 0) return nullptr;
    // Moving the new picture in keeps the plane's address, so pointers held elsewhere stay valid;
    // the fill colour is the cached plane's own setting and must be carried across the move.
    const std::uint32_t fill = cached->GetFillColour();
    *cached = std::move(fresh);
    cached->SetFillColour(fill);
    KeyAfterLoad(*cached, green);
    return cached;
}

void CTaviskSTGImageCache::Release(CFastPlane* plane) {
    // The pointer is only compared, not followed, until it is found, so null or an unknown plane
    // ends here.
    const auto it = planeNames.find(plane);
    if (it == planeNames.end()) return;
    if (!it->second.empty()) namedPlanes.erase(it->second);
    planeNames.erase(it);
    delete plane;
}

CFastPlane* CTaviskSTGImageCache::MakeMirrored(CFastPlane* source, std::int32_t kind, bool byName) {
    if (!source) return nullptr;
    if (kind < 0 || kind > 2) kind = 0;
    static constexpr const char* kSuffixes[] = {":MR", ":UD", ":MU"}; // indexed by kind
    static_assert(std::size(kSuffixes) == 3);
    CFastPlane* plane = nullptr;
    if (byName) {
        const std::string name = source->SourceFileName() + kSuffixes[kind];
        if (CFastPlane* cached = Find(name)) return cached;
        plane = FindOrCreate(name);
    } else {
        plane = FindOrCreate(std::string());
    }
    const int w = source->Width(), h = source->Height();
    plane->CreateBlank(w, h);
    if (kind == 0) {
        MirrorBlitHorizontal(plane, source, 0, 0, 1, 0, 255);
    } else if (kind == 1) {
        MirrorBlitVertical(plane, source, 0, 0, 1, 0, 255);
    } else {
        // Each blit flips one axis, so kind 2 needs a middle plane: left-right into it, then
        // upside down into the result.
        CFastPlane across;
        across.CreateBlank(w, h);
        MirrorBlitHorizontal(&across, source, 0, 0, 1, 0, 255);
        MirrorBlitVertical(plane, &across, 0, 0, 1, 0, 255);
    }
    // Tells a black key from a green one: black is 0 in the usual pixel formats, while full green
    // is above 255 (0x07E0 in 5-6-5, 0xFF00 in 32 bits). The copy then gets the matching key.
    plane->SetKeyColour(source->KeyInPixelFormat() < 256 ? 0 : kGreenRef);
    return plane;
}

void CTaviskSTGImageCache::MakeFlashPlane(CFastPlane* target, CFastPlane* source, const RECT* rect) {
    if (!target || !source || source->SourceFileName().empty()) return;
    CDIB32 picture;
    if (picture.Load(source->SourceFileName()) != 0) return;
    // The rectangle comes from a stage script: keep it inside the picture.
    const RECT whole{0, 0, picture.Width(), picture.Height()};
    RECT part = rect ? platform::IntersectRect(*rect, whole) : whole;
    // A rectangle wholly outside the picture becomes all zeros, so the width and height below are
    // 0 and cannot be negative.
    if (platform::IsEmptyRect(part)) part = RECT{};
    CDIB32 flash;
    flash.CreateBlank(part.right - part.left, part.bottom - part.top);
    flash.CopyFrom(picture, &part);
    BrightenForFlash(flash);
    target->CreateBlank(flash.Width(), flash.Height());
    target->BlitFromDIB(flash);
    target->SetKeyColour(kGreenRef);
}

void BrightenForFlash(CDIB32& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t p = row[x] & 0xFFFFFF;
            if (p == 0x00FF00) continue;
            std::uint32_t out = 0;
            // Works one colour byte at a time so that no carry reaches the next: 0x204080 becomes
            // 0xA0C0FF, the lowest byte stopping at 255. Every byte ends at 128 or more, so a
            // brightened pixel can never turn into the green key.
            for (int shift = 0; shift <= 16; shift += 8)
                out |= std::min<std::uint32_t>(((p >> shift) & 0xFF) + 128, 255) << shift;
            row[x] = out;
        }
    }
}

bool LoadPlaneByName(CTaviskSTGImageCache* cache, CFastPlane** slot, const char* name, bool green, bool releaseFirst) {
    if (!slot) return false;
    // Emptying the slot first forces the Load below; without a cache the slot is still cleared and
    // the call returns false.
    if (releaseFirst) ReleasePlane(cache, slot);
    if (*slot) return true;
    if (!cache || !name) return false;
    *slot = cache->Load(name, green);
    return *slot != nullptr;
}

void ReleasePlane(CTaviskSTGImageCache* cache, CFastPlane** slot) {
    if (!slot) return;
    if (cache) cache->Release(*slot);
    *slot = nullptr;
}

std::int32_t LoadPlaneImage(CFastPlane* plane, const char* name, bool green) {
    if (!plane) return -1;
    const std::int32_t result = name ? plane->LoadImageFile(name) : -1;
    plane->SetKeyColour(green ? kGreenRef : 0);
    return result;
}
