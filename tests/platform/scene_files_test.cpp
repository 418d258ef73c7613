// Bad scene and template files: a clear error naming the file, the place and what was expected.
#include <gtest/gtest.h>

#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using testing_support::Scratch;

namespace {

// Feeds broken scene files to the engine and checks that the error names the file, the JSON
// pointer and the expected content. Each BadFile row holds a scene text and the error it must
// cause; the parameterized test writes it as scenes/Bad.json next to a fixed set of templates,
// loads it and compares. The tests after it cover what surrounds a load: the current scene
// survives a failure, template instances merge overrides, and a failed request during play leaves
// a notice and a log line.
struct BadFile {
    const char* what;
    const char* scene;
    const char* pointer;
    const char* expected;
};

// Googletest finds this through the argument's namespace, so it has to stay beside BadFile.
// Failing cases then show their description instead of the raw bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }

// Objects nested `depth` levels of children deep, and the pointer of the innermost one.
std::string nested(int depth) {
    // Each level opens an object and its children list, and the second loop closes them in
    // reverse. nested(1) gives one object "n" in "objects" with "leaf" as its child.
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "n", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}
// One level past the limit of 100. This string and the next two live at namespace scope because
// BadFile keeps only pointers into them, which must stay valid while the tests run.
const std::string kTooDeep = nested(101);
// The error points at the innermost object, so the pointer repeats "/children/0" once for each of
// the 101 levels.
const std::string kTooDeepPointer = [] {
    std::string p = "/objects/0";
    for (int i = 0; i < 101; ++i)
        p += "/children/0";
    return p;
}();
// The depth lies in a field's value here, not in child objects. It must be refused before the
// field is checked, since the row expects an empty pointer and not "expected a string" at the
// label.
const std::string kJsonTooDeep = R"({"objects": [{"name": "a", "behaviours": [{"type": "Probe", "label": )" +
                                 std::string(20000, '[') + std::string(20000, ']') + "}]}]}";

class SceneFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFiles, NameTheFileThePointerAndWhatWasExpected) {
    Scratch s;
    s.project({"Bad"});
    s.write("scenes/Bad.json", GetParam().scene);
    s.write("templates/ok.json", R"({"name": "ok"})");
    // This template and the pair below include one another as children, which can never be
    // finished; the cases expect the load to stop and name the loop.
    s.write("templates/self.json", R"({"name": "self", "children": [{"template": "templates/self.json"}]})");
    s.write("templates/a.json", R"({"name": "a", "children": [{"template": "templates/b.json"}]})");
    s.write("templates/b.json", R"({"name": "b", "children": [{"template": "templates/a.json"}]})");
    s.write("templates/box.json", R"({"name": "box", "behaviours": [{"type": "BoxCollider", "size": [1, 1]}]})");
    s.write("templates/notes.txt", "not a template");
    auto e = s.engine();
    try {
        // Any exception other than SceneFileError escapes the handler below and fails the test
        // too.
        e->loadSceneNow("Bad");
        FAIL() << "loaded a bad file";
    } catch (const SceneFileError& err) {
        EXPECT_EQ(err.file(), "scenes/Bad.json");
        EXPECT_EQ(err.pointer(), GetParam().pointer);
        // The pointer has to match exactly, but the expected text only needs to contain the row's
        // fragment, so the rest of the wording may change.
        EXPECT_NE(err.expected().find(GetParam().expected), std::string::npos) << err.what();
    }
}

// An empty pointer marks a failure of the whole text, before there is a place to name. That
// separates 1e400, which overflows a double and is reported by line, from 1e39, which fits a
// double but not a float and is reported at its field. Faults inside a template are reported where
// the scene refers to it. Colliders scaled to nothing are reported at their object, and a parent's
// scale counts: the box template is sound alone but fails under a parent of scale 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneFiles,
    ::testing::Values(
        BadFile{"unknown behaviour", R"({"objects": [{"name": "a", "behaviours": [{"type": "Nope"}]}]})",
                "/objects/0/behaviours/0/type", "unknown behaviour type \"Nope\""},
        BadFile{"unknown field", R"({"objects": [{"name": "a", "behaviours": [{"type": "Probe", "lable": "x"}]}]})",
                "/objects/0/behaviours/0/lable", "unknown field"},
        BadFile{"mistyped field", R"({"objects": [{"name": "a", "behaviours": [{"type": "Probe", "label": 3}]}]})",
                "/objects/0/behaviours/0/label", "expected a string"},
        BadFile{"broken reference",
                R"({"objects": [{"name": "a", "behaviours": [{"type": "Probe", "target": "#ghost"}]}]})",
                "/objects/0/behaviours/0/target", "no object with id \"ghost\""},
        BadFile{"missing template",
                R"({"objects": [{"name": "a", "behaviours": [{"type": "Probe", "target": "templates/none.json"}]}]})",
                "/objects/0/behaviours/0/target", "missing asset"},
        BadFile{"path out of the assets",
                R"({"objects": [{"template": "../../etc/passwd"}]})", "/objects/0/template", "template path inside assets"},
        BadFile{"bad layer", R"({"objects": [{"name": "a", "layer": 40}]})", "/objects/0/layer", "layer 0-31"},
        BadFile{"unknown key", R"({"objects": [{"name": "a", "colour": 1}]})", "/objects/0/colour", "unknown key"},
        BadFile{"child without a name", R"({"objects": [{"name": "a", "children": [{}]}]})", "/objects/0/children/0",
                "expected \"name\""},
        BadFile{"not JSON", R"({"objects": [)", "", "not valid JSON"},
        BadFile{"a number beyond any float", "{\"objects\": [\n{\"name\": \"a\", \"position\": [0, 1e400]}]}", "",
                "a number the game can't read at line 2"},
        BadFile{"template that includes itself", R"({"objects": [{"template": "templates/self.json"}]})",
                "/objects/0/template", "includes itself"},
        BadFile{"templates that include each other", R"({"objects": [{"template": "templates/a.json"}]})",
                "/objects/0/template", "templates/a.json -> templates/b.json -> templates/a.json"},
        BadFile{"template that is not JSON",
                R"({"objects": [{"name": "a", "children": [{"template": "templates/notes.txt"}]}]})",
                "/objects/0/children/0/template", "templates/notes.txt:/: not valid JSON"},
        BadFile{"infinite position", R"({"objects": [{"name": "a", "position": [0, 1e39]}]})", "/objects/0/position",
                "finite number"},
        BadFile{"infinite rotation", R"({"objects": [{"name": "a", "rotation": -1e39}]})", "/objects/0/rotation",
                "finite number"},
        BadFile{"infinite scale", R"({"objects": [{"name": "a", "scale": 1e39}]})", "/objects/0/scale",
                "finite number"},
        BadFile{"infinite size", R"({"objects": [{"name": "a", "behaviours": [{"type": "BoxCollider", "size": [1e39, 1]}]}]})",
                "/objects/0/behaviours/0/size", "finite number"},
        BadFile{"infinite mass", R"({"objects": [{"name": "a", "behaviours": [{"type": "Rigidbody", "mass": 1e39}]}]})",
                "/objects/0/behaviours/0/mass", "finite number"},
        BadFile{"collider scaled to nothing",
                R"({"objects": [{"name": "a", "scale": 0, "behaviours": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})",
                "/objects/0", "collider"},
        BadFile{"collider scaled almost to nothing",
                R"({"objects": [{"name": "a", "scale": [1, 1e-30], "behaviours": [{"type": "BoxCollider"}]}]})",
                "/objects/0", "collider"},
        BadFile{"collider of a template scaled to nothing",
                R"({"objects": [{"name": "p", "scale": 0, "children": [{"template": "templates/box.json"}]}]})",
                "/objects/0/children/0", "collider"},
        BadFile{"children nested too deep", kTooDeep.c_str(), kTooDeepPointer.c_str(), "nested deeper than 100"},
        BadFile{"values nested too deep", kJsonTooDeep.c_str(), "", "nested deeper than"}),
    [](const auto& info) {
        // Googletest takes only letters, digits and underscores in these names, so "not JSON"
        // becomes "not_JSON". Names must also be unique, so two descriptions may not differ in
        // punctuation alone. The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.what;
        for (auto& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(SceneFilesGood, ABrokenSceneLeavesTheCurrentOneInPlace) {
    Scratch s;
    s.project({"Good", "Bad"});
    s.write("scenes/Good.json", R"({"objects": [{"name": "keep"}]})");
    s.write("scenes/Bad.json", R"({"objects": [{"name": 1}]})");
    auto e = s.engine();
    e->loadSceneNow("Good");
    // A direct load hands the error to its caller.
    EXPECT_THROW(e->loadSceneNow("Bad"), SceneFileError);
    EXPECT_NE(e->find("keep"), nullptr);
    // The same broken scene through loadScene: neither this call nor the frame after it may let
    // the error out.
    e->loadScene("Bad");
    e->runFrame(1.0f / 60);
    EXPECT_NE(e->find("keep"), nullptr);
    // One, not two: the load that threw to its caller is not counted as a fault.
    EXPECT_EQ(e->faultCount(), 1);
}

TEST(SceneFilesGood, TemplateInstancesTakeOverridesAndTemplatesMayReferToEachOther) {
    Scratch s;
    s.project({"Level"});
    // "target" refers to a template without including it as a child, so coin and sparkle may point
    // at each other, unlike the child loops among the bad files.
    s.write("templates/coin.json", R"({"name": "coin", "tag": "Coins",
        "behaviours": [{"type": "Probe", "label": "coin", "target": "templates/sparkle.json"}]})");
    s.write("templates/sparkle.json", R"({"name": "sparkle", "behaviours": [{"type": "Probe", "target": "templates/coin.json"}]})");
    // The first instance overrides name and label; the second sets only its position and keeps the
    // template's values.
    s.write("scenes/Level.json", R"({"objects": [
        {"template": "templates/coin.json", "name": "coin A", "position": [3, 1],
         "behaviours": [{"type": "Probe", "label": "A"}]},
        {"template": "templates/coin.json", "position": [5, 1]}]})");
    auto e = s.engine();
    e->loadSceneNow("Level");
    // The tag comes from the template. Two results mean that only the placed coins are found, not
    // the coin template that sparkle refers to.
    auto coins = e->findObjectsWithTag("Coins");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->name, "coin A");
    EXPECT_EQ(coins[0]->getBehaviour<probes::Probe>()->label, "A");
    EXPECT_EQ(coins[1]->getBehaviour<probes::Probe>()->label, "coin");
    // The scene gives two numbers for a position; z becomes 0.
    EXPECT_EQ(coins[1]->transform().position(), Vec3(5, 1, 0));
    // The override's Probe entry is merged into the template's by type: it sets only the label, so
    // the target from the template remains.
    EXPECT_EQ(coins[0]->getBehaviour<probes::Probe>()->target->name, "sparkle");
}

} // namespace

// A scene a button asks for (the menu's play button) that can't be loaded: the player stays and
// is told in a short notice, the log names the file and the place.
TEST(SceneFilesGood, ABrokenSceneAskedForInPlayIsToldAndLogged) {
    Scratch s;
    s.project({"Good", "World_1"});
    s.write("scenes/Good.json", R"({"objects": [{"name": "keep"}]})");
    s.write("scenes/World_1.json", R"({"objects": [{"name": "a", "layer": 40}]})");
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector, so it has to be removed before the vector
    // goes out of scope.
    setLogSink([&](const std::string& m) { logged.push_back(m); });
    auto e = s.engine();
    e->loadSceneNow("Good");
    e->loadScene("World_1");
    e->runFrame(1.0f / 60);
    // Removed ahead of the checks, because a failing ASSERT returns from the test at once.
    setLogSink(nullptr);
    EXPECT_NE(e->find("keep"), nullptr);
    EXPECT_EQ(e->notice(), "World_1 could not be loaded");
    // Exactly one line, so the failure isn't logged twice; the check also guards the index below.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("scenes/World_1.json:/objects/0/layer"), std::string::npos) << logged[0];
    ASSERT_TRUE(e->lastLoadFailure());
    EXPECT_EQ(e->lastLoadFailure()->scene, "World_1");
}
