"""Objects that several scenes share: the persistent data controller with the wizard roster, the
scene fader with its overlay, and the camera with a still meadow backdrop."""
from ui import canvas, image, obj, stretch

WIZARDS = ["Rodwe", "Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"]


def data_controller(update_panel_ref):
    return obj("DataController", [
        {"type": "DataController", "uipanel": {"UpdatePanel": update_panel_ref}},
        {"type": "WizardArray",
         "wizardImages": [f"sprites/wizards/wizard_{w.lower()}_store.svg" for w in WIZARDS],
         "wizardPrefabs": [f"templates/wizards/{w}.json" for w in WIZARDS],
         "adImagee": "sprites/ui/ad_marker.svg", "coinImagee": "sprites/ui/hud_coin.svg"}], oid="dataController")


# The fade overlay's two states fit the shortest fade (0.5 s out, 0.4 s in); the longer fades hold
# the dark screen a little before the next scene shows.
FADE_CONTROLLER = {"defaultState": "Clear", "states": [
    {"name": "Clear", "clip": {"loop": False, "alpha": [[0, 0]]}},
    {"name": "FadeOut", "clip": {"loop": False, "alpha": [[0, 0], [0.45, 1]]}},
    {"name": "FadeIn", "clip": {"loop": False, "alpha": [[0, 1], [0.05, 1], [0.4, 0]]}},
]}


def scene_fader():
    overlay = canvas("FadeCanvas", [], order=1000, oid="fadeCanvas", active=False)
    overlay["behaviours"] += [stretch(), image(color="#1a1224"),
                              {"type": "Animator", "controller": FADE_CONTROLLER}]
    return obj("SceneFader", [{"type": "SceneFader", "fadeCanvas": "#fadeCanvas", "anim": "#fadeCanvas"}],
               children=[overlay])


def camera(x=0.0, y=0.0, size=5.0, extra=(), sky="#7cc8ff"):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [x, y, -10],
            "behaviours": [{"type": "Camera", "orthographicSize": size, "backgroundColor": sky}] + list(extra)}


def backdrop(theme="meadow", x=0.0, y=0.0):
    """Three background layers, far to near, filling a 16:9 view of 10 units' height. The meadow's
    clouds drift over its sky, so a menu doesn't stand still."""
    layers = []
    for i, layer in enumerate(["far", "mid", "near"]):
        sprite = "sky" if layer == "far" and theme == "meadow" else layer
        layers.append({"name": f"Backdrop_{layer}", "position": [x, y, 30 - 10 * i],
                       "behaviours": [{"type": "SpriteRenderer", "sprite": f"sprites/backgrounds/{theme}/{sprite}.svg",
                                       "sortingOrder": -30 + i, "drawMode": "Tiled", "size": [40, 10]}]})
    if theme == "meadow":
        # The layer repeats every 20 units and covers 40: a drift of one repeat never shows an edge.
        layers.insert(1, {"name": "Backdrop_clouds", "position": [x, y, 25],
                          "behaviours": [{"type": "SpriteRenderer", "sprite": "sprites/backgrounds/meadow/clouds.svg",
                                          "sortingOrder": -30, "drawMode": "Tiled", "size": [40, 10]},
                                         {"type": "Drift", "speed": -0.18, "wrapWidth": 20}]})
    return layers
