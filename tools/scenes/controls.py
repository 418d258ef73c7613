"""The Controls page: a row per action with its keys and its pad buttons, each a cell to click (or
Confirm) and then press what it should be; a line that says what happened, "Restore defaults" and
"Close". The same panel opens over the settings screen in the main menu and in every level
(controls_screen), and stands alone as the scene "Controls" (build/brindlecove --start-at Controls)."""
import json
import os

from common import backdrop, camera
from ui import T, PLUM, call, canvas, label, obj, picture, rect, image, button, stretch, text, text_button, with_focus

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
HOLDER = "#controlsScreen"
# An action's row caption is the text "controls.<action>" of the language tables.


def actions():
    with open(os.path.join(ROOT, "assets", "input", "controls.json")) as f:
        return [a["name"] for a in json.load(f)["actions"]]


def cell(name, x, y, width, operation, row, oid):
    return obj(name, [rect((x, y), (width, 70)), image("sprites/ui/counter.svg"),
                      button([call(HOLDER, "ControlsPage", operation, row)])], children=[
        obj("Caption", [rect((0, 2), (width - 40, 56)), text("", 30, PLUM)], oid=oid)])


def controls_screen(close=None, shown=False):
    """The page's holder; `close`: what Close and the back key do (by default the page closes)."""
    names = actions()
    close = close or [call(HOLDER, "ControlsPage", "Close")]
    rows = []
    for i, action in enumerate(names):
        y = 160 - 76 * i
        rows += [label(f"Action{i}", T(f"controls.{action}"), (-340, y), (330, 60), 32, align="MiddleRight"),
                 cell(f"Keys{i}", 0, y, 330, "BindKey", i, f"keys{i}"),
                 cell(f"Pad{i}", 320, y, 250, "BindPad", i, f"pad{i}")]
    panel = with_focus(obj("ControlsPanel", [stretch()], oid="controlsPanel", active=shown, children=[
        obj("Shade", [stretch(), image(color="#1a1224b0")]),  # dims what is behind and takes its clicks
        # The rows sit on a panel, clear of what is behind.
        picture("Panel", "sprites/ui/panel.svg", (-20, 0), (1080, 540)),
        picture("Ribbon", "sprites/ui/ribbon.svg", (0, 300), (500, 106), children=[
            label("Title", T("controls.title"), (0, 7), (400, 60), 40, "#ffffff")]),
        label("KeysHeading", T("controls.keyboard"), (0, 225), (330, 44), 28),
        label("PadHeading", T("controls.pad"), (320, 225), (250, 44), 28),
        *rows,
        label("Message", "", (-20, -218), (980, 50), 28, oid="controlsMessage"),
        text_button("RestoreDefaults", "sprites/ui/button_wide_orange.svg", T("controls.restoreDefaults"),
                    (-150, -300), [call(HOLDER, "ControlsPage", "RestoreDefaults")], size=(320, 80), font=30),
        text_button("Close", "sprites/ui/button_wide_blue.svg", T("controls.close"), (160, -300), close,
                    size=(240, 80), font=30),
    ]), back=close)
    page = {"type": "ControlsPage", "panel": "#controlsPanel", "actions": names,
            "names": [f"controls.{a}" for a in names],
            "keyCells": [f"#keys{i}" for i in range(len(names))], "padCells": [f"#pad{i}" for i in range(len(names))],
            "message": "#controlsMessage", "pressKey": "controls.pressKey", "pressPad": "controls.pressPad",
            "taken": "controls.taken", "reserved": "controls.reserved", "padWanted": "controls.padWanted",
            "keyWanted": "controls.keyWanted", "restored": "controls.restored"}
    return obj("ControlsScreen", [stretch(), page], oid="controlsScreen", children=[panel])


def scene():
    from menu import menu_music  # the menu holds this page too
    ui = canvas("ControlsCanvas", [
        controls_screen([call("#controlsScene", "SceneChanger", "LoadScene", "Menu")], shown=True)], order=10)
    return {"name": "Controls", "objects": [
        camera(),
        *backdrop("meadow"),
        obj("ControlsScene", [{"type": "SceneChanger"}], oid="controlsScene"),
        *menu_music(),
        ui,
    ]}
