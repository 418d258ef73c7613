#pragma once
// Live behaviours by their type, so that a lookup by type costs what it finds, not what the scene
// holds. Each concrete type has one list in lookup order (the object's place among the live
// objects, then the behaviour's place on its object); a lookup for a base type walks the lists of
// the concrete types that are one. The engine adds a behaviour when it comes alive and drops the
// removed ones before they are freed; whether one is findable (active) is asked at lookup time.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

class TypeIndex {
public:
    struct Entry {
        unsigned long long objectOrder; // place of the object among the live objects
        unsigned long long serial;      // place of the behaviour on its object
        Behaviour* behaviour;
        bool operator<(const Entry& o) const {
            return objectOrder != o.objectOrder ? objectOrder < o.objectOrder : serial < o.serial;
        }
    };
    using List = std::vector<Entry>;
    using IsA = bool (*)(const Behaviour*);

    void add(Behaviour& b, unsigned long long objectOrder, unsigned long long serial);
    // Drops the entries of the engine's removed behaviours, given as they were added (any order,
    // repeats and behaviours never added allowed). Each list with some of them is passed over
    // once, by the entries' places: the other behaviours are not looked at.
    void remove(std::vector<Entry> gone);
    // The lists of the concrete types for which isA holds (one test per type, remembered).
    const std::vector<const List*>& lists(std::type_index type, IsA isA) const;

private:
    struct Query {
        IsA isA;
        std::vector<const List*> lists;
    };
    std::unordered_map<std::type_index, std::unique_ptr<List>> byType_;
    mutable std::unordered_map<std::type_index, Query> queries_;
};

} // namespace engine
