/*
 * Changes the layer of its own object, not of the coin it touched; nothing here changes it back.
 */
#include "world/coins_collector.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/scene_object.hpp"

void CoinsCollector::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag == vocab::tags::Coins) object().setLayer(vocab::layers::Default);
}

ENGINE_BEHAVIOUR(CoinsCollector);
