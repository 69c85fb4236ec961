#pragma once

class CFastDraw;
class CFastPlane;

// An overlay drawn onto the back plane by every present, after the frame's own drawing. A layer
// joins the current display's list when it is made and leaves it when it goes, so it must not
// outlive the display.
class CHDCLayer {
  public:
    CHDCLayer();
    virtual ~CHDCLayer();
    CHDCLayer(const CHDCLayer&) = delete;
    CHDCLayer& operator=(const CHDCLayer&) = delete;

    virtual void Draw(CFastPlane& target) = 0;

  private:
    CFastDraw* display;
};
