#pragma once
// Live objects by name or by tag, each list in lookup order (the objects' place among the live
// objects), so that a lookup by name or tag costs what it finds. Whether one is findable (active)
// is asked at lookup time, as with the lookups by type.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class LabelIndex {
public:
    struct Entry {
        unsigned long long order;
        SceneObject* object;
    };
    using List = std::vector<Entry>;

    void add(const std::string& label, unsigned long long order, SceneObject* o);
    void remove(const std::string& label, SceneObject* o);
    // Drops every entry of the given objects (the removed ones), one pass per label.
    void removeAll(const std::vector<std::pair<std::string, SceneObject*>>& gone);
    const List* find(std::string_view label) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, List, Hash, std::equal_to<>> byLabel_;
};

} // namespace engine
