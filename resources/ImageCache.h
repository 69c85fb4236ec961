#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/DIB32.h"
#include "platform/gfx/Plane.h"
#include "resources/ImageIdTable.h"

// Owns the game's picture planes: planes by file name, shared by everyone who asks for
// the same name; numbered pictures by image id, loaded on first use; and planes derived
// from them (mirrored copies, brightened hit-flash copies). There are no reference
// counts: releasing a plane deletes it for every holder, so only the one owner that
// loaded a name releases it.
class CTaviskSTGImageCache {
public:
    CTaviskSTGImageCache();
    ~CTaviskSTGImageCache();
    CTaviskSTGImageCache(const CTaviskSTGImageCache&) = delete;
    CTaviskSTGImageCache& operator=(const CTaviskSTGImageCache&) = delete;

    // Clear, then forget the id table.
    void Reset();
    // Deletes every plane, numbered and named, and forgets which ids failed to load.
    void Clear();
    // The planes it holds now: numbered, named and unnamed.
    std::size_t PlaneCount() const;

    // Installs the id table (entries up to the one whose path is null); ids that failed
    // to load under the old table are tried again.
    void SetIdTable(const ImageIdEntry* table);
    // The picture of an id, loaded with a green or black key on first use; null when the
    // id is outside the table or its picture cannot be loaded. A failed id stays null
    // without reading its file again until it is dropped or the cache is cleared, since
    // some callers ask for their picture every frame. Later calls return the plane
    // unchanged, with the key of its first load.
    CFastPlane* GetImage(std::int32_t id, bool green);
    // Deletes the picture of an id; the next GetImage loads it again.
    void DropImage(std::int32_t id);

    CFastPlane* Find(const std::string& name);
    // Find, or a new empty plane under the name; an empty name makes a new unnamed plane
    // at every call.
    CFastPlane* FindOrCreate(const std::string& name);
    // Reads the file of that name into its plane (again, when it is already cached) and
    // keys it green or black; null when the file cannot be read. A failed reload of a
    // cached plane leaves that plane as it was, since others hold it.
    CFastPlane* Load(const std::string& name, bool green);
    // Deletes a plane the cache made by name; null and unknown planes (numbered ones
    // included) are left alone.
    void Release(CFastPlane* plane);

    // A mirrored copy: kind 0 left-right, 1 upside down, 2 both (other kinds mean 0).
    // byName caches it under the source's file name + ":MR", ":UD" or ":MU" and returns
    // that plane when it exists; otherwise a new unnamed plane is made each time.
    CFastPlane* MakeMirrored(CFastPlane* source, std::int32_t kind, bool byName);
    // Fills `target` with a brightened copy of `rect` of the source's file (all of it
    // without a rect; the rect is cut to the picture), keyed green. Nothing happens for
    // a source that was not loaded from a file or a file that cannot be read.
    void MakeFlashPlane(CFastPlane* target, CFastPlane* source, const RECT* rect);

private:
    std::map<CFastPlane*, std::string> planeNames;
    std::map<std::string, CFastPlane*> namedPlanes;
    std::vector<CFastPlane*> numbered;
    std::vector<bool> failedIds; // by id, beside `numbered`
    const ImageIdEntry* idTable = nullptr;
};

// The hit-flash rule: every pixel that is not exactly green 0x00FF00 gets 128 added to
// red, green and blue, each stopping at 255.
void BrightenForFlash(CDIB32& picture);

// Objects keep planes of the main frame's cache in slots of their own.
// The main frame's cache; null while there is none.
CTaviskSTGImageCache* MainImageCache();
// With releaseFirst the slot is released first. A slot that holds a plane keeps it
// (true); otherwise it gets the cache's Load of the name, true when loaded.
bool LoadPlaneByName(CFastPlane** slot, const char* name, bool green, bool releaseFirst);
bool LoadPlaneByName(CTaviskSTGImageCache* cache, CFastPlane** slot, const char* name, bool green, bool releaseFirst);
// Gives the slot's plane back to the cache; the slot becomes null.
void ReleasePlane(CFastPlane** slot);
void ReleasePlane(CTaviskSTGImageCache* cache, CFastPlane** slot);
// Loads into a plane the caller owns and keys it green 0x00FF00 or black, also when the
// load failed; returns the load's result (0 loaded).
std::int32_t LoadPlaneImage(CFastPlane* plane, const char* name, bool green);
