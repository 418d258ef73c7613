#pragma once
// Field types that configuration files can set. Each codec reads JSON (raising a clear error that
// names what was expected), writes it back for the state dump, and remaps references when a
// template is copied. The codecs of plain values are in field_codecs.cpp.
#include <cstdint>
#include <functional>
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

// JSON values touched through these functions only (field_codecs.cpp), so that the codecs below
// need no more of the JSON library than its declaration.
namespace jsonv {
bool isArray(const json& j);
bool isObject(const json& j);
bool isString(const json& j);
std::size_t size(const json& j);
const json& at(const json& j, std::size_t i);
// Calls fn for each key and value of an object, in the object's order.
void forEachMember(const json& j, const std::function<void(const std::string&, const json&)>& fn);
void setNull(json& out);
void setInt(json& out, int v);
void setString(json& out, const std::string& v);
void setArray(json& out);  // an empty list
void setObject(json& out); // an empty object
json& append(json& list);  // a new null element at the end
json& member(json& object, const std::string& key);
} // namespace jsonv

// A number that fits the field's floating-point type: 1e39 would be infinity as a float.
template <class T> T finiteNumber(const json& j, LoadContext& c, const char* expected = "expected a number");

template <class T> struct NoRemap {
    static void remap(T&, const CloneMap&) {}
};

template <> struct FieldCodec<bool> : NoRemap<bool> {
    static void read(const json& j, bool& v, LoadContext& c);
    static void write(const bool& v, json& out);
};

// Defined for each integer type in field_codecs.cpp.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : NoRemap<T> {
    static void read(const json& j, T& v, LoadContext& c);
    static void write(const T& v, json& out);
};

// Defined for float and double in field_codecs.cpp.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : NoRemap<T> {
    static void read(const json& j, T& v, LoadContext& c);
    static void write(const T& v, json& out);
};

int readEnumValue(const json& j, LoadContext& c); // an integer, or fails

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : NoRemap<T> {
    static void read(const json& j, T& v, LoadContext& c) { v = static_cast<T>(readEnumValue(j, c)); }
    static void write(const T& v, json& out) { jsonv::setInt(out, static_cast<int>(v)); }
};

template <> struct FieldCodec<std::string> : NoRemap<std::string> {
    static void read(const json& j, std::string& v, LoadContext& c);
    static void write(const std::string& v, json& out);
};

template <> struct FieldCodec<Vec2> : NoRemap<Vec2> {
    static void read(const json& j, Vec2& v, LoadContext& c);
    static void write(const Vec2& v, json& out);
};

template <> struct FieldCodec<Vec3> : NoRemap<Vec3> {
    static void read(const json& j, Vec3& v, LoadContext& c);
    static void write(const Vec3& v, json& out);
};

template <> struct FieldCodec<Color> : NoRemap<Color> {
    static void read(const json& j, Color& v, LoadContext& c);
    static void write(const Color& v, json& out);
};

template <> struct FieldCodec<LayerMask> : NoRemap<LayerMask> {
    static void read(const json& j, LayerMask& v, LoadContext& c);
    static void write(const LayerMask& v, json& out);
};

std::string describeObjectForDump(const SceneObject* o);
// The object a reference names: "#id" or a template path; fails on anything but a string.
std::shared_ptr<SceneObject> resolveReference(const json& j, LoadContext& c);

template <> struct FieldCodec<ObjectRef> {
    static void read(const json& j, ObjectRef& v, LoadContext& c);
    static void write(const ObjectRef& v, json& out);
    static void remap(ObjectRef& v, const CloneMap& m) {
        auto it = m.objects.find(v.get());
        if (it != m.objects.end()) v = ObjectRef(it->second);
    }
};

// A behaviour reference: "#id" (or a template path) names the object; the first behaviour of the
// field's type on it is taken.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static void read(const json& j, Ref<T>& v, LoadContext& c) {
        if (isNull(j)) {
            v = {};
            return;
        }
        auto obj = resolveReference(j, c);
        Ref<T> r = obj->getRef<T>();
        if (!r) c.fail("the referenced object has no behaviour of the field's type");
        v = r;
    }
    static void write(const Ref<T>& v, json& out) {
        if (!v.alive()) return jsonv::setNull(out);
        jsonv::setString(out, describeObjectForDump(&v->object()));
    }
    static void remap(Ref<T>& v, const CloneMap& m) {
        auto it = m.behaviours.find(v.get());
        if (it != m.behaviours.end()) v = Ref<T>(std::dynamic_pointer_cast<T>(it->second));
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const json& j, std::vector<T>& v, LoadContext& c) {
        if (!jsonv::isArray(j)) c.fail("expected a list");
        const std::size_t n = jsonv::size(j);
        v.clear();
        v.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            LoadContext::Scope s(c, std::to_string(i));
            FieldCodec<T>::read(jsonv::at(j, i), v[i], c);
        }
    }
    static void write(const std::vector<T>& v, json& out) {
        jsonv::setArray(out);
        for (auto& e : v) FieldCodec<T>::write(e, jsonv::append(out));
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
        if (!jsonv::isObject(j)) c.fail("expected an object with the record's fields");
        jsonv::forEachMember(j, [&](const std::string& key, const json& value) {
            const TypedField<T>* f = nullptr;
            for (auto& x : fields().fields)
                if (x.name == key) f = &x;
            LoadContext::Scope s(c, key);
            if (!f) c.fail("unknown field \"" + key + "\"");
            f->read(v, value, c);
        });
    }
    static void write(const T& v, json& out) {
        jsonv::setObject(out);
        for (auto& f : fields().fields) f.write(v, jsonv::member(out, f.name));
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
        if (isNull(j)) {
            v = nullptr;
            return;
        }
        if (!v) v = std::make_shared<T>();
        FieldCodec<T>::read(j, *v, c);
    }
    static void write(const std::shared_ptr<T>& v, json& out) {
        if (v) FieldCodec<T>::write(*v, out);
        else jsonv::setNull(out);
    }
    static void remap(std::shared_ptr<T>& v, const CloneMap& m) {
        if (!v) return;
        v = std::make_shared<T>(*v);
        FieldCodec<T>::remap(*v, m);
    }
};

} // namespace engine
