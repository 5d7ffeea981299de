// Observers live in shared entries: a post works on a snapshot of them and
// skips entries deactivated meanwhile, so handlers may add or remove
// observers (themselves included) while they run.
#include "engine/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler) {
    for (auto& e : entries_) {
        if (e->active && e->observer == observer && e->name == name) {
            // A new entry rather than a new handler in place: the old handler may be running.
            e->active = false;
            e = std::make_shared<Entry>(Entry{observer, name, std::move(handler)});
            return;
        }
    }
    entries_.push_back(std::make_shared<Entry>(Entry{observer, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* observer) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer) return false;
        e->active = false;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer || e->name != name) return false;
        e->active = false;
        return true;
    });
}

void NotificationCenter::removeAllObservers() {
    for (auto& e : entries_) e->active = false;
    entries_.clear();
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    RefPtr<Ref> keep(object);
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : entries_) {
        if (e->name == name) snapshot.push_back(e);
    }
    for (const auto& e : snapshot) {
        if (e->active && e->handler) e->handler(object);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->name == name; }));
}

}  // namespace engine
