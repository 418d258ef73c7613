#pragma once
// The controls: the game's actions (run left, run right, jump, cast, pause) and the keys and game-pad
// buttons bound to each. The defaults are one table in the assets, input/controls.json:
//
//   {"actions": [{"name": "Jump", "button": "Jump", "keys": ["Space", "Up", "W"], "pad": ["a"]},
//                {"name": "RunLeft", "axis": "Horizontal", "value": -1, "keys": [...], "pad": [...]},
//                {"name": "Pause", "key": "Pause", ...}],
//    "reservedKeys": ["Return", "Escape", ...]}
//
// An action gives a button of the input, one end of an axis or a named key; keys are the input
// layer's key names (SDL's), pad buttons its game-controller names ("a", "start", "dpleft").
// What a recording keeps is what the actions give, never the keys, so a recording plays the same
// whatever the bindings of the player who made it.
//
// Binding puts one key (or one pad button) in place of the action's list. A key that another
// action uses is refused (the outcome names that action), and so are the reserved keys: those the
// menus and the window keep for themselves. Press to bind: while a capture is waiting, SdlInput
// hands the next key or pad press here instead of playing it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoundAction {
    std::string name;
    std::string button, axis, key; // what it gives: one of the three
    float value = 0;               // the axis end
    std::vector<int> keys, pads;   // scancodes, game-controller buttons
    std::vector<int> defaultKeys, defaultPads;
    bool isDefault() const { return keys == defaultKeys && pads == defaultPads; }
};

struct Press {
    bool pad = false;
    int code = 0; // a scancode or a game-controller button
    bool operator==(const Press&) const = default;
};

class Bindings {
  public:
    // The game's controls: the table of the assets (input/controls.json), read at the first call.
    static Bindings& shared();

    // Reads the table; throws std::runtime_error naming the place on a bad one.
    void load(const std::string& json);
    bool loaded() const { return !actions_.empty(); }
    const std::vector<BoundAction>& actions() const { return actions_; }
    const BoundAction* find(std::string_view action) const;
    const BoundAction* actionOf(Press p) const; // the first action it is bound to

    enum class Result { Bound, Taken, Reserved, Unknown };
    struct Outcome {
        Result result = Result::Unknown;
        std::string other; // the action that has the key, when taken
    };
    Outcome bind(const std::string& action, Press p);
    // Puts back one list from stored values: a press it can't take leaves the defaults.
    void restore(const std::string& action, Press p);
    void restoreDefaults();

    // Press to bind.
    void startCapture() {
        capturing_ = true;
        captured_.reset();
    }
    void stopCapture() { capturing_ = false; }
    bool capturing() const { return capturing_; }
    void offer(Press p); // the input's next press, while capturing
    std::optional<Press> takeCaptured();

    // Names as the player reads them: "Left Ctrl", "Space"; "A", "Start", "d-pad left".
    static std::string name(Press p);
    // The same in English, as the controls table and the README spell them.
    static std::string sdlName(Press p);
    static std::optional<int> keyFromName(const std::string& name);
    static std::optional<int> padFromName(const std::string& name);
    std::string names(const BoundAction& a, bool pad) const; // "Space, Up, W"

  private:
    BoundAction* findMutable(std::string_view action);
    std::vector<BoundAction> actions_;
    std::vector<int> reservedKeys_;
    bool capturing_ = false;
    std::optional<Press> captured_;
};

} // namespace engine
