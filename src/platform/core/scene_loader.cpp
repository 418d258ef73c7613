/*
 * Builds object trees from scene and template JSON in two passes. First buildObject walks the
 * file, creates the objects, registers their ids and queues each behaviour's entry in the
 * FileContext. Then resolvePending reads the queued fields, now that any "#id" of the file can be
 * found, and checkBuilt examines the colliders that result. Templates go through the same passes
 * in loadTemplate, which a "template" key or a field's reference reaches through the engine, so
 * loads can nest. Scope objects keep the context's JSON pointer in step with the walk, for the
 * error messages.
 */
#include "platform/core/scene_loader.hpp"

#include <cstring>
#include <functional>
#include <set>

#include "platform/core/engine.hpp"
#include "platform/core/field_codecs.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/tiled_map.hpp"
#include "platform/physics/collider.hpp"

namespace engine {

namespace {

using nlohmann::json;

class FileContext : public LoadContext {
  public:
    FileContext(Engine& e, std::string f) : engine_(e) { file = std::move(f); }
    // Used in both passes. During the first, for a "template" key, only the ids registered so far
    // are known; during the second, for fields, all of them are.
    std::shared_ptr<SceneObject> resolveObject(const std::string& reference) override {
        if (!reference.empty() && reference[0] == '#') {
            auto it = ids.find(reference.substr(1));
            if (it == ids.end()) fail("no object with id \"" + reference.substr(1) + "\" in this file");
            return it->second;
        }
        if (!AssetPaths::isSafeRelative(reference))
            fail("expected \"#id\" or a template path inside assets/");
        if (!engine_.assets().find(reference)) fail("missing asset: template \"" + reference + "\"");
        try {
            return engine_.loadTemplate(reference).shared_from_this();
        } catch (const SceneFileError& e) {
            // Name this file and place too: the template alone doesn't say who asked for it.
            fail(std::string("template: ") + e.what());
        } catch (const std::exception& e) {
            fail(std::string("template: ") + e.what());
        }
    }
    Engine& engine() override { return engine_; }

    // Ids of this file only: each file gets its own context, so a template and the scene that uses
    // it may have the same id.
    std::map<std::string, std::shared_ptr<SceneObject>> ids;
    // A behaviour's entry in the file (which outlives this context), read once every object is there.
    struct PendingFields {
        std::shared_ptr<Behaviour> behaviour;
        // Points into the parsed document, which must stay alive and unchanged until
        // resolvePending has run.
        const json* entry;
        std::string pointer;
    };
    std::vector<PendingFields> pending;
    // Every object built from this file with its place, for the checks after its fields are set.
    std::vector<std::pair<std::shared_ptr<SceneObject>, std::string>> built;
    // How many "children" lists are open around the object being built.
    int depth = 0;

  private:
    Engine& engine_;
};

// Real scenes nest a handful of levels; far deeper is a broken or hostile file.
constexpr int kMaxChildDepth = 100;
// Leaves room above the child limit: an object 100 levels down in a scene sits at 3 + 2 x 100 =
// 203 JSON levels, as each child level adds a list and an object.
constexpr int kMaxJsonDepth = 512;
constexpr std::size_t kMaxTemplateNesting = 32;

// A key missing from this list is refused by applyCommon, even if other code here reads it.
const std::vector<std::string> kObjectKeys = {"name",       "id",       "tag",      "layer",
                                              "active",     "position", "rotation", "scale",
                                              "behaviours", "children", "template"};

Vec3 readVec3(const json& j, FileContext& ctx) {
    Vec3 v;
    FieldCodec<Vec3>::read(j, v, ctx);
    return v;
}

std::shared_ptr<SceneObject> buildObject(Engine& engine, const json& j, FileContext& ctx,
                                         SceneObject* parent);

// The keys of a behaviour's entry that are its fields: all but its type and whether it is enabled.
bool isField(const std::string& key) { return key != "type" && key != "enabled"; }

// Creates or finds each behaviour and sets whether it is enabled, but only queues its fields, as
// they may refer to objects further down the file.
void readBehaviours(Engine&, const json& list, FileContext& ctx, SceneObject& obj, bool fromTemplate) {
    LoadContext::Scope s(ctx, "behaviours");
    if (!list.is_array()) ctx.fail("expected a list of behaviours");
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope si(ctx, std::to_string(i));
        const json& b = list[i];
        if (!b.is_object()) ctx.fail("expected a behaviour object with \"type\"");
        if (!b.contains("type") || !b["type"].is_string()) {
            LoadContext::Scope st(ctx, "type");
            ctx.fail("expected the behaviour's type name");
        }
        std::string type = b["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::instance().byName(type);
        if (!info) {
            LoadContext::Scope st(ctx, "type");
            ctx.fail("unknown behaviour type \"" + type + "\"");
        }
        std::shared_ptr<Behaviour> target;
        // On a template's copy, an entry changes the first behaviour of its type that the copy
        // already has, so the scene can override single fields. Without a template, or if the copy
        // has none of that type, a new one is added.
        if (fromTemplate)
            for (auto& existing : obj.behaviours())
                if (existing->typeInfo() == info) {
                    target = existing;
                    break;
                }
        if (!target) {
            target = info->create();
            obj.addBehaviour(target);
        }
        if (b.contains("enabled")) {
            LoadContext::Scope se(ctx, "enabled");
            bool en = true;
            FieldCodec<bool>::read(b["enabled"], en, ctx);
            target->setEnabled(en);
        }
        // Names are checked here so that resolvePending can use the result of info->field without
        // testing it for null.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (isField(it.key()) && !info->field(it.key())) {
                LoadContext::Scope sf(ctx, it.key());
                ctx.fail("unknown field \"" + it.key() + "\" of " + type);
            }
        // The pointer is stored as a copy, because the scopes cut the context's own back when this
        // entry is done.
        ctx.pending.push_back({target, &b, ctx.pointer});
    }
}

// Sets only what the entry mentions. A template's copy therefore keeps the template's values for
// the keys that are left out.
void applyCommon(Engine& engine, const json& j, FileContext& ctx, SceneObject& o) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
            LoadContext::Scope s(ctx, it.key());
            ctx.fail("unknown key \"" + it.key() +
                     "\" (expected one of name, id, tag, layer, active, position, "
                     "rotation, scale, behaviours, children, template)");
        }
    if (j.contains("name")) {
        LoadContext::Scope s(ctx, "name");
        std::string name;
        FieldCodec<std::string>::read(j["name"], name, ctx);
        o.name = std::move(name);
    }
    if (j.contains("tag")) {
        LoadContext::Scope s(ctx, "tag");
        std::string tag;
        FieldCodec<std::string>::read(j["tag"], tag, ctx);
        o.tag = std::move(tag);
    }
    if (j.contains("layer")) {
        LoadContext::Scope s(ctx, "layer");
        int layer = 0;
        FieldCodec<int>::read(j["layer"], layer, ctx);
        if (layer < 0 || layer > 31) ctx.fail("expected a layer 0-31");
        o.setLayer(layer);
    }
    if (j.contains("active")) {
        LoadContext::Scope s(ctx, "active");
        bool a = true;
        FieldCodec<bool>::read(j["active"], a, ctx);
        o.setActive(a);
    }
    if (j.contains("position")) {
        LoadContext::Scope s(ctx, "position");
        o.transform().setLocalPosition(readVec3(j["position"], ctx));
    }
    if (j.contains("rotation")) {
        LoadContext::Scope s(ctx, "rotation");
        float r = 0;
        FieldCodec<float>::read(j["rotation"], r, ctx);
        o.transform().setLocalRotation(r);
    }
    if (j.contains("scale")) {
        LoadContext::Scope s(ctx, "scale");
        // A single number scales x and y and leaves depth alone: 2 becomes (2, 2, 1). A list of
        // two gets the same depth, so [2, 3] becomes (2, 3, 1).
        if (j["scale"].is_number()) {
            float f = finiteNumber<float>(j["scale"], ctx);
            o.transform().setLocalScale({f, f, 1});
        } else {
            Vec3 sc = readVec3(j["scale"], ctx);
            if (j["scale"].size() == 2) sc.z = 1;
            o.transform().setLocalScale(sc);
        }
    }
    if (j.contains("id")) {
        LoadContext::Scope s(ctx, "id");
        std::string id;
        FieldCodec<std::string>::read(j["id"], id, ctx);
        if (ctx.ids.count(id)) ctx.fail("duplicate id \"" + id + "\"");
        ctx.ids[id] = o.shared_from_this();
    }
    (void)engine;
}

// Makes one object and, by recursion, its children. The object's own keys and id come before its
// behaviours and children, so a parent precedes its children both in ctx.built and in the id
// table.
std::shared_ptr<SceneObject> buildObject(Engine& engine, const json& j, FileContext& ctx,
                                         SceneObject* parent) {
    if (!j.is_object()) ctx.fail("expected an object description");
    std::shared_ptr<SceneObject> o;
    bool fromTemplate = j.contains("template");
    if (fromTemplate) {
        LoadContext::Scope s(ctx, "template");
        if (!j["template"].is_string()) ctx.fail("expected a template path");
        auto proto = ctx.resolveObject(j["template"].get<std::string>());
        // Works on a copy, so that the keys applied below change this object and not the shared
        // template.
        o = engine.cloneTree(*proto);
    } else {
        // Only a fresh object needs a name in the file; a copy already has the one its template
        // gave it.
        if (!j.contains("name")) ctx.fail("expected \"name\"");
        o = engine.makeObject("", true);
    }
    if (parent) o->setParent(parent, false);
    applyCommon(engine, j, ctx, *o);
    // Records the place now, while the pointer still stands at this object, for checkBuilt to
    // report later.
    ctx.built.emplace_back(o, ctx.pointer);
    if (j.contains("behaviours")) readBehaviours(engine, j["behaviours"], ctx, *o, fromTemplate);
    if (j.contains("children")) {
        LoadContext::Scope s(ctx, "children");
        if (!j["children"].is_array()) ctx.fail("expected a list of objects");
        // Balanced by the decrement after the loop. An error skips that, which does no harm as the
        // whole context is dropped with the failed load.
        ++ctx.depth;
        for (std::size_t i = 0; i < j["children"].size(); ++i) {
            LoadContext::Scope si(ctx, std::to_string(i));
            if (ctx.depth > kMaxChildDepth)
                ctx.fail("objects nested deeper than " + std::to_string(kMaxChildDepth) + " levels");
            buildObject(engine, j["children"][i], ctx, o.get());
        }
        --ctx.depth;
    }
    return o;
}

// A collider with no extent (an object scaled to 0) is no shape the physics can hold.
void checkColliders(SceneObject& o, FileContext& ctx, const std::set<SceneObject*>& built) {
    // Children listed in built are skipped further down: checkBuilt visits them itself, with their
    // own place in the file instead of their parent's.
    for (auto& b : o.behaviours())
        if (auto* c = dynamic_cast<Collider*>(b.get()); c && c->degenerate())
            ctx.fail("a " + b->typeInfo()->name + " with no extent (scale or size too small for a collider)");
    // A template's copied children are not built from this file: they are checked with it.
    for (auto& child : o.children())
        if (!built.count(child.get())) checkColliders(*child, ctx, built);
}

// Must follow resolvePending, because a collider's extent can depend on fields that are set only
// there.
void checkBuilt(FileContext& ctx) {
    std::set<SceneObject*> built;
    // The set has to be complete before the first check, or a parent would descend into children
    // that have their own entry.
    for (auto& entry : ctx.built)
        built.insert(entry.first.get());
    for (auto& [object, pointer] : ctx.built) {
        ctx.pointer = pointer;
        checkColliders(*object, ctx, built);
    }
    ctx.pointer.clear();
    ctx.built.clear();
}

// The second pass: each entry is read under the pointer saved with it, so an error names the exact
// field although the walk is long over.
void resolvePending(FileContext& ctx) {
    for (auto& p : ctx.pending) {
        const TypeInfo* info = p.behaviour->typeInfo();
        std::string saved = ctx.pointer;
        ctx.pointer = p.pointer;
        for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
            if (!isField(it.key())) continue;
            LoadContext::Scope s(ctx, it.key());
            info->field(it.key())->read(*p.behaviour, it.value(), ctx);
        }
        ctx.pointer = saved;
    }
    ctx.pending.clear();
}

// Refused before parsing: copying a value nested this deep would recurse as deep.
void checkNesting(const std::string& text, const std::string& assetPath) {
    // Counts the brackets open at each byte, outside strings only. It doesn't judge whether the
    // text is valid JSON: mismatched brackets or an unclosed string are left to the parser.
    int depth = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end; ++p) {
        const char ch = *p;
        if (ch == '"') {
            // To the string's end: the next quote not escaped (a '\\' takes the character after it).
            for (++p; p < end; ++p) {
                p = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
                if (!p) return; // the string never ends: nothing nests in it
                // Walks back over the backslashes before the quote; an odd number means the quote
                // is escaped. In \" there is one, so the search goes on; in \\" there are two,
                // which pair up, so the string ends. The walk stops at the opening quote at the
                // latest.
                const char* b = p;
                while (b[-1] == '\\') --b;
                if ((p - b) % 2 == 0) break;
            }
            if (p >= end) return;
        } else if (ch == '[' || ch == '{') {
            // The 512th open bracket still passes, the 513th throws.
            if (++depth > kMaxJsonDepth)
                throw SceneFileError(assetPath, "",
                                     "values nested deeper than " + std::to_string(kMaxJsonDepth) +
                                         " levels (byte " + std::to_string(p - begin) + ")");
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
}

json parseFile(Engine& engine, const std::string& assetPath) {
    std::string text;
    try {
        text = engine.assets().readText(assetPath);
    } catch (const std::exception& e) {
        throw SceneFileError(assetPath, "", e.what());
    }
    return SceneLoader::parseJson(text, assetPath);
}

} // namespace

namespace {
// " at line N" of the first place the text in quotes of a parser's message stands in the file
// (the parser names the number it could not read, not where it is).
std::string lineOfQuoted(const std::string& text, const std::string& message) {
    auto open = message.find('\''), close = message.rfind('\'');
    // With no quote, a single one or nothing between two, there is no text to look for.
    if (open == std::string::npos || close <= open + 1) return "";
    auto at = text.find(message.substr(open + 1, close - open - 1));
    if (at == std::string::npos) return "";
    return " at line " + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}
} // namespace

json SceneLoader::parseJson(const std::string& text, const std::string& file) {
    checkNesting(text, file);
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so this handler has to stand first. Its
        // message already tells the position, which is why only the other one looks for the line.
        throw SceneFileError(file, "", std::string("not valid JSON: ") + e.what());
    } catch (const json::exception& e) { // a number beyond a double (1e400)
        throw SceneFileError(file, "", "a number the game can't read" + lineOfQuoted(text, e.what()) + ": " + e.what());
    }
}

SceneLoader::Parsed SceneLoader::loadScene(Engine& engine, const std::string& assetPath) {
    if (TiledMap::isMapPath(assetPath)) return TiledMap::load(engine, assetPath);
    // The parsed document is a temporary that lives until parseScene returns, long enough for the
    // entries queued from it.
    return parseScene(engine, parseFile(engine, assetPath), assetPath);
}

SceneLoader::Parsed SceneLoader::parseScene(Engine& engine, const json& doc, const std::string& fileLabel) {
    FileContext ctx(engine, fileLabel);
    Parsed out;
    if (!doc.is_object()) ctx.fail("expected a scene object {\"name\", \"objects\"}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "objects") {
            LoadContext::Scope s(ctx, it.key());
            ctx.fail("unknown key \"" + it.key() + "\" (expected name, objects)");
        }
    if (doc.contains("name")) {
        LoadContext::Scope s(ctx, "name");
        FieldCodec<std::string>::read(doc["name"], out.name, ctx);
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        LoadContext::Scope s(ctx, "objects");
        ctx.fail("expected a list of objects");
    }
    LoadContext::Scope s(ctx, "objects");
    for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
        LoadContext::Scope si(ctx, std::to_string(i));
        out.roots.push_back(buildObject(engine, doc["objects"][i], ctx, nullptr));
    }
    ctx.pointer.clear();
    // Runs only after the last root is built, so a field in the first object may refer to an id in
    // the last.
    resolvePending(ctx);
    checkBuilt(ctx);
    return out;
}

// Reads the file on each call and puts the result in cache; it doesn't look there first.
SceneObject& SceneLoader::loadTemplate(Engine& engine, const std::string& assetPath,
                                       std::map<std::string, std::shared_ptr<SceneObject>>& cache) {
    // The templates being built, outermost first: one that contains itself would never end.
    static std::vector<std::string> building;
    // If a contains b and b contains a, the second request for a finds it still in the list and
    // reports "a -> b -> a".
    if (std::find(building.begin(), building.end(), assetPath) != building.end()) {
        std::string chain;
        for (const auto& t : building)
            chain += t + " -> ";
        throw SceneFileError(assetPath, "", "a template that includes itself: " + chain + assetPath);
    }
    if (building.size() == kMaxTemplateNesting)
        throw SceneFileError(
            assetPath, "", "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
    // Parsed before the path joins the list, so a file that can't be read leaves nothing to undo.
    json doc = parseFile(engine, assetPath);
    FileContext ctx(engine, assetPath);
    building.push_back(assetPath);
    std::shared_ptr<SceneObject> root;
    try {
        root = buildObject(engine, doc, ctx, nullptr);
    } catch (...) {
        // The list is static and outlives a failed load; a path left in it would make the next try
        // look like a template including itself.
        building.pop_back();
        throw;
    }
    // Taken off before the fields are read, since a field that refers back to this template is a
    // reference and not an inclusion.
    building.pop_back();
    cache[assetPath] = root; // before the fields, so templates may refer to each other
    try {
        resolvePending(ctx);
        checkBuilt(ctx);
    } catch (...) {
        // Keeps a half-filled template from being handed out by a later lookup.
        cache.erase(assetPath);
        throw;
    }
    // The local pointer ends here; the entry in cache is what keeps the returned object alive.
    return *root;
}

} // namespace engine
