// Runs actions at the same time.
//
// The duration is the longest part's. All parts start together when the spawn
// starts (inside a sequence: when its turn comes); a shorter part is finished
// in the frame its own time is up and leaves the node alone afterwards. Parts
// are retained. The parts must not fight over one property (two moves).
#pragma once

#include <vector>

#include "engine/action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped; an empty spawn lasts 0 s and does nothing.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);  // autoreleased
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second);
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::size_t size() const { return parts_.size(); }
    FiniteTimeAction* actionAt(std::size_t index) const { return parts_[index].action.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool started = false;
        bool finished = false;
    };
    std::vector<Part> parts_;
    bool running_ = false;
};

}  // namespace engine
