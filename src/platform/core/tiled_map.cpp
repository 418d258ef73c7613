/*
 * Turns a Tiled map into a scene: the map's JSON becomes scene JSON, which the scene loader then
 * parses like any other scene. The big tile lists are cut out of the text first, then the map's
 * properties and tilesets are read, then an optional shell template is filled in, and last the
 * layers become sprites, ground boxes and template objects. That order matters, since layers look
 * up tiles by number and the shell takes whatever map properties are left over. Beside each root
 * object the reader records the place it came from, so that a fault the loader finds in the made
 * scene is reported as a place in the map or the shell.
 */
#include "platform/core/tiled_map.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/template_parameters.hpp"
#include "platform/core/tile_runs.hpp"

namespace engine {

namespace {

using nlohmann::json;

// The top three bits of a cell say how the tile is flipped or turned; the other 29 are its number.
// So ~kFlipBits, 536870911, is both the mask for the number and the largest number accepted.
constexpr std::uint32_t kFlipBits = 0xE0000000u;
// Tiles across or down a layer: far beyond any level, small enough that no count overflows.
constexpr long long kMaxCells = 100'000;
const char* const kReserved[] = {"shell", "originX", "originY", "pixelsPerUnit"};

// Keeps the trailing slash, so a relative path can be appended directly: "levels/cave.tmj" gives
// "levels/", and a path with no slash gives "".
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// `relative` seen from the folder `base` (both under assets/), with "." and ".." worked out;
// nothing when it climbs out of assets/.
std::optional<std::string> joinAssetPath(const std::string& base, const std::string& relative) {
    // A leading slash would otherwise vanish as an empty part, and an absolute path would pass for
    // one inside the base folder.
    if (relative.empty() || relative[0] == '/') return std::nullopt;
    std::vector<std::string> parts;
    std::string whole = base + relative, part;
    // Runs one step past the last character, so that the final part is closed by the same code as
    // those that end at a slash.
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != '/') {
            part += whole[i];
            continue;
        }
        // "levels/" with "../tiles/a.png" drops "levels" here and comes out as "tiles/a.png". With
        // no part left to drop, the path has climbed out of assets/.
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string out;
    for (auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// A map's tile layers are most of its text: thousands of tile numbers, which a JSON parser would
// make one value each. Each "data" list of plain whole numbers is read here straight from the text
// and left in it as a marker {"\u0001cells": <index into lists>}; everything else is parsed as JSON.
// A list of anything else (or not valid JSON) is left as it is, for the parser to take or refuse.
const char* const kCellsMarker = "\x01" "cells";

// Walks the text from string to string, so that brackets or the word data inside some longer
// string are not mistaken for a list. Lists are appended to `lists`, and a marker holds the index
// its list got there.
std::string takeCellLists(const std::string& text, std::vector<std::vector<std::uint32_t>>& lists) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    auto space = [&](const char*& p) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    };
    // The cast makes characters below '0' wrap to large values, so one comparison covers both
    // ends: ',' is 4 below '0' and becomes 252.
    auto digit = [&](const char* p) { return p < end && static_cast<unsigned char>(*p - '0') <= 9; };
    std::string out;
    // Start of the text not yet written to `out`. It moves only when a list is replaced, so
    // everything between two lists is copied in one piece.
    const char* copied = begin;
    for (const char* p = begin; p < end;) {
        // The next string: its closing quote is the first one not escaped by an odd run of '\\'.
        const char* open = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
        if (!open) break;
        const char* close = open + 1;
        for (;;) {
            close = static_cast<const char*>(std::memchr(close, '"', static_cast<std::size_t>(end - close)));
            if (!close) break;
            // Counts back over the backslashes before the quote. An even number are escaped
            // backslashes and the quote closes the string; an odd number means the last one
            // escapes the quote, and the search goes on behind it.
            const char* b = close;
            while (b > open + 1 && b[-1] == '\\') --b;
            if ((close - b) % 2 == 0) break;
            ++close;
        }
        // An unclosed string ends the scan; the rest is copied as it stands and the parser refuses
        // it.
        if (!close) break;
        // Going on behind the closing quote keeps the scan in step: the next quote found opens a
        // string again.
        p = close + 1;
        // Four letters put the closing quote 5 characters after the opening one.
        if (close - open != 5 || std::memcmp(open + 1, "data", 4) != 0) continue;
        // Looks ahead with its own pointer, so that giving up leaves `p` just behind "data" and no
        // string is skipped.
        const char* j = p;
        space(j);
        // Without a colon, "data" is a value and not a key.
        if (j >= end || *j != ':') continue;
        ++j;
        space(j);
        if (j >= end || *j != '[') continue;
        const char* list = j++;
        space(j);
        std::vector<std::uint32_t> cells;
        bool ok = true;
        for (;;) {
            // A whole number as JSON writes it: no sign, no leading zero, no fraction or exponent.
            if (!digit(j) || (*j == '0' && digit(j + 1))) {
                ok = false;
                break;
            }
            // Any 19 digits fit 64 bits. A longer number may wrap here, which is harmless for an
            // unsigned type, as the length check below discards it.
            std::uint64_t v = 0;
            const char* first = j;
            for (; digit(j); ++j)
                v = v * 10 + static_cast<std::uint64_t>(*j - '0');
            if (j - first > 19) { // might not fit 64 bits: the parser decides what it is
                ok = false;
                break;
            }
            cells.push_back(static_cast<std::uint32_t>(v)); // as the parsed number read as 32 bits
            space(j);
            if (j < end && *j == ',') {
                ++j;
                space(j);
                continue;
            }
            ok = j < end && *j == ']';
            break;
        }
        if (!ok) continue; // scanning goes on after "data", through the list as any other text
        // Copies up to but not including the '[', so the key and its colon stay and the marker
        // becomes the value.
        out.append(copied, list);
        out += "{\"\\u0001cells\":" + std::to_string(lists.size()) + "}";
        lists.push_back(std::move(cells));
        // Both go behind the ']', which drops the list's own text from the copy.
        copied = p = j + 1;
    }
    if (lists.empty()) return text;
    out.append(copied, end);
    return out;
}

// One tile of a tileset, sized in pixels. `type` and `properties` serve as defaults for the
// objects placed with this tile; the ground reads "solid" and "surface" from the properties.
struct Tile {
    std::string image; // asset path
    double width = 0, height = 0;
    std::string type;
    json properties = json::object();
};

// A spot in a file, carried along while reading so that any check can name it. `fail` does not
// return, so code after a failed check can rely on the value.
struct Place {
    std::string file, where;
    [[noreturn]] void fail(const std::string& expected) const { throw SceneFileError(file, where, expected); }
};

// Tiled's list of {"name", "type", "value"} as {"name": value}; object references become "#m<id>",
// file paths become asset paths, colours "#rrggbb[aa]".
json readProperties(const json& holder, const Place& at, const std::string& fileDir) {
    json out = json::object();
    // No list at all is the same as an empty one.
    if (!holder.contains("properties")) return out;
    const json& list = holder["properties"];
    if (!list.is_array()) at.fail("expected \"properties\" as a list");
    for (const json& p : list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            at.fail("expected each property as {\"name\", \"type\", \"value\"}");
        std::string name = p["name"], type = p.value("type", "string");
        const json& v = p["value"];
        Place here{at.file, at.where + ", property \"" + name + "\""};
        if (type == "object") {
            if (!v.is_number_integer()) here.fail("expected an object id");
            // Id 0 is Tiled's "no object" and becomes null. Id 7 becomes "#m7", which fits the id
            // "m7" that readObjectLayer gives to object 7.
            out[name] =
                v.get<long long>() == 0 ? json(nullptr) : json("#m" + std::to_string(v.get<long long>()));
        } else if (type == "file") {
            // Relative to the folder of the file that holds the property, which for a tile from an
            // outside tileset is not the map's folder.
            auto path = joinAssetPath(fileDir, v.get<std::string>());
            if (!path) here.fail("expected a file under assets/");
            out[name] = *path;
        } else if (type == "color") {
            std::string c = v.get<std::string>();
            // Tiled puts alpha first: "#80ff0000" becomes "#ff000080". A full alpha is dropped, so
            // "#ffff0000" becomes "#ff0000". The seven-character form passes unchanged.
            if (c.size() == 9) c = "#" + c.substr(3) + (c.substr(1, 2) == "ff" ? "" : c.substr(1, 2));
            out[name] = c;
        } else if (type == "class") {
            here.fail("class properties are not read; give each field its own property");
        } else if (v.is_string() && !v.get<std::string>().empty() &&
                   (v.get<std::string>()[0] == '[' || v.get<std::string>()[0] == '{')) {
            // Lets a text property carry a list or an object, such as "[1, 2]" for a vector field.
            // The parser's complaint is told again with the property's name, since a position
            // inside this small text says little about the file.
            try {
                out[name] = SceneLoader::parseJson(v.get<std::string>(), at.file);
            } catch (const SceneFileError& e) {
                here.fail("expected JSON after \"[\" or \"{\": " + e.expected());
            }
        } else {
            // Plain numbers, booleans and texts go through as they are. A name listed twice keeps
            // its later value.
            out[name] = v;
        }
    }
    return out;
}

// Reads one map, once: properties, tiles, cell lists and origins pile up in the fields as it goes.
// Whoever adds a root object to the scene must add its Place to origins_ at the same time, or
// later faults are blamed on the wrong object.
class MapReader {
  public:
    // dir_ is worked out from file_, not from `path`, which has been moved from by then. This
    // needs file_ declared before dir_.
    MapReader(Engine& e, std::string path) : engine_(e), file_(std::move(path)), dir_(directoryOf(file_)) {}

    // A value of the wrong kind where the reader takes it as it is (a text for a width, a
    // number for a list) names the place being read.
    json read() {
        current_ = Place{file_, "map"}; // until the reader gets further
        try {
            return readMap();
        } catch (const json::exception& e) {
            // Only the JSON library's own type errors land here; a SceneFileError already names
            // its place and passes through. The functions' local places are gone by now, which is
            // why current_ is a field.
            current_.fail(std::string("a value of another kind (") + e.what() + ")");
        }
    }

    // Where root object i of the scene came from, for errors.
    const std::vector<Place>& origins() const { return origins_; }

  private:
    json readMap() {
        json map = parseMap(file_);
        Place at{file_, "map"};
        current_ = at;
        if (!map.is_object() || map.value("type", "") != "map")
            at.fail("expected a Tiled map (\"type\": \"map\")");
        if (map.value("orientation", "") != "orthogonal") at.fail("expected an orthogonal map");
        if (map.value("infinite", false)) at.fail("expected a fixed-size map (not infinite)");
        tileW_ = number(map, "tilewidth", at);
        tileH_ = number(map, "tileheight", at);
        // Tiled properties of the map itself. The three numbers below are taken out of them, and
        // what remains is meant for the shell template.
        props_ = readProperties(map, Place{file_, "map"}, dir_);
        originX_ = takeNumber("originX", 0);
        originY_ = takeNumber("originY", 0);
        ppu_ = takeNumber("pixelsPerUnit", 100);
        if (!(ppu_ > 0)) Place{file_, "map property \"pixelsPerUnit\""}.fail("expected a number above 0");
        // Before the layers, which look their tiles up by number and fail on an unknown one.
        if (map.contains("tilesets")) readTilesets(map["tilesets"]);

        json objects = json::array();
        // The shell's objects go in first, so they hold the lowest indices in both `objects` and
        // origins_.
        addShell(map, objects);
        if (!map.contains("layers") || !map["layers"].is_array()) at.fail("expected \"layers\"");
        readLayers(map["layers"], 0, 0, objects);

        auto slash = file_.find_last_of('/');
        std::string stem = file_.substr(slash == std::string::npos ? 0 : slash + 1);
        // Cut at the first dot, not the last: "levels/cave.v2.tmj" gives the scene name "cave".
        return json{{"name", stem.substr(0, stem.find('.'))}, {"objects", std::move(objects)}};
    }

    // A file's text; one that can't be read is told as a fault of that file.
    std::string read(const std::string& path) {
        try {
            return engine_.assets().readText(path);
        } catch (const std::exception& e) {
            throw SceneFileError(path, "", e.what());
        }
    }

    // For tilesets and shell templates, which are parsed whole, with no cell lists taken out.
    json parse(const std::string& path) { return SceneLoader::parseJson(read(path), path); }

    // The map file, its tile numbers taken from the text first (see takeCellLists). Any fault is
    // reported as the file's own text shows it.
    json parseMap(const std::string& path) {
        // Kept beside the shortened copy, because a fault is looked for again in the full text.
        const std::string text = read(path);
        std::string rest = takeCellLists(text, cellLists_);
        if (cellLists_.empty()) return SceneLoader::parseJson(text, path);
        try {
            return SceneLoader::parseJson(rest, path);
        } catch (const SceneFileError&) {
            // With lists cut out, the parser's positions no longer fit the file, so the full text
            // is parsed to get an error that does. The lists are dropped because this parse leaves
            // every "data" in place and holds no markers made here.
            cellLists_.clear();
            return SceneLoader::parseJson(text, path);
        }
    }

    // The tile numbers taken from a layer's "data" list, or nothing when its "data" is as parsed.
    const std::vector<std::uint32_t>* cellList(const json& layer) const {
        auto data = layer.find("data");
        // A marker is an object with exactly one entry, the marker key, whose value is an index
        // within cellLists_. Anything else counts as ordinary data and gives null.
        if (data == layer.end() || !data->is_object() || data->size() != 1) return nullptr;
        auto index = data->find(kCellsMarker);
        if (index == data->end() || !index->is_number_unsigned() || index->get<std::size_t>() >= cellLists_.size())
            return nullptr;
        return &cellLists_[index->get<std::size_t>()];
    }

    // A count of cells or a tile number: a whole number in [0, most].
    static long long whole(const json& j, const char* key, const Place& at, long long most) {
        // Read as a double, so 3.0 passes as 3, while 3.5 differs from its floor and is refused.
        // The range is checked before the cast, which keeps the conversion defined.
        double v = number(j, key, at);
        if (!(v >= 0 && v <= static_cast<double>(most)) || v != std::floor(v))
            at.fail(std::string("expected \"") + key + "\" as a whole number from 0 to " + std::to_string(most));
        return static_cast<long long>(v);
    }

    static double number(const json& j, const char* key, const Place& at) {
        if (!j.contains(key) || !j[key].is_number())
            at.fail(std::string("expected \"") + key + "\" as a number");
        return j[key].get<double>();
    }

    // Reads a map property and removes it, since those still in props_ afterwards are handed to
    // the shell as parameters, or refused when there is no shell. A missing one gives the
    // fallback; one that is not a number is an error.
    double takeNumber(const char* name, double fallback) {
        if (!props_.contains(name)) return fallback;
        if (!props_[name].is_number())
            Place{file_, std::string("map property \"") + name + "\""}.fail("expected a number");
        double v = props_[name].get<double>();
        props_.erase(name);
        return v;
    }

    // Map pixels to world units. Tiled counts y downwards and the world upwards, hence the minus
    // in worldY: with origin 0 and 100 pixels per unit, pixel (250, 250) is world (2.5, -2.5).
    double worldX(double px) const { return originX_ + px / ppu_; }
    double worldY(double py) const { return originY_ - py / ppu_; }

    // Fills tiles_ from the sets written in the map and those in files of their own.
    void readTilesets(const json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& ref = list[i];
            Place at{file_, "tileset " + std::to_string(i)};
            current_ = at;
            long long first = whole(ref, "firstgid", at, ~kFlipBits);
            // A set inside the map is used as it is. For one with a "source", the file's content
            // replaces this copy, while the first number still comes from the map's reference,
            // since it belongs to the map and not to the set.
            json set = ref;
            std::string setPath = file_;
            if (ref.contains("source")) {
                auto path = joinAssetPath(dir_, ref["source"].get<std::string>());
                if (!path) at.fail("expected a tileset file under assets/");
                setPath = *path;
                set = parse(setPath);
            }
            Place in{setPath, setPath == file_ ? at.where : "tileset"};
            if (set.contains("image"))
                in.fail("expected a collection of images (one image per tile), not a tile sheet");
            if (!set.contains("tiles") || !set["tiles"].is_array()) in.fail("expected \"tiles\"");
            // Image and file paths count from the tileset's own folder, which may differ from the
            // map's.
            std::string setDir = directoryOf(setPath);
            for (const json& t : set["tiles"]) {
                Place tileAt{setPath, "tile " + std::to_string(t.value("id", -1))};
                current_ = tileAt;
                Tile tile;
                if (!t.contains("image") || !t["image"].is_string()) tileAt.fail("expected \"image\"");
                auto image = joinAssetPath(setDir, t["image"].get<std::string>());
                // Checked here, so that a missing picture is reported against its tile and not
                // against the scene made from it.
                if (!image || !engine_.assets().find(*image)) tileAt.fail("expected an image under assets/");
                tile.image = *image;
                tile.width = number(t, "imagewidth", tileAt);
                tile.height = number(t, "imageheight", tileAt);
                // "class" is looked at before "type", as Tiled has used both names for this.
                tile.type = t.value("class", t.value("type", ""));
                tile.properties = readProperties(t, tileAt, setDir);
                // A tile's number is its set's first plus its id: both within what a map cell holds.
                long long id = t.contains("id") ? whole(t, "id", tileAt, ~kFlipBits - first) : 0;
                // With first number 11, tile id 3 is stored under 14, the number a cell holds.
                // Should two sets overlap, the later one replaces the earlier one's tiles.
                tiles_[first + id] = tile;
            }
        }
    }

    // The flip bits are masked off before the lookup, so an object's flipped tile finds the same
    // entry as an upright one. Tile layers refuse such cells before they get here.
    const Tile& tile(std::uint32_t gid, const Place& at) const {
        auto it = tiles_.find(gid & ~kFlipBits);
        if (it == tiles_.end())
            at.fail("no tile with number " + std::to_string(gid & ~kFlipBits) + " in the map's tilesets");
        return it->second;
    }

    // Fills the shell template with the map's remaining properties and puts its objects into the
    // scene.
    void addShell(const json& map, json& objects) {
        if (!props_.contains("shell")) {
            // With no shell nothing would read these properties, so the first one left over is an
            // error instead of being silently ignored.
            for (auto it = props_.begin(); it != props_.end(); ++it)
                Place{file_, "map property \"" + it.key() + "\""}.fail(
                    "not used: the map names no \"shell\" template");
            return;
        }
        if (!props_["shell"].is_string())
            Place{file_, "map property \"shell\""}.fail("expected a template path");
        std::string shell = templatePath(props_["shell"].get<std::string>());
        Place at{file_, "map property \"shell\""};
        if (!engine_.assets().find(shell)) at.fail("no scene template \"" + shell + "\"");
        json doc = parse(shell);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw SceneFileError(shell, "", "expected a scene template {\"parameters\", \"objects\"}");
        json values = props_;
        values.erase("shell");
        // The map's background colour stands in for the "sky" parameter, provided the template has
        // one and the map does not set it as a property.
        if (map.contains("backgroundcolor") && !values.contains("sky") &&
            doc.value("parameters", json::object()).contains("sky")) {
            // Wrapped up as a property list, so that readProperties changes Tiled's alpha-first
            // colour into the engine's form.
            json colour =
                json::array({{{"name", "sky"}, {"type", "color"}, {"value", map["backgroundcolor"]}}});
            values["sky"] = readProperties(json{{"properties", colour}}, at, dir_)["sky"];
        }
        json filled;
        try {
            filled = TemplateParameters::apply(doc.value("parameters", json::object()), values,
                                               doc["objects"], shell, file_);
        } catch (const SceneFileError& e) {
            // A fault in this map's values points at a parameter, which is told as the map
            // property of that name. Faults in the template itself go on unchanged.
            if (e.file() == file_)
                throw SceneFileError(file_, "map property \"" + e.pointer() + "\"", e.expected());
            throw;
        }
        for (std::size_t i = 0; i < filled.size(); ++i) {
            objects.push_back(std::move(filled[i]));
            // The place is a JSON pointer into the shell file, so load() can simply append the
            // rest of a fault's pointer to it.
            origins_.push_back({shell, "/objects/" + std::to_string(i)});
        }
    }

    // Offsets add up on the way down: a group passes its own total to its children. "offsetx" is
    // in pixels and "x" in tiles, so offsetx 16 with x 2 and 64-pixel tiles shifts a layer by 144
    // pixels.
    void readLayers(const json& layers, double offX, double offY, json& objects) {
        for (const json& layer : layers) {
            std::string name = layer.value("name", "");
            Place at{file_, "layer \"" + name + "\""};
            current_ = at;
            double ox = offX + layer.value("offsetx", 0.0) + layer.value("x", 0.0) * tileW_;
            double oy = offY + layer.value("offsety", 0.0) + layer.value("y", 0.0) * tileH_;
            std::string type = layer.value("type", "");
            if (type == "tilelayer")
                readTileLayer(layer, at, ox, oy, objects);
            else if (type == "objectgroup")
                readObjectLayer(layer, at, ox, oy, objects);
            else if (type == "group")
                readLayers(layer.value("layers", json::array()), ox, oy, objects);
            else if (type != "imagelayer") // a designer's tracing picture: not part of the level
                at.fail("expected a tile layer, an object layer or a group");
        }
    }

    // Gives the layer's number, either as written or as the name's position in the project's list.
    // An unknown name falls through to the error.
    int physicsLayer(const json& value, const Place& at) const {
        if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32)
            return value.get<int>();
        if (value.is_string()) {
            const auto& names = engine_.project().layerNames;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == value.get<std::string>()) return static_cast<int>(i);
        }
        at.fail("expected a layer named in project.json or a number 0-31");
    }

    // Adds one root object holding the layer's sprites, then one root object per box of ground.
    // `ox` and `oy` are the layer's shift in pixels.
    void readTileLayer(const json& layer, const Place& at, double ox, double oy, json& objects) {
        int w = static_cast<int>(whole(layer, "width", at, kMaxCells)),
            h = static_cast<int>(whole(layer, "height", at, kMaxCells));
        const std::vector<std::uint32_t>* listed = cellList(layer);
        if (layer.value("encoding", "csv") != "csv" || !layer.contains("data") ||
            (!listed && !layer["data"].is_array()))
            at.fail("expected \"data\" as a list of tile numbers (Tiled's CSV layer format)");
        const json& data = layer["data"];
        // For a list taken from the text, `data` is just the marker with its one entry, so the
        // count must come from the list.
        const std::size_t count = listed ? listed->size() : data.size();
        // From here on col + row * w is a valid index for each cell. A layer of width 0 has no
        // cells, so the divisions by w below are not reached.
        if (count != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
            at.fail("expected width x height tile numbers in \"data\"");
        json props = readProperties(layer, at, dir_);
        std::vector<std::uint32_t> gids(count);
        for (std::size_t i = 0; i < count; ++i) {
            gids[i] = listed ? (*listed)[i] : data[i].get<std::uint32_t>();
            if (gids[i] & kFlipBits)
                Place{file_, at.where + ", cell " + std::to_string(i % w) + "," + std::to_string(i / w)}.fail(
                    "expected tiles as drawn (flipped or turned tiles are not read)");
            if (gids[i]) {
                // Looked up for each filled cell even before drawing, so an unknown number stops
                // here. Sizes must match because merged cells are drawn and measured in steps of
                // the map's tile size.
                const Tile& t = tile(gids[i], at);
                if (t.width != tileW_ || t.height != tileH_)
                    at.fail("expected tile images of the map's tile size (" + t.image + ")");
            }
        }
        const double cw = tileW_ / ppu_, ch = tileH_ / ppu_;
        // Edges, not centres: called with one column past a rectangle, it gives the rectangle's
        // right edge, and `top` gives the lower edge in the same way.
        auto left = [&](int col) { return worldX(ox + col * tileW_); };
        auto top = [&](int row) { return worldY(oy + row * tileH_); };

        // The pictures: one sprite per rectangle of the same tile.
        json pictures = json::array();
        for (const TileRect& r : tileRects(
                 w, h, [&](int i) { return gids[i] != 0; },
                 [&](int a, int b) { return gids[a] == gids[b]; })) {
            const Tile& t = tile(gids[r.col + r.row * w], at);
            json sprite = {{"type", "SpriteRenderer"},
                           {"sprite", t.image},
                           {"sortingOrder", props.value("sortingOrder", 0)}};
            // A single cell keeps the sprite's own size. A merged one repeats the picture: 3 by 2
            // cells of 64 pixels at 100 per unit get the size 1.92 by 1.28.
            if (r.cols > 1 || r.rows > 1) {
                sprite["drawMode"] = "Tiled";
                sprite["size"] = {r.cols * cw, r.rows * ch};
            }
            std::string stem = t.image.substr(t.image.find_last_of('/') + 1);
            pictures.push_back(
                {{"name", stem.substr(0, stem.find('.'))},
                 {"position",
                  {(left(r.col) + left(r.col + r.cols)) / 2, (top(r.row) + top(r.row + r.rows)) / 2, 0}},
                 {"behaviours", {sprite}}});
        }
        // The sprites are children of one root object, so the layer adds a single entry to
        // origins_ however many pictures it has.
        objects.push_back({{"name", layer.value("name", "Tiles")}, {"children", std::move(pictures)}});
        origins_.push_back(at);

        // A layer whose "solid" is false is all picture (a cover over a hidden place, scenery): no ground.
        if (props.contains("solid")) {
            if (!props["solid"].is_boolean()) Place{file_, at.where + ", property \"solid\""}.fail("expected true or false");
            if (!props["solid"].get<bool>()) return;
        }
        // The ground: one box per straight run of solid tiles (each tile's "solid" looked up once).
        std::map<std::uint32_t, bool> solidTile;
        // One flag per cell, so that tileRects, which may ask about a cell several times, does not
        // search the tile's JSON each time.
        std::vector<char> solidCell(gids.size(), 0);
        for (std::size_t i = 0; i < gids.size(); ++i) {
            if (!gids[i]) continue;
            auto known = solidTile.find(gids[i]);
            if (known == solidTile.end())
                known = solidTile.emplace(gids[i], tile(gids[i], at).properties.value("solid", false)).first;
            solidCell[i] = known->second;
        }
        auto solid = [&](int i) { return solidCell[static_cast<std::size_t>(i)] != 0; };
        std::string tag = props.value("tag", "Ground");
        int physLayer = physicsLayer(props.value("layer", json("Ground")), at);
        std::optional<double> bottomY;
        if (props.contains("colliderBottom")) bottomY = props["colliderBottom"].get<double>();
        // Unlike the pictures, different tiles may share a box here: the first test already leaves
        // out cells that are not solid, so the second accepts all pairs.
        for (const TileRect& r : tileRects(w, h, solid, [](int, int) { return true; })) {
            const Tile& t = tile(gids[r.col + r.row * w], at);
            // How many pixels below the tile's top edge one walks. The top-left tile decides it
            // for the whole rectangle.
            double surface = t.properties.value("surface", 0.0) / ppu_;
            double x0 = left(r.col), x1 = left(r.col + r.cols);
            double walk = top(r.row) - surface;
            double centreY = top(r.row) - ch / 2; // the body sits at its top tile's centre
            // "colliderBottom" is a world height and is used unshifted. Without it, the lower edge
            // sinks by the same amount as the surface, so the box stays as deep as its rows.
            double bottom = bottomY ? *bottomY : top(r.row + r.rows) - surface;
            double depth = walk - bottom;
            // A "colliderBottom" at or above the walking surface would give a box with no depth or
            // a negative one.
            if (!(depth > 0)) at.fail("expected \"colliderBottom\" under the layer's ground");
            // The counter runs per tag across all layers of the map, so two layers tagged "Ground"
            // go on as Ground_1, Ground_2 and so forth without repeating a name.
            objects.push_back({{"name", tag + "_" + std::to_string(++colliders_[tag])},
                               {"tag", tag},
                               {"layer", physLayer},
                               {"position", {(x0 + x1) / 2, centreY, 0}},
                               {"behaviours",
                                {{{"type", "BoxCollider"},
                                  {"size", {x1 - x0, depth}},
                                  {"offset", {0, (walk - centreY) - depth / 2}}}}}});
            // Offset worked through: 64-pixel tiles, 100 per unit, origin 0, one row at row 5,
            // surface 8. The top is -3.2, the walking height -3.28, the body's centre -3.52 and
            // the bottom -3.92. Depth is 0.64 and the offset 0.24 - 0.32 = -0.08, which puts the
            // box's centre at -3.6, midway between surface and bottom.
            origins_.push_back(at);
        }
    }

    // "walls/Crate" becomes "templates/walls/Crate.json". A type that already starts with
    // "templates/" is taken as a full path, so it must carry its own ".json".
    std::string templatePath(const std::string& type) const {
        if (type.rfind("templates/", 0) == 0) return type;
        return "templates/" + type +
               (type.size() > 5 && type.substr(type.size() - 5) == ".json" ? "" : ".json");
    }

    // Each object becomes either an instance of a template, with its properties as overrides, or a
    // bare named position when it has no type.
    void readObjectLayer(const json& layer, const Place& layerAt, double ox, double oy, json& objects) {
        for (const json& o : layer.value("objects", json::array())) {
            long long id = o.value("id", 0LL);
            Place at{file_, layerAt.where + ", object " + std::to_string(id)};
            current_ = at;
            double x = ox + number(o, "x", at), y = oy + number(o, "y", at);
            double w = o.value("width", 0.0), h = o.value("height", 0.0);
            if (o.value("rotation", 0.0) != 0.0)
                at.fail("expected an object that is not turned (rotation 0)");
            std::string type = o.value("class", o.value("type", ""));
            json props = json::object();
            // A tile object starts from its tile's type and properties. Its own type, if given,
            // comes first, and its own properties are laid over the tile's below.
            if (o.contains("gid")) {
                const Tile& t = tile(o["gid"].get<std::uint32_t>(), at);
                if (type.empty()) type = t.type;
                props = t.properties;
                y -= h; // a tile object stands on its point
            }
            json own = readProperties(o, at, dir_);
            for (auto it = own.begin(); it != own.end(); ++it)
                props[it.key()] = it.value();
            bool point = o.value("point", false);
            // The scene places objects by their centre, Tiled by the top-left corner: x 100 with
            // width 50 gives 125. A point has no extent and stays where it is.
            double px = point ? x : x + w / 2, py = point ? y : y + h / 2;
            json obj = json::object();
            obj["id"] = std::string("m").append(std::to_string(id));
            if (!o.value("name", "").empty()) obj["name"] = o["name"];
            if (type.empty()) {
                // Properties are overrides for a template's behaviours, so without a template they
                // would be lost.
                if (!props.empty())
                    at.fail("expected a type (a template path) for an object with properties");
                if (!obj.contains("name")) obj["name"] = "Marker_" + std::to_string(id);
                obj["position"] = {worldX(px), worldY(py), 0};
            } else {
                obj["template"] = templatePath(type);
                SceneObject& proto = prototype(obj["template"], at);
                // The map has no depth, so z comes from the template.
                obj["position"] = {worldX(px), worldY(py), proto.transform().localPosition().z};
                // A rectangle is the size of the template's box: walls, kill zones.
                bool rectangle = !point && !o.contains("gid") && w > 0 && h > 0;
                bool hasBox = false;
                for (auto& b : proto.behaviours())
                    hasBox = hasBox || b->typeInfo()->name == "BoxCollider";
                // A size given as a property, in either spelling, wins over the drawn rectangle.
                if (rectangle && hasBox && !props.contains("BoxCollider.size") && !props.contains("size"))
                    props["BoxCollider.size"] = {w / ppu_, h / ppu_};
                json behaviours = fields(proto, props, at);
                if (!behaviours.empty()) obj["behaviours"] = std::move(behaviours);
            }
            objects.push_back(std::move(obj));
            origins_.push_back(at);
        }
    }

    SceneObject& prototype(const std::string& path, const Place& at) {
        // The path comes from a type typed into the map, so it is checked before loading, and the
        // error can name the object that asked for it.
        if (!AssetPaths::isSafeRelative(path) || !engine_.assets().find(path))
            at.fail("no template \"" + path +
                    "\" (an object's type is a template path under assets/templates/)");
        return engine_.loadTemplate(path);
    }

    // The properties as behaviour overrides of the template's root, grouped by behaviour.
    json fields(SceneObject& proto, const json& props, const Place& at) {
        // A list and not a map, so behaviours come out in the order their first property was met.
        std::vector<std::pair<std::string, json>> byType;
        // Finds or adds the entry of a behaviour. The reference points into byType and a later
        // push can move it, so it is used at once and not kept.
        auto entry = [&](const std::string& type) -> json& {
            for (auto& [t, j] : byType)
                if (t == type) return j;
            byType.push_back({type, json{{"type", type}}});
            return byType.back().second;
        };
        for (auto& [name, value] : props.items()) {
            Place here{at.file, at.where + ", property \"" + name + "\""};
            // "BoxCollider.size" names behaviour and field, split at the first dot. A name without
            // a dot is a field whose behaviour is looked up.
            auto dot = name.find('.');
            std::string type, field = name;
            if (dot != std::string::npos) {
                type = name.substr(0, dot);
                field = name.substr(dot + 1);
                bool has = false;
                for (auto& b : proto.behaviours())
                    has = has || b->typeInfo()->name == type;
                // Must come before the field check, which uses the type found by name without
                // testing it.
                if (!has) here.fail("the template has no " + type);
                if (!TypeRegistry::instance().byName(type)->field(field))
                    here.fail(type + " has no field \"" + field + "\"");
            } else {
                // A bare field name must belong to exactly one behaviour of the template. With two
                // owners the choice would depend on their order, so the map has to write the
                // longer form.
                std::vector<std::string> owners;
                for (auto& b : proto.behaviours())
                    if (b->typeInfo()->field(field)) owners.push_back(b->typeInfo()->name);
                if (owners.empty()) here.fail("no behaviour of the template has a field \"" + field + "\"");
                if (owners.size() > 1)
                    here.fail("several behaviours have \"" + field + "\" (" + owners[0] + ", " + owners[1] +
                              "): write " + owners[0] + "." + field);
                type = owners[0];
            }
            entry(type)[field] = value;
        }
        json out = json::array();
        for (auto& [t, j] : byType)
            out.push_back(std::move(j));
        return out;
    }

    Engine& engine_;
    std::string file_, dir_;
    // Tile size is in pixels, the origin in world units; ppu_ is checked to be above 0 because
    // worldX and worldY divide by it.
    double tileW_ = 0, tileH_ = 0, originX_ = 0, originY_ = 0, ppu_ = 100;
    json props_;
    // Keyed by the number without flip bits, the set's first number plus the tile's id.
    std::map<long long, Tile> tiles_;
    // Filled while the map's text is parsed. The markers in the parsed map are indices into it, so
    // it must not change while layers are read.
    std::vector<std::vector<std::uint32_t>> cellLists_;
    std::map<std::string, int> colliders_;
    // Entry i belongs to root object i of the scene.
    std::vector<Place> origins_;
    // The last place reached, kept for type errors that the JSON library throws without knowing
    // where it was.
    Place current_;
};

} // namespace

// The ending is matched in lower case only, and a bare ".tmj" with no name before it does not
// count.
bool TiledMap::isMapPath(const std::string& assetPath) {
    return assetPath.size() > 4 && assetPath.compare(assetPath.size() - 4, 4, ".tmj") == 0;
}

// Stops at the scene's JSON, without building or checking it as a scene.
json TiledMap::toScene(Engine& engine, const std::string& assetPath) {
    MapReader reader(engine, assetPath);
    return reader.read();
}

// The reader outlives read() here, because its origins are needed if the loader then refuses the
// scene.
SceneLoader::Parsed TiledMap::load(Engine& engine, const std::string& assetPath) {
    MapReader reader(engine, assetPath);
    json scene = reader.read();
    try {
        return SceneLoader::parseScene(engine, scene, assetPath);
    } catch (const SceneFileError& e) {
        // "/objects/<i>/rest" of the scene made from the map: say where in the map (or the shell) that is.
        const std::string prefix = "/objects/";
        // Faults in other files, or outside the object list, have no origin to be traced to and go
        // on as they are.
        if (e.file() != assetPath || e.pointer().rfind(prefix, 0) != 0) throw;
        std::size_t end = e.pointer().find('/', prefix.size());
        // From "/objects/12/behaviours/0" this takes 12. If nothing follows the index, `end` is
        // npos and the oversized length makes substr run to the end of the text.
        std::size_t index = std::stoul(e.pointer().substr(prefix.size(), end - prefix.size()));
        if (index >= reader.origins().size()) throw;
        const auto& origin = reader.origins()[index];
        std::string rest = end == std::string::npos ? "" : e.pointer().substr(end);
        // A map origin is a phrase, so the rest follows after a space: layer "Props", object 7
        // /position. A shell origin is itself a pointer, so the rest joins on directly:
        // /objects/2/position.
        throw SceneFileError(
            origin.file, origin.where + (origin.file == assetPath ? (rest.empty() ? "" : " " + rest) : rest),
            e.expected());
    }
}

} // namespace engine
