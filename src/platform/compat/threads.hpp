#pragma once
// Whether this build can start threads. A browser build without threads (no shared memory, so it
// runs on any page host) can't: std::thread fails there, and work meant for another thread is done
// in place or through the main-thread queue.
namespace engine {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif
} // namespace engine
