"""Widget helpers for the scene generator: canvases, rectangles, images, texts and buttons as the
scene format spells them. Canvases use the 1280x720 reference the interface art is drawn for; on a
wider or taller screen they expand (the reference stays whole, the sides or the top and bottom gain
room) and their widgets anchor to the screen's safe area, clear of notches."""

REFERENCE = [1280, 720]
PLUM = "#2a1f33"
CREAM = "#fff4dc"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def canvas(name, children, order=0, oid=None, active=True):
    o = {"name": name, "behaviours": [{"type": "Canvas", "referenceResolution": REFERENCE,
                                        "matchWidthOrHeight": 0.5, "expand": True, "safeArea": True,
                                        "sortingOrder": order}],
         "children": children}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def obj(name, behaviours, children=None, oid=None, active=True, tag=None):
    o = {"name": name, "behaviours": behaviours}
    if children:
        o["children"] = children
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def image(sprite=None, color=None, raycast=True, preserve=False):
    b = {"type": "Image"}
    if sprite:
        b["sprite"] = sprite
    if color:
        b["color"] = color
    if not raycast:
        b["raycastTarget"] = False
    if preserve:
        b["preserveAspect"] = True
    return b


class Key(str):
    """A text of the language tables (assets/text/<lang>.json), by its key."""


def T(key):
    return Key(key)


def text(value, size=40, color=PLUM, align="MiddleCenter"):
    """A text widget: a Key shows the language table's text, a plain string shows as it is (numbers,
    names)."""
    shown = {"key": str(value)} if isinstance(value, Key) else {"text": value}
    return {"type": "Text", **shown, "fontSize": size, "color": color, "alignment": align, "wrap": False}


def focus_scope(first=(), back=()):
    """Arrow keys and a pad's d-pad move between the buttons under this object, Confirm clicks,
    Back runs `back` (FocusScope)."""
    b = {"type": "FocusScope"}
    if first:
        b["first"] = list(first)
    if back:
        b["onBack"] = list(back)
    return b


def with_focus(o, first=(), back=()):
    o["behaviours"].append(focus_scope(first, back))
    return o


def call(target, behaviour, operation, argument=None):
    c = {"target": target, "behaviour": behaviour, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(calls=(), shortcut=None, down=(), up=()):
    b = {"type": "Button", "onClick": list(calls)}
    if shortcut:
        b["shortcut"] = shortcut
    if down:
        b["onPointerDown"] = list(down)
    if up:
        b["onPointerUp"] = list(up)
    return b


def icon_button(name, sprite, pos, calls=(), anchor=(0.5, 0.5), size=(120, 120), oid=None, extra=(),
                active=True, shortcut=None, children=None):
    return obj(name, [rect(pos, size, anchor), image(sprite), button(calls, shortcut)] + list(extra),
               children=children, oid=oid, active=active)


def label(name, value, pos=(0, 0), size=(400, 60), font=40, color=PLUM, anchor=(0.5, 0.5), align="MiddleCenter",
          oid=None):
    return obj(name, [rect(pos, size, anchor), text(value, font, color, align)], oid=oid)


def picture(name, sprite, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), oid=None, color=None, children=None,
            active=True):
    return obj(name, [rect(pos, size, anchor), image(sprite, color, raycast=False)], children=children, oid=oid,
               active=active)


def text_button(name, sprite, caption, pos, calls=(), anchor=(0.5, 0.5), size=(300, 100), font=40, oid=None):
    return obj(name, [rect(pos, size, anchor), image(sprite), button(calls)],
               children=[label("Caption", caption, (0, 4), (size[0] - 20, size[1] - 20), font, "#ffffff")], oid=oid)


# A finger's width in canvas units: 52 CSS px on a phone of 390 px height (the smallest landscape
# phone we aim at, 0.54 px a unit). A button smaller than that takes touches a little outside its
# picture.
FINGER = 96


def finger_targets(tree):
    """Gives every fixed-size button whose picture is narrower or lower than a finger a hit margin
    up to a finger's size (its picture stays as drawn)."""
    if isinstance(tree, dict):
        behaviours = tree.get("behaviours", [])
        kinds = {b.get("type"): b for b in behaviours if isinstance(b, dict)}
        rt, img = kinds.get("RectTransform"), kinds.get("Image")
        if "Button" in kinds and rt and img and img.get("raycastTarget", True) and rt["anchorMin"] == rt["anchorMax"]:
            short = min(rt["sizeDelta"])
            if short < FINGER:
                img["hitMargin"] = (FINGER - short) / 2
        for value in tree.values():
            finger_targets(value)
    elif isinstance(tree, list):
        for value in tree:
            finger_targets(value)
    return tree
