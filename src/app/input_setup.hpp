#pragma once
#include <memory>

#include "app/options.hpp"
#include "platform/core/replay.hpp"

namespace app {

// The input of a run: a recorded input file when one is given (it also decides the run's length
// when no frame count is), the live source otherwise, with the recorder around it for --record.
class InputSetup {
public:
    InputSetup(const Options& options, engine::InputSource* live);
    engine::InputSource* source() { return recording_ ? static_cast<engine::InputSource*>(&recorder_) : playing(); }
    unsigned long long frames() const { return frames_; }
    bool replaying() const { return replay_ != nullptr; }
    void finish(const Options& options) const; // writes the recording

private:
    engine::InputSource* playing() { return replay_ ? static_cast<engine::InputSource*>(replay_.get()) : live_; }
    std::unique_ptr<engine::ReplaySource> replay_;
    engine::InputSource* live_;
    unsigned long long frames_ = 0;
    bool recording_ = false;
    engine::RecordingSource recorder_{nullptr};
};

} // namespace app
