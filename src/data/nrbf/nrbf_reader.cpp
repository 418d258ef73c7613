#include "data/nrbf/nrbf_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace nrbf {
namespace {

// Record types of the format.
enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum BinaryType : std::uint8_t { Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4 };
enum PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };
enum ArrayType : std::uint8_t { Single = 0, SingleOffset = 3 };

// What a member holds, in our own definition of the two classes.
enum class Field : std::uint8_t { Int, Bool, Table };

struct Member {
    std::string_view name;
    Field type;
};

constexpr std::array<Member, 11> kGameMembers{{{"coinCount", Field::Int},
                                               {"score", Field::Int},
                                               {"lives", Field::Int},
                                               {"spells", Field::Int},
                                               {"isFirstBoot", Field::Bool},
                                               {"loadCount", Field::Int},
                                               {"vodromUnlocked", Field::Bool},
                                               {"RateNowNumber", Field::Int},
                                               {"levelData", Field::Table},
                                               {"playSound", Field::Bool},
                                               {"playMusic", Field::Bool}}};
constexpr std::array<Member, 3> kLevelMembers{
    {{"levelNumber", Field::Int}, {"isUnlocked", Field::Bool}, {"starsAwarded", Field::Int}}};

enum class Kind : std::uint8_t { Game, Level, Table };

// The member names of a class as a stream declares them in our order (each length-prefixed), as
// the standard writer does.
std::string declaredNames(std::span<const Member> members) {
    std::string out;
    for (const Member& m : members) {
        out += static_cast<char>(m.name.size());
        out += m.name;
    }
    return out;
}
const std::string& declaredNames(Kind k) {
    static const std::string game = declaredNames(kGameMembers), level = declaredNames(kLevelMembers);
    return k == Kind::Game ? game : level;
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Game:
        return "GameData";
    case Kind::Level:
        return "LevelData";
    case Kind::Table:
        return "LevelData[]";
    }
    return "?";
}

// Class metadata as declared by a class record: for each member in stream order, which of our
// fields it is.
struct ClassMeta {
    Kind kind;
    std::uint8_t count = 0;
    std::array<std::uint8_t, 11> fields{};
    // LevelData only: where levelNumber, isUnlocked and starsAwarded lie in its nine value bytes.
    std::array<std::uint8_t, 3> levelOffsets{};
};

// Ids to indices: a few entries in place (the usual stream declares two or three), a hash map
// beyond, so that a stream of many records can't make lookups quadratic.
class IdMap {
  public:
    bool insert(std::int32_t id, std::uint32_t value) {
        if (find(id)) return false;
        if (big_.empty() && count_ < small_.size()) {
            small_[count_++] = {id, value};
            return true;
        }
        if (big_.empty())
            for (std::size_t i = 0; i < count_; ++i)
                big_.emplace(small_[i].first, small_[i].second);
        big_.emplace(id, value);
        return true;
    }
    const std::uint32_t* find(std::int32_t id) const {
        if (!big_.empty()) {
            auto it = big_.find(id);
            return it == big_.end() ? nullptr : &it->second;
        }
        for (std::size_t i = 0; i < count_; ++i)
            if (small_[i].first == id) return &small_[i].second;
        return nullptr;
    }

  private:
    std::array<std::pair<std::int32_t, std::uint32_t>, 8> small_{};
    std::size_t count_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> big_;
};

// A list that keeps its first few items in place: a save has one record, one table and two
// classes, and a decode need not allocate for them.
template <class T, std::size_t N> class Few {
  public:
    std::size_t size() const { return count_; }
    void push_back(T v) {
        if (count_ < N)
            first_[count_] = std::move(v);
        else
            rest_.push_back(std::move(v));
        ++count_;
    }
    T& operator[](std::size_t i) { return i < N ? first_[i] : rest_[i - N]; }
    const T& operator[](std::size_t i) const { return i < N ? first_[i] : rest_[i - N]; }

  private:
    std::array<T, N> first_{};
    std::vector<T> rest_;
    std::size_t count_ = 0;
};

// Memory for the reader's lists: a few kilobytes inside the reader, which a save's lists fit in;
// for a larger stream, a block this thread keeps from one read to the next (sized once from the
// stream's length, so a big table doesn't map fresh pages on every read); then the heap. A list
// that grows leaves its old block unused until the reader goes.
class Arena {
  public:
    // The most the kept block grows to: the lists of the largest table the reader takes.
    static constexpr std::size_t kMaxKept = 4u << 20;

    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() {
        if (borrowed_) kept().inUse = false;
    }

    // Takes the thread's kept block for this read, grown to `bytes` (at most kMaxKept) if smaller.
    void reserve(std::size_t bytes) {
        Kept& k = kept();
        if (k.inUse || bytes <= sizeof(buffer_)) return; // a reader inside a reader uses the heap
        bytes = std::min(bytes, kMaxKept);
        if (k.size < bytes) {
            k.block.reset(static_cast<std::byte*>(::operator new(bytes, std::align_val_t{16})));
            k.size = bytes;
        }
        k.inUse = borrowed_ = true;
        big_ = k.block.get();
        bigSize_ = k.size;
    }

    void* allocate(std::size_t bytes) {
        std::size_t rounded = (bytes + 15) & ~std::size_t(15);
        if (rounded < bytes) throw std::bad_array_new_length();
        if (rounded <= sizeof(buffer_) - used_) {
            void* p = buffer_ + used_;
            used_ += rounded;
            return p;
        }
        if (rounded <= bigSize_ - bigUsed_) {
            void* p = big_ + bigUsed_;
            bigUsed_ += rounded;
            return p;
        }
        return ::operator new(bytes);
    }
    void deallocate(void* p) {
        auto at = reinterpret_cast<std::uintptr_t>(p);
        if (at - reinterpret_cast<std::uintptr_t>(buffer_) < sizeof(buffer_)) return;
        if (big_ && at - reinterpret_cast<std::uintptr_t>(big_) < bigSize_) return;
        ::operator delete(p);
    }

  private:
    struct AlignedDelete {
        void operator()(std::byte* p) const { ::operator delete(p, std::align_val_t{16}); }
    };
    struct Kept {
        std::unique_ptr<std::byte, AlignedDelete> block;
        std::size_t size = 0;
        bool inUse = false;
    };
    static Kept& kept() {
        thread_local Kept k;
        return k;
    }

    alignas(16) std::byte buffer_[8192];
    std::size_t used_ = 0;
    std::byte* big_ = nullptr;
    std::size_t bigSize_ = 0;
    std::size_t bigUsed_ = 0;
    bool borrowed_ = false;
};

// An allocator on an arena (on the heap without one); it goes with the list when a list is moved.
template <class T> struct ArenaAllocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    Arena* arena = nullptr;
    ArenaAllocator() = default;
    explicit ArenaAllocator(Arena& a) : arena(&a) {}
    template <class U> ArenaAllocator(const ArenaAllocator<U>& o) : arena(o.arena) {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(arena ? arena->allocate(n * sizeof(T)) : ::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) {
        if (arena)
            arena->deallocate(p);
        else
            ::operator delete(p);
    }
    template <class U> bool operator==(const ArenaAllocator<U>& o) const { return arena == o.arena; }
};
template <class T> using List = std::vector<T, ArenaAllocator<T>>;

// A reference to an object by id (or null), remembered with where it was read for errors.
struct Slot {
    std::uint32_t offset;
    std::int32_t id;
    bool null;
};

struct ParsedGame {
    std::array<std::int32_t, 11> values{};
    Slot table{};
};

struct ParsedTable {
    std::uint32_t length = 0;
    // Non-null slots only, in order; empty slots are the gaps between them.
    List<std::pair<std::uint32_t, Slot>> filled;
};

struct ObjectEntry {
    std::int32_t id;
    Kind kind;
    std::uint32_t index; // into the pool of its kind
    std::uint32_t offset;
};

std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 64))
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (s.size() > 64) out += "...";
    return out;
}

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : p_(bytes.data()), size_(bytes.size()), objects_(list<ObjectEntry>()), levels_(list<LevelData>()) {}

    GameData read() {
        if (size_ > kMaxStreamSize)
            fail(0, "stream larger than " + std::to_string(kMaxStreamSize) + " bytes");
        if (u8() != SerializedStreamHeader) fail(0, "not a serialization header");
        std::int32_t rootId = i32();
        i32(); // header id, unused by the format
        std::int32_t major = i32();
        std::int32_t minor = i32();
        if (major != 1 || minor != 0) fail(pos_ - 8, "unsupported format version");
        // An entry takes eighteen bytes; the few other objects, more. Per entry the lists hold
        // its object (16 bytes), its level (12) and its table slot (16), each rounded up.
        const std::size_t entries = std::min(size_ / 18 + 4, kMaxRecords + 1);
        arena_.reserve(entries * (sizeof(ObjectEntry) + sizeof(LevelData) + sizeof(std::pair<std::uint32_t, Slot>)) + 4096);
        objects_.reserve(entries);

        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = u8();
            if (type == MessageEnd) break;
            if (type == BinaryLibrary) {
                library(at);
                continue;
            }
            if (type == ClassWithId && quickLevelEntry(at, nullptr)) {
                quickLevelEntries();
                continue;
            }
            objectRecord(at, type, nullptr, 0);
        }
        if (pos_ != size_) fail(pos_, "bytes after the end of the message");

        sortObjects();

        const ObjectEntry* root = find(rootId);
        if (!root) fail(1, "root object " + std::to_string(rootId) + " is not in the stream");
        if (root->kind != Kind::Game)
            fail(root->offset, std::string("root object is ") + kindName(root->kind) + ", not GameData");
        return build(games_[root->index], root->id);
    }

  private:
    template <class T> List<T> list() { return List<T>(ArenaAllocator<T>(arena_)); }

    [[noreturn]] void fail(std::size_t offset, std::string reason) const {
        throw FormatError(offset, std::move(reason));
    }

    // Objects in id order, each id once. The standard writer defines them in id order already,
    // and numbers the entries one after another: an entry is found by subtracting the first's id.
    void sortObjects() {
        run_ = 0;
        for (std::size_t i = 1; i < objects_.size(); ++i) {
            std::int64_t step = std::int64_t(objects_[i].id) - objects_[i - 1].id;
            if (step == 1) continue;
            if (step <= 0) return sortIrregularObjects();
            run_ = i;
        }
    }
    void sortIrregularObjects() {
        auto byId = [](const ObjectEntry& a, const ObjectEntry& b) { return a.id < b.id; };
        if (!std::is_sorted(objects_.begin(), objects_.end(), byId))
            std::sort(objects_.begin(), objects_.end(), byId);
        run_ = 0;
        for (std::size_t i = 1; i < objects_.size(); ++i) {
            if (objects_[i].id == objects_[i - 1].id)
                fail(std::max(objects_[i].offset, objects_[i - 1].offset),
                     "object id " + std::to_string(objects_[i].id) + " defined twice");
            if (std::int64_t(objects_[i].id) - objects_[i - 1].id != 1) run_ = i;
        }
    }

    // The faults found on the paths every record takes are told out of line, so that those paths
    // stay short.
    [[noreturn, gnu::cold, gnu::noinline]] void failShort(std::size_t n) const {
        fail(pos_, "stream ends early: " + std::to_string(n) + " bytes needed, " + std::to_string(size_ - pos_) +
                       " left");
    }
    [[noreturn, gnu::cold, gnu::noinline]] void failBoolean(std::size_t at, std::uint8_t v) const {
        fail(at, "boolean value " + std::to_string(v) + " is neither 0 nor 1");
    }

    void need(std::size_t n) const {
        if (n > size_ - pos_) [[unlikely]]
            failShort(n);
    }
    std::size_t left() const { return size_ - pos_; }

    std::uint8_t u8() {
        need(1);
        return p_[pos_++];
    }
    std::int32_t i32() {
        need(4);
        return i32Unchecked();
    }
    // The format is little-endian; so are the machines the game runs on.
    std::int32_t i32Unchecked() {
        static_assert(std::endian::native == std::endian::little);
        std::int32_t v;
        std::memcpy(&v, p_ + pos_, 4);
        pos_ += 4;
        return v;
    }
    bool boolean() {
        std::size_t at = pos_;
        std::uint8_t v = u8();
        if (v > 1) [[unlikely]]
            failBoolean(at, v);
        return v == 1;
    }
    std::string_view lengthPrefixedString() {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail(at, "string length takes more than five bytes");
            std::uint8_t b = u8();
            if (shift == 28 && (b & 0xf8)) fail(at, "string length out of range");
            length |= std::uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > left()) fail(at, "string of " + std::to_string(length) + " bytes runs past the end");
        std::string_view s(reinterpret_cast<const char*>(p_ + pos_), length);
        pos_ += length;
        return s;
    }

    // A save is one record, its level table and the entries, with a few libraries around them:
    // far more records is no save, and each would cost several times its bytes in memory.
    void count(std::size_t at) {
        if (++records_ > kMaxRecords) [[unlikely]]
            failRecords(at);
    }
    [[noreturn, gnu::cold, gnu::noinline]] void failRecords(std::size_t at) const {
        fail(at, "more records than a save holds (" + std::to_string(kMaxRecords) + ")");
    }

    void library(std::size_t at) {
        count(at);
        std::int32_t id = i32();
        lengthPrefixedString();
        if (!libraries_.insert(id, 0)) fail(at, "library id " + std::to_string(id) + " defined twice");
    }
    void knownLibrary() {
        std::size_t at = pos_;
        std::int32_t id = i32();
        if (!libraries_.find(id)) fail(at, "library " + std::to_string(id) + " was not declared before");
    }

    // Any record that defines an object: a class instance or an array. `expected` is the kind the
    // position allows (nullptr at the top level, where any of ours may stand).
    std::int32_t objectRecord(std::size_t at, std::uint8_t type, const Kind* expected, int depth) {
        if (depth > kMaxDepth) fail(at, "objects nested too deeply");
        switch (type) {
        case ClassWithId:
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
            return classRecord(at, type, expected, depth);
        case BinaryArray:
        case ArraySingleObject:
            if (expected && *expected != Kind::Table)
                fail(at, std::string("an array where ") + kindName(*expected) + " was expected");
            return arrayRecord(at, type, depth);
        default:
            fail(at, "unexpected record type " + std::to_string(type));
        }
    }

    // The values of a LevelData: three primitives, one bounds check for all nine bytes.
    std::int32_t levelEntry(std::size_t at, std::int32_t id, const ClassMeta& meta) {
        need(9);
        const std::uint8_t* b = p_ + pos_;
        std::int32_t number, stars;
        std::memcpy(&number, b + meta.levelOffsets[0], 4);
        std::memcpy(&stars, b + meta.levelOffsets[2], 4);
        std::uint8_t unlocked = b[meta.levelOffsets[1]];
        if (unlocked > 1) [[unlikely]]
            failBoolean(pos_ + meta.levelOffsets[1], unlocked);
        pos_ += 9;
        add(id, Kind::Level, levels_.size(), at);
        levels_.push_back(LevelData{number, unlocked == 1, stars});
        return id;
    }

    // The usual entry record: an id and the metadata of the first entry. Anything else goes the
    // general way, with its errors.
    bool quickLevelEntry(std::size_t at, const Kind* expected) {
        if (left() < 8 || (expected && *expected != Kind::Level)) return false;
        std::int32_t metaId;
        std::memcpy(&metaId, p_ + pos_ + 4, 4);
        if (quickMeta_ < 0 || metaId != quickMetaId_) {
            const std::uint32_t* known = metadata_.find(metaId);
            if (!known || metas_[*known].kind != Kind::Level) return false;
            quickMetaId_ = metaId; // ids are never declared twice: it stays true
            quickMeta_ = static_cast<std::int32_t>(*known);
        }
        std::int32_t id = i32Unchecked();
        pos_ += 4;
        levelEntry(at, id, metas_[static_cast<std::size_t>(quickMeta_)]);
        return true;
    }

    // The entries after the first quick one, as long as they are quick ones too (each with all of
    // its bytes there): what the loop in read() and quickLevelEntry() would do for each, in one
    // tight loop.
    void quickLevelEntries() {
        const ClassMeta& meta = metas_[static_cast<std::size_t>(quickMeta_)];
        const std::size_t numberAt = meta.levelOffsets[0], unlockedAt = meta.levelOffsets[1],
                          starsAt = meta.levelOffsets[2];
        // Kept in locals: the stores into the lists might otherwise alias them.
        const std::uint8_t* const p = p_;
        const std::size_t size = size_;
        const std::int32_t metaWanted = quickMetaId_;
        std::size_t at = pos_, records = records_;
        while (size - at >= 18 && p[at] == ClassWithId) {
            const std::uint8_t* b = p + at;
            std::int32_t id, metaId, number, stars;
            std::memcpy(&metaId, b + 5, 4);
            if (metaId != metaWanted) break;
            std::memcpy(&id, b + 1, 4);
            std::memcpy(&number, b + 9 + numberAt, 4);
            std::memcpy(&stars, b + 9 + starsAt, 4);
            std::uint8_t unlocked = b[9 + unlockedAt];
            if (unlocked > 1) [[unlikely]]
                failBoolean(at + 9 + unlockedAt, unlocked);
            if (++records > kMaxRecords) [[unlikely]]
                failRecords(at);
            objects_.push_back(ObjectEntry{id, Kind::Level, static_cast<std::uint32_t>(levels_.size()),
                                           static_cast<std::uint32_t>(at)});
            levels_.push_back(LevelData{number, unlocked == 1, stars});
            at += 18;
        }
        pos_ = at;
        records_ = records;
    }

    std::int32_t classRecord(std::size_t at, std::uint8_t type, const Kind* expected, int depth) {
        std::size_t idAt = pos_;
        std::int32_t id = i32();
        std::uint32_t metaIndex;
        if (type == ClassWithId) {
            std::size_t metaAt = pos_;
            std::int32_t metaId = i32();
            const std::uint32_t* known = metadata_.find(metaId);
            if (!known) fail(metaAt, "class metadata " + std::to_string(metaId) + " was not declared before");
            metaIndex = *known;
        } else {
            classInfo(type);
            metaIndex = static_cast<std::uint32_t>(metas_.size() - 1);
            if (!metadata_.insert(id, metaIndex))
                fail(idAt, "object id " + std::to_string(id) + " defined twice");
        }
        // Copied: reading the members may add metadata and move metas_.
        const ClassMeta meta = metas_[metaIndex];
        if (expected && *expected != meta.kind)
            fail(at, std::string(kindName(meta.kind)) + " where " + kindName(*expected) + " was expected");

        const auto& members = meta.kind == Kind::Game ? std::span<const Member>(kGameMembers)
                                                      : std::span<const Member>(kLevelMembers);
        std::array<std::int32_t, 11> values{};
        Slot table{0, 0, true};
        if (meta.kind == Kind::Level) return levelEntry(at, id, meta);
        for (std::uint8_t i = 0; i < meta.count; ++i) {
            std::uint8_t f = meta.fields[i];
            switch (members[f].type) {
            case Field::Int:
                values[f] = i32();
                break;
            case Field::Bool:
                values[f] = boolean();
                break;
            case Field::Table:
                table = value(Kind::Table, depth + 1);
                break;
            }
        }
        if (meta.kind == Kind::Game) {
            ParsedGame g;
            g.values = values;
            g.table = table;
            add(id, Kind::Game, games_.size(), at);
            games_.push_back(g);
        } else {
            add(id, Kind::Level, levels_.size(), at);
            levels_.push_back(LevelData{values[0], values[1] != 0, values[2]});
        }
        return id;
    }

    // Class name, member names and (when the record has them) member types; checked against
    // our definition of the two classes.
    void classInfo(std::uint8_t type) {
        std::size_t nameAt = pos_;
        std::string_view name = lengthPrefixedString();
        Kind kind;
        if (name == "GameData")
            kind = Kind::Game;
        else if (name == "LevelData")
            kind = Kind::Level;
        else
            fail(nameAt, "class '" + printable(name) + "' is neither GameData nor LevelData");
        const auto& members = kind == Kind::Game ? std::span<const Member>(kGameMembers)
                                                 : std::span<const Member>(kLevelMembers);

        std::size_t countAt = pos_;
        std::int32_t declared = i32();
        if (declared != static_cast<std::int32_t>(members.size()))
            fail(countAt, std::string(kindName(kind)) + " has " + std::to_string(members.size()) +
                              " members, the stream declares " + std::to_string(declared));
        auto n = static_cast<std::uint32_t>(declared);
        ClassMeta meta{kind, static_cast<std::uint8_t>(n), {}};
        const std::string& usual = declaredNames(kind);
        std::uint32_t seen = 0, names = n;
        if (left() >= usual.size() && std::memcmp(p_ + pos_, usual.data(), usual.size()) == 0) {
            // Our names in our order: what the loop below would find, without looking.
            for (std::uint32_t i = 0; i < n; ++i)
                meta.fields[i] = static_cast<std::uint8_t>(i);
            pos_ += usual.size();
            names = 0;
        }
        for (std::uint32_t i = 0; i < names; ++i) {
            std::size_t memberAt = pos_;
            std::string_view m = lengthPrefixedString();
            std::size_t f = i < members.size() && m == members[i].name ? i : 0; // the usual order first
            while (f < members.size() && m != members[f].name)
                ++f;
            if (f == members.size())
                fail(memberAt, "unknown member '" + printable(m) + "' of " + kindName(kind));
            if (seen & (1u << f)) fail(memberAt, "member '" + printable(m) + "' declared twice");
            seen |= 1u << f;
            meta.fields[i] = static_cast<std::uint8_t>(f);
        }
        if (kind == Kind::Level) {
            std::uint8_t offset = 0;
            for (std::uint32_t i = 0; i < n; ++i) {
                meta.levelOffsets[meta.fields[i]] = offset;
                offset += kLevelMembers[meta.fields[i]].type == Field::Int ? 4 : 1;
            }
        }

        if (type == ClassWithMembersAndTypes || type == SystemClassWithMembersAndTypes) {
            std::size_t typesAt = pos_;
            need(n);
            std::array<std::uint8_t, 11> binaryTypes{};
            for (std::uint32_t i = 0; i < n; ++i)
                binaryTypes[i] = p_[pos_ + i];
            pos_ += n;
            for (std::uint32_t i = 0; i < n; ++i) {
                const Member& m = members[meta.fields[i]];
                std::size_t infoAt = pos_;
                std::uint8_t bt = binaryTypes[i];
                bool ok = false;
                if (m.type == Field::Table) {
                    if (bt == Class) {
                        std::string_view typeName = lengthPrefixedString();
                        knownLibrary();
                        ok = typeName == "LevelData[]";
                    }
                } else if (bt == Primitive) {
                    std::uint8_t prim = u8();
                    ok = prim == (m.type == Field::Int ? Int32 : Boolean);
                }
                if (!ok)
                    fail(bt == Primitive || bt == Class ? infoAt : typesAt + i,
                         "member '" + std::string(m.name) + "' of " + kindName(kind) + " must be " +
                             (m.type == Field::Int    ? "Int32"
                              : m.type == Field::Bool ? "Boolean"
                                                      : "a LevelData[] class member"));
            }
        }
        if (type == ClassWithMembers || type == ClassWithMembersAndTypes) knownLibrary();
        metas_.push_back(std::move(meta));
    }

    std::int32_t arrayRecord(std::size_t at, std::uint8_t type, int depth) {
        std::int32_t id = i32();
        std::uint32_t length;
        if (type == ArraySingleObject) {
            length = tableLength();
        } else {
            std::size_t shapeAt = pos_;
            std::uint8_t arrayType = u8();
            std::int32_t rank = i32();
            if ((arrayType != Single && arrayType != SingleOffset) || rank != 1)
                fail(shapeAt, "the level table must be a single-dimension array");
            length = tableLength();
            if (arrayType == SingleOffset) {
                std::size_t boundAt = pos_;
                if (i32() != 0) fail(boundAt, "the level table must start at index 0");
            }
            std::size_t elementAt = pos_;
            std::uint8_t element = u8();
            bool ok = element == Object;
            if (element == Class) {
                ok = lengthPrefixedString() == "LevelData";
                knownLibrary();
            }
            if (!ok) fail(elementAt, "the level table's elements must be LevelData");
        }

        ParsedTable t{length, list<std::pair<std::uint32_t, Slot>>()};
        // Every filled slot takes at least a five-byte reference.
        t.filled.reserve(std::min<std::size_t>(length, left() / 5));
        levels_.reserve(levels_.size() + t.filled.capacity());
        objects_.reserve(objects_.size() + t.filled.capacity() + 2);
        const Kind level = Kind::Level;
        for (std::uint32_t i = 0; i < length;) {
            // The usual slots: references to entries written after the table.
            {
                const std::uint8_t* const p = p_;
                const std::size_t size = size_;
                std::size_t at = pos_;
                for (; i < length && size - at >= 5 && p[at] == MemberReference; at += 5, ++i) {
                    std::int32_t ref;
                    std::memcpy(&ref, p + at + 1, 4);
                    t.filled.emplace_back(i, Slot{static_cast<std::uint32_t>(at), ref, false});
                }
                pos_ = at;
            }
            if (i == length) break;
            std::uint8_t rt = peekSkippingLibraries();
            if (rt == ObjectNullMultiple256 || rt == ObjectNullMultiple) {
                ++pos_;
                std::size_t countAt = pos_;
                std::uint32_t n = rt == ObjectNullMultiple256 ? u8() : static_cast<std::uint32_t>(i32());
                if (n == 0 || n > length - i)
                    fail(countAt, "run of " + std::to_string(static_cast<std::int32_t>(n)) +
                                      " nulls does not fit the " + std::to_string(length - i) +
                                      " slots left");
                i += n;
                continue;
            }
            Slot s = value(level, depth + 1);
            if (!s.null) t.filled.emplace_back(i, s);
            ++i;
        }
        add(id, Kind::Table, tables_.size(), at);
        tables_.push_back(std::move(t));
        return id;
    }

    // The table's length, bounded by what the stream can still describe (a floor lets short
    // streams use null runs for modest tables).
    std::uint32_t tableLength() {
        std::size_t at = pos_;
        std::int32_t n = i32();
        if (n < 0) fail(at, "negative array length");
        if (static_cast<std::size_t>(n) > std::max<std::size_t>(left(), kFreeSlots))
            fail(at, "array length " + std::to_string(n) + " is more than the stream can hold");
        if (static_cast<std::size_t>(n) > kMaxLevelEntries)
            fail(at, "a level table of " + std::to_string(n) + " entries is longer than a save holds (" +
                         std::to_string(kMaxLevelEntries) + ")");
        return static_cast<std::uint32_t>(n);
    }

    std::uint8_t peekSkippingLibraries() {
        for (;;) {
            std::size_t at = pos_;
            need(1);
            if (p_[pos_] != BinaryLibrary) return p_[pos_];
            ++pos_;
            library(at);
        }
    }

    // A member or element value that holds an object: a reference, a null or the object itself.
    Slot value(Kind expected, int depth) {
        std::uint8_t type = peekSkippingLibraries();
        std::size_t at = pos_;
        ++pos_;
        switch (type) {
        case MemberReference:
            return Slot{static_cast<std::uint32_t>(at), i32(), false};
        case ObjectNull:
            return Slot{static_cast<std::uint32_t>(at), 0, true};
        case ObjectNullMultiple256:
        case ObjectNullMultiple:
            fail(at, "a run of nulls outside an array");
        default:
            return Slot{static_cast<std::uint32_t>(at), objectRecord(at, type, &expected, depth), false};
        }
    }

    void add(std::int32_t id, Kind kind, std::size_t index, std::size_t offset) {
        count(offset);
        objects_.push_back(
            ObjectEntry{id, kind, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(offset)});
    }

    const ObjectEntry* find(std::int32_t id) const {
        if (run_ < objects_.size() && id >= objects_[run_].id) {
            std::int64_t k = std::int64_t(id) - objects_[run_].id;
            return k < std::int64_t(objects_.size() - run_) ? &objects_[run_ + std::size_t(k)] : nullptr;
        }
        // Tables refer to their entries mostly in id order: try next to the last hit first.
        for (std::size_t i = hint_; i < hint_ + 2 && i < objects_.size(); ++i)
            if (objects_[i].id == id) {
                hint_ = i;
                return &objects_[i];
            }
        auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                                   [](const ObjectEntry& e, std::int32_t v) { return e.id < v; });
        if (it == objects_.end() || it->id != id) return nullptr;
        hint_ = static_cast<std::size_t>(it - objects_.begin());
        return &*it;
    }

    // The object a reference names; `outer` are the objects that contain the reference.
    const ObjectEntry& resolve(const Slot& s, Kind want, std::int32_t outer1, std::int32_t outer2) const {
        const ObjectEntry* e = find(s.id);
        if (!e || e->kind != want) [[unlikely]]
            failReference(s, e, want, outer1, outer2);
        return *e;
    }
    [[noreturn, gnu::cold, gnu::noinline]] void failReference(const Slot& s, const ObjectEntry* e, Kind want,
                                                             std::int32_t outer1, std::int32_t outer2) const {
        if (!e) fail(s.offset, "reference to object " + std::to_string(s.id) + ", which is not in the stream");
        if (e->id == outer1 || e->id == outer2)
            fail(s.offset, "reference cycle: object " + std::to_string(s.id) + " contains this reference");
        fail(s.offset,
             "reference to " + std::string(kindName(e->kind)) + " where " + kindName(want) + " was expected");
    }

    GameData build(const ParsedGame& g, std::int32_t rootId) const {
        GameData d;
        d.coinCount = g.values[0];
        d.score = g.values[1];
        d.lives = g.values[2];
        d.spells = g.values[3];
        d.isFirstBoot = g.values[4] != 0;
        d.loadCount = g.values[5];
        d.vodromUnlocked = g.values[6] != 0;
        d.RateNowNumber = g.values[7];
        d.playSound = g.values[9] != 0;
        d.playMusic = g.values[10] != 0;
        if (!g.table.null) {
            const ObjectEntry& te = resolve(g.table, Kind::Table, rootId, rootId);
            const ParsedTable& t = tables_[te.index];
            auto& table = d.levelData.emplace();
            if (t.filled.size() == t.length) { // every slot filled, as in the usual table
                table.reserve(t.length);
                // Entries in the run of consecutive ids are found by subtraction (see find()).
                const ObjectEntry* run = objects_.data() + run_;
                const std::int64_t first = run->id;
                const auto runLength = static_cast<std::int64_t>(objects_.size() - run_);
                for (const auto& [index, slot] : t.filled) {
                    std::int64_t k = slot.id - first;
                    const ObjectEntry& e = k >= 0 && k < runLength && run[k].kind == Kind::Level
                                               ? run[k]
                                               : resolve(slot, Kind::Level, te.id, rootId);
                    table.emplace_back(levels_[e.index]);
                }
            } else {
                table.resize(t.length);
                for (const auto& [index, slot] : t.filled)
                    table[index] = levels_[resolve(slot, Kind::Level, te.id, rootId).index];
            }
        }
        return d;
    }

    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kFreeSlots = 4096;
    static constexpr std::size_t kMaxRecords = kMaxLevelEntries + 64;
    std::size_t records_ = 0;

    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
    mutable std::size_t hint_ = 0;
    // The metadata the last quick entry named.
    std::int32_t quickMetaId_ = 0;
    std::int32_t quickMeta_ = -1;
    // From here on objects_ holds ids one after another (sortObjects).
    std::size_t run_ = 0;
    Arena arena_; // before the lists that use it, so that it outlives them
    IdMap libraries_;
    IdMap metadata_;
    Few<ClassMeta, 4> metas_;
    List<ObjectEntry> objects_;
    Few<ParsedGame, 1> games_;
    Few<ParsedTable, 1> tables_;
    List<LevelData> levels_;
};

} // namespace

GameData readGameData(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).read();
}

} // namespace nrbf
