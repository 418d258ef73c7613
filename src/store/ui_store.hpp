#pragma once
// The store's coin and spell-charge texts, held by the store manager.
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}

struct UIStore {
    engine::Ref<engine::Text> textCoinCount;
    engine::Ref<engine::Text> textSpells;

    static void reflect(engine::Reflect<UIStore>& r);
};
