#pragma once
// Timed sequences: coroutines owned by a behaviour, resumed by the engine in scaled game time.
//
//   engine::Sequence Blink() {
//       for (int i = 0; i < 3; ++i) { setAlpha(0); co_await engine::wait(0.1f); setAlpha(1); co_await engine::wait(0.1f); }
//   }
//   startSequence(Blink());
//
// A sequence runs synchronously up to its first wait when started, and stops for good when its
// behaviour's object is deactivated or destroyed.
#include "platform/compat/coroutine.hpp"
#include <exception>
#include <utility>

namespace engine {

class Sequence {
public:
    enum class Wait { None, Seconds, NextFrame, EndOfFrame };
    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

struct WaitRequest {
    Sequence::Wait kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (resumes in the first frame at or after that moment).
inline WaitRequest wait(float seconds) { return {Sequence::Wait::Seconds, seconds}; }
// Resumes in the next frame's sequence step.
inline WaitRequest nextFrame() { return {Sequence::Wait::NextFrame, 0}; }
// Resumes at the end of this frame, after every sequence step and before removals.
inline WaitRequest waitEndOfFrame() { return {Sequence::Wait::EndOfFrame, 0}; }

using SequenceId = unsigned long long;

} // namespace engine
