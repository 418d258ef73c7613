/*
 * Registers the component and its stored fields, and works out its world size from sprite, scale
 * and draw mode.
 */
#include "platform/render/sprite_renderer.hpp"

#include <cmath>

#include "platform/core/scene_object.hpp"

namespace engine {

ENGINE_BEHAVIOUR(SpriteRenderer);

void SpriteRenderer::reflect(Reflect<SpriteRenderer>& r) {
    r.field("sprite", &SpriteRenderer::sprite)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("color", &SpriteRenderer::color)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size);
}

// Absolute scale keeps mirrored objects positive: 200 px at 100 per unit and scale -1.5 gives 3
// units.
Vec2 SpriteRenderer::spriteSize() const {
    Vec3 s = transform().lossyScale();
    Vec2 px = sprite.size();
    return {px.x * std::fabs(s.x), px.y * std::fabs(s.y)};
}

Vec2 SpriteRenderer::drawnSize() const {
    // Simple mode ignores the size field.
    if (drawMode == SpriteDrawMode::Simple) return spriteSize();
    Vec3 s = transform().lossyScale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

} // namespace engine
