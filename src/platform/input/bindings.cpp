/*
 * Keeps the table that ties the game's actions to key and pad codes, and changes it on the
 * player's request. load turns the names of the JSON table into SDL codes; lookups then compare
 * codes, which become names again for display. The action lists are the shared state: bind refuses
 * a press that would collide, and restore falls back on the defaults that load kept beside them. A
 * capture holds a single press, filled in by offer and emptied by takeCaptured.
 */
#include "platform/input/bindings.hpp"

#include <SDL.h>

#include "platform/core/assets.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

struct PadName {
    const char* sdl;
    const char* shown;
};
constexpr PadName kPadNames[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Select"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left stick"},
    {"rightstick", "Right stick"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "d-pad up"},
    {"dpdown", "d-pad down"},
    {"dpleft", "d-pad left"},
    {"dpright", "d-pad right"},
};

[[noreturn]] void bad(const std::string& where, const std::string& what) {
    throw std::runtime_error("controls table " + where + ": " + what);
}

// Keeps the list's order and stops at the first bad entry, naming its place: a wrong second key of
// the first action is reported at /actions/0/keys/1.
std::vector<int> codes(const nlohmann::json& list, bool pad, const std::string& where) {
    std::vector<int> out;
    if (!list.is_array()) bad(where, "expected a list of names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) bad(where + "/" + std::to_string(i), "expected a name");
        auto name = list[i].get<std::string>();
        auto code = pad ? Bindings::padFromName(name) : Bindings::keyFromName(name);
        if (!code)
            bad(where + "/" + std::to_string(i),
                "no " + std::string(pad ? "pad button" : "key") + " \"" + name + "\"");
        out.push_back(*code);
    }
    return out;
}

} // namespace

Bindings& Bindings::shared() {
    // Built once, at the first call; if load throws, the static stays unbuilt and the next call
    // tries again.
    static Bindings b = [] {
        Bindings d;
        d.load(AssetPaths().readText("input/controls.json"));
        return d;
    }();
    return b;
}

void Bindings::load(const std::string& text) {
    // With exceptions off, a syntax error gives a discarded value, so it is reported in this
    // table's own form.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) bad("", "not a JSON object");
    if (!doc.contains("actions") || !doc["actions"].is_array()) bad("/actions", "expected a list");
    std::vector<BoundAction> actions;
    for (std::size_t i = 0; i < doc["actions"].size(); ++i) {
        const auto& a = doc["actions"][i];
        std::string at = "/actions/" + std::to_string(i);
        if (!a.is_object() || !a.value("name", nlohmann::json()).is_string())
            bad(at, "expected an action with a name");
        BoundAction b;
        b.name = a["name"].get<std::string>();
        b.button = a.value("button", "");
        b.axis = a.value("axis", "");
        b.key = a.value("key", "");
        b.value = a.value("value", 0.0f);
        // Counts the empty ones: 2 means exactly one is given, 3 means none, 1 or 0 too many.
        if (b.button.empty() + b.axis.empty() + b.key.empty() != 2)
            bad(at, "gives one of button, axis or key");
        b.keys = b.defaultKeys = codes(a.value("keys", nlohmann::json::array()), false, at + "/keys");
        b.pads = b.defaultPads = codes(a.value("pad", nlohmann::json::array()), true, at + "/pad");
        actions.push_back(std::move(b));
    }
    // The members change only after all the names have been read, so a table that throws leaves
    // the earlier bindings whole.
    reservedKeys_ = codes(doc.value("reservedKeys", nlohmann::json::array()), false, "/reservedKeys");
    actions_ = std::move(actions);
}

const BoundAction* Bindings::find(std::string_view action) const {
    for (auto& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

BoundAction* Bindings::findMutable(std::string_view action) {
    return const_cast<BoundAction*>(find(action));
}

const BoundAction* Bindings::actionOf(Press p) const {
    for (auto& a : actions_) {
        // Key and pad codes overlap as numbers, so p.pad picks the list to compare with.
        const auto& list = p.pad ? a.pads : a.keys;
        if (std::find(list.begin(), list.end(), p.code) != list.end()) return &a;
    }
    return nullptr;
}

Bindings::Outcome Bindings::bind(const std::string& action, Press p) {
    BoundAction* a = findMutable(action);
    // Scancode 0 is SDL's unknown key, but pad code 0 is a real button, hence the different lower
    // bounds. A scancode that SDL has no name for is refused too.
    const bool known = p.pad ? p.code >= 0 && p.code < SDL_CONTROLLER_BUTTON_MAX
                             : p.code > 0 && p.code < SDL_NUM_SCANCODES &&
                                   *SDL_GetScancodeName(static_cast<SDL_Scancode>(p.code));
    if (!a || !known) return {Result::Unknown, {}};
    if (!p.pad && std::find(reservedKeys_.begin(), reservedKeys_.end(), p.code) != reservedKeys_.end())
        return {Result::Reserved, {}};
    // An action may take a key it already has: Jump on Space, Up and W, bound to Up, keeps Up
    // alone.
    if (const BoundAction* other = actionOf(p); other && other != a) return {Result::Taken, other->name};
    (p.pad ? a->pads : a->keys) = {p.code};
    return {Result::Bound, {}};
}

void Bindings::restore(const std::string& action, Press p) {
    // A refused bind changes nothing, so the whole list for that device, keys or pad, is put back
    // here; the other list stays.
    if (bind(action, p).result != Result::Bound) {
        if (BoundAction* a = findMutable(action))
            (p.pad ? a->pads : a->keys) = p.pad ? a->defaultPads : a->defaultKeys;
    }
}

void Bindings::restoreDefaults() {
    for (auto& a : actions_) {
        a.keys = a.defaultKeys;
        a.pads = a.defaultPads;
    }
}

void Bindings::offer(Press p) {
    // The first press ends the capture, so a later one can't overwrite it before it is taken.
    if (!capturing_) return;
    captured_ = p;
    capturing_ = false;
}

std::optional<Press> Bindings::takeCaptured() {
    auto p = captured_;
    captured_.reset();
    return p;
}

namespace {
// A key's or button's name in the player's language where the tables have one ("keys.Space").
std::string shown(std::string name) {
    // Without a current engine there are no tables to ask, and the English name stands.
    if (Engine* e = Engine::currentOrNull())
        if (const std::string* t = texts(*e).find("keys." + name)) return *t;
    return name;
}
} // namespace

std::string Bindings::name(Press p) { return shown(sdlName(p)); }

std::string Bindings::sdlName(Press p) {
    if (p.pad) {
        const char* sdl = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(p.code));
        for (auto& n : kPadNames)
            if (sdl && std::string_view(sdl) == n.sdl) return n.shown;
        return sdl ? sdl : "?";
    }
    const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(p.code));
    // SDL gives an empty string for a key it has no name for.
    return n && *n ? n : "?";
}

std::optional<int> Bindings::keyFromName(const std::string& name) {
    SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    if (s == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<int>(s);
}

std::optional<int> Bindings::padFromName(const std::string& name) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return static_cast<int>(b);
}

std::string Bindings::names(const BoundAction& a, bool pad) const {
    std::string out;
    for (int c : pad ? a.pads : a.keys) {
        if (!out.empty()) out += ", ";
        out += name({pad, c});
    }
    return out;
}

} // namespace engine
