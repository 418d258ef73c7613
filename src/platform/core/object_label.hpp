/*
 * Wraps one string of a scene object so that it reads like a std::string while writes go through a
 * single operator. The assignment overloads all end in the one taking a std::string, which has the
 * owner and the kind at hand. Reads, comparisons and concatenation work directly on the stored
 * text.
 */
#pragma once
// An object's name or tag: reads as a string, and an assignment tells the engine, which keeps its
// lookups by name and by tag in step with the objects' labels.
#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class SceneObject;

class ObjectLabel {
public:
    enum class Kind { Name, Tag };

    ObjectLabel(SceneObject& owner, Kind kind, std::string value)
        : owner_(owner), kind_(kind), value_(std::move(value)) {}
    // A copy would be a second label tied to the same owner; code that wants the text takes str().
    ObjectLabel(const ObjectLabel&) = delete;

    ObjectLabel& operator=(std::string value);
    ObjectLabel& operator=(std::string_view value) { return *this = std::string(value); }
    ObjectLabel& operator=(const char* value) { return *this = std::string(value); }
    // Copies the text alone: owner_ and kind_ stay as they are. It has to be spelled out, because
    // the reference member would leave an implicit copy assignment deleted.
    ObjectLabel& operator=(const ObjectLabel& other) { return *this = other.value_; }

    // The references, views and pointers handed out below borrow value_, so don't keep them across
    // an assignment or beyond the label's life.
    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }

    bool empty() const { return value_.empty(); }
    std::size_t size() const { return value_.size(); }
    const char* c_str() const { return value_.c_str(); }
    const char* data() const { return value_.data(); }
    std::size_t find(std::string_view s, std::size_t from = 0) const { return value_.find(s, from); }
    std::size_t find(char c, std::size_t from = 0) const { return value_.find(c, from); }
    std::size_t rfind(char c, std::size_t from = std::string::npos) const { return value_.rfind(c, from); }
    std::size_t rfind(std::string_view s, std::size_t from = std::string::npos) const { return value_.rfind(s, from); }
    std::string substr(std::size_t from, std::size_t n = std::string::npos) const { return value_.substr(from, n); }
    bool starts_with(std::string_view s) const { return value_.starts_with(s); }
    bool ends_with(std::string_view s) const { return value_.ends_with(s); }

    friend bool operator==(const ObjectLabel& a, const ObjectLabel& b) { return a.value_ == b.value_; }
    friend bool operator==(const ObjectLabel& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const ObjectLabel& a, const std::string& b) { return a.value_ == b; }
    // A literal converts equally well to std::string and std::string_view, so without this
    // overload the comparison would be ambiguous.
    friend bool operator==(const ObjectLabel& a, const char* b) { return a.value_ == b; }
    // Through compare(): the web build's C++ library has no <=> on strings.
    friend std::strong_ordering operator<=>(const ObjectLabel& a, const ObjectLabel& b) {
        // compare() gives a negative, zero or positive int, which <=> 0 turns into an ordering:
        // "Box" against "Crate" is negative, so less.
        return a.value_.compare(b.value_) <=> 0;
    }
    friend std::string operator+(const ObjectLabel& a, std::string_view b) { return a.value_ + std::string(b); }
    friend std::string operator+(const ObjectLabel& a, const char* b) { return a.value_ + b; }
    friend std::string operator+(const ObjectLabel& a, const std::string& b) { return a.value_ + b; }
    friend std::string operator+(std::string_view a, const ObjectLabel& b) { return std::string(a) + b.value_; }
    friend std::string operator+(const char* a, const ObjectLabel& b) { return a + b.value_; }
    friend std::string operator+(const std::string& a, const ObjectLabel& b) { return a + b.value_; }
    // A temporary on the left is moved from, so a chain of + can reuse its buffer.
    friend std::string operator+(std::string&& a, const ObjectLabel& b) { return std::move(a) + b.value_; }
    friend std::ostream& operator<<(std::ostream& os, const ObjectLabel& l) { return os << l.value_; }
    // For the state dump's JSON (found by argument lookup; no JSON header here).
    template <class Json> friend void to_json(Json& j, const ObjectLabel& l) { j = l.value_; }

private:
    SceneObject& owner_;
    Kind kind_;
    std::string value_;
};

} // namespace engine
