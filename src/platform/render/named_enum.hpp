#pragma once
// Enumerations that configuration files spell by name ("Tiled", "MiddleCenter"); the number is
// accepted too. Specialise FieldCodec<E> with `: NamedEnumCodec<E>` and give the names.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/reflection.hpp"

namespace engine {

template <class E> struct EnumNames; // static const std::vector<std::pair<E, const char*>>& list();

template <class E> struct NamedEnumCodec : NoRemap<E> {
    static void read(const json& j, E& v, LoadContext& c) {
        const auto& names = EnumNames<E>::list();
        if (j.is_number_integer()) {
            for (auto& [value, name] : names)
                if (static_cast<int>(value) == j.get<int>()) {
                    v = value;
                    return;
                }
        } else if (j.is_string()) {
            for (auto& [value, name] : names)
                if (j.get<std::string>() == name) {
                    v = value;
                    return;
                }
        }
        std::string all;
        for (auto& [value, name] : names) all += (all.empty() ? "" : ", ") + std::string("\"") + name + "\"";
        c.fail("expected one of " + all);
    }
    static json write(E v) {
        for (auto& [value, name] : EnumNames<E>::list())
            if (value == v) return name;
        return static_cast<int>(v);
    }
};

} // namespace engine
