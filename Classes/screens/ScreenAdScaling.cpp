#include "screens/ScreenAdScaling.h"

#include <cmath>

#include "engine/geometry.h"
#include "engine/node.h"
#include "kit/KivActions.h"
#include "shell/Globals.h"

float ScreenAdScaling::pendingRatio() {
    // The host reports whole percents; a fraction of one is dropped. Truncated
    // as a float: the host's largest report (2^31) does not fit in an int.
    return std::fabs(std::trunc(ScalePixels)) / 100.0f;
}

void ScreenAdScaling::scale(engine::Node* layer, float anchorY) {
    if (!layer || !IsScaleWithAnimation) return;
    layer->setAnchorPoint(engine::Vec2(0.5f, anchorY));
    layer->runAction(KivScaleTo::applyScale(kSeconds, 1.0f, pendingRatio()));
    IsScaleWithAnimation = false;
}

void ScreenAdScaling::scaleForBottomAds(engine::Node* layer) { scale(layer, 1.0f); }

void ScreenAdScaling::scaleForTopAds(engine::Node* layer) { scale(layer, 0.0f); }
