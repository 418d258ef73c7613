// sfxgen: turns a sound recipe (assets/sounds/**/*.json) into a 16-bit 44.1 kHz WAV file.
#include <cstdio>
#include <exception>
#include <string>

#include "sfxgen/recipe.hpp"

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a recipe or file that fails with 1, so a build script can tell
    // them apart.
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxgen RECIPE.json OUT.wav\n");
        return 2;
    }
    const std::string recipePath = argv[1];
    try {
        const auto recipe = sfxgen::load_recipe(recipePath);
        sfxgen::Pcm pcm;
        // Errors from load_recipe already name the recipe file. Rendering errors such as "the
        // effect renders silence" don't, so the path is added here.
        try {
            pcm = sfxgen::render_recipe(recipe);
        } catch (const std::exception& e) {
            throw sfxgen::RecipeError(recipePath + ": " + e.what());
        }
        sfxgen::write_wav(argv[2], pcm);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
