#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "support/RecordingEffectHost.h"

// Every picture is 16 x 6 and remembered by id, so tests can tell which one a shot took.
class TestPictureHost : public RecordingEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool) override {
        auto& plane = planes[id];
        if (!plane) {
            plane = std::make_unique<CFastPlane>();
            plane->CreateBlank(16, 6);
        }
        return plane.get();
    }
    CFastPlane* Picture(std::int32_t id) { return GetImage(id, false); }
    std::map<std::int32_t, std::unique_ptr<CFastPlane>> planes;
};

// One host for the whole test run: shots keep pictures they loaded once, so the host that
// served them must outlive every test.
inline TestPictureHost& SharedTestPictures() {
    static auto* host = new TestPictureHost;
    return *host;
}
