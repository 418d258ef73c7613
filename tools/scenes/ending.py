"""The ending ("Ending"): reached from World_10's next-level button. A ribbon saying the player
finished, the equipped wizard beside the stars gathered over the ten levels and the coins held,
and the ways back to the level map and the menu, over the winter the last levels are set in."""
from common import backdrop, camera
from menu import menu_music
from ui import T, call, canvas, icon_button, label, obj, picture, rect, text, with_focus

LEVEL_NUMBERS = [10 * (n - 1) + 1 for n in range(1, 11)]  # World_1 .. World_10


def scene():
    panel = picture("Panel", "sprites/ui/panel.svg", (0, 20), (760, 370), children=[
        picture("Wizard", "sprites/wizards/wizard_rodwe_store.svg", (-220, 0), (180, 260), oid="wizard"),
        label("Done", T("ending.done"), (110, 115), (460, 56), 40),
        picture("Star", "sprites/ui/star_filled.svg", (0, 30), (88, 84)),
        obj("Stars", [rect((170, 30), (240, 70)), text("0 / 30", 56, "#2a1f33", "MiddleLeft")], oid="textStars"),
        picture("Coin", "sprites/ui/hud_coin.svg", (0, -70), (76, 76)),
        obj("Coins", [rect((170, -70), (240, 70)), text(" x 0", 56, "#2a1f33", "MiddleLeft")], oid="textCoins"),
        label("Thanks", T("ending.thanks"), (110, -140), (460, 44), 30),
    ])
    ui = canvas("EndingCanvas", [
        picture("Ribbon", "sprites/ui/ribbon.svg", (0, -70), (560, 118), anchor=(0.5, 1), children=[
            label("Title", T("ending.title"), (0, 8), (500, 74), 50, "#ffffff")]),
        panel,
        icon_button("ButtonMap", "sprites/ui/button_map.svg", (-110, 100), [
            call("#ending", "SceneChanger", "LoadScene", "Game")], anchor=(0.5, 0), size=(130, 130),
            oid="buttonMap", shortcut="Back"),
        label("MapCaption", T("menu.levels"), (-110, 24), (240, 44), 32, anchor=(0.5, 0)),
        icon_button("ButtonMenu", "sprites/ui/button_back.svg", (110, 100), [
            call("#ending", "SceneChanger", "LoadScene", "Menu")], anchor=(0.5, 0), size=(130, 130),
            oid="buttonMenu"),
        label("MenuCaption", T("menu.menu"), (110, 24), (240, 44), 32, anchor=(0.5, 0)),
    ], order=10)
    with_focus(ui, first=["#buttonMap"])
    return {"name": "Ending", "objects": [
        camera(sky="#9cc8ee"),
        *backdrop("winter"),
        obj("EndingManager", [{"type": "SceneChanger"}, {
            "type": "EndingScreen", "levelNumbers": LEVEL_NUMBERS, "textStars": "#textStars",
            "textCoins": "#textCoins", "wizardImage": "#wizard"}], oid="ending"),
        *menu_music(),
        ui,
    ]}
