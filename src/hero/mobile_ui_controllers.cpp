/*
 * Passes the on-screen buttons on to the hero that start finds by its tag. Directions are kept as
 * flags on the hero, which its update reads each frame, while jumps and spells are forwarded as
 * calls that make their own check for held input.
 */
#include "hero/mobile_ui_controllers.hpp"

#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/core/engine.hpp"

void MobileUIControllers::start() {
    // A scene with these controls needs an object tagged Player, and the lookup throws at once
    // without one.
    engine::SceneObject* found = engine().findWithTag(vocab::tags::Player);
    if (!found) throw engine::MissingReferenceError("no object tagged Player");
    player = found->ref();
    heroesController = found->getRef<HeroesController>();
}

void MobileUIControllers::MobileMoveLeft() {
    heroesController->leftPressed = true;
}
void MobileUIControllers::MobileMoveRight() {
    heroesController->rightPressed = true;
}
void MobileUIControllers::MobileMoveStop() {
    heroesController->leftPressed = false;
    heroesController->rightPressed = false;
    // Stops the hero now instead of waiting for its next update.
    heroesController->StopMoving();
}
// Lifting one finger stops the hero only if the other direction is not held: with both down,
// releasing left leaves it running right.
void MobileUIControllers::MobileReleaseLeft() {
    heroesController->leftPressed = false;
    if (!heroesController->rightPressed) heroesController->StopMoving();
}
void MobileUIControllers::MobileReleaseRight() {
    heroesController->rightPressed = false;
    if (!heroesController->leftPressed) heroesController->StopMoving();
}
void MobileUIControllers::MobileFireSpells() {
    heroesController->MobileFireSpells();
}
void MobileUIControllers::MobileJump() {
    heroesController->MobileJump();
}

// Hidden controls hold nothing: a finger on a direction when the panel goes (a pause, the end of
// the level) doesn't keep the hero running once it comes back.
void MobileUIControllers::onDisable() {
    // The panel can be disabled before start has found the hero.
    if (!heroesController) return;
    heroesController->leftPressed = false;
    heroesController->rightPressed = false;
}

void MobileUIControllers::reflect(engine::Reflect<MobileUIControllers>& r) {
    r.method("MobileMoveLeft", &MobileUIControllers::MobileMoveLeft)
        .method("MobileMoveRight", &MobileUIControllers::MobileMoveRight)
        .method("MobileMoveStop", &MobileUIControllers::MobileMoveStop)
        .method("MobileReleaseLeft", &MobileUIControllers::MobileReleaseLeft)
        .method("MobileReleaseRight", &MobileUIControllers::MobileReleaseRight)
        .method("MobileFireSpells", &MobileUIControllers::MobileFireSpells)
        .method("MobileJump", &MobileUIControllers::MobileJump);
}

ENGINE_BEHAVIOUR(MobileUIControllers);
