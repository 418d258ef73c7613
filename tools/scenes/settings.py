"""The settings screen, the same in the main menu and in every level (over the pause panel): the
sound, screen and touch options on the left, the assists on the right, "Reset to defaults" and
"Close" under them. Each row is a SettingRow bound to one option of the game's settings table
(src/data/game_settings.cpp) by its stored key; a new option is one row in a column here and one
row there."""
from ui import FINGER, T, CREAM, PLUM, button, call, icon_button, image, label, obj, picture, rect, stretch, text, text_button, with_focus

# Every text the screen shows is a key of the language tables (assets/text/<lang>.json).
def TEXT(name):
    return T("settings." + name)


PERCENT = "settings.percent"  # the sliders' values, filled in by SettingRow

# (kind, stored key, text, extra): "slider" rows take min and max; "volume" rows are sliders with
# the scene's own sound switch in front; "switch" rows are on/off.
SOUND_COLUMN = [
    ("volume", "MusicVolume", "music", {"min": 0, "max": 100, "switch": "music"}),
    ("volume", "EffectsVolume", "effects", {"min": 0, "max": 100, "switch": "sound"}),
    ("switch", "ScreenShake", "shake", {}),
    ("switch", "Vibration", "vibration", {}),
    ("slider", "TouchControlsSize", "touchSize", {"min": 60, "max": 140}),
    ("slider", "TouchControlsOpacity", "touchOpacity", {"min": 20, "max": 100}),
]
ASSIST_COLUMN = [
    ("slider", "AssistGameSpeed", "speed", {"min": 60, "max": 100}),
    ("switch", "AssistNoHeartLoss", "noHeartLoss", {}),
    ("switch", "AssistNoCountdown", "noCountdown", {}),
    ("switch", "AssistAirJump", "airJump", {}),
]

PANEL = (1220, 680)
COLUMN_X = (-290, 290)
FIRST_ROW, ROW_STEP = 150, 70
SWITCH_SPRITES = {"sound": ("sprites/ui/button_sound_on.svg", "sprites/ui/button_sound_off.svg"),
                  "music": ("sprites/ui/button_music_on.svg", "sprites/ui/button_music_off.svg")}


def slider(oid, pos, width, lo, hi):
    """A slider a finger can hold: its box is a finger high (reaching a little into the rows beside
    it), the track drawn thin inside it."""
    return obj(f"Slider_{oid}", [rect(pos, (width, FINGER)), image(color="#00000000"), {
        "type": "Slider", "minValue": lo, "maxValue": hi, "value": hi, "wholeNumbers": True,
        "fillRect": f"#{oid}Fill", "handleRect": f"#{oid}Knob"}], oid=oid, children=[
        obj("Track", [rect((0, 0), (0, 24 - FINGER), (0, 0), (1, 1)), image("sprites/ui/slider_track.svg", raycast=False)]),
        obj("Fill", [rect((0, 0), (0, 18 - FINGER), (0, 0), (1, 1), pivot=(0, 0.5)),
                     image(color="#ff9f2eff", raycast=False)], oid=f"{oid}Fill"),
        obj("Knob", [rect((0, 0), (48, 48), (1, 0.5)), image("sprites/ui/slider_knob.svg", raycast=False)],
            oid=f"{oid}Knob"),
    ])


def row(kind, key, name, extra, x0, y, switch_calls):
    oid = "set" + key
    children, binding = [], {"type": "SettingRow", "key": key}
    label_x, label_w = (x0 - 125, 290) if kind == "slider" else (x0 - 95, 350)
    if kind == "volume":
        which = extra["switch"]
        on, off = SWITCH_SPRITES[which]
        sw = f"set{which.capitalize()}Switch"
        children.append(obj(f"{which.capitalize()}Switch", [
            rect((x0 - 232, y), (64, 64)), image(on), button(switch_calls[which]),
            {"type": "SoundSwitchPicture", "music": which == "music", "image": f"#{sw}", "on": on, "off": off}],
            oid=sw))
        label_x, label_w = x0 - 82, 196
    children.append(label(f"Label_{key}", TEXT(name), (label_x, y), (label_w, 50), 26, PLUM, align="MiddleLeft"))
    if kind in ("slider", "volume"):
        children += [slider(oid, (x0 + 112, y), 176, extra["min"], extra["max"]),
                     label(f"Value_{key}", "", (x0 + 262, y), (60, 44), 22, PLUM, align="MiddleRight",
                           oid=oid + "Value")]
        binding |= {"slider": f"#{oid}", "valueText": f"#{oid}Value", "format": PERCENT}
    else:
        children.append(obj(f"Switch_{key}", [rect((x0 + 150, y), (112, 60)), image("sprites/ui/switch_off.svg"),
                                              button()], oid=oid))
        binding |= {"toggle": f"#{oid}", "toggleImage": f"#{oid}", "onSprite": "sprites/ui/switch_on.svg",
                    "offSprite": "sprites/ui/switch_off.svg"}
    return obj(f"Row_{key}", [rect((0, 0), PANEL), binding], children=children)


def column(rows, x0, heading, switch_calls):
    out = [label(f"Heading_{heading}", TEXT(heading), (x0, FIRST_ROW + 68), (520, 50), 30, "#8a4b1c")]
    for i, (kind, key, name, extra) in enumerate(rows):
        out.append(row(kind, key, name, extra, x0, FIRST_ROW - ROW_STEP * i, switch_calls))
    return out


def language_row(x0, y):
    """The language: a press goes on to the next one the game speaks (LanguageRow); until the
    player picks one (and after a reset) it follows the system's."""
    return obj("Row_Language", [rect((0, 0), PANEL), {
        "type": "LanguageRow", "button": "#setLanguage", "name": "#setLanguageName"}], children=[
        label("Label_Language", TEXT("language"), (x0 - 125, y), (290, 50), 26, PLUM, align="MiddleLeft"),
        obj("Button_Language", [rect((x0 + 150, y), (180, 64)), image("sprites/ui/button_wide_blue.svg"), button()],
            oid="setLanguage", children=[
                label("Name", "", (0, 3), (164, 48), 26, "#ffffff", oid="setLanguageName")]),
    ])


def settings_screen(switch_calls):
    """The screen's holder (always there, the panel shown by its Open); switch_calls: the calls
    that flip this scene's sound switches, by "sound" and "music"."""
    holder = "#settingsScreen"
    panel = with_focus(obj("SettingsPanel", [stretch()], oid="settingsPanel", active=False, children=[
        obj("Shade", [stretch(), image(color="#1a1224b0")]),  # dims what is behind and takes its clicks
        picture("Panel", "sprites/ui/panel_large.svg", (0, 0), PANEL, children=[
            picture("Ribbon", "sprites/ui/ribbon.svg", (0, PANEL[1] / 2 - 30), (440, 94), children=[
                label("Title", TEXT("title"), (0, 8), (400, 60), 40, "#ffffff")]),
            *column(SOUND_COLUMN, COLUMN_X[0], "soundColumn", switch_calls),
            *column(ASSIST_COLUMN, COLUMN_X[1], "assistColumn", switch_calls),
            language_row(COLUMN_X[1], FIRST_ROW - ROW_STEP * (len(SOUND_COLUMN) - 1)),
            text_button("Reset", "sprites/ui/button_wide_orange.svg", TEXT("reset"), (-170, -275),
                        [call(holder, "SettingsScreen", "ResetToDefaults")], size=(300, 80), font=28),
            text_button("Close", "sprites/ui/button_wide_blue.svg", TEXT("close"), (170, -275),
                        [call(holder, "SettingsScreen", "Close")], size=(240, 80), font=30),
            # The keys and pad buttons of each action (the Controls page, over this screen).
            text_button("Controls", "sprites/ui/button_wide_green.svg", T("controls.title"), (440, -275),
                        [call("#controlsScreen", "ControlsPage", "Open")], size=(220, 80), font=30),
        ]),
    ]), back=[call(holder, "SettingsScreen", "Close")])
    return obj("SettingsScreen", [stretch(), {
        "type": "SettingsScreen", "panel": "#settingsPanel", "soundSwitch": "#setSoundSwitch",
        "musicSwitch": "#setMusicSwitch"}], oid="settingsScreen", children=[panel])


def open_button(pos, anchor, size=(96, 96)):
    return icon_button("ButtonOptions", "sprites/ui/button_options.svg", pos,
                       [call("#settingsScreen", "SettingsScreen", "Open")], anchor=anchor, size=size)
