// The codecs of plain field values, and the few JSON operations the codecs in the header use.
#include "platform/core/field_codecs.hpp"

#include <cctype>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

// Turns JSON values into typed fields and typed fields back into JSON, checking a value's shape
// and range before it is stored. A read reports a bad value through LoadContext::fail and relies
// on that call not returning, since the next statements use the value as if it had passed. Number,
// vector and reference reads share small helpers, while the jsonv functions let the header's
// templates build and walk JSON without the full library. Writes fill the output value they are
// given and feed the state dump.
bool isNull(const json& j) { return j.is_null(); }
void readArgument(const json& j, bool& v) { v = j.get<bool>(); }
// Conversion follows the JSON library, with none of the codecs' strictness: 2.7 arrives as 2,
// while a string raises the library's own type error.
void readArgument(const json& j, int& v) { v = j.get<int>(); }
void readArgument(const json& j, float& v) { v = j.get<float>(); }
void readArgument(const json& j, double& v) { v = j.get<double>(); }
void readArgument(const json& j, std::string& v) { v = j.get<std::string>(); }

namespace jsonv {
bool isArray(const json& j) { return j.is_array(); }
bool isObject(const json& j) { return j.is_object(); }
bool isString(const json& j) { return j.is_string(); }
std::size_t size(const json& j) { return j.size(); }
// The index is not checked, so the caller must keep it below size(), as the list codec's loop
// does.
const json& at(const json& j, std::size_t i) { return j[i]; }
// Needs an object, because array elements have no key; the record codec tests isObject first.
void forEachMember(const json& j, const std::function<void(const std::string&, const json&)>& fn) {
    for (auto it = j.begin(); it != j.end(); ++it) fn(it.key(), it.value());
}
void setNull(json& out) { out = nullptr; }
void setInt(json& out, int v) { out = v; }
void setString(json& out, const std::string& v) { out = v; }
void setArray(json& out) { out = json::array(); }
void setObject(json& out) { out = json::object(); }
// The returned reference lasts only until the next append, which may move the elements. The list
// codec therefore fills each element before adding another.
json& append(json& list) {
    list.push_back(nullptr);
    return list.back();
}
// A missing key is created with a null value, which the field's write then replaces.
json& member(json& object, const std::string& key) { return object[key]; }
} // namespace jsonv

template <class T> T finiteNumber(const json& j, LoadContext& c, const char* expected) {
    if (!j.is_number()) c.fail(expected);
    double x = j.get<double>();
    // The range is tested while the value is still a double, before narrowing. fabs covers both
    // signs: -1e39 is finite as a double but beyond the float limit of about 3.4e38, so it fails
    // for float.
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(std::numeric_limits<T>::max()))
        c.fail("expected a finite number");
    return static_cast<T>(x);
}
// The template's body is visible only here, so the types other files may use are instantiated
// explicitly.
template float finiteNumber<float>(const json&, LoadContext&, const char*);
template double finiteNumber<double>(const json&, LoadContext&, const char*);

void FieldCodec<bool>::read(const json& j, bool& v, LoadContext& c) {
    if (!j.is_boolean()) c.fail("expected true or false");
    v = j.get<bool>();
}
void FieldCodec<bool>::write(const bool& v, json& out) { out = v; }

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::read(const json& j, T& v,
                                                                                                LoadContext& c) {
    // A number written with a fraction part is refused even when whole: 3 passes, 3.0 does not.
    if (!j.is_number_integer()) c.fail("expected an integer");
    auto x = j.get<long long>();
    // Limits are compared in a 64-bit type before the cast, so nothing wraps silently: 200 fails
    // for signed char (maximum 127), and 256 or -1 fails for unsigned char.
    if constexpr (std::is_signed_v<T>) {
        if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
            x > static_cast<long long>(std::numeric_limits<T>::max()))
            c.fail("integer out of range");
    } else if (x < 0 || static_cast<unsigned long long>(x) > std::numeric_limits<T>::max()) {
        c.fail("integer out of range");
    }
    v = static_cast<T>(x);
}
template <class T>
void FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::write(const T& v, json& out) {
    out = v;
}
// The header only declares read and write for integers, so a field of an integer type absent from
// this list would not link.
template struct FieldCodec<char>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::read(const json& j, T& v, LoadContext& c) {
    v = finiteNumber<T>(j, c);
}
template <class T>
void FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::write(const T& v, json& out) {
    out = v;
}
template struct FieldCodec<float>;
template struct FieldCodec<double>;

// Enumerations travel as their number, matching what the header's codec writes; a name in a string
// is refused.
int readEnumValue(const json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.fail("expected an integer (enumeration value)");
    return j.get<int>();
}

void FieldCodec<std::string>::read(const json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) c.fail("expected a string");
    v = j.get<std::string>();
}
void FieldCodec<std::string>::write(const std::string& v, json& out) { out = v; }

void FieldCodec<Vec2>::read(const json& j, Vec2& v, LoadContext& c) {
    // The length is tested before j[0] and j[1] are touched, and v is assigned only once both
    // numbers have passed.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.fail("expected [x, y]");
    v = {finiteNumber<float>(j[0], c), finiteNumber<float>(j[1], c)};
}
void FieldCodec<Vec2>::write(const Vec2& v, json& out) { out = json::array({v.x, v.y}); }

void FieldCodec<Vec3>::read(const json& j, Vec3& v, LoadContext& c) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) c.fail("expected [x, y] or [x, y, z]");
    for (auto& e : j)
        if (!e.is_number()) c.fail("expected [x, y] or [x, y, z]");
    // A missing z becomes 0, so [1, 2] gives (1, 2, 0) and is written back as three numbers.
    v = {finiteNumber<float>(j[0], c), finiteNumber<float>(j[1], c),
         j.size() == 3 ? finiteNumber<float>(j[2], c) : 0.0f};
}
void FieldCodec<Vec3>::write(const Vec3& v, json& out) { out = json::array({v.x, v.y, v.z}); }

void FieldCodec<Color>::read(const json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [&](std::size_t i) {
            // One hex digit to 0-15, in either case. The unsigned char casts matter because
            // isdigit and tolower are undefined for negative char values.
            auto d = [&](char ch) -> int {
                if (std::isdigit(static_cast<unsigned char>(ch))) return ch - '0';
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
                c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            };
            return static_cast<float>(d(s[i]) * 16 + d(s[i + 1])) / 255.0f;
        };
        // Only these two lengths make the fixed positions read below valid.
        if (s.size() != 7 && s.size() != 9) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        if (s[0] != '#') c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Pairs start after the '#': "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0,
        // with alpha 1 because no fourth pair is present.
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) c.fail("expected [r, g, b] or [r, g, b, a] (0-1) or \"#rrggbb\"");
    for (auto& e : j)
        if (!e.is_number()) c.fail("expected [r, g, b] or [r, g, b, a] (0-1) or \"#rrggbb\"");
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void FieldCodec<Color>::write(const Color& v, json& out) { out = json::array({v.r, v.g, v.b, v.a}); }

void FieldCodec<LayerMask>::read(const json& j, LayerMask& v, LoadContext& c) {
    // Non-negative integers can be held as signed or unsigned, so both are accepted as raw bits: 5
    // selects layers 0 and 2, the same as [0, 2]. A negative one falls through to the list error.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        v.bits = static_cast<std::uint32_t>(j.get<unsigned long long>());
        return;
    }
    if (!j.is_array()) c.fail("expected a list of layers 0-31");
    // Clears the field's default, so the list replaces it instead of adding to it.
    v.bits = 0;
    for (auto& e : j) {
        // The 0-31 limit also keeps the shift below defined for 32 bits. A repeated layer has no
        // further effect.
        if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31) c.fail("expected a list of layers 0-31");
        v.bits |= 1u << e.get<int>();
    }
}
// Always writes the list form, in ascending order, even if the mask was read as an integer; an
// empty mask gives an empty list.
void FieldCodec<LayerMask>::write(const LayerMask& v, json& out) {
    out = json::array();
    for (int i = 0; i < 32; ++i)
        if (v.contains(i)) out.push_back(i);
}

// Gives the object's name, not the "#id" or template path that a reference is read from. Null
// gives an empty string.
std::string describeObjectForDump(const SceneObject* o) { return o ? o->name : std::string(); }

std::shared_ptr<SceneObject> resolveReference(const json& j, LoadContext& c) {
    if (!j.is_string()) c.fail("expected an object reference (\"#id\" or a template path)");
    return c.resolveObject(j.get<std::string>());
}

// Null clears the reference, overriding any default the field had; resolveReference would refuse
// it as not a string.
void FieldCodec<ObjectRef>::read(const json& j, ObjectRef& v, LoadContext& c) {
    if (j.is_null()) {
        v = {};
        return;
    }
    v = ObjectRef(resolveReference(j, c));
}
void FieldCodec<ObjectRef>::write(const ObjectRef& v, json& out) {
    // Testing alive() first makes an unset reference and one whose object is gone both appear as
    // null, not as an empty name.
    if (!v.alive()) out = nullptr;
    else out = describeObjectForDump(v.get());
}

} // namespace engine
