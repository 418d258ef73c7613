#pragma once
// The player's controls in the stored settings: "Controls <action> key" (the key's scancode) and
// "Controls <action> pad" (the pad button), kept only for what the player has bound; without them
// an action has its defaults (assets/input/controls.json). Restored at start, written at once by
// the Controls page.
#include <string>

#include "platform/input/bindings.hpp"
#include "platform/storage/key_value_store.hpp"

class ControlsSettings {
  public:
    static std::string keyOf(const std::string& action, bool pad);
    static void restore(engine::Bindings& bindings, const engine::KeyValueStore& store);
    // Writes every action's bindings in one write (an action at its defaults leaves no key).
    static void save(const engine::Bindings& bindings, engine::KeyValueStore& store);
};
