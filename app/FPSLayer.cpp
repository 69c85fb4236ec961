/*
 * Asks the pacer for its rates on each draw, formats the lower one and draws it at X, Y.
 */
#include "app/FPSLayer.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock/FrameTimer.h"

CTaviskSTGFPSLayer::CTaviskSTGFPSLayer(FrameTimer* pacer) : Pacer(pacer) {
    Font.SetHeight(16);
    Font.SetColour(0xF3BB80);
    Font.SetNoShadow();
}

std::string CTaviskSTGFPSLayer::Text() const {
    // 63 measured against a set rate of 60 shows "FPS:60"; 48 measured shows "FPS:48".
    int rate = std::min(Pacer->MeasuredRate(), Pacer->GetRate());
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%d", rate);
    return text;
}

void CTaviskSTGFPSLayer::Draw(CFastPlane& target) {
    if (!Visible) return;
    Font.SetText(Text());
    Font.DrawOnDC(&target, X, Y);
}
