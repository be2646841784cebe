#pragma once

namespace engine {

class WeakControl;
struct Construct;  // engine/core/Create.h: what the factories construct through

// Intrusive reference count shared by every engine object. A new object starts with one
// reference held by whoever made it; factories hand that reference to the autorelease
// pool, which drops it at the end of the frame unless something retained the object.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the autorelease pool: released when the frame ends.
    Ref* autorelease();
    int referenceCount() const { return refs_; }
    // Engine objects alive in the process now: what a leak check counts before and after.
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    friend class WeakControl;
    int refs_ = 1;
    WeakControl* weak_ = nullptr;  // made on first WeakRef; told when this object dies
};

// Shared between an object and the WeakRefs to it: it outlives the object and reads
// "dead" once the object is destroyed.
class WeakControl {
public:
    static WeakControl* of(Ref* target);  // null target -> null control
    void addWeak() { ++weakCount_; }
    void dropWeak();
    bool alive() const { return alive_; }

private:
    friend class Ref;
    void targetDied();
    int weakCount_ = 1;  // the target's own hold, dropped when it dies
    bool alive_ = true;
};

}  // namespace engine
