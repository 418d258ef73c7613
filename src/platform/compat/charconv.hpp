#pragma once
// A floating-point number as the shortest text that reads back the same ("10", "2.5"). The web
// build's C++ library (emscripten 3.1.6) has std::to_chars for integers only; there the shortest
// of printf's precisions that reads back the same stands in.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::compat {

inline std::string shortestDecimal(double value) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
#else
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
#endif
}

} // namespace engine::compat
