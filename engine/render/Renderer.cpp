/*
 * Default drawing built on the backend's own calls: a quad becomes two triangles sharing the 0-2
 * diagonal, and a frame is one tree visit between beginFrame() and endFrame().
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Node.h"

namespace engine {

void Renderer::drawQuad(Texture* texture, BlendMode blend, const std::array<Vertex, 4>& corners) {
    static constexpr std::array<uint16_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
    drawTriangles(texture, blend, corners, kQuadIndices);
}

void Renderer::drawFrame(Node& root, const AffineTransform& rootToFrame) {
    beginFrame();
    root.visit(*this, rootToFrame, 1.f);
    endFrame();
}

}  // namespace engine
