/*
 * Mixes a tune into a stereo buffer two loops long and returns its second half. Each note is
 * rendered once, as one voice or one per stacked chord tone, then panned and added at its place in
 * both passes. Echo and DC removal run over the whole buffer before the cut, and scaling comes
 * last so the peak is measured on what is returned.
 */
#include "sfxgen/tune.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace sfxgen {

// At 120 bpm and 2 rows per beat a row lasts 0.25 s, so 32 rows give 352800 frames.
std::size_t tune_frames(const Tune& tune) {
    return static_cast<std::size_t>(
        std::lround(static_cast<double>(tune.totalRows) * tune.row_seconds() * kSampleRate));
}

std::vector<float> render_tune(const Tune& tune) {
    const std::size_t loop = tune_frames(tune);
    const double rowFrames = tune.row_seconds() * kSampleRate;
    // Two passes of the loop; the second, with the first one's tails and echoes in it, is the loop as
    // it sounds when repeated.
    std::vector<float> mix(4 * loop, 0.0f);
    std::vector<float> send(4 * loop, 0.0f);

    auto add = [&](std::vector<float>& to, const std::vector<float>& voice, std::size_t at, double left,
                   double right) {
        for (std::size_t i = 0; i < voice.size() && at + i < 2 * loop; ++i) {
            to[2 * (at + i)] += static_cast<float>(voice[i] * left);
            to[2 * (at + i) + 1] += static_cast<float>(voice[i] * right);
        }
    };

    for (const TuneNote& note : tune.notes) {
        const Instrument& inst = tune.instruments.at(note.instrument);
        const double gate =
            inst.oneShot ? natural_gate(inst.voice) : static_cast<double>(note.rows) * tune.row_seconds();
        std::vector<std::vector<float>> voices;
        Voice v = inst.voice;
        if (note.chord.empty() || !inst.stackChords) {
            v.freq = note.ownPitch ? inst.voice.freq : note_frequency(note.midi);
            if (!note.chord.empty()) {
                v.arp.assign(note.chord.begin(), note.chord.end());
                v.arpLoop = true;
            }
            voices.push_back(render_voice(v, gate, note.seed));
        } else {
            for (std::size_t k = 0; k < note.chord.size(); ++k) {
                v.freq = note_frequency(note.midi + note.chord[k]);
                // Each tone gets its own seed, so noise voices differ within a chord.
                voices.push_back(render_voice(v, gate, mix_seed(note.seed, k)));
            }
        }
        const double pan = std::clamp(note.pan + inst.pan, -1.0, 1.0);
        // Equal-power panning: the centre gives cos and sin of 45 degrees, 0.707 per side; -1 is
        // left only.
        const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        // Three stacked tones each get 1 / sqrt(3), about 0.577, of the volume.
        const double level = note.volume / std::sqrt(static_cast<double>(voices.size()));
        // Rounded from the row number itself, so rounding errors do not add up along the tune.
        const auto start = static_cast<std::size_t>(std::lround(static_cast<double>(note.row) * rowFrames));
        const double left = level * std::cos(angle), right = level * std::sin(angle);
        for (const auto& voice : voices) {
            for (std::size_t at : {start, start + loop}) {
                add(mix, voice, at, left, right);
                if (note.echo > 0) add(send, voice, at, left * note.echo, right * note.echo);
            }
        }
    }
    add_echo(mix, send, 2, tune.echo);
    block_dc(mix, 2);
    std::vector<float> out(mix.begin() + static_cast<std::ptrdiff_t>(2 * loop), mix.end());
    if (!normalize(out, tune.peak)) throw std::runtime_error("the tune renders silence");
    return out;
}

} // namespace sfxgen
