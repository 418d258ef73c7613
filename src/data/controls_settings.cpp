/*
 * Turns bindings into stored integers and back, one entry per action and device kind, with both
 * directions sharing the key names built here.
 */
#include "data/controls_settings.hpp"

#include <utility>
#include <vector>

std::string ControlsSettings::keyOf(const std::string& action, bool pad) {
    return "Controls " + action + (pad ? " pad" : " key");
}

// Defaults come first, so an action with no stored entry ends at them, not at an earlier binding.
void ControlsSettings::restore(engine::Bindings& bindings, const engine::KeyValueStore& store) {
    bindings.restoreDefaults();
    for (const engine::BoundAction& a : bindings.actions())
        for (bool pad : {false, true})
            if (store.hasKey(keyOf(a.name, pad)))
                bindings.restore(a.name, {pad, store.getInt(keyOf(a.name, pad))});
}

void ControlsSettings::save(const engine::Bindings& bindings, engine::KeyValueStore& store) {
    std::vector<std::pair<std::string, int>> bound;
    for (const engine::BoundAction& a : bindings.actions()) {
        for (bool pad : {false, true}) {
            const auto& now = pad ? a.pads : a.keys;
            const auto& defaults = pad ? a.defaultPads : a.defaultKeys;
            // An entry holds one integer, so only a single binding that differs from the defaults
            // is stored; otherwise an old entry is deleted, or restore would bring it back.
            if (now != defaults && now.size() == 1)
                bound.emplace_back(keyOf(a.name, pad), now.front());
            else if (store.hasKey(keyOf(a.name, pad)))
                store.deleteKey(keyOf(a.name, pad));
        }
    }
    if (!bound.empty()) store.setInts(bound);
}
