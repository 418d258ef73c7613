"""The Controls page ("Controls"): a row per action with its keys and its pad buttons, each a cell to
click (or Confirm) and then press what it should be; a line that says what happened, "Restore
defaults", and the back button to where the page was opened from."""
import json
import os

from common import backdrop, camera
from menu import menu_music
from ui import T, PLUM, call, canvas, icon_button, label, obj, picture, rect, image, button, text, with_focus

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# An action's row caption is the text "controls.<action>" of the language tables.
BACK_TO = "Menu"


def actions():
    with open(os.path.join(ROOT, "assets", "input", "controls.json")) as f:
        return [a["name"] for a in json.load(f)["actions"]]


def cell(name, x, y, width, operation, row, oid):
    return obj(name, [rect((x, y), (width, 70)), image("sprites/ui/counter.svg"),
                      button([call("#controls", "ControlsPage", operation, row)])], children=[
        obj("Caption", [rect((0, 2), (width - 40, 56)), text("", 30, PLUM)], oid=oid)])


def scene():
    names = actions()
    rows = []
    for i, action in enumerate(names):
        y = 160 - 76 * i
        rows += [label(f"Action{i}", T(f"controls.{action}"), (-340, y), (330, 60), 32, align="MiddleRight"),
                 cell(f"Keys{i}", 0, y, 330, "BindKey", i, f"keys{i}"),
                 cell(f"Pad{i}", 320, y, 250, "BindPad", i, f"pad{i}")]
    ui = canvas("ControlsCanvas", [
        picture("Ribbon", "sprites/ui/ribbon.svg", (0, -70), (440, 93), anchor=(0.5, 1), children=[
            label("Title", T("controls.title"), (0, 7), (400, 60), 40, "#ffffff")]),
        # The rows sit on a panel, clear of the busy backdrop.
        picture("Panel", "sprites/ui/panel.svg", (-20, 0), (1080, 540)),
        label("KeysHeading", T("controls.keyboard"), (0, 225), (330, 44), 28),
        label("PadHeading", T("controls.pad"), (320, 225), (250, 44), 28),
        *rows,
        label("Message", "", (-20, -218), (980, 50), 28, oid="controlsMessage"),
        obj("RestoreDefaults", [rect((0, -300), (340, 84)), image("sprites/ui/button_wide_blue.svg"),
                                button([call("#controls", "ControlsPage", "RestoreDefaults")])], children=[
            label("Caption", T("controls.restoreDefaults"), (0, 4), (320, 60), 32, "#ffffff")]),
        icon_button("ButtonBack", "sprites/ui/button_back.svg", (70, -65), [
            call("#controlsScene", "SceneChanger", "LoadScene", BACK_TO)], anchor=(0, 1), size=(100, 100),
            shortcut="Back"),
    ], order=10)
    with_focus(ui)
    page = {"type": "ControlsPage", "actions": names, "names": [f"controls.{a}" for a in names],
            "keyCells": [f"#keys{i}" for i in range(len(names))], "padCells": [f"#pad{i}" for i in range(len(names))],
            "message": "#controlsMessage", "pressKey": "controls.pressKey", "pressPad": "controls.pressPad",
            "taken": "controls.taken", "reserved": "controls.reserved", "padWanted": "controls.padWanted",
            "keyWanted": "controls.keyWanted", "restored": "controls.restored"}
    return {"name": "Controls", "objects": [
        camera(),
        *backdrop("meadow"),
        obj("ControlsScene", [{"type": "SceneChanger"}], oid="controlsScene"),
        obj("ControlsPage", [page], oid="controls"),
        *menu_music(),
        ui,
    ]}
