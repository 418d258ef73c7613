#pragma once
// The coroutine types under one name. The web build's C++ library (emscripten 3.1.6) has them only
// in <experimental/coroutine>; the desktop's has the standard header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
