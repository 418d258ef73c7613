#pragma once
// Sound recipes: the readable JSON files under assets/sounds/ that describe each effect and tune.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "sfxgen/effect.hpp"
#include "sfxgen/tune.hpp"
#include "sfxgen/wav.hpp"

namespace sfxgen {

// Names the file, the JSON pointer of the fault and what was expected.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Recipe = std::variant<Effect, Tune>;

// An object with "layers" is an effect, one with "channels" a tune.
Recipe parse_recipe(std::string_view text, const std::string& fileName);
Recipe load_recipe(const std::filesystem::path& path);

// Effects are mono, tunes stereo; both 16-bit at kSampleRate.
Pcm render_recipe(const Recipe& recipe);
std::size_t recipe_frames(const Recipe& recipe);

// Parses "C4", "F#3", "Bb5" into a MIDI note number; false if it is not a note name.
bool parse_note(std::string_view name, int& midi);

} // namespace sfxgen
