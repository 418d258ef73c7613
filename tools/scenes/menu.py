"""The main menu ("Menu", build index 0): the persistent objects, the title, the play button with
the store on its left and the level map on its right, the settings cluster and the update panel."""
from common import backdrop, camera, data_controller, scene_fader
from ui import call, canvas, icon_button, image, label, obj, picture, stretch, text_button


def update_panel():
    return obj("UpdatePanel", [stretch()], oid="updatePanel", active=False, children=[
        obj("Shade", [stretch(), image(color="#1a122499")]),  # dims the menu and takes its clicks
        picture("Panel", "sprites/ui/panel_small.svg", (0, 0), (560, 360), children=[
            label("Title", "Thank you for updating!", (0, 110), (500, 60), 34),
            label("Gift", "Here are 1000 coins for you", (0, 40), (500, 50), 28),
            picture("Coin", "sprites/ui/hud_coin.svg", (0, -30), (64, 64)),
            text_button("Collect", "sprites/ui/button_wide_green.svg", "Collect", (0, -115),
                        [call("#dataController", "DataController", "GetCoinRewardUpdate")], size=(240, 80),
                        font=34),
        ]),
    ])


def settings_cluster():
    """The gear opens the column of switches above it (the cluster's own moves)."""
    gear_pos = (-90, 90)
    anchor = (1, 0)
    switches = [
        icon_button("ButtonRating", "sprites/ui/button_rate.svg", gear_pos, [], anchor, (100, 100),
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


def menu_music():
    """The menus' tune, silent while the saved music switch is off."""
    return [obj("MenuMusic", [{"type": "MenuMusic", "music": "#menuTune"}], oid="menuMusic"),
            obj("MenuTune", [{"type": "MusicPlayer", "clip": "sounds/music/menu.ogg", "volume": 0.6}],
                oid="menuTune", active=False)]


def scene():
    ui = canvas("MenuCanvas", [
        picture("Title", "sprites/title/title_logo.svg", (0, -150), (870, 240), anchor=(0.5, 1)),
        picture("Wizard", "sprites/wizards/wizard_rodwe_store.svg", (220, 250), (216, 312), anchor=(0, 0)),
        icon_button("ButtonPlay", "sprites/ui/button_play.svg", (0, -40), [
            call("#menu", "SceneChanger", "LoadScenePlayButton")], size=(190, 190), oid="buttonPlay"),
        label("PlayCaption", "Play", (0, -160), (300, 60), 44),
        icon_button("ButtonMap", "sprites/ui/button_map.svg", (210, -40), [
            call("#menu", "MainMenuManager", "Game")], size=(130, 130), oid="buttonMap"),
        label("MapCaption", "Levels", (210, -130), (300, 50), 32),
        icon_button("ButtonStore", "sprites/ui/button_store.svg", (-210, -40), [
            call("#menu", "MainMenuManager", "Store")], size=(130, 130), oid="buttonStore"),
        label("StoreCaption", "Store", (-210, -130), (300, 50), 32),
        settings_cluster(),
        update_panel(),
    ], order=10)
    objects = [
        data_controller("#updatePanel"),
        scene_fader(),
        obj("AdsManager", [{"type": "AdsManager"}]),  # the run's one ads manager (persistent)
        camera(),
        *backdrop("meadow"),
        obj("MenuManager", [{"type": "SceneChanger"}, {"type": "MainMenuManager"}], oid="menu"),
        *menu_music(),
        ui,
    ]
    return {"name": "Menu", "objects": objects}
