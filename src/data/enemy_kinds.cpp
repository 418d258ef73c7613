/*
 * Gathers the enemy kind tables of the engine's asset folders into one list and looks kinds up by
 * tag. The first call for a set of folders reads and checks the tables found there, and later
 * calls get the cached list. Both lookups go through that list, so a malformed table can throw
 * from either of them.
 */
#include "data/enemy_kinds.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/errors.hpp"

namespace {

using nlohmann::json;

void readTable(const std::string& path, std::vector<EnemyKind>& out) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw engine::SceneFileError(EnemyKinds::kTable, "", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("kinds") || !doc["kinds"].is_array())
        throw engine::SceneFileError(EnemyKinds::kTable, "/kinds", "expected the list of enemy kinds");
    for (std::size_t i = 0; i < doc["kinds"].size(); ++i) {
        const json& row = doc["kinds"][i];
        std::string at = "/kinds/" + std::to_string(i);
        // The row is const, and the JSON library leaves reading a missing key of a const object
        // undefined, so the presence check must come before the type check.
        for (const char* key : {"tag", "burst", "sound"})
            if (!row.is_object() || !row.contains(key) || !row[key].is_string())
                throw engine::SceneFileError(EnemyKinds::kTable, at + "/" + key, "expected a string");
        EnemyKind kind{row["tag"], row["burst"], row["sound"], std::nullopt};
        if (row.contains("score")) {
            if (!row["score"].is_number_integer())
                throw engine::SceneFileError(EnemyKinds::kTable, at + "/score", "expected a whole number");
            kind.score = row["score"].get<int>();
        }
        // The list already holds rows from earlier folders. A tag found there keeps its burst,
        // sound and score, and the later row is dropped whole, not merged.
        bool known = false;
        for (auto& k : out)
            known = known || k.tag == kind.tag;
        if (!known) out.push_back(std::move(kind));
    }
}

} // namespace

const std::vector<EnemyKind>& EnemyKinds::all(const engine::Engine& engine) {
    // Read once per set of asset folders (tests run engines over folders of their own).
    static std::map<std::vector<std::string>, std::unique_ptr<std::vector<EnemyKind>>> tables;
    const auto& roots = engine.assets().roots();
    auto& table = tables[roots];
    if (!table) {
        // Filled aside and stored only when complete: if a table throws, the cached entry stays
        // null and the next call reads again instead of serving half a list.
        auto kinds = std::make_unique<std::vector<EnemyKind>>();
        for (auto& root : roots) {
            std::filesystem::path file = std::filesystem::path(root) / kTable;
            if (std::filesystem::exists(file)) readTable(file.string(), *kinds);
        }
        table = std::move(kinds);
    }
    return *table;
}

const EnemyKind* EnemyKinds::byTag(const engine::Engine& engine, std::string_view tag) {
    for (const EnemyKind& kind : all(engine))
        if (kind.tag == tag) return &kind;
    return nullptr;
}

const EnemyKind& EnemyKinds::at(const engine::Engine& engine, std::string_view tag) {
    if (const EnemyKind* kind = byTag(engine, tag)) return *kind;
    throw engine::MissingReferenceError("no enemy kind \"" + std::string(tag) + "\" in " + kTable);
}
