#pragma once
// The one list of configuration fields and callable operations of each behaviour (and plain
// record) type. The scene loader, the clone of templates, the state dump and the debug overlay
// all use it.
//
//   class Walker : public engine::Behaviour {
//   public:
//       float speed = 0;
//       engine::ObjectRef target;
//       void Turn();
//       static void reflect(engine::Reflect<Walker>& r) {
//           r.field("speed", &Walker::speed).field("target", &Walker::target).method("Turn", &Walker::Turn);
//       }
//   };
//   ENGINE_BEHAVIOUR(Walker)   // in walker.cpp
//
// A base class that declares fields writes `template <class R> static void reflect(R& r)` so
// that subclasses can call it from their own list.
//
// Only the declaration of the JSON type is needed here and in the field codecs: every touch of a
// JSON value goes through the functions of field_codecs.cpp, so that the behaviours' files, which
// register themselves, compile without the JSON library.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/behaviour.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/handle.hpp"

namespace engine {

using json = nlohmann::json;

class Engine;
class SceneObject;

// Where a value is being read from: the file and JSON pointer for error messages, and how to
// resolve "#id" object references and template paths.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    std::string file;
    std::string pointer;
    [[noreturn]] void fail(const std::string& expected) const { throw SceneFileError(file, pointer, expected); }
    // "#id" -> an object of the same file; any other string -> a template (prototype) by path.
    virtual std::shared_ptr<SceneObject> resolveObject(const std::string& reference) = 0;
    virtual Engine& engine() = 0;

    // Keeps the length, not a copy, so that deep nesting costs memory in step with the file.
    struct Scope {
        LoadContext& ctx;
        std::size_t saved;
        Scope(LoadContext& c, const std::string& segment) : ctx(c), saved(c.pointer.size()) {
            c.pointer += "/" + segment;
        }
        ~Scope() { ctx.pointer.resize(saved); }
    };
};

// Maps the objects and behaviours of a copied tree to their copies.
struct CloneMap {
    std::map<const SceneObject*, std::shared_ptr<SceneObject>> objects;
    std::map<const Behaviour*, std::shared_ptr<Behaviour>> behaviours;
};

// How a value of type T is read from, written to and remapped; specialise for new field types:
//   static void read(const json& j, T& v, LoadContext& c);
//   static void write(const T& v, json& out);   // out is null on entry
//   static void remap(T& v, const CloneMap& m);
template <class T, class Enable = void> struct FieldCodec;

// A method's argument from the call's JSON value (what json::get would give).
void readArgument(const json& j, bool& v);
void readArgument(const json& j, int& v);
void readArgument(const json& j, float& v);
void readArgument(const json& j, double& v);
void readArgument(const json& j, std::string& v);
bool isNull(const json& j);

template <class T> struct TypedField {
    std::string name;
    std::function<void(T&, const json&, LoadContext&)> read;
    std::function<void(const T&, json&)> write;
    std::function<void(const T&, T&, const CloneMap&)> copy; // copy and remap references
};

template <class T> class Reflect {
public:
    template <class C, class M> Reflect& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        TypedField<T> f;
        f.name = name;
        f.read = [member](T& obj, const json& j, LoadContext& ctx) { FieldCodec<M>::read(j, obj.*member, ctx); };
        f.write = [member](const T& obj, json& out) { FieldCodec<M>::write(obj.*member, out); };
        f.copy = [member](const T& src, T& dst, const CloneMap& map) {
            dst.*member = src.*member;
            FieldCodec<M>::remap(dst.*member, map);
        };
        fields.push_back(std::move(f));
        return *this;
    }
    template <class C> Reflect& method(const char* name, void (C::*fn)()) {
        methods.push_back({name, false, [fn](T& obj, const json&) { (obj.*fn)(); }});
        return *this;
    }
    template <class C, class A> Reflect& method(const char* name, void (C::*fn)(A)) {
        using Arg = std::decay_t<A>;
        methods.push_back({name, true, [fn](T& obj, const json& arg) {
                               Arg value{};
                               if (!isNull(arg)) readArgument(arg, value);
                               (obj.*fn)(value);
                           }});
        return *this;
    }

    struct Method {
        std::string name;
        bool takesArgument;
        std::function<void(T&, const json&)> call;
    };
    std::vector<TypedField<T>> fields;
    std::vector<Method> methods;
};

template <class T>
concept Reflectable = requires(Reflect<T>& r) { T::reflect(r); };

struct FieldInfo {
    std::string name;
    std::function<void(Behaviour&, const json&, LoadContext&)> read;
    std::function<void(const Behaviour&, json&)> write; // into a null value
    std::function<void(const Behaviour&, Behaviour&, const CloneMap&)> copy;
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Behaviour&, const json&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    bool updates = true; // false when the type keeps Behaviour's empty update
    std::function<std::shared_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* byName(const std::string& name) const;
    const TypeInfo* byType(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, const TypeInfo*> byType_;
};

// Whether T's update is Behaviour's own (empty) one. An update T declares out of reach counts as
// its own.
template <class T> constexpr bool keepsEmptyUpdate() {
    if constexpr (requires { &T::update; })
        return std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
    else
        return false;
}

template <class T> bool registerBehaviour(const char* name) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->updates = !keepsEmptyUpdate<T>();
    info->create = [] { return std::shared_ptr<Behaviour>(std::make_shared<T>()); };
    Reflect<T> r;
    if constexpr (Reflectable<T>) T::reflect(r);
    for (auto& f : r.fields) {
        info->fields.push_back(
            {f.name, [read = f.read](Behaviour& b, const json& j, LoadContext& c) { read(static_cast<T&>(b), j, c); },
             [write = f.write](const Behaviour& b, json& out) { write(static_cast<const T&>(b), out); },
             [copy = f.copy](const Behaviour& s, Behaviour& d, const CloneMap& m) {
                 copy(static_cast<const T&>(s), static_cast<T&>(d), m);
             }});
    }
    for (auto& m : r.methods)
        info->methods.push_back(
            {m.name, m.takesArgument, [call = m.call](Behaviour& b, const json& a) { call(static_cast<T&>(b), a); }});
    TypeRegistry::instance().add(std::move(info));
    return true;
}

#define ENGINE_CAT2(a, b) a##b
#define ENGINE_CAT(a, b) ENGINE_CAT2(a, b)
#define ENGINE_BEHAVIOUR(Type)                                                                                \
    [[maybe_unused]] static const bool ENGINE_CAT(engine_registered_, __COUNTER__) =                          \
        ::engine::registerBehaviour<Type>(#Type)

} // namespace engine

#include "platform/core/field_codecs.hpp"
