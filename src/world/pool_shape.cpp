/*
 * Copies the box's width once, on waking, to three named children; a missing box, child or sprite
 * renderer is skipped, and heights stay untouched.
 */
#include "world/pool_shape.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"

ENGINE_BEHAVIOUR(PoolShape);

void PoolShape::awake() {
    auto* box = object().getBehaviour<engine::BoxCollider>();
    if (!box) return;
    for (const char* part : {"Surface", "Body", "Depth"})
        if (engine::SceneObject* child = object().findChild(part))
            if (auto* sr = child->getBehaviour<engine::SpriteRenderer>()) sr->size.x = box->size.x;
}
