#include "platform/core/reflection.hpp"

#include <cctype>

namespace engine {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    const TypeInfo* raw = info.get();
    byType_[info->type] = raw;
    byName_[info->name] = std::move(info);
}

const TypeInfo* TypeRegistry::byName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::byType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : byName_) out.push_back(v.get());
    return out;
}

std::string describeObjectForDump(const SceneObject* o) { return o ? o->name : std::string(); }

void FieldCodec<Color>::read(const json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [&](std::size_t i) {
            auto d = [&](char ch) -> int {
                if (std::isdigit(static_cast<unsigned char>(ch))) return ch - '0';
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
                c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            };
            return static_cast<float>(d(s[i]) * 16 + d(s[i + 1])) / 255.0f;
        };
        if (s.size() != 7 && s.size() != 9) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        if (s[0] != '#') c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) c.fail("expected [r, g, b] or [r, g, b, a] (0-1) or \"#rrggbb\"");
    for (auto& e : j)
        if (!e.is_number()) c.fail("expected [r, g, b] or [r, g, b, a] (0-1) or \"#rrggbb\"");
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

} // namespace engine
