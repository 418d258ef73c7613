#pragma once
// The Controls page, on the holder of its panel: each action's keys and pad buttons, press to bind,
// a refusal said on the page, and "Restore defaults"; Open and Close show and hide the panel. A click (or
// Confirm) on a row's keys or pad cell waits for the next press of that kind and binds it (Escape gives up);
// every change goes to the stored settings at once.
//
// The names and the messages are keys of the language tables; the messages are formats with the
// fields {action}, {press} (the key or button pressed) and {other} (the action that has it).
//
// JSON: {"type": "ControlsPage", "panel": "#controlsPanel", "actions": ["RunLeft", ...], "names":
// ["controls.RunLeft", ...],
//        "keyCells": ["#keys0", ...], "padCells": ["#pad0", ...], "message": "#message",
//        "pressKey": "controls.pressKey", "pressPad": "controls.pressPad", "taken": "controls.taken",
//        "reserved": "controls.reserved", "padWanted": "controls.padWanted",
//        "keyWanted": "controls.keyWanted", "restored": "controls.restored"}
//   (bind the cells' clicks to BindKey / BindPad with the row's number, the button to RestoreDefaults)
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/text_table.hpp"
#include "platform/ui/text.hpp"

class ControlsPage : public engine::Behaviour {
  public:
    std::vector<std::string> actions, names;
    std::vector<engine::Ref<engine::Text>> keyCells, padCells;
    engine::Ref<engine::Text> message;
    engine::ObjectRef panel;
    std::string pressKey, pressPad, taken, reserved, padWanted, keyWanted, restored;

    void BindKey(int row);
    void BindPad(int row);
    void RestoreDefaults();
    void Open();
    void Close();
    bool waiting() const { return waiting_.has_value(); }

    void start() override;
    void update() override;
    void onDisable() override;
    static void reflect(engine::Reflect<ControlsPage>& r);

  private:
    struct Wait {
        int row = 0;
        bool pad = false;
    };
    void wait(int row, bool pad);
    void answer(int row, bool pad, int code);
    void refresh();
    std::string nameOf(int row) const;
    void say(const std::string& key, engine::TextFields fields = {});
    std::optional<Wait> waiting_;
};
