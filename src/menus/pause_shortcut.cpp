/*
 * Polls the listed keys each frame and turns a press into a click on the button beside it.
 */
#include "menus/pause_shortcut.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

ENGINE_BEHAVIOUR(PauseShortcut);

void PauseShortcut::reflect(engine::Reflect<PauseShortcut>& r) { r.field("keys", &PauseShortcut::keys); }

void PauseShortcut::update() {
    const engine::Input& input = engine().input();
    for (const std::string& key : keys)
        if (input.keyDown(key)) {
            if (auto* button = object().getBehaviour<engine::Button>()) button->click();
            // Stops at the first match, so two keys going down in the same frame still give one
            // click.
            return;
        }
}
