/*
 * Looks up behaviour types by name or C++ type, and their fields and methods by name; a miss gives
 * nullptr. The registry owns each TypeInfo through the name map, while the type map borrows the
 * same pointer.
 */
#include "platform/core/reflection.hpp"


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

// Built on first use, so registrations made while static objects initialise find it ready.
TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    // Taken before the move below empties info.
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

// Sorted by name, the order of the map.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : byName_) out.push_back(v.get());
    return out;
}

} // namespace engine
