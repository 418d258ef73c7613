/*
 * Runs the rebinding of one action at a time through the shared bindings object. A cell click
 * records the row and the kind of press wanted and starts a capture; update polls for the captured
 * press and either cancels, asks again or passes it on to be bound. The outcome is shown in the
 * message line, and the cells are refilled from the bindings afterwards. The pending wait and the
 * shared capture have to end together, which is why each way of leaving the page handles both.
 */
#include "menus/controls_page.hpp"

#include <SDL.h>

#include "data/controls_settings.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/bindings.hpp"
#include "platform/storage/key_value_store.hpp"

ENGINE_BEHAVIOUR(ControlsPage);

void ControlsPage::reflect(engine::Reflect<ControlsPage>& r) {
    r.field("actions", &ControlsPage::actions)
        .field("names", &ControlsPage::names)
        .field("keyCells", &ControlsPage::keyCells)
        .field("padCells", &ControlsPage::padCells)
        .field("message", &ControlsPage::message)
        .field("panel", &ControlsPage::panel)
        .field("pressKey", &ControlsPage::pressKey)
        .field("pressPad", &ControlsPage::pressPad)
        .field("taken", &ControlsPage::taken)
        .field("reserved", &ControlsPage::reserved)
        .field("padWanted", &ControlsPage::padWanted)
        .field("keyWanted", &ControlsPage::keyWanted)
        .field("restored", &ControlsPage::restored)
        .method("BindKey", &ControlsPage::BindKey)
        .method("BindPad", &ControlsPage::BindPad)
        .method("RestoreDefaults", &ControlsPage::RestoreDefaults)
        .method("Open", &ControlsPage::Open)
        .method("Close", &ControlsPage::Close);
}

void ControlsPage::start() {
    refresh();
}

void ControlsPage::Open() {
    if (panel) panel->setActive(true);
    say("");
    refresh();
}

void ControlsPage::Close() {
    // The capture belongs to the shared bindings, so it would outlast this page if left running.
    if (waiting_) engine::Bindings::shared().stopCapture();
    waiting_.reset();
    if (panel) panel->setActive(false);
}

void ControlsPage::BindKey(int row) {
    wait(row, false);
}
void ControlsPage::BindPad(int row) {
    wait(row, true);
}

void ControlsPage::wait(int row, bool pad) {
    // The row comes from the scene's click data; one outside the action list is ignored.
    if (row < 0 || row >= static_cast<int>(actions.size())) return;
    // Clicking another cell while one is waiting simply replaces the wait, so the next press goes
    // to the latest cell.
    waiting_ = Wait{row, pad};
    engine::Bindings::shared().startCapture();
    say(pad ? pressPad : pressKey, {{"action", nameOf(row)}});
}

void ControlsPage::update() {
    if (!waiting_) return;
    auto& bindings = engine::Bindings::shared();
    auto press = bindings.takeCaptured();
    if (!press) {
        if (!bindings.capturing()) bindings.startCapture(); // a press of the wrong kind came in between
        return;
    }
    Wait w = *waiting_;
    // Tested before the kind check, so the Escape key also cancels a wait for a pad button.
    if (!press->pad && press->code == SDL_SCANCODE_ESCAPE) { // gives up, binds nothing
        waiting_.reset();
        say("");
        return;
    }
    // The wait stays in place and the capture is started again, so the player can retry without
    // clicking the cell again.
    if (press->pad != w.pad) {
        say(w.pad ? padWanted : keyWanted);
        bindings.startCapture();
        return;
    }
    // Cleared before binding; the row and kind live on in the local copy.
    waiting_.reset();
    answer(w.row, w.pad, press->code);
}

void ControlsPage::answer(int row, bool pad, int code) {
    auto& bindings = engine::Bindings::shared();
    const engine::Press p{pad, code};
    auto outcome = bindings.bind(actions[row], p);
    const std::string pressName = engine::Bindings::name(p);
    switch (outcome.result) {
    case engine::Bindings::Result::Bound:
        // Only a successful bind is saved; the refusals below leave the store as it was.
        ControlsSettings::save(bindings, engine::KeyValueStore::shared());
        say("");
        break;
    case engine::Bindings::Result::Taken: {
        // Starts as the raw action id and is replaced by the display name if the action is listed
        // on this page, so the message has something to show either way.
        std::string other = outcome.other;
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == outcome.other) other = nameOf(static_cast<int>(i));
        say(taken, {{"press", pressName}, {"other", other}});
        break;
    }
    case engine::Bindings::Result::Reserved:
        say(reserved, {{"press", pressName}});
        break;
    case engine::Bindings::Result::Unknown:
        say("");
        break;
    }
    refresh();
}

void ControlsPage::RestoreDefaults() {
    auto& bindings = engine::Bindings::shared();
    // Ends any pending wait first, so a later press can't be bound on top of the restored
    // defaults.
    bindings.stopCapture();
    waiting_.reset();
    bindings.restoreDefaults();
    ControlsSettings::save(bindings, engine::KeyValueStore::shared());
    say(restored);
    refresh();
}

void ControlsPage::refresh() {
    const auto& bindings = engine::Bindings::shared();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const engine::BoundAction* a = bindings.find(actions[i]);
        // An action the bindings don't know keeps whatever text its cells have.
        if (!a) continue;
        // The cell lists may be shorter than the action list or hold unset references; both cases
        // are skipped.
        if (i < keyCells.size() && keyCells[i]) keyCells[i]->showPlain(bindings.names(*a, false));
        if (i < padCells.size() && padCells[i]) padCells[i]->showPlain(bindings.names(*a, true));
    }
}

std::string ControlsPage::nameOf(int row) const {
    // Falls back to the action id when the row has no name key. The row must still be a valid
    // index into the actions.
    if (row < 0 || row >= static_cast<int>(names.size())) return actions[row];
    return engine::texts(engine()).get(names[row]);
}

// An empty key clears the line.
void ControlsPage::say(const std::string& key, engine::TextFields fields) {
    if (!message) return;
    if (key.empty())
        message->showPlain("");
    else
        message->show(key, std::move(fields));
}

// Covers the page being disabled without Close having been called.
void ControlsPage::onDisable() {
    if (waiting_) engine::Bindings::shared().stopCapture();
    waiting_.reset();
}
