/*
 * Puts the figure into its death animation and schedules its removal, both at start.
 */
#include "world/death_wolf.hpp"

#include <string>

#include "data/vocabulary.hpp"

void DeathWolf::reflect(engine::Reflect<DeathWolf>&) {}

ENGINE_BEHAVIOUR(DeathWolf);

// The animator is fetched here because start already needs it through SetState.
void DeathWolf::awake() {
    anim = object().getRef<engine::Animator>();
}

void DeathWolf::start() {
    SetState(EnemyAnimState::Death);
    engine().destroy(object(), kLifetime);
}

void DeathWolf::SetState(EnemyAnimState state) {
    anim->setInteger(std::string(vocab::anim::State), static_cast<int>(state));
}
