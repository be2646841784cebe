#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WeakRef.h"

namespace engine {

// Named broadcasts within the game ("the application went to the background"). Observers
// are called in the order they registered; an observer may remove itself or others, or be
// destroyed, during a post: a removed or dead observer is not called.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& instance();

    // One observation per (target, name): adding it again replaces the callback.
    void addObserver(Ref* target, const std::string& name, Callback callback);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    bool isObserving(Ref* target, const std::string& name) const;
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const { return observers_.size(); }
    void reset();

private:
    struct Observer {
        Ref* key = nullptr;  // identity only, never dereferenced
        WeakRef<Ref> target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
