#include "world/death_wolf.hpp"

void DeathWolf::reflect(engine::Reflect<DeathWolf>&) {}

ENGINE_BEHAVIOUR(DeathWolf);

void DeathWolf::awake() {}

void DeathWolf::start() {
    SetState(EnemyAnimState::Death);
    engine().destroy(object(), kLifetime);
}

void DeathWolf::SetState(EnemyAnimState state) { world_look::setState(object(), state); }
