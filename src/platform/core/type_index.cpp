/*
 * Keeps live behaviours sorted in one list per concrete type and answers a lookup for a base type
 * from a remembered set of those lists. byType_ owns the lists while queries_ holds plain pointers
 * to them, so add() enters a new list in the matching queries and remove() takes an emptied one
 * out of them. Because emptied lists are dropped, a stored list has a front entry that lists() can
 * test.
 */
#include "platform/core/type_index.hpp"

#include <algorithm>
#include <functional>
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

void TypeIndex::remove(std::vector<Entry> gone) {
    // Each list's removed entries together, in the list's order.
    std::vector<std::pair<List*, Entry>> byList;
    byList.reserve(gone.size());
    for (const Entry& e : gone) {
        // typeid reads the object itself, so the removed behaviours must still exist here.
        auto it = byType_.find(std::type_index(typeid(*e.behaviour)));
        if (it != byType_.end()) byList.emplace_back(it->second.get(), e);
    }
    std::sort(byList.begin(), byList.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? std::less<>()(a.first, b.first) : a.second < b.second;
    });
    for (auto from = byList.begin(); from != byList.end();) {
        List& list = *from->first;
        const std::type_index type(typeid(*from->second.behaviour));
        auto to = std::find_if(from, byList.end(), [&](const auto& g) { return g.first != &list; });
        auto next = from;
        auto kept = list.begin();
        // With places 1, 2, 3 and 2 given twice: 1 stays, 2 is skipped, and at 3 both copies of 2
        // are passed and 3 moves into the second slot.
        for (const Entry& e : list) {
            while (next != to && next->second < e) ++next;
            if (next != to && next->second.behaviour == e.behaviour) continue;
            *kept++ = e;
        }
        list.erase(kept, list.end());
        from = to;
        if (!list.empty()) continue;
        // An empty list goes: its type is tested again, on a live behaviour, when one comes back.
        for (auto& [_, q] : queries_) std::erase(q.lists, &list);
        // This frees the list, so the queries' pointers to it must be gone first.
        byType_.erase(type);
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
