#include "platform/core/type_index.hpp"

#include <algorithm>
#include <typeinfo>

#include "platform/core/behaviour.hpp"

namespace engine {

void TypeIndex::add(Behaviour& b, unsigned long long objectOrder, unsigned long long serial) {
    std::type_index type(typeid(b));
    auto [it, made] = byType_.try_emplace(type);
    if (made) {
        it->second = std::make_unique<List>();
        for (auto& [_, q] : queries_)
            if (q.isA(&b)) q.lists.push_back(it->second.get());
    }
    List& list = *it->second;
    const Entry e{objectOrder, serial, &b};
    // Usually the newest object: the end. A behaviour added to an older object goes in its place.
    if (list.empty() || list.back() < e)
        list.push_back(e);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), e), e);
}

void TypeIndex::removeIf(const std::function<bool(const Behaviour*)>& removed) {
    for (auto it = byType_.begin(); it != byType_.end();) {
        List& list = *it->second;
        std::erase_if(list, [&](const Entry& e) { return removed(e.behaviour); });
        if (!list.empty()) {
            ++it;
            continue;
        }
        // An empty list goes: its type is tested again, on a live behaviour, when one comes back.
        for (auto& [_, q] : queries_) std::erase(q.lists, &list);
        it = byType_.erase(it);
    }
}

const std::vector<const TypeIndex::List*>& TypeIndex::lists(std::type_index type, IsA isA) const {
    auto [it, made] = queries_.try_emplace(type, Query{isA, {}});
    if (made)
        for (auto& [_, list] : byType_)
            if (isA(list->front().behaviour)) it->second.lists.push_back(list.get());
    return it->second.lists;
}

} // namespace engine
