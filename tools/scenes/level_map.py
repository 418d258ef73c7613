"""The level map ("Game"): ten level buttons named by their level-table entries (1, 11, ..., 91),
each with its label, three stars, locked picture and scene, and a back button."""
from common import backdrop, camera
from menu import menu_music
from ui import T, CREAM, call, canvas, icon_button, label, obj, picture, rect, image, button, text, with_focus


def level_button(world):
    entry = 10 * (world - 1) + 1
    x = -380 + 190 * ((world - 1) % 5)
    y = 60 if world <= 5 else -140
    def place(i):
        return (-40 + 40 * i, -44 + (6 if i == 1 else 0))
    stars = [picture(f"Star{i + 1}", "sprites/ui/star_small_filled.svg", place(i), (40, 40)) for i in range(3)]
    # The empty slots under the stars, so an open level shows what it still has to give. They hang
    # under the label (child 0, drawn before the stars), which sits 10 units above the middle.
    slots = obj("StarSlots", [rect((0, -10), (120, 80))], oid=f"starSlots{entry}", children=[
        picture(f"StarSlot{i + 1}", "sprites/ui/star_small_empty.svg", place(i), (40, 40)) for i in range(3)])
    return obj(str(entry), [
        rect((x, y), (140, 140)), image("sprites/ui/level_button.svg"), button(),
        {"type": "ButtonController", "lockedButton": "sprites/ui/level_button_locked.svg",
         "unlockedButton": "sprites/ui/level_button.svg", "sceneName": f"World_{world}",
         "starSlots": f"#starSlots{entry}"}],
        children=[obj("Label", [rect((0, 10), (120, 80)), text(str(world), 58, "#ffffff")], children=[slots]),
                  *stars,
                  # After the stars: the button reads its children 0-3 by place.
                  picture("SecretsMark", "sprites/ui/secret_mark.svg", (54, 54), (44, 44)) | {"behaviours": [
                      rect((54, 54), (44, 44)), image("sprites/ui/secret_mark.svg", raycast=False),
                      {"type": "SecretsMark", "levelNumber": entry}]}])


def scene():
    ui = canvas("MapCanvas", [
        picture("Ribbon", "sprites/ui/ribbon.svg", (0, -80), (520, 110), anchor=(0.5, 1), children=[
            label("Title", T("map.title"), (0, 8), (480, 70), 44, "#ffffff")]),
        *[level_button(w) for w in range(1, 11)],
        icon_button("ButtonBack", "sprites/ui/button_back.svg", (80, -80), [
            call("#map", "SceneChanger", "LoadScene", "Menu")], anchor=(0, 1), size=(110, 110),
            shortcut="Back"),
        # What a click on a locked level says (LockedLevelNotice shows it for a moment).
        picture("LockedHint", "sprites/ui/hint_plate.svg", (0, -285), (560, 72), oid="lockedHintPlate", children=[
            label("Text", "", (0, 4), (520, 56), 34, oid="lockedHint")]),
    ], order=10)
    with_focus(ui)  # from level 1; the back button's own key goes back
    return {"name": "Game", "objects": [
        # The map shows what the save file holds now: reload it before the buttons read it.
        obj("Refresh", [{"type": "RefreshData"}]),
        camera(),
        *backdrop("meadow"),
        obj("MapManager", [{"type": "SceneChanger"},
                           {"type": "LockedLevelNotice", "hint": "#lockedHint", "plate": "#lockedHintPlate",
                            "showSeconds": 2.0, "shake": 14}], oid="map"),
        *menu_music(),
        ui,
    ]}
