// Rating panels, the share button and the cross-promotion button, with the system's link opener
// and share sheet replaced by recorders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/another_game.hpp"
#include "menus/rate_box.hpp"
#include "menus/rate_box_in_game.hpp"
#include "menus/setting_controller.hpp"
#include "menus/share.hpp"
#include "menus/store_links.hpp"
#include "platform/core/engine.hpp"
#include "platform/os/links.hpp"
#include "platform/os/share_sheet.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"
#include "support/scratch.hpp"

namespace {

using Links = std::vector<std::string>;
// The expected pages are written out in full instead of being built with StoreLinks, so a mistake
// in how it joins prefix and id cannot hide in the expectation.
constexpr const char* kGamePage = "https://apps.example.com/store/details?id=com.Orvandel.Brindlecove";
constexpr const char* kOtherGamePage = "https://apps.example.com/store/details?id=com.Orvandel.Quellharrow";

// Records links for as long as it lives. The opener holds this object's address, so the object
// must stay where it was made, and the destructor takes the opener away before `links` is gone.
struct Opened {
    Links links;
    Opened() {
        engine::os::setLinkOpener([this](const std::string& url) {
            links.push_back(url);
            return true;
        });
    }
    ~Opened() { engine::os::setLinkOpener(nullptr); }
};

struct Shared {
    std::vector<engine::os::ShareRequest> requests;
    // The sheet reads this at each call, so a test can change the answer between two clicks.
    engine::os::ShareOutcome outcome = engine::os::ShareOutcome::Copied;
    Shared() {
        engine::os::setShareSheet([this](const engine::os::ShareRequest& r) {
            requests.push_back(r);
            return outcome;
        });
    }
    ~Shared() { engine::os::setShareSheet(nullptr); }
};

// A menu with a panel, the behaviour under test on its own object, and a notice.
struct Menu {
    // Members are destroyed in reverse order, so the engine goes before the scratch folder it was
    // made from; keep `scratch` declared first.
    testing_support::Scratch scratch;
    std::unique_ptr<engine::Engine> e;
    explicit Menu(const std::string& behaviour) {
        // The behaviour's JSON is spliced in as it stands and can refer to the other two objects
        // as #panel and #notice. The panel starts active, the notice inactive.
        scratch.write("scenes/Menu.json", R"({"objects": [
            {"name": "Panel", "id": "panel"},
            {"name": "Notice", "id": "notice", "active": false},
            {"name": "Under", "behaviours": [)" +
                                              behaviour + R"(]}]})");
        e = scratch.engine();
        e->loadSceneFileNow("scenes/Menu.json");
        testing_support::runFrames(*e, 1);
    }
    // Looks through the engine's full list, so inactive objects such as a closed panel are found
    // as well. An unknown name throws from `index` instead of reading past the end of the list.
    engine::SceneObject& find(const char* name) { return *e->allObjects()[index(name)]; }
    std::size_t index(const char* name) {
        auto all = e->allObjects();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]->name == name) return i;
        throw std::runtime_error(std::string("no ") + name);
    }
    template <class T> T& under() { return *find("Under").getBehaviour<T>(); }
};

} // namespace

TEST(StoreLinks, AStoreLinkOpensTheStoresWebPageOnTheDesktopAndOddIdsStayAsTheyAre) {
    // Only the last field, the web page's prefix, is filled in: a market link with a plain id
    // becomes that prefix plus the id. An empty id, or one holding "&" or a space, leaves the link
    // as it was, as does a link that is not a market link.
    StoreLinks links{"", "", "", "https://apps.example.com/store/details?id="};
    const std::pair<const char*, const char*> cases[] = {
        {"market://details?id=com.Orvandel.Quellharrow", kOtherGamePage},
        {"https://example.com/page", "https://example.com/page"},
        {"market://details?id=", "market://details?id="},
        {"market://details?id=a&b=c", "market://details?id=a&b=c"},
        {"market://details?id=a b", "market://details?id=a b"},
    };
    for (auto [link, opened] : cases)
        EXPECT_EQ(links.forDesktop(link), opened) << link;
}

TEST(MenuRating, TheRateNowButtonClosesThePanelAndOpensTheGamesStorePage) {
    Opened opened;
    Menu m(R"({"type": "SettingController", "RateNowPanel": "#panel"})");
    auto& sc = m.under<SettingController>();
    sc.ShowRateNowPanel();
    EXPECT_TRUE(m.find("Panel").activeSelf());
    sc.ClickLater();
    EXPECT_FALSE(m.find("Panel").activeSelf());
    sc.ShowRateNowPanel();
    sc.ClickNoThanks();
    EXPECT_FALSE(m.find("Panel").activeSelf());
    // Checked before the third answer, so the one link expected at the end can only come from
    // ClickRateNow.
    EXPECT_TRUE(opened.links.empty());
    sc.ShowRateNowPanel();
    sc.ClickRateNow();
    EXPECT_FALSE(m.find("Panel").activeSelf());
    EXPECT_EQ(opened.links, Links{kGamePage});
}

TEST(PassiveRating, EveryAnswerOnlyClosesThePanel) {
    Opened opened;
    Menu m(R"({"type": "RateBox", "ratePanel": "#panel"})");
    for (void (RateBox::*answer)() :
         {&RateBox::ClickNoThanks, &RateBox::ClickLater, &RateBox::ClickRateNow}) {
        // Each answer closes the panel, so it is opened again for the next one; otherwise the
        // later checks would pass without the answer doing anything.
        m.find("Panel").setActive(true);
        std::invoke(answer, m.under<RateBox>());
        EXPECT_FALSE(m.find("Panel").activeSelf());
    }
    EXPECT_TRUE(opened.links.empty()) << "no link";
}

TEST(CrossPromotion, OpensTheOtherGamesStorePage) {
    Opened opened;
    Menu m(R"({"type": "AnotherGame"})");
    m.under<AnotherGame>().Quellharrow();
    EXPECT_EQ(opened.links, Links{kOtherGamePage});
}

TEST(ShareButton, AfterTheFrameTheTextGoesToTheShareSheetAndTheCopiedNoticeShowsAWhile) {
    Shared shared;
    Menu m(R"({"type": "Share", "copiedNotice": "#notice"})");
    auto& share = m.under<Share>();
    share.OnAndroidTextSharingClick();
    EXPECT_TRUE(shared.requests.empty()) << "waits for the end of the frame";
    testing_support::runFrames(*m.e, 1);
    ASSERT_EQ(shared.requests.size(), 1u);
    // `r` refers into the recorder's vector, which the second click below appends to, so it must
    // not be used after that.
    const engine::os::ShareRequest& r = shared.requests[0];
    EXPECT_EQ(r.subject, "");
    EXPECT_EQ(r.title, "TITLE");
    EXPECT_EQ(r.chooserTitle, "Share Via");
    EXPECT_EQ(r.text,
              std::string("Hello! I am playing this awesome new game called Brindlecove, give it a try! ") +
                  kGamePage);
    EXPECT_TRUE(m.find("Notice").activeSelf());
    // 160 frames outlast the notice's 2.5 s only while a test frame is longer than 2.5 / 160 =
    // 0.0156 s; a shorter frame would need more of them.
    testing_support::runFrames(*m.e, 160);
    EXPECT_FALSE(m.find("Notice").activeSelf()) << "gone after its 2.5 s";

    shared.outcome = engine::os::ShareOutcome::SheetShown; // a phone's sheet needs no notice
    share.OnAndroidTextSharingClick();
    testing_support::runFrames(*m.e, 1);
    EXPECT_EQ(shared.requests.size(), 2u);
    EXPECT_FALSE(m.find("Notice").activeSelf());
}

TEST(LevelRating, RateNowPaysExactlyFiftyCoinsWithOneCoinEffectAndLaterPaysNothing) {
    struct Case {
        void (RateBoxInGame::*answer)();
        // Both are increases over the values read before the answer, not totals; `effects` also
        // serves as the number of sounds expected.
        int coins, effects;
        Links links;
    };
    const Case cases[] = {{&RateBoxInGame::RateClickRateNow, 50, 1, {kGamePage}},
                          {&RateBoxInGame::RateClickLater, 0, 0, {}},
                          {&RateBoxInGame::RateClickNoThanks, 0, 0, {}}};
    for (const Case& c : cases) {
        Opened opened;
        play_test::Level level;
        level.add({{"name", "RateBoxInGame"},
                   {"behaviours", {{{"type", "RateBoxInGame"}, {"ratePanelingame", "#ratePanel"}}}}});
        level.load();
        // The panel is opened by hand, so that the check for "closed" after the answer means
        // something.
        level.gpm().ui.ratePanelgame->setActive(true); // as after a level completion
        const int coins = level.copy().coinCount;
        const int effects = level.count("sfx_coin_ad");
        // The result is dropped on purpose: this takes the sounds heard while the level loaded, so
        // that the count after the answer holds only the answer's own.
        level.sounds();
        auto* box = level.find("RateBoxInGame")->getBehaviour<RateBoxInGame>();
        std::invoke(c.answer, *box);
        EXPECT_FALSE(level.gpm().ui.ratePanelgame->activeSelf()) << "closed";
        EXPECT_EQ(level.copy().coinCount, coins + c.coins);
        EXPECT_EQ(level.text("CoinCount"), " x " + std::to_string(coins + c.coins));
        EXPECT_EQ(level.count("sfx_coin_ad"), effects + c.effects);
        EXPECT_EQ(level.sounds().size(), static_cast<std::size_t>(c.effects)) << "the coin sound with it";
        // `copy` has the new total while `saved` still has the old one: with 0 coins at the start,
        // rating now gives 50 in memory and leaves 0 in the save.
        EXPECT_EQ(level.saved().coinCount, coins) << "not saved until the play manager's next save";
        EXPECT_EQ(opened.links, c.links);
    }
}
