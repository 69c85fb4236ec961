/*
 * Puts an overlay on the list of the display current at its construction, if there is one.
 */
#include "platform/display/HDCLayer.h"

#include "platform/display/FastDraw.h"

CHDCLayer::CHDCLayer() : display(CFastDraw::Current()) {
    if (display) display->AddLayer(this);
}

CHDCLayer::~CHDCLayer() {
    if (display) display->RemoveLayer(this);
}
