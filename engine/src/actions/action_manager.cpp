// Steps the running actions of every node once per frame.
//
// Entries sit in one list in order of arrival; each target also keeps the list
// of its own live entries for queries. Removing an action flags its entry and
// drops it from its target's list at once; flagged entries leave the main list
// after the pass, so actions may add or remove actions while they step. An
// action added during a pass is first stepped in the next pass; one added
// before it (by input, a timer or a scene entering in the same frame step) is
// stepped in it with the whole frame's delta.
#include "engine/action_manager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

struct ActionManager::Impl {
    struct Entry {
        Action* action;  // retained
        Node* target;
        std::uint64_t addedInPass;
        bool dead = false;
    };
    struct TargetState {
        bool paused = false;
        std::vector<Entry*> entries;  // live entries, in order of arrival
    };

    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const Node*, TargetState> targets;
    std::uint64_t pass = 0;
    bool sweepNeeded = false;

    // Flags the entry, stops the action when asked, and releases it.
    void retire(Entry* e, bool callStop) {
        if (e->dead) return;
        e->dead = true;
        sweepNeeded = true;
        auto it = targets.find(e->target);
        if (it != targets.end()) {
            auto& list = it->second.entries;
            list.erase(std::remove(list.begin(), list.end(), e), list.end());
            if (list.empty() && !it->second.paused) targets.erase(it);
        }
        Action* action = e->action;
        e->action = nullptr;
        if (callStop) action->stop();
        action->release();
    }

    Entry* findByAction(const Action* action) const {
        for (auto& e : entries) {
            if (!e->dead && e->action == action) return e.get();
        }
        return nullptr;
    }

    void sweep() {
        if (!sweepNeeded) return;
        sweepNeeded = false;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e->dead; }), entries.end());
    }
};

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

// Only the shared instance is ever destroyed, at process exit, when other
// singletons the actions' targets use may already be gone: actions still held
// are deliberately left alone (Director::reset releases them in tests).
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (impl_->findByAction(action)) return;  // one action runs on one node at a time
    action->retain();
    auto e = std::make_unique<Impl::Entry>();
    e->action = action;
    e->target = target;
    e->addedInPass = impl_->pass;
    Impl::TargetState& state = impl_->targets[target];
    if (state.entries.empty()) state.paused = state.paused || paused;
    state.entries.push_back(e.get());
    impl_->entries.push_back(std::move(e));
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (Impl::Entry* e = impl_->findByAction(action)) impl_->retire(e, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    for (Impl::Entry* e : it->second.entries) {
        if (e->action->tag() == tag) {
            impl_->retire(e, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    // stop() may run game code that adds or removes actions: work on a copy.
    std::vector<Impl::Entry*> list = it->second.entries;
    for (Impl::Entry* e : list) impl_->retire(e, true);
    // A paused target stays paused for the actions it runs next.
    it = impl_->targets.find(target);
    if (it != impl_->targets.end() && it->second.entries.empty() && !it->second.paused) impl_->targets.erase(it);
}

void ActionManager::removeAllActions() {
    std::vector<Impl::Entry*> list;
    for (auto& e : impl_->entries) {
        if (!e->dead) list.push_back(e.get());
    }
    for (Impl::Entry* e : list) impl_->retire(e, true);
    impl_->targets.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return nullptr;
    for (Impl::Entry* e : it->second.entries) {
        if (e->action->tag() == tag) return e->action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = impl_->targets.find(target);
    return it == impl_->targets.end() ? 0 : it->second.entries.size();
}

void ActionManager::pauseTarget(Node* target) {
    if (target) impl_->targets[target].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    it->second.paused = false;
    if (it->second.entries.empty()) impl_->targets.erase(it);
}

void ActionManager::update(float dt) {
    Impl& d = *impl_;
    const std::uint64_t pass = ++d.pass;
    for (std::size_t i = 0; i < d.entries.size(); ++i) {
        Impl::Entry* e = d.entries[i].get();
        if (e->dead || e->addedInPass == pass) continue;
        auto it = d.targets.find(e->target);
        if (it != d.targets.end() && it->second.paused) continue;
        // The step may remove this action or destroy its node's last owner.
        RefPtr<Node> keepTarget(e->target);
        RefPtr<Action> keepAction(e->action);
        e->action->step(dt);
        if (!e->dead && e->action->isDone()) d.retire(e, true);
    }
    d.sweep();
}

}  // namespace engine
