#pragma once
// A sound effect: a few voices layered at offsets, cut to a fixed length and levelled to a peak.
#include <cstdint>
#include <vector>

#include "sfxgen/synth.hpp"

namespace sfxgen {

struct Layer {
    Voice voice;
    double start = 0; // s from the start of the effect
    std::uint64_t seed = 0;
};

struct Effect {
    double duration = 0.5; // s; the file is exactly this long
    double peak = 0.8;     // largest sample magnitude, as a fraction of full scale
    Echo echo;
    std::vector<Layer> layers;
};

// Mono samples, round(duration * kSampleRate) of them. Throws std::runtime_error if it renders silence.
std::vector<float> render_effect(const Effect& effect);

std::size_t effect_frames(const Effect& effect);

} // namespace sfxgen
