#pragma once
// The names the game's input gives (see platform/input/sdl_input.hpp): what a recording may hold.
#include <algorithm>
#include <array>
#include <string_view>

namespace engine::input_names {

inline constexpr std::array<std::string_view, 1> kAxes = {"Horizontal"};
inline constexpr std::array<std::string_view, 2> kButtons = {"Jump", "Fire1"};
// AdWatch and AdClose come from the replay lines "ad watch" and "ad close".
// Up, Down, Left, Right, Confirm and Back drive the menus.
inline constexpr std::array<std::string_view, 18> kKeys = {
    "Escape",     "P",          "Pause",   "Back",    "F3", "F11",  "F12",  "FocusLost", "FocusGained",
    "Background", "Foreground", "AdWatch", "AdClose", "Up", "Down", "Left", "Right",     "Confirm"};

template <std::size_t N> bool known(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace engine::input_names
