#pragma once
// A short looping tune: channels of notes on a common row grid, played by instruments.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sfxgen/synth.hpp"

namespace sfxgen {

struct Instrument {
    Voice voice;
    bool stackChords = false; // chords sound at once; otherwise they are arpeggiated at voice.arpInterval
    bool oneShot = false;     // drums: the note length is the voice's own, not the rows it spans
    double pan = 0;
};

struct TuneNote {
    std::size_t row = 0;
    std::size_t rows = 1; // rows the gate stays open
    int midi = 60;
    bool ownPitch = false;  // drum hits sound at the instrument's own pitch
    std::vector<int> chord; // semitone offsets; empty for a single note
    std::size_t instrument = 0;
    double volume = 1;
    double pan = 0;
    double echo = 0; // share sent to the echo
    std::uint64_t seed = 0;
};

struct Tune {
    double bpm = 120;
    int rowsPerBeat = 2;
    double peak = 0.4;
    Echo echo;
    std::vector<Instrument> instruments;
    std::vector<TuneNote> notes;
    std::size_t totalRows = 0;

    double row_seconds() const { return 60.0 / (bpm * rowsPerBeat); }
};

std::size_t tune_frames(const Tune& tune);

// Interleaved stereo, tune_frames() frames. The end flows into the start: notes that ring past the
// end sound at the start, as they will when the player loops it.
std::vector<float> render_tune(const Tune& tune);

} // namespace sfxgen
