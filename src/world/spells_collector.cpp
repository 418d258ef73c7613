/*
 * Reacts to trigger contacts by tag alone; a touch by anything else leaves the layer unchanged.
 */
#include "world/spells_collector.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/scene_object.hpp"

void SpellsCollector::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag == vocab::tags::Powerup_Bullet) object().setLayer(vocab::layers::Default);
}

ENGINE_BEHAVIOUR(SpellsCollector);
