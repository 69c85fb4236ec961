/*
 * Owns the back plane and shows it through the window of the calling thread's application, looked
 * up afresh at each use. Displays form a chain through previous: a new one becomes current, and
 * its destructor hands the role back.
 */
#include "platform/display/FastDraw.h"

#include <algorithm>

#include "platform/app/AppBase.h"
#include "platform/display/HDCLayer.h"
#include "platform/gfx/Plane.h"

namespace {
CFastDraw* current = nullptr;
}

CFastDraw::CFastDraw() : backPlane(std::make_unique<CFastPlane>()), previous(current) {
    backPlane->CreateBlank(Width, Height);
    current = this;
}

CFastDraw::~CFastDraw() {
    if (current == this) current = previous;
}

CFastDraw* CFastDraw::Current() {
    return current;
}

platform::Window* CFastDraw::TargetWindow() const {
    CAppBase* app = CAppManager::FindAppOfThread();
    return app ? app->GetWindow() : nullptr;
}

int CFastDraw::ChangeDisplayMode(int width, int height, int bits, bool wantFullScreen) {
    platform::Window* window = TargetWindow();
    // A refusal leaves the window and fullScreen as they were.
    if (!window || width != Width || height != Height || bits != 16) return 2;
    if (window->SetFullScreen(wantFullScreen)) {
        fullScreen = wantFullScreen;
        return 0;
    }
    window->SetFullScreen(false);
    fullScreen = false;
    return 1;
}

void CFastDraw::Present() {
    platform::Window* window = TargetWindow();
    // Returns before the layers draw, so a minimised window adds nothing to the count. With no
    // window at all, layers still draw and the count still rises.
    if (window && window->IsMinimised()) return;
    for (CHDCLayer* layer : layers)
        layer->Draw(*backPlane);
    ++presents;
    if (window) window->Present(backPlane->Pixels(), backPlane->Width(), backPlane->Height());
}

void CFastDraw::AddLayer(CHDCLayer* layer) {
    // Order here is drawing order: later layers cover earlier ones.
    layers.push_back(layer);
}

void CFastDraw::RemoveLayer(CHDCLayer* layer) {
    layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
}
