// Runs the actions of every node, once per frame after the scheduler.
//
// An action added during frame N gets its first step in frame N+1 with that
// frame's delta. Targets are not retained (a node removes its actions on
// clean-up and on destruction); actions are retained while they run. Actions
// may be added or removed from inside another action's step. Game thread only.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& shared();
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
