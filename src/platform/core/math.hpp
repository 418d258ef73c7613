#pragma once
// Small value types shared by the whole engine: world positions are Vec3 (x, y, depth z),
// velocities and forces Vec2, colours four floats.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

// Moves `current` towards `target` by at most `maxStep`, landing exactly on it when close enough.
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 d = target - current;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return target;
    return current + d * (maxStep / len);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

} // namespace engine
