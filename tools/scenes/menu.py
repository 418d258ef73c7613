"""The main menu ("Menu", build index 0): the persistent objects, the title, the play button with
the store on its left and the level map on its right, the settings cluster and the update panel."""
from common import backdrop, camera, data_controller, scene_fader
from controls import controls_screen
from settings import open_button, settings_screen
from ui import T, call, canvas, icon_button, image, label, obj, picture, rect, stretch, text_button, with_focus


def update_panel():
    return with_focus(obj("UpdatePanel", [stretch()], oid="updatePanel", active=False, children=[
        obj("Shade", [stretch(), image(color="#1a122499")]),  # dims the menu and takes its clicks
        picture("Panel", "sprites/ui/panel_small.svg", (0, 0), (560, 360), children=[
            label("Title", T("update.title"), (0, 110), (500, 60), 34),
            label("Gift", T("update.gift"), (0, 40), (500, 50), 28),
            picture("Coin", "sprites/ui/hud_coin.svg", (0, -30), (64, 64)),
            text_button("Collect", "sprites/ui/button_wide_green.svg", T("update.collect"), (0, -115),
                        [call("#dataController", "DataController", "GetCoinRewardUpdate")], size=(240, 80),
                        font=34),
        ]),
    ]), back=[call("#dataController", "DataController", "GetCoinRewardUpdate")])


def settings_cluster():
    """The gear opens the column of switches above it (the cluster's own moves)."""
    gear_pos = (-90, 90)
    anchor = (1, 0)
    switches = [
        icon_button("ButtonRating", "sprites/ui/button_rate.svg", gear_pos,
                    [call("#rating", "SettingController", "ShowRateNowPanel")], anchor, (100, 100),
                    oid="buttonRating"),
        icon_button("ButtonMusic", "sprites/ui/button_music_on.svg", gear_pos,
                    [call("#settings", "SettingsToggle", "ToggleMusic"), call("#menuMusic", "MenuMusic", "Follow")],
                    anchor, (100, 100), oid="buttonMusic"),
        icon_button("ButtonSound", "sprites/ui/button_sound_on.svg", gear_pos,
                    [call("#settings", "SettingsToggle", "ToggleSound")], anchor, (100, 100), oid="buttonSound"),
    ]
    gear = icon_button("ButtonSettings", "sprites/ui/button_settings.svg", gear_pos,
                       [call("#settings", "SettingsToggle", "Toogle")], anchor, (110, 110))
    cluster = obj("SettingsCluster", [stretch(), {
        "type": "SettingsToggle", "buttonRating": "#buttonRating", "buttonSound": "#buttonSound",
        "buttonMusic": "#buttonMusic", "moveRating": 450, "moveSound": 330, "moveMusic": 210,
        "defaultPosY": gear_pos[1], "defaultPosX": gear_pos[0], "speed": 0.3,
        "imageSoundOn": "sprites/ui/button_sound_on.svg", "imageSoundOff": "sprites/ui/button_sound_off.svg",
        "imageMusicOn": "sprites/ui/button_music_on.svg", "imageMusicOff": "sprites/ui/button_music_off.svg"}],
        children=switches + [gear], oid="settings")
    return cluster


def rate_now_panel():
    """The menu's rating panel, opened from the settings' rating switch."""
    def answer(name, sprite, caption, pos, operation):
        return text_button(name, sprite, caption, pos, [call("#rating", "SettingController", operation)],
                           size=(190, 76), font=30)
    return with_focus(obj("RateNowPanel", [stretch()], oid="rateNowPanel", active=False, children=[
        obj("Shade", [stretch(), image(color="#1a122499")]),  # dims the menu and takes its clicks
        picture("Panel", "sprites/ui/panel_small.svg", (0, 0), (640, 400), children=[
            label("Title", T("rating.menuTitle"), (0, 140), (580, 60), 38),
            label("Ask", T("rating.menuAsk"), (0, 82), (580, 50), 26),
            picture("Stars", "sprites/ui/star_filled.svg", (0, 22), (64, 64)),
            answer("RateNow", "sprites/ui/button_wide_green.svg", T("rating.rateNow"), (-205, -58), "ClickRateNow"),
            answer("Later", "sprites/ui/button_wide_blue.svg", T("rating.later"), (0, -58), "ClickLater"),
            answer("NoThanks", "sprites/ui/button_wide_red.svg", T("rating.noThanks"), (205, -58), "ClickNoThanks"),
        ]),
    ]), back=[call("#rating", "SettingController", "ClickLater")])


def quit_question():
    """What the back key asks on the main menu (where the game can quit: the desktop)."""
    return with_focus(obj("QuitQuestion", [stretch()], oid="quitQuestion", active=False, children=[
        obj("Shade", [stretch(), image(color="#1a122499")]),  # dims the menu and takes its clicks
        picture("Panel", "sprites/ui/panel_small.svg", (0, 0), (560, 300), children=[
            label("Title", T("quit.ask"), (0, 70), (500, 60), 40),
            text_button("Quit", "sprites/ui/button_wide_red.svg", T("quit.quit"), (-130, -50),
                        [call("#quit", "QuitButton", "Quit")], size=(220, 80), font=34),
            text_button("Stay", "sprites/ui/button_wide_green.svg", T("quit.stay"), (130, -50),
                        [call("#quitQuestion", "QuitQuestion", "Stay")], size=(220, 80), font=34, oid="quitStay"),
        ]),
    ]) | {"behaviours": [stretch(), {"type": "QuitQuestion", "quitButton": "#quit"}]},
        first=["#quitStay"], back=[call("#quitQuestion", "QuitQuestion", "Stay")])


def share_and_promotion():
    """Bottom right, beside the settings: the share button with its notice, and the way to the
    maker's other game."""
    return [
        icon_button("ButtonShare", "sprites/ui/button_share.svg", (-560, 90),
                    [call("#share", "Share", "OnAndroidTextSharingClick")], anchor=(1, 0), size=(110, 110)),
        text_button("ButtonQuellharrow", "sprites/ui/button_wide_orange.svg", "Quellharrow", (-340, 85),
                    [call("#share", "AnotherGame", "Quellharrow")], anchor=(1, 0), size=(260, 84), font=32),
        label("MoreGamesCaption", T("menu.moreFromUs"), (-340, 150), (300, 40), 26, anchor=(1, 0)),
        obj("CopiedNotice", [rect((0, 200), (760, 70), (0.5, 0)), image(color="#2a1f33e0", raycast=False)],
            oid="copiedNotice", active=False, children=[
                label("Text", T("share.copied"), (0, 0), (740, 60), 32, "#fff4dc")]),
    ]


def menu_music():
    """The menus' tune, silent while the saved music switch is off."""
    return [obj("MenuMusic", [{"type": "MenuMusic", "music": "#menuTune"}], oid="menuMusic"),
            obj("MenuTune", [{"type": "MusicPlayer", "clip": "sounds/music/menu.ogg", "volume": 0.6}],
                oid="menuTune", active=False)]


def scene():
    ui = canvas("MenuCanvas", [
        picture("Title", "sprites/title/title_logo.svg", (0, -150), (870, 240), anchor=(0.5, 1)),
        # The equipped wizard, idling (MenuWizard picks the picture from the roster).
        obj("Wizard", [rect((220, 250), (216, 312), (0, 0)), image("sprites/wizards/wizard_rodwe_store.svg", raycast=False),
                       {"type": "MenuWizard", "image": "#wizardPicture", "bob": 8, "period": 2.4}],
            oid="wizardPicture"),
        icon_button("ButtonPlay", "sprites/ui/button_play.svg", (0, -40), [
            call("#menu", "SceneChanger", "LoadScenePlayButton")], size=(190, 190), oid="buttonPlay"),
        label("PlayCaption", T("menu.play"), (0, -160), (300, 60), 44),
        icon_button("ButtonMap", "sprites/ui/button_map.svg", (210, -40), [
            call("#menu", "MainMenuManager", "Game")], size=(130, 130), oid="buttonMap"),
        label("MapCaption", T("menu.levels"), (210, -130), (300, 50), 32),
        icon_button("ButtonStore", "sprites/ui/button_store.svg", (-210, -40), [
            call("#menu", "MainMenuManager", "Store")], size=(130, 130), oid="buttonStore"),
        label("StoreCaption", T("menu.store"), (-210, -130), (300, 50), 32),
        # Desktop only (it hides itself on phones): the queued saves go to disk, then the game ends.
        icon_button("ButtonQuit", "sprites/ui/button_quit.svg", (-70, -65), [call("#quit", "QuitButton", "Quit")],
                    anchor=(1, 1), size=(96, 96), oid="quit", extra=[{"type": "QuitButton"}]),
        # The settings screen, beside the quit button (alone there on phones).
        open_button((-190, -65), (1, 1)),
        settings_cluster(),
        *share_and_promotion(),
        rate_now_panel(),
        settings_screen({"sound": [call("#settings", "SettingsToggle", "ToggleSound")],
                         "music": [call("#settings", "SettingsToggle", "ToggleMusic"),
                                   call("#menuMusic", "MenuMusic", "Follow")]}),
        controls_screen(),
        update_panel(),
        quit_question(),
    ], order=10)
    with_focus(ui, first=["#buttonPlay"], back=[call("#quitQuestion", "QuitQuestion", "Ask")])
    objects = [
        data_controller("#updatePanel"),
        scene_fader(),
        obj("AdsManager", [{"type": "AdsManager"}]),  # the run's one ads manager (persistent)
        camera(),
        *backdrop("meadow"),
        obj("MenuManager", [{"type": "SceneChanger"}, {"type": "MainMenuManager"}], oid="menu"),
        obj("Rating", [{"type": "SettingController", "RateNowPanel": "#rateNowPanel"}], oid="rating"),
        obj("Sharing", [{"type": "Share", "subject": "", "body": "", "copiedNotice": "#copiedNotice"},
                        {"type": "AnotherGame"}], oid="share"),
        *menu_music(),
        ui,
    ]
    return {"name": "Menu", "objects": objects}
