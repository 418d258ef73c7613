#include "world/bee_activator.hpp"

#include "data/vocabulary.hpp"
#include "platform/tween/tween.hpp"

void BeeActivator::reflect(engine::Reflect<BeeActivator>& r) {
    r.field("hornet", &BeeActivator::hornet);
}

ENGINE_BEHAVIOUR(BeeActivator);

void BeeActivator::start() {
    bbai = hornet->getRef<BomberHornetAi>();
}

// Every entry starts a new dive at where the hero is now; a removed hornet does nothing.
void BeeActivator::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    engine::tween::move(*hornet, contact.other->transform().position(), bbai->hornetSpeed);
}
