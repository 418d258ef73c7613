/*
 * Picks the run's input source and length from the options, and saves the recording at the end.
 */
#include "app/input_setup.hpp"

namespace app {

InputSetup::InputSetup(const Options& options, engine::InputSource* live) : live_(live) {
    frames_ = options.frames.value_or(0);
    if (!options.inputFile.empty()) {
        auto r = engine::Replay::load(options.inputFile);
        // Without --frames the run lasts 120 frames past the replay's last: 300 gives 420.
        if (!options.frames) frames_ = r.lastFrame() + 120;
        replay_ = std::make_unique<engine::ReplaySource>(std::move(r));
    }
    recording_ = !options.recordFile.empty();
    // Must follow the setting of replay_, since playing() returns the live source until then.
    recorder_ = engine::RecordingSource(playing());
}

void InputSetup::finish(const Options& options) const {
    if (recording_) recorder_.recording().save(options.recordFile);
}

} // namespace app
