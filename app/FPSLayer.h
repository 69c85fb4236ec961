#pragma once

#include <string>

#include "platform/display/HDCLayer.h"
#include "platform/text/Font.h"

class FrameTimer;

// The FPS overlay: "FPS:" and the measured frame rate (never above the pacer's rate) at the top
// of the screen, drawn onto the back plane by every present while visible.
class CTaviskSTGFPSLayer : public CHDCLayer {
  public:
    explicit CTaviskSTGFPSLayer(FrameTimer* pacer);

    void Draw(CFastPlane& target) override;

    // The text the overlay shows now.
    std::string Text() const;

    int X = 272;
    int Y = 0;
    CFont Font;
    FrameTimer* Pacer;
    bool Visible = true;
};
