// Named notifications posted to observers, with an optional object.
//
// An observer is any object's address; it must remove itself before it dies
// (removeObserver(this) in its destructor). Observers added or removed while a
// notification is being posted are safe: an observer removed during a post is
// not called afterwards, one added during a post is first called by the next
// post. Game thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // A second add for the same observer and name replaces its handler.
    void addObserver(const void* observer, const std::string& name, Handler handler);
    // Removes the observer from every name.
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers();

    // Calls the observers of name in the order they were added. The object is
    // kept alive (retained) for the duration of the post.
    void post(const std::string& name, Ref* object = nullptr);

    std::size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        const void* observer;
        std::string name;
        Handler handler;
        bool active = true;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
