// Scales a node to a factor, or by a factor, on both axes or on each axis.
//
// Factors are plain multipliers; duration in seconds. The start scale is read
// when the action starts (inside a sequence: when its turn comes). "By"
// multiplies the start scale: by 2 from 0.5 ends at 1.
#pragma once

#include "engine/action.h"

namespace engine {

class Scale : public ActionInterval {
public:
    static Scale* createTo(float duration, float scale);              // autoreleased
    static Scale* createTo(float duration, float scaleX, float scaleY);
    static Scale* createBy(float duration, float factor);
    static Scale* createBy(float duration, float factorX, float factorY);
    Scale(float duration, float x, float y, bool relative);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float x_, y_;
    bool relative_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace engine
