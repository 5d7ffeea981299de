// KivProgressTimerMulti: a progress timer whose picture changes with the
// percentage. Each state names a picture and the range it shows in; states
// are keyed 0, 1, 2, ... in the order they were added. Game thread only.
#pragma once

#include <map>
#include <string>

#include "engine/progress_timer.h"
#include "kit/ProgressStates.h"

class KivProgressTimerMulti : public engine::ProgressTimer {
public:
    static KivProgressTimerMulti* create();  // autoreleased, no picture yet
    KivProgressTimerMulti() = default;
    ~KivProgressTimerMulti() override;

    const char* className() const override { return "KivProgressTimerMulti"; }

    // opacity is used as a byte (0..255). The first state also gives the timer
    // its picture.
    void addState(float from, float to, const std::string& imageFile, int opacity);
    void addState(float from, float to, const std::string& imageFile) { addState(from, to, imageFile, 255); }

    // Switches the picture when the percentage leaves the current state's
    // range (the last state containing it wins; none: the picture stays), then
    // sets the percentage. Hides the engine timer's setter on purpose.
    void setPercentage(float percent);

    int currentKey() const { return currentKey_; }
    float currentFrom() const { return currentFrom_; }
    float currentTo() const { return currentTo_; }
    std::size_t stateCount() const { return states_.size(); }
    // Null for a key not added.
    const ProgressStates* state(int key) const;

private:
    int currentKey_ = -1;
    float currentFrom_ = -1.0f;
    float currentTo_ = -1.0f;
    std::map<int, ProgressStates> states_;
};
