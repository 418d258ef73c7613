/*
 * Hides its object on handheld devices; elsewhere it ends the game on request.
 */
#include "menus/quit_button.hpp"

#include "platform/core/engine.hpp"
#include "platform/os/device.hpp"
#include "platform/storage/write_behind.hpp"

ENGINE_BEHAVIOUR(QuitButton);

void QuitButton::reflect(engine::Reflect<QuitButton>& r) { r.method("Quit", &QuitButton::Quit); }

void QuitButton::start() {
    if (engine::deviceClass() == engine::DeviceClass::Handheld) object().setActive(false);
}

void QuitButton::Quit() {
    // Flushed before the quit request, so the queued saves do not depend on how the shutdown goes.
    engine::WriteBehind::shared().flush();
    engine().requestQuit();
}
