"""The "Brindlecove" logo: chunky rounded letters drawn as strokes (no fonts, no <text>)."""
from svgkit import Svg, OUTLINE, light_of, shade_of, star_pts, f, smooth_d
from registry import emit

SW = 30  # letter stroke width

# Centre-line glyphs, baseline y = 0, x-height 80, ascender 130; (path, advance width)
GLYPHS = {
    "B": ("M0 -128 L0 0 M0 -128 L28 -128 C66 -128 66 -68 28 -68 L0 -68 M0 -68 L34 -68 C80 -68 80 0 34 0 L0 0", 70),
    "r": ("M0 -78 L0 0 M0 -40 C6 -70 24 -80 44 -76", 44),
    "i": ("M0 -78 L0 0", 0),
    "n": ("M0 -78 L0 0 M0 -44 C4 -84 56 -86 56 -44 L56 0", 56),
    "d": ("M62 -128 L62 0 M62 -46 C56 -86 0 -86 0 -38 C0 8 56 6 62 -30", 62),
    "l": ("M0 -128 L0 -18 C0 0 10 2 18 -4", 18),
    "e": ("M4 -40 L62 -40 C62 -88 0 -88 0 -38 C0 4 40 10 62 -12", 62),
    "c": ("M60 -64 C44 -90 0 -82 0 -38 C0 4 44 10 60 -14", 60),
    "o": ("M32 -80 C74 -80 74 2 32 2 C-10 2 -10 -80 32 -80 Z", 64),
    "v": ("M0 -78 L30 0 L60 -78", 60),
}

WORD = "Brindlecove"
TILT = [-4, 3, -2, 4, -3, 2, -4, 3, -2, 4, -3]
LIFT = [0, 4, -2, 3, -3, 2, 4, -2, 3, -3, 1]


def build():
    gap = SW + 10
    x = 0
    placed = []
    for i, ch in enumerate(WORD):
        d, w = GLYPHS[ch]
        placed.append((ch, d, x, w, TILT[i], LIFT[i]))
        x += w + gap
    total = x - gap
    pad = 50
    W = int(total + 2 * pad + SW)
    H = 300
    base = 250
    s = Svg(W, H)
    face, face_shade, face_hi = "#ffd23f", "#ff9f2e", "#fff6c2"

    def layer(color, width, dx=0, dy=0, opacity=None):
        for ch, d, gx, w, tilt, lift in placed:
            tx = pad + SW / 2 + gx + dx
            ty = base + lift + dy
            s.group("translate(%s %s) rotate(%s %s -40)" % (f(tx), f(ty), f(tilt), f(w / 2)))
            extra = {"stroke_opacity": f(opacity)} if opacity is not None else {}
            s.path(d, None, None, color, width, **extra)
            s.end()

    layer(OUTLINE, SW + 12, 4, 8, 0.35)   # drop shadow
    layer(OUTLINE, SW + 8)                # outline
    layer(face_shade, SW)                 # the shade shows below and right
    layer(face, SW - 7, -1.5, -2.5)       # the face
    layer(face_hi, 5, -5, -7)             # a thin highlight streak
    # the dot of the i: a magic star
    for ch, d, gx, w, tilt, lift in placed:
        if ch == "i":
            cx, cy = pad + SW / 2 + gx, base + lift - 112
            s.poly(star_pts(cx, cy, 27, 12), "#6ee0ff", "round", OUTLINE, 4)
    # a wizard hat perched on the B
    bx = pad + SW / 2 + 30
    s.group("translate(22 14) rotate(4 %s %s)" % (f(bx), f(base - 150)))
    s.ellipse(bx + 6, base - 148, 52, 11, "#3a72d6", "soft", OUTLINE, 4)
    s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
        f(bx - 26), f(base - 148), f(bx - 20), f(base - 190), f(bx - 18), f(base - 214), f(bx - 44), f(base - 232),
        f(bx + 4), f(base - 228), f(bx + 28), f(base - 200), f(bx + 36), f(base - 150),
        f(bx + 6), f(base - 140), f(bx - 26), f(base - 148)), "#3f7fe0", "soft", OUTLINE, 4)
    s.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(bx - 25), f(base - 160), f(bx + 5), f(base - 166), f(bx + 33), f(base - 160), f(bx + 35), f(base - 150),
        f(bx + 5), f(base - 142), f(bx - 26), f(base - 149)), "#ffd23f", "soft", OUTLINE, 3)
    s.poly(star_pts(bx + 2, base - 188, 9, 4), "#ffd23f", None, OUTLINE, 2.5)
    s.circle(bx - 44, base - 232, 8, "#ffd23f", "round", OUTLINE, 3)
    s.end()
    # sparkles
    for sx, sy, r in ((W - 34, 90, 14), (W - 74, 56, 8), (pad + 230, 70, 10), (W * 0.55, 60, 9)):
        s.poly(star_pts(sx, sy, r, r * 0.35, 4), "#ffffff", None, OUTLINE, 2.5)
    emit("title/title_logo.svg", s, "centre", "the \"Brindlecove\" title logo (canvas pixels)")
