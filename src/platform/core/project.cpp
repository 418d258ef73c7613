/*
 * Reads the project file into a ProjectSettings and answers lookups on scenes and layer pairs.
 * load starts from the constructor's defaults and overwrites only what the file mentions, checking
 * each value before it is stored, so a caller gets either complete settings or a SceneFileError
 * with the place of the bad value. Layer pairs live in 32 rows of 32 bits that are kept symmetric,
 * because a lookup reads just one of the two rows.
 */
#include "platform/core/project.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/errors.hpp"

namespace engine {

using nlohmann::json;

ProjectSettings::ProjectSettings() {
    // All bits set: each layer meets every other, and itself, until a file says otherwise.
    collides.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
}

int ProjectSettings::buildIndexOf(const std::string& sceneName) const {
    // The first match wins, so of two scenes with the same name only the earlier can be found by
    // name.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == sceneName) return static_cast<int>(i);
    return -1;
}

bool ProjectSettings::layersCollide(int a, int b) const {
    // The range check also guards the shift and the array index below; a layer outside 0-31 meets
    // nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides[static_cast<std::size_t>(a)] >> b) & 1u;
}

void ProjectSettings::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Changes one half of a pair; it is called for both orders. Turning off 8 and 9 clears bit 9
    // of row 8 and bit 8 of row 9.
    auto set = [&](int x, int y) {
        auto& row = collides[static_cast<std::size_t>(x)];
        row = collide ? (row | (1u << y)) : (row & ~(1u << y));
    };
    set(a, b);
    set(b, a);
}

// project.json:
// {
//   "scenes": [{"name": "Menu", "path": "scenes/Menu.json"}, ...],          build order
//   "layers": {"8": "Hero", ...},                                            names (optional)
//   "collisions": {"ignore": [[8, 9], ...]},   pairs that never meet; or
//   "collisionMatrix": ["<32 chars of 0/1>", ... 32 rows],                  the full matrix
//   "physics": {"step": 0.0166667, "gravity": [0, -9.81], "maxStepsPerFrame": 5},
//   "sleep": {"margin": 0.5,    what is further off screen than this share of the view sleeps (optional),
//             "awakeIn": ["World_3"]}   but not in these scenes (optional)
// }
ProjectSettings ProjectSettings::load(const AssetPaths& assets, const std::string& path) {
    ProjectSettings p;
    json doc;
    try {
        doc = json::parse(assets.readText(path));
    } catch (const json::parse_error& e) {
        // parse_error is itself a std::exception, so it has to be caught first to get its own
        // wording; the handler below then takes a failed read.
        throw SceneFileError(path, "", std::string("not valid JSON: ") + e.what());
    } catch (const std::exception& e) {
        throw SceneFileError(path, "", e.what());
    }
    // Throws each time, so the code after a failed check never runs and can rely on what was
    // checked.
    auto fail = [&](const std::string& ptr, const std::string& what) { throw SceneFileError(path, ptr, what); };
    if (!doc.is_object()) fail("", "expected an object");
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) fail("/scenes", "expected the list of scenes in build order");
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const json& s = doc["scenes"][i];
        std::string ptr = "/scenes/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("path") ||
            !s["path"].is_string())
            fail(ptr, "expected {\"name\": ..., \"path\": ...}");
        // The position in the file becomes the build index that buildIndexOf returns.
        p.scenes.push_back({s["name"].get<std::string>(), s["path"].get<std::string>()});
    }
    if (doc.contains("layers")) {
        if (!doc["layers"].is_object()) fail("/layers", "expected an object of layer numbers to names");
        for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
            int n = -1;
            try {
                // A key that is no number makes stoi throw, which leaves n at -1 for the range
                // check below to refuse.
                n = std::stoi(it.key());
            } catch (...) {
            }
            if (n < 0 || n > 31 || !it.value().is_string()) fail("/layers/" + it.key(), "expected a layer 0-31 named by a string");
            p.layerNames[static_cast<std::size_t>(n)] = it.value().get<std::string>();
        }
    }
    if (doc.contains("collisionMatrix")) {
        const json& m = doc["collisionMatrix"];
        if (!m.is_array() || m.size() != 32) fail("/collisionMatrix", "expected 32 rows");
        for (std::size_t i = 0; i < 32; ++i) {
            if (!m[i].is_string() || m[i].get<std::string>().size() != 32)
                fail("/collisionMatrix/" + std::to_string(i), "expected 32 characters of 0 and 1");
            std::string row = m[i].get<std::string>();
            std::uint32_t bits = 0;
            for (std::size_t j = 0; j < 32; ++j) {
                if (row[j] != '0' && row[j] != '1')
                    fail("/collisionMatrix/" + std::to_string(i), "expected 32 characters of 0 and 1");
                // The leftmost character stands for layer 0: a row starting "0110" with zeros
                // after it gives bits 1 and 2, the value 6.
                if (row[j] == '1') bits |= 1u << j;
            }
            p.collides[i] = bits;
        }
        // Needs all 32 rows in place, since row i is compared with rows that come after it.
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                if (p.layersCollide(i, j) != p.layersCollide(j, i))
                    fail("/collisionMatrix/" + std::to_string(i), "the matrix must be symmetric (layers " +
                                                                      std::to_string(i) + " and " + std::to_string(j) + ")");
    }
    // Comes after the matrix, so that when a file has both, the ignored pairs are cleared from the
    // matrix's rows; the other way round the matrix would overwrite them.
    if (doc.contains("collisions")) {
        const json& c = doc["collisions"];
        if (!c.is_object() || !c.contains("ignore") || !c["ignore"].is_array())
            fail("/collisions", "expected {\"ignore\": [[a, b], ...]}");
        for (std::size_t i = 0; i < c["ignore"].size(); ++i) {
            const json& pr = c["ignore"][i];
            // The tests run left to right: size and type are settled before get<int> is called on
            // an element.
            if (!pr.is_array() || pr.size() != 2 || !pr[0].is_number_integer() || !pr[1].is_number_integer() ||
                pr[0].get<int>() < 0 || pr[0].get<int>() > 31 || pr[1].get<int>() < 0 || pr[1].get<int>() > 31)
                fail("/collisions/ignore/" + std::to_string(i), "expected a pair of layers 0-31");
            p.setLayersCollide(pr[0].get<int>(), pr[1].get<int>(), false);
        }
    }
    if (doc.contains("physics")) {
        const json& ph = doc["physics"];
        if (!ph.is_object()) fail("/physics", "expected an object");
        if (ph.contains("step")) {
            if (!ph["step"].is_number() || ph["step"].get<float>() <= 0) fail("/physics/step", "expected a positive number of seconds");
            p.physicsStep = ph["step"].get<float>();
        }
        if (ph.contains("gravity")) {
            if (!ph["gravity"].is_array() || ph["gravity"].size() != 2 || !ph["gravity"][0].is_number() ||
                !ph["gravity"][1].is_number())
                fail("/physics/gravity", "expected [x, y]");
            p.gravity = {ph["gravity"][0].get<float>(), ph["gravity"][1].get<float>()};
        }
        if (ph.contains("maxStepsPerFrame")) {
            if (!ph["maxStepsPerFrame"].is_number_integer() || ph["maxStepsPerFrame"].get<int>() < 1)
                fail("/physics/maxStepsPerFrame", "expected a positive integer");
            p.maxPhysicsStepsPerFrame = ph["maxStepsPerFrame"].get<int>();
        }
    }
    if (doc.contains("sleep")) {
        const json& sl = doc["sleep"];
        // A "sleep" entry must give its margin. A margin of 0 already turns sleeping on, while
        // leaving the whole entry out keeps the default of -1, with which nothing sleeps.
        if (!sl.is_object() || !sl.contains("margin") || !sl["margin"].is_number() || sl["margin"].get<float>() < 0)
            fail("/sleep", "expected {\"margin\": a share of the view, 0 or more}");
        p.sleepMargin = sl["margin"].get<float>();
        if (sl.contains("awakeIn")) {
            if (!sl["awakeIn"].is_array()) fail("/sleep/awakeIn", "expected a list of scene names");
            for (std::size_t i = 0; i < sl["awakeIn"].size(); ++i) {
                if (!sl["awakeIn"][i].is_string()) fail("/sleep/awakeIn/" + std::to_string(i), "expected a scene name");
                p.awakeScenes.push_back(sl["awakeIn"][i].get<std::string>());
            }
        }
    }
    return p;
}

} // namespace engine
