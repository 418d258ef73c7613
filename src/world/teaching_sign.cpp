/*
 * Asks every frame which input the player uses and switches two optional groups to match.
 */
#include "world/teaching_sign.hpp"

#include "hero/touch_only_controls.hpp"
#include "platform/core/engine.hpp"

ENGINE_BEHAVIOUR(TeachingSign);

void TeachingSign::reflect(engine::Reflect<TeachingSign>& r) {
    r.field("desktop", &TeachingSign::desktop).field("touch", &TeachingSign::touch);
}

void TeachingSign::update() {
    const bool byTouch = TouchOnlyControls::touchPlayer(engine());
    // The two groups take opposite states, and setActive is called only when the state has to
    // change.
    if (desktop && desktop->activeSelf() == byTouch) desktop->setActive(!byTouch);
    if (touch && touch->activeSelf() != byTouch) touch->setActive(byTouch);
}
