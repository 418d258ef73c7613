/*
 * Keeps one list per label, sorted by order number, so that a lookup by name or tag walks its
 * matches in order without sorting them. Adding and removing keep two rules: a list stays sorted,
 * and a list that becomes empty is erased with its label. Object pointers are stored and compared
 * but not dereferenced, so callers must remove an object's entries themselves.
 */
#include "platform/core/label_index.hpp"

#include <algorithm>
#include <unordered_set>

namespace engine {

void LabelIndex::add(const std::string& label, unsigned long long order, SceneObject* o) {
    List& list = byLabel_[label];
    const Entry e{order, o};
    // With orders 1, 5 and 9 in the list, adding 3 puts it between 1 and 5.
    auto before = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    // Usually the newest object: the end. A renamed older one goes in its place.
    if (list.empty() || list.back().order < order)
        list.push_back(e);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), e, before), e);
}

void LabelIndex::remove(const std::string& label, SceneObject* o) {
    auto it = byLabel_.find(label);
    if (it == byLabel_.end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return e.object == o; });
    if (it->second.empty()) byLabel_.erase(it);
}

void LabelIndex::removeAll(const std::vector<std::pair<std::string, SceneObject*>>& gone) {
    // The keys are views into the strings of gone, which outlives this map.
    std::unordered_map<std::string_view, std::unordered_set<SceneObject*>> byLabel;
    for (auto& [label, o] : gone) byLabel[label].insert(o);
    for (auto& entry : byLabel) { // not a structured binding: the web build's compiler can't capture one
        const auto& objects = entry.second;
        auto it = byLabel_.find(entry.first);
        if (it == byLabel_.end()) continue;
        std::erase_if(it->second, [&](const Entry& e) { return objects.contains(e.object); });
        if (it->second.empty()) byLabel_.erase(it);
    }
}

const LabelIndex::List* LabelIndex::find(std::string_view label) const {
    auto it = byLabel_.find(label);
    return it == byLabel_.end() ? nullptr : &it->second;
}

} // namespace engine
