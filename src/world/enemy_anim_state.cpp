/*
 * Finds the main camera by its tag; the other helpers leave the object they are given unchanged.
 */
#include "world/enemy_anim_state.hpp"

namespace world_look {
void setState(engine::SceneObject&, EnemyAnimState) {}
void setFlipY(engine::SceneObject&, bool) {}
} // namespace world_look

namespace world_look {
// Searches again on each call and returns an empty reference when nothing has the tag, so callers
// must test the result.
engine::ObjectRef mainCamera(engine::Engine& e) {
    engine::SceneObject* o = e.findWithTag("MainCamera");
    return o ? o->ref() : engine::ObjectRef();
}
float spriteTextureUnits(engine::SceneObject&) { return 0.0f; }
} // namespace world_look
