#pragma once
// Field types that configuration files can set. Each codec reads JSON (raising a clear error that
// names what was expected), writes it back for the state dump, and remaps references when a
// template is copied.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/scene_object.hpp"

namespace engine {

// A set of layers 0..31. JSON: a list of layer numbers, or the bits as one integer.
struct LayerMask {
    std::uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m.bits |= 1u << l;
        return m;
    }
    bool operator==(const LayerMask&) const = default;
};

// A number that fits the field's floating-point type: 1e39 would be infinity as a float.
template <class T> T finiteNumber(const json& j, LoadContext& c, const char* expected = "expected a number") {
    if (!j.is_number()) c.fail(expected);
    double x = j.get<double>();
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(std::numeric_limits<T>::max()))
        c.fail("expected a finite number");
    return static_cast<T>(x);
}

template <class T> struct NoRemap {
    static void remap(T&, const CloneMap&) {}
};

template <> struct FieldCodec<bool> : NoRemap<bool> {
    static void read(const json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) c.fail("expected true or false");
        v = j.get<bool>();
    }
    static json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : NoRemap<T> {
    static void read(const json& j, T& v, LoadContext& c) {
        if (!j.is_number_integer()) c.fail("expected an integer");
        auto x = j.get<long long>();
        if constexpr (std::is_signed_v<T>) {
            if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
                x > static_cast<long long>(std::numeric_limits<T>::max()))
                c.fail("integer out of range");
        } else if (x < 0 || static_cast<unsigned long long>(x) > std::numeric_limits<T>::max()) {
            c.fail("integer out of range");
        }
        v = static_cast<T>(x);
    }
    static json write(T v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : NoRemap<T> {
    static void read(const json& j, T& v, LoadContext& c) {
        v = finiteNumber<T>(j, c);
    }
    static json write(T v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : NoRemap<T> {
    static void read(const json& j, T& v, LoadContext& c) {
        if (!j.is_number_integer()) c.fail("expected an integer (enumeration value)");
        v = static_cast<T>(j.get<int>());
    }
    static json write(T v) { return static_cast<int>(v); }
};

template <> struct FieldCodec<std::string> : NoRemap<std::string> {
    static void read(const json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) c.fail("expected a string");
        v = j.get<std::string>();
    }
    static json write(const std::string& v) { return v; }
};

template <> struct FieldCodec<Vec2> : NoRemap<Vec2> {
    static void read(const json& j, Vec2& v, LoadContext& c) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.fail("expected [x, y]");
        v = {finiteNumber<float>(j[0], c), finiteNumber<float>(j[1], c)};
    }
    static json write(Vec2 v) { return json::array({v.x, v.y}); }
};

template <> struct FieldCodec<Vec3> : NoRemap<Vec3> {
    static void read(const json& j, Vec3& v, LoadContext& c) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) c.fail("expected [x, y] or [x, y, z]");
        for (auto& e : j)
            if (!e.is_number()) c.fail("expected [x, y] or [x, y, z]");
        v = {finiteNumber<float>(j[0], c), finiteNumber<float>(j[1], c),
             j.size() == 3 ? finiteNumber<float>(j[2], c) : 0.0f};
    }
    static json write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
};

template <> struct FieldCodec<Color> : NoRemap<Color> {
    static void read(const json& j, Color& v, LoadContext& c);
    static json write(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <> struct FieldCodec<LayerMask> : NoRemap<LayerMask> {
    static void read(const json& j, LayerMask& v, LoadContext& c) {
        if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
            v.bits = static_cast<std::uint32_t>(j.get<unsigned long long>());
            return;
        }
        if (!j.is_array()) c.fail("expected a list of layers 0-31");
        v.bits = 0;
        for (auto& e : j) {
            if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31) c.fail("expected a list of layers 0-31");
            v.bits |= 1u << e.get<int>();
        }
    }
    static json write(LayerMask v) {
        json out = json::array();
        for (int i = 0; i < 32; ++i)
            if (v.contains(i)) out.push_back(i);
        return out;
    }
};

std::string describeObjectForDump(const SceneObject* o);

template <> struct FieldCodec<ObjectRef> {
    static void read(const json& j, ObjectRef& v, LoadContext& c) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) c.fail("expected an object reference (\"#id\" or a template path)");
        v = ObjectRef(c.resolveObject(j.get<std::string>()));
    }
    static json write(const ObjectRef& v) {
        if (!v.alive()) return nullptr;
        return describeObjectForDump(v.get());
    }
    static void remap(ObjectRef& v, const CloneMap& m) {
        auto it = m.objects.find(v.get());
        if (it != m.objects.end()) v = ObjectRef(it->second);
    }
};

// A behaviour reference: "#id" (or a template path) names the object; the first behaviour of the
// field's type on it is taken.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static void read(const json& j, Ref<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) c.fail("expected an object reference (\"#id\" or a template path)");
        auto obj = c.resolveObject(j.get<std::string>());
        Ref<T> r = obj->getRef<T>();
        if (!r) c.fail("the referenced object has no behaviour of the field's type");
        v = r;
    }
    static json write(const Ref<T>& v) {
        if (!v.alive()) return nullptr;
        return describeObjectForDump(&v->object());
    }
    static void remap(Ref<T>& v, const CloneMap& m) {
        auto it = m.behaviours.find(v.get());
        if (it != m.behaviours.end()) v = Ref<T>(std::dynamic_pointer_cast<T>(it->second));
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) c.fail("expected a list");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(c, std::to_string(i));
            FieldCodec<T>::read(j[i], v[i], c);
        }
    }
    static json write(const std::vector<T>& v) {
        json out = json::array();
        for (auto& e : v) out.push_back(FieldCodec<T>::write(e));
        return out;
    }
    static void remap(std::vector<T>& v, const CloneMap& m) {
        for (auto& e : v) FieldCodec<T>::remap(e, m);
    }
};

// Plain records with their own reflection list: a JSON object of their fields.
template <class T> struct FieldCodec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Behaviour, T>>> {
    static const Reflect<T>& fields() {
        static const Reflect<T> r = [] {
            Reflect<T> x;
            T::reflect(x);
            return x;
        }();
        return r;
    }
    static void read(const json& j, T& v, LoadContext& c) {
        if (!j.is_object()) c.fail("expected an object with the record's fields");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const TypedField<T>* f = nullptr;
            for (auto& x : fields().fields)
                if (x.name == it.key()) f = &x;
            LoadContext::Scope s(c, it.key());
            if (!f) c.fail("unknown field \"" + it.key() + "\"");
            f->read(v, it.value(), c);
        }
    }
    static json write(const T& v) {
        json out = json::object();
        for (auto& f : fields().fields) out[f.name] = f.write(v);
        return out;
    }
    static void remap(T& v, const CloneMap& m) {
        T copy = v;
        for (auto& f : fields().fields) f.copy(copy, v, m);
    }
};

// A record held by reference (a class instance in the scene): null or an object. Copies of a
// template get their own record, not a shared one.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<Reflectable<T>>> {
    static void read(const json& j, std::shared_ptr<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!v) v = std::make_shared<T>();
        FieldCodec<T>::read(j, *v, c);
    }
    static json write(const std::shared_ptr<T>& v) { return v ? FieldCodec<T>::write(*v) : json(nullptr); }
    static void remap(std::shared_ptr<T>& v, const CloneMap& m) {
        if (!v) return;
        v = std::make_shared<T>(*v);
        FieldCodec<T>::remap(*v, m);
    }
};

} // namespace engine
