#include "screens/ScreenAdScaling.h"

#include <cstdlib>

#include "engine/geometry.h"
#include "engine/node.h"
#include "kit/KivScaleTo.h"
#include "shell/Globals.h"

float ScreenAdScaling::pendingRatio() {
    // The host reports whole percents; a fraction of one is dropped.
    return static_cast<float>(std::abs(static_cast<int>(ScalePixels))) / 100.0f;
}

void ScreenAdScaling::scale(engine::Node* layer, float anchorY) {
    if (!layer || !IsScaleWithAnimation) return;
    layer->setAnchorPoint(engine::Vec2(0.5f, anchorY));
    layer->runAction(KivScaleTo::applyScale(kSeconds, 1.0f, pendingRatio()));
    IsScaleWithAnimation = false;
}

void ScreenAdScaling::scaleForBottomAds(engine::Node* layer) { scale(layer, 1.0f); }

void ScreenAdScaling::scaleForTopAds(engine::Node* layer) { scale(layer, 0.0f); }
