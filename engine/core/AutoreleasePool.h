#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference for each object handed to it and drops them all when drained. The
// director drains it at the end of every frame, so a factory-made object that nobody
// retained during the frame is freed then, and an object removed from the tree inside its
// own callback stays alive until that callback has returned. Draining keeps the pool's
// room, so a frame's autoreleases allocate nothing once the pool has grown to fit them.
class AutoreleasePool {
public:
    AutoreleasePool();
    // Drains: whatever is still held is released.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases everything held, including objects added by destructors while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> releasing_;  // the batch being released; objects freed by it add to objects_
    bool draining_ = false;
};

}  // namespace engine
