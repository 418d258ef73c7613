/*
 * Exposes the two store text references to the engine's reflection under their member names.
 */
#include "store/ui_store.hpp"

#include "platform/ui/text.hpp"

void UIStore::reflect(engine::Reflect<UIStore>& r) {
    r.field("textCoinCount", &UIStore::textCoinCount).field("textSpells", &UIStore::textSpells);
}
