#pragma once
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children are sprites showing frames of one texture: a swarm of bullets or an
// explosion's sparks drawn as one batch. Children are drawn in the usual z-order; since each
// hands the renderer the same texture one after the other, the renderer sends them in one
// draw call as long as they also share a blend mode. A child that is not a sprite on the
// batch's texture is refused with a log line.
class SpriteBatch : public Node {
public:
    static SpriteBatch* create(Texture* texture);
    // The texture of an image file (a resource name), as the texture cache gives it.
    static SpriteBatch* create(const std::string& imageName);

    Texture* getTexture() const { return texture_.get(); }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

protected:
    friend struct Construct;
    SpriteBatch() = default;

private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
