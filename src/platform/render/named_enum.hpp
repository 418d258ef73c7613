#pragma once
// Enumerations that configuration files spell by name ("Tiled", "MiddleCenter"); the number is
// accepted too. Specialise FieldCodec<E> with `: NamedEnumCodec<E>` and give the names.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/reflection.hpp"

namespace engine {

template <class E> struct EnumNames; // static const std::vector<std::pair<E, const char*>>& list();

// The index in `names` of the entry a JSON value names (by number or by name); fails listing the
// names otherwise.
std::size_t readEnumName(const json& j, const std::vector<std::pair<int, const char*>>& names, LoadContext& c);

template <class E> struct NamedEnumCodec : NoRemap<E> {
    static const std::vector<std::pair<int, const char*>>& numbered() {
        static const std::vector<std::pair<int, const char*>> list = [] {
            std::vector<std::pair<int, const char*>> out;
            for (auto& [value, name] : EnumNames<E>::list()) out.emplace_back(static_cast<int>(value), name);
            return out;
        }();
        return list;
    }
    static void read(const json& j, E& v, LoadContext& c) {
        v = EnumNames<E>::list()[readEnumName(j, numbered(), c)].first;
    }
    static void write(const E& v, json& out) {
        for (auto& [value, name] : EnumNames<E>::list())
            if (value == v) return jsonv::setString(out, name);
        jsonv::setInt(out, static_cast<int>(v));
    }
};

} // namespace engine
