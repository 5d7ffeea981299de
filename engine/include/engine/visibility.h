// Instant actions that show, hide or toggle a node (its visible flag).
#pragma once

#include "engine/action.h"

namespace engine {

class Visibility : public ActionInstant {
public:
    enum class Mode { Show, Hide, Toggle };

    static Visibility* createShow();    // autoreleased
    static Visibility* createHide();    // autoreleased
    static Visibility* createToggle();  // autoreleased
    explicit Visibility(Mode mode) : mode_(mode) {}

    Mode mode() const { return mode_; }
    void update(float t) override;

private:
    Mode mode_;
};

}  // namespace engine
