/*
 * Mixes an effect's voices into one mono buffer of fixed length, then applies echo, DC removal, a
 * closing fade and peak levelling, in that order, so the peak holds for the finished sound.
 */
#include "sfxgen/effect.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sfxgen {

std::size_t effect_frames(const Effect& effect) {
    return static_cast<std::size_t>(std::lround(effect.duration * kSampleRate));
}

std::vector<float> render_effect(const Effect& effect) {
    std::vector<float> out(effect_frames(effect), 0.0f);
    for (const Layer& layer : effect.layers) {
        const auto voice = render_voice(layer.voice, natural_gate(layer.voice), layer.seed);
        const auto at = static_cast<std::size_t>(std::lround(layer.start * kSampleRate));
        for (std::size_t i = 0; i < voice.size() && at + i < out.size(); ++i)
            out[at + i] += voice[i];
    }
    // The echo reads this copy while it changes out.
    const std::vector<float> dry = out;
    add_echo(out, dry, 1, effect.echo);
    block_dc(out, 1);
    // A tail cut by the fixed length would end in a click; fade the last 5 ms.
    const std::size_t fade = std::min<std::size_t>(out.size(), kSampleRate / 200);
    // At 44.1 kHz the fade covers 220 samples; i counts back from the end, so the last sample
    // becomes exactly 0.
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
    if (!normalize(out, effect.peak)) throw std::runtime_error("the effect renders silence");
    return out;
}

} // namespace sfxgen
