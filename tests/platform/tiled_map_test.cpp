// Levels drawn in Tiled: tiles become pictures and one collider per straight run of ground, objects
// become templates with their properties as fields, and a mistake names the map, the layer, the
// object and what was expected.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/scene_loader.hpp"
#include "platform/core/template_parameters.hpp"
#include "platform/core/tiled_map.hpp"
#include "platform/physics/collider.hpp"
#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using nlohmann::json;
using probes::Probe;
using testing_support::Scratch;

namespace {

// Builds small projects in a scratch directory, loads them through a real engine and checks the
// scene or the error that comes out. The shared map is kept as JSON, so a test copies it, edits
// one place and hands it to the fixture, which writes it beside a tileset and templates before
// loading. Good maps are checked through scene objects and their behaviours, bad ones through the
// file, place and expectation carried by SceneFileError. Two tests skip the JSON value and write
// map text directly, because spacing, number spelling or nesting is what they examine. Template
// substitution is also tested alone, with no engine.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100"/></svg>)";

// A 6 x 3 map of 100 px tiles whose top-left corner is the world's (-1, 2). Tile 1 is solid ground
// with its walkable top 6 px down; tile 2 is solid fill.
json smallMap() {
    // World x is -1 + px / 100 and world y is 2 - py / 100, since map pixels count downwards: the
    // probe at pixel (200, 50) lands at (1, 1.5). Many tests depend on positions in this text:
    // layer 0 is the ground, layer 1 the objects, and data index 6 is column 0 of row 1.
    // Reordering anything here breaks the edits made by index further down.
    return json::parse(R"({
      "type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false,
      "width": 6, "height": 3, "tilewidth": 100, "tileheight": 100,
      "properties": [{"name": "originX", "type": "float", "value": -1},
                     {"name": "originY", "type": "float", "value": 2}],
      "tilesets": [{"firstgid": 1, "source": "tilesets/ground.tsj"}],
      "layers": [
        {"type": "tilelayer", "id": 1, "name": "Ground", "width": 6, "height": 3,
         "properties": [{"name": "layer", "type": "int", "value": 8}],
         "data": [0,0,0,0,0,0,
                  1,1,1,0,1,0,
                  2,2,2,0,0,0]},
        {"type": "objectgroup", "id": 2, "name": "Things", "objects": [
          {"id": 1, "name": "Left", "type": "", "x": 50, "y": 150, "point": true, "width": 0, "height": 0},
          {"id": 2, "name": "Probe", "type": "probe", "x": 200, "y": 50, "point": true, "width": 0, "height": 0,
           "properties": [{"name": "label", "type": "string", "value": "hello"},
                          {"name": "target", "type": "object", "value": 1}]},
          {"id": 3, "name": "Box", "type": "box", "x": 100, "y": 0, "width": 300, "height": 100}
        ]}
      ]})");
}

// The constructor writes everything except the map, so a test can replace or add a file before
// loading. Image paths are relative to the tileset's own directory: from levels/tilesets, two
// steps up reach sprites/a.svg. With a first number of 1, ids 0 and 1 become cell numbers 1 and 2,
// while 0 stays an empty cell.
struct Fixture {
    Scratch s;
    Fixture() {
        s.project({}, R"("layers": {"8": "Ground"})");
        s.write("sprites/a.svg", kSvg);
        s.write("levels/tilesets/ground.tsj", R"({"type": "tileset", "tiles": [
            {"id": 0, "image": "../../sprites/a.svg", "imagewidth": 100, "imageheight": 100,
             "properties": [{"name": "solid", "type": "bool", "value": true},
                            {"name": "surface", "type": "float", "value": 6}]},
            {"id": 1, "image": "../../sprites/a.svg", "imagewidth": 100, "imageheight": 100,
             "properties": [{"name": "solid", "type": "bool", "value": true}]}]})");
        s.write("templates/probe.json", R"({"name": "P", "behaviours": [{"type": "Probe"}]})");
        // The null marks a parameter without a default, so a map that uses this as its shell must
        // supply "who". The empty object list leaves the parameters as the only thing that can
        // fail.
        s.write("templates/needs.json", R"({"parameters": {"who": null}, "objects": []})");
        s.write("templates/box.json",
                R"({"name": "B", "behaviours": [{"type": "BoxCollider", "size": [1, 1]}]})");
    }
    // Each call overwrites the same map file and starts a new engine. A SceneFileError passes
    // straight through to the caller, which is what the bad map tests catch. Declare the Fixture
    // before the returned engine, so that the engine is destroyed before the scratch project it
    // was made from.
    std::unique_ptr<Engine> load(const json& map) {
        s.write("levels/T.tmj", map.dump());
        auto e = s.engine();
        e->loadSceneFileNow("levels/T.tmj");
        return e;
    }
};

TEST(TiledMaps, GroundRunsAreOneColliderEachAndObjectsAreTheirTemplates) {
    Fixture f;
    auto e = f.load(smallMap());
    // The map holds no name of its own; the scene's comes from the file name, T.tmj.
    EXPECT_EQ(e->activeScene().name, "T");
    // The run of three tiles two rows deep is one box; the lone tile is another.
    SceneObject* run = e->find("Ground_1");
    SceneObject* lone = e->find("Ground_2");
    ASSERT_TRUE(run && lone);
    // The row of 2s lies directly under the row of 1s with the same three columns, so it must have
    // joined the first box and not become a third.
    EXPECT_EQ(e->find("Ground_3"), nullptr);
    auto* box = run->getBehaviour<BoxCollider>();
    // The number comes from the layer's "layer" property in the map; the fixture's project names
    // layer 8.
    EXPECT_EQ(run->layer(), 8);
    EXPECT_EQ(run->tag, "Ground");
    // Columns 0 to 2 span x -1 to 2, giving width 3 and centre 0.5; rows 1 and 2 span y 1 to -1,
    // giving height 2.
    EXPECT_FLOAT_EQ(box->size.x, 3);
    EXPECT_FLOAT_EQ(box->size.y, 2);
    // Top row: y from 1 down to 0; the walkable top is 0.06 under it, the box moved down with it.
    EXPECT_FLOAT_EQ(run->transform().position().x, 0.5f);
    // Position, offset and half the height are added up, so the check is on where the top edge
    // really is: 1 - 6 / 100 = 0.94.
    EXPECT_FLOAT_EQ(run->transform().position().y + box->offset.y + box->size.y / 2, 0.94f);
    EXPECT_FLOAT_EQ(lone->transform().position().x, 3.5f);
    // Pictures: the same tile side by side is one repeated sprite.
    SceneObject* tiles = e->find("Ground");
    ASSERT_TRUE(tiles);
    // Pictures join only along a row, unlike the colliders, so the same ground gives two boxes but
    // three sprites.
    EXPECT_EQ(tiles->children().size(), 3u) << "the run of 1s, the lone 1, the run of 2s";

    // Found by the name given in the map, not by the template's own name "P".
    SceneObject* probe = e->find("Probe");
    ASSERT_TRUE(probe);
    EXPECT_FLOAT_EQ(probe->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(probe->transform().position().y, 1.5f);
    auto* p = probe->getBehaviour<Probe>();
    EXPECT_EQ(p->label, "hello");
    // The map stores the target as the number 1, the id of the marker "Left"; after loading it
    // must point at that live object.
    ASSERT_TRUE(p->target.get());
    EXPECT_EQ(p->target->name, "Left");
    EXPECT_FLOAT_EQ(p->target->transform().position().y, 0.5f);
    // A rectangle: placed at its centre, its box the rectangle's size.
    SceneObject* b = e->find("Box");
    ASSERT_TRUE(b);
    // The rectangle covers pixels 100 to 400 across and 0 to 100 down, so x runs from 0 to 3 and y
    // from 2 to 1, with the centre at (1.5, 1.5).
    EXPECT_FLOAT_EQ(b->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(b->transform().position().y, 1.5f);
    // The template's box is 1 wide; the 300 px rectangle replaces that with 3.
    EXPECT_FLOAT_EQ(b->getBehaviour<BoxCollider>()->size.x, 3);
}

TEST(TiledMaps, TheShellComesFirstWithTheMapsNumbers) {
    Fixture f;
    // "who" has to come from the map and "n" falls back to 3, so one label covers both a given
    // value and a default, in both the $name and ${name} spellings.
    f.s.write("templates/shell.json", R"({"parameters": {"who": null, "n": 3},
        "objects": [{"name": "Shell $who", "behaviours": [{"type": "Probe", "label": "$who-${n}"}]}]})");
    json map = smallMap();
    map["properties"].push_back({{"name", "shell"}, {"type", "string"}, {"value", "shell"}});
    map["properties"].push_back({{"name", "who"}, {"type", "string"}, {"value", "me"}});
    auto e = f.load(map);
    SceneObject* shell = e->find("Shell me");
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->getBehaviour<Probe>()->label, "me-3");
}

struct BadMap {
    // Shown by PrintTo when a case fails, so it should tell the rows apart.
    const char* what;
    // Edits a freshly parsed map in place; rows can't affect one another.
    std::function<void(json&)> change;
    // Must be the beginning of the error's pointer, so a row may stop at the layer and leave the
    // finer place open.
    const char* where;
    // Needs only to occur somewhere in the error's expected text.
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadMap; otherwise a failing case would be printed as raw bytes.
void PrintTo(const BadMap& b, std::ostream* os) {
    *os << b.what;
}

class BadMaps : public ::testing::TestWithParam<BadMap> {};

TEST_P(BadMaps, NameTheMapTheLayerTheObjectAndWhatWasExpected) {
    Fixture f;
    json map = smallMap();
    GetParam().change(map);
    try {
        f.load(map);
        FAIL() << "loaded a bad map";
    } catch (const SceneFileError& err) {
        EXPECT_EQ(err.file(), "levels/T.tmj") << err.what();
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // prefix test.
        EXPECT_EQ(err.pointer().rfind(GetParam().where, 0), 0u) << err.what();
        EXPECT_NE(err.expected().find(GetParam().expected), std::string::npos) << err.what();
    }
}

// Returns a reference into the map, so assigning through it changes the map itself. The index
// counts from 0 while messages use the object's id: index 1 is "object 2".
json& object(json& map, int i) {
    return map["layers"][1]["objects"][i];
}
json prop(const char* name, const char* type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// Each row should break one thing only, or another fault could be reported first. Some values are
// chosen with care: 0x80000001 is tile 1 with Tiled's horizontal flip bit set, 7 is past the
// tileset's numbers 1 and 2, and 1e300 is a valid double but far beyond a float. A map object's id
// appears as "m99" in the message because references are given a prefix.
const BadMap kBadMaps[] = {
    BadMap{"no such template", [](json& m) { object(m, 1)["type"] = "nope"; }, "layer \"Things\", object 2",
           "no template \"templates/nope.json\""},
    BadMap{"no such field",
           [](json& m) { object(m, 1)["properties"].push_back(prop("lable", "string", "x")); },
           "layer \"Things\", object 2, property \"lable\"", "no behaviour of the template has a field"},
    BadMap{"a field of the wrong kind",
           [](json& m) { object(m, 1)["properties"][0] = prop("label", "int", 3); },
           "layer \"Things\", object 2 /behaviours/0/label", "expected a string"},
    BadMap{"a reference to nothing", [](json& m) { object(m, 1)["properties"][1]["value"] = 99; },
           "layer \"Things\", object 2 /behaviours/0/target", "no object with id \"m99\""},
    BadMap{"a property on a marker",
           [](json& m) { object(m, 0)["properties"] = {prop("label", "string", "x")}; },
           "layer \"Things\", object 1", "expected a type"},
    BadMap{"a turned object", [](json& m) { object(m, 1)["rotation"] = 90; }, "layer \"Things\", object 2",
           "rotation 0"},
    BadMap{"a flipped tile", [](json& m) { m["layers"][0]["data"][6] = 0x80000001u; },
           "layer \"Ground\", cell 0,1", "flipped"},
    BadMap{"compressed tiles", [](json& m) { m["layers"][0]["encoding"] = "base64"; }, "layer \"Ground\"",
           "CSV"},
    BadMap{"a tile of no tileset", [](json& m) { m["layers"][0]["data"][0] = 7; }, "layer \"Ground\"",
           "no tile with number 7"},
    BadMap{"a property nobody reads", [](json& m) { m["properties"].push_back(prop("maxTime", "float", 3)); },
           "map property \"maxTime\"", "no \"shell\""},
    BadMap{"a shell without its numbers",
           [](json& m) { m["properties"].push_back(prop("shell", "string", "templates/needs.json")); },
           "map property \"who\"", "expected a value for \"who\""},
    BadMap{"a number the shell doesn't take",
           [](json& m) {
               m["properties"].push_back(prop("shell", "string", "templates/needs.json"));
               // Supplying the required "who" leaves "whom" as the only fault; without it the
               // missing value could be reported instead.
               m["properties"].push_back(prop("who", "string", "me"));
               m["properties"].push_back(prop("whom", "string", "me"));
           },
           "map property \"whom\"", "not a parameter"},
    // Values of the wrong kind or past what a level holds name their place too.
    BadMap{"a width in words", [](json& m) { object(m, 2)["width"] = "wide"; }, "layer \"Things\", object 3",
           "a value of another kind"},
    BadMap{"a tile number in words", [](json& m) { m["layers"][0]["data"][0] = "x"; }, "layer \"Ground\"",
           "a value of another kind"},
    BadMap{"a tile object's number in words", [](json& m) { object(m, 2)["gid"] = "x"; },
           "layer \"Things\", object 3", "a value of another kind"},
    BadMap{"objects that are no list", [](json& m) { m["layers"][1]["objects"] = 3; }, "layer \"Things\"",
           "a value of another kind"},
    BadMap{"a ground bottom in words",
           [](json& m) { m["layers"][0]["properties"].push_back(prop("colliderBottom", "string", "x")); },
           "layer \"Ground\"", "a value of another kind"},
    BadMap{"a layer's solid in words",
           [](json& m) { m["layers"][0]["properties"].push_back(prop("solid", "string", "no")); },
           "layer \"Ground\", property \"solid\"", "true or false"},
    BadMap{"a layer of negative size",
           [](json& m) {
               // Both sides are negative on purpose: -6 * -3 is 18, exactly the number of cells
               // listed, so comparing the product with the list's length would not notice.
               m["layers"][0]["width"] = -6;
               m["layers"][0]["height"] = -3;
           },
           "layer \"Ground\"", "\"width\" as a whole number from 0 to"},
    BadMap{"a layer wider than a float counts", [](json& m) { m["layers"][0]["width"] = 1e300; },
           "layer \"Ground\"", "\"width\" as a whole number from 0 to"},
    BadMap{"a position past a float", [](json& m) { object(m, 1)["x"] = 1e300; }, "layer \"Things\", object 2",
           "finite"},
    BadMap{"an origin past a float", [](json& m) { m["properties"][0]["value"] = 1e300; }, "layer \"Ground\"",
           "finite"}};

// A TEST_P body runs only through an instantiation; this makes one test of each row in the table.
INSTANTIATE_TEST_SUITE_P(Kinds, BadMaps, ::testing::ValuesIn(kBadMaps));

TEST(TiledMaps, ALayerThatIsNotSolidIsPicturesOnlyWhateverItsTiles) {
    Fixture f;
    json map = smallMap();
    // Both tiles in use are marked solid in the tileset, so this shows that the layer's own
    // property wins over its tiles.
    map["layers"][0]["properties"].push_back(prop("solid", "bool", false));
    auto e = f.load(map);
    EXPECT_EQ(e->find("Ground_1"), nullptr) << "a cover over a hidden place is walked through";
    ASSERT_TRUE(e->find("Ground"));
    EXPECT_EQ(e->find("Ground")->children().size(), 3u);
}

// The tile numbers are read from the map's text without the JSON parser where they are plain whole
// numbers: the scene is the one the parsed numbers make, whatever the spacing, a number the text
// reader leaves to the parser (a fraction) changes nothing, a number past 32 bits is read as the
// parser's is, and a list that isn't JSON is refused with the parser's own words.
TEST(TiledMaps, TileNumbersReadFromTheTextAsTheParserReadsThem) {
    Fixture f;
    auto sceneOf = [&](const std::string& text) {
        f.s.write("levels/T.tmj", text);
        auto e = f.s.engine();
        // Stops at the scene's JSON without loading it, so two readings can be compared whole.
        return TiledMap::toScene(*e, "levels/T.tmj");
    };
    const std::string plain = smallMap().dump();
    // Swaps the three 1s of the middle row for other text. The search needs the compact dump: with
    // spaces after the commas it would find nothing and replace would throw.
    auto changed = [&](const std::string& to) {
        std::string text = plain;
        const std::string row = ",1,1,1,";
        text.replace(text.find(row), row.size(), to);
        return text;
    };
    const json expected = sceneOf(plain);
    // Guards the comparisons below, which would also pass if every reading came out equally empty.
    ASSERT_TRUE(expected.contains("objects"));
    EXPECT_EQ(sceneOf(smallMap().dump(2)), expected) << "spaced over lines";
    EXPECT_EQ(sceneOf(changed(",1.0,1,1,")), expected) << "a fraction in the list";
    EXPECT_EQ(sceneOf(changed(",4294967297,1,1,")), expected) << "2^32 + 1 reads as tile 1";
    const std::string broken = changed(",1,,1,");
    std::string parserSays;
    try {
        SceneLoader::parseJson(broken, "levels/T.tmj");
    } catch (const SceneFileError& e) {
        parserSays = e.what();
    }
    // Shows that the parser did refuse the text; otherwise the comparison below would have no
    // message to hold the map reader to.
    ASSERT_FALSE(parserSays.empty());
    try {
        sceneOf(broken);
        ADD_FAILURE() << "read a list with a missing number";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), parserSays);
    }
}

// Nesting far past any level is refused before it is read: reading or copying it would go as deep.
TEST(TiledMaps, ValuesNestedPastAnyLevelAreRefused) {
    // The brackets balance, so this is valid JSON and only its depth can be the reason for
    // refusal.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    std::string inMap = smallMap().dump();
    // Goes in just before the map's closing brace, as one more key.
    inMap.insert(inMap.size() - 1, ",\"editorsettings\":" + deep);
    json inProperty = smallMap();
    // Here the brackets sit inside a string, so the map file itself is shallow and the depth shows
    // only when the property's text is looked at.
    object(inProperty, 1)["properties"].push_back(prop("more", "string", deep));
    for (const std::string& text : {inMap, inProperty.dump()}) {
        Fixture f;
        // Written as text instead of through load(), which takes a parsed value and would need the
        // deep map parsed first.
        f.s.write("levels/T.tmj", text);
        auto e = f.s.engine();
        try {
            e->loadSceneFileNow("levels/T.tmj");
            ADD_FAILURE() << "loaded a map nested 100,000 deep";
        } catch (const SceneFileError& err) {
            EXPECT_EQ(err.file(), "levels/T.tmj");
            EXPECT_NE(err.expected().find("nested deeper than"), std::string::npos) << err.what();
        }
    }
}

TEST(TemplateParameters, WholeValuesKeepTheirTypeAndTextTakesTheirText) {
    json declared = {{"n", 2.0}, {"name", nullptr}, {"list", json::array({1, 2})}};
    json objects =
        json::parse(R"([{"a": "$n", "b": "${n} x", "c": "$name/far.svg", "d": "$list", "e": "plain"}])");
    // "name" has no default and is given here; "n" and "list" keep their declared values.
    json out = TemplateParameters::apply(declared, {{"name", "meadow"}}, objects, "shell.json", "map");
    // A string that is nothing but the parameter becomes the value itself, here still a number;
    // the list in "d" likewise stays an array.
    EXPECT_EQ(out[0]["a"], 2.0);
    EXPECT_EQ(out[0]["b"], "2 x") << "whole numbers without a decimal point";
    // The slash ends the parameter's name, so no braces are needed.
    EXPECT_EQ(out[0]["c"], "meadow/far.svg");
    EXPECT_EQ(out[0]["d"], json::array({1, 2}));
    EXPECT_EQ(out[0]["e"], "plain");
    // "name" is supplied so that the undeclared $other is the only cause left for the throw.
    EXPECT_THROW(TemplateParameters::apply(declared, {{"name", "x"}}, json::parse(R"(["$other"])"),
                                           "shell.json", "map"),
                 SceneFileError);
}

} // namespace

// A tile's number is its tileset's first number plus its id: an id past what a cell can hold is
// refused where it stands, not added up past the end of a number.
TEST(TiledMaps, ATileIdPastWhatACellHoldsIsRefused) {
    // The first is the largest signed 64-bit number, which overflows when the tileset's first
    // number 1 is added. The second is 2^29, where Tiled's flip bits begin in a cell. The last
    // would add up to 0, the number of an empty cell.
    for (const char* id : {"9223372036854775807", "536870912", "-1"}) {
        SCOPED_TRACE(id);
        Fixture f;
        // Replaces the fixture's tileset. The id is pasted in as text, so it reaches the file
        // digit for digit.
        f.s.write("levels/tilesets/ground.tsj", std::string(R"({"type": "tileset", "tiles": [
            {"id": )") + id + R"(, "image": "../../sprites/a.svg", "imagewidth": 100, "imageheight": 100}]})");
        try {
            f.load(smallMap());
            FAIL() << "loaded a tile numbered past a cell";
        } catch (const SceneFileError& err) {
            // The fault belongs to the tileset, so that file is named and not the map that refers
            // to it.
            EXPECT_EQ(err.file(), "levels/tilesets/ground.tsj") << err.what();
            EXPECT_NE(err.expected().find("\"id\" as a whole number"), std::string::npos) << err.what();
        }
    }
}
