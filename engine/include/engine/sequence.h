// Runs actions one after another.
//
// The duration is the sum of the parts'. A part starts only when the
// sequence's time reaches it, so it reads the node's state at that moment (a
// scale-to in second place scales from whatever the first part left). Parts
// that end within a frame are finished (brought to their end state) in that
// frame and the next part starts at once, so instant parts (call-backs, show,
// place) and zero-length parts run in the frame the part before them ends.
// Parts are retained. An action object runs in one place at a time: do not
// put the same part into two running sequences.
#pragma once

#include <vector>

#include "engine/action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty sequence lasts 0 s and does nothing.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);  // autoreleased
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    std::size_t size() const { return parts_.size(); }
    FiniteTimeAction* actionAt(std::size_t index) const { return parts_[index].get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;  // seconds from the start of the sequence
    std::size_t current_ = 0;     // first part not yet finished
    bool currentStarted_ = false;
    bool running_ = false;
};

}  // namespace engine
