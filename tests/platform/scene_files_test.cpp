// Bad scene and template files: a clear error naming the file, the place and what was expected.
#include <gtest/gtest.h>

#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using testing_support::Scratch;

namespace {

struct BadFile {
    const char* what;
    const char* scene;
    const char* pointer;
    const char* expected;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }

class SceneFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFiles, NameTheFileThePointerAndWhatWasExpected) {
    Scratch s;
    s.project({"Bad"});
    s.write("scenes/Bad.json", GetParam().scene);
    s.write("templates/ok.json", R"({"name": "ok"})");
    auto e = s.engine();
    try {
        e->loadSceneNow("Bad");
        FAIL() << "loaded a bad file";
    } catch (const SceneFileError& err) {
        EXPECT_EQ(err.file(), "scenes/Bad.json");
        EXPECT_EQ(err.pointer(), GetParam().pointer);
        EXPECT_NE(err.expected().find(GetParam().expected), std::string::npos) << err.what();
    }
}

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
        BadFile{"not JSON", R"({"objects": [)", "", "not valid JSON"}),
    [](const auto& info) {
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
    EXPECT_THROW(e->loadSceneNow("Bad"), SceneFileError);
    EXPECT_NE(e->find("keep"), nullptr);
    e->loadScene("Bad");
    e->runFrame(1.0f / 60);
    EXPECT_NE(e->find("keep"), nullptr);
    EXPECT_EQ(e->faultCount(), 1);
}

TEST(SceneFilesGood, TemplateInstancesTakeOverridesAndTemplatesMayReferToEachOther) {
    Scratch s;
    s.project({"Level"});
    s.write("templates/coin.json", R"({"name": "coin", "tag": "Coins",
        "behaviours": [{"type": "Probe", "label": "coin", "target": "templates/sparkle.json"}]})");
    s.write("templates/sparkle.json", R"({"name": "sparkle", "behaviours": [{"type": "Probe", "target": "templates/coin.json"}]})");
    s.write("scenes/Level.json", R"({"objects": [
        {"template": "templates/coin.json", "name": "coin A", "position": [3, 1],
         "behaviours": [{"type": "Probe", "label": "A"}]},
        {"template": "templates/coin.json", "position": [5, 1]}]})");
    auto e = s.engine();
    e->loadSceneNow("Level");
    auto coins = e->findObjectsWithTag("Coins");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->name, "coin A");
    EXPECT_EQ(coins[0]->getBehaviour<probes::Probe>()->label, "A");
    EXPECT_EQ(coins[1]->getBehaviour<probes::Probe>()->label, "coin");
    EXPECT_EQ(coins[1]->transform().position(), Vec3(5, 1, 0));
    EXPECT_EQ(coins[0]->getBehaviour<probes::Probe>()->target->name, "sparkle");
}

} // namespace
