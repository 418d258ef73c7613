"""Small SVG writer for the game's sprites.

The game rasterises SVG with SDL_image (nanosvg), so only what nanosvg draws is used here:
paths and basic shapes, fill/stroke colours and opacities, transforms, round caps and joins,
and gradients whose coordinates and stop offsets are written in percent. No text, clipping,
masks, filters or <use>.
"""
import colorsys
import math

PPU = 100          # pixels per world unit
OUTLINE = "#2a1f33"  # deep plum, the one outline colour
OW = 3.0           # outline width in px
DETAIL = 2.0       # inner detail lines


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in rgb)


def _rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade_of(base, amount=0.22):
    """Darker, slightly cooler tone of a colour: the one soft shade."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(base))
    # push the hue a little towards violet so shadows stay lively instead of muddy
    target = 0.75
    dh = ((target - h + 0.5) % 1.0) - 0.5
    h = (h + dh * 0.08) % 1.0
    return _hex(colorsys.hls_to_rgb(h, l * (1 - amount), min(1, s * 1.05)))


def light_of(base, amount=0.45):
    """Lighter, slightly warmer tone: the one highlight."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(base))
    return _hex(colorsys.hls_to_rgb(h, l + (1 - l) * amount, s))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def f(v):
    """Compact number formatting (one decimal)."""
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return str(r)


class Svg:
    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = {}
        self.body = []
        self.stack = []

    # --- gradients -----------------------------------------------------------
    def grad(self, base, model="round", shade=None, light=None):
        """Id of a shading gradient for a base colour. Models:
        round: highlight spot top-left, base, shade crescent bottom-right (orbs, heads, coins)
        soft:  base with a shade crescent bottom-right (most body parts)
        down:  vertical, base above and shade below (ground, walls)
        sky:   vertical two-colour blend (backgrounds), base top, shade bottom
        """
        shade = shade or shade_of(base)
        light = light or light_of(base)
        gid = "g%s_%s_%s_%s" % (model, base[1:], shade[1:], light[1:])
        if gid in self.defs:
            return gid
        if model == "round":
            stops = [(0, light), (15, light), (15, base), (64, base), (64, shade), (100, shade)]
            self.defs[gid] = self._radial(gid, stops, 34, 28, 84)
        elif model == "soft":
            stops = [(0, base), (66, base), (66, shade), (100, shade)]
            self.defs[gid] = self._radial(gid, stops, 34, 26, 88)
        elif model == "down":
            stops = [(0, base), (78, base), (78, shade), (100, shade)]
            self.defs[gid] = self._linear(gid, stops, 0, 0, 0, 100)
        elif model == "sky":
            stops = [(0, base), (100, shade)]
            self.defs[gid] = self._linear(gid, stops, 0, 0, 0, 100)
        else:
            raise ValueError(model)
        return gid

    @staticmethod
    def _stops(stops):
        return "".join('<stop offset="%s%%" stop-color="%s"/>' % (f(o), c) for o, c in stops)

    def _radial(self, gid, stops, cx, cy, r):
        return '<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), self._stops(stops))

    def _linear(self, gid, stops, x1, y1, x2, y2):
        return ('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>' %
                (gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))

    def linear(self, gid, stops, x1=0, y1=0, x2=0, y2=100):
        self.defs[gid] = self._linear(gid, stops, x1, y1, x2, y2)
        return gid

    # --- elements --------------------------------------------------------------
    def raw(self, s):
        self.body.append("  " * len(self.stack) + s)

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity) if opacity * 10 == int(opacity * 10) else ' opacity="%.2f"' % opacity
        self.raw("<g%s>" % a)
        self.stack.append("g")

    def end(self):
        self.stack.pop()
        self.raw("</g>")

    def _paint(self, fill, model, stroke, sw, extra):
        a = []
        if fill is None:
            a.append('fill="none"')
        elif model:
            a.append('fill="url(#%s)"' % self.grad(fill, model))
        else:
            a.append('fill="%s"' % fill)
        if stroke:
            cap = extra.pop("stroke_linecap", "round")
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (stroke, f(sw), cap))
        for k, v in extra.items():
            a.append('%s="%s"' % (k.replace("_", "-"), v))
        return " ".join(a)

    def path(self, d, fill=None, model="soft", stroke=OUTLINE, sw=OW, **extra):
        self.raw('<path d="%s" %s/>' % (d, self._paint(fill, model, stroke, sw, extra)))

    def circle(self, cx, cy, r, fill=None, model="round", stroke=OUTLINE, sw=OW, **extra):
        self.raw('<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), self._paint(fill, model, stroke, sw, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, model="round", stroke=OUTLINE, sw=OW, **extra):
        self.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._paint(fill, model, stroke, sw, extra)))

    def rect(self, x, y, w, h, rx=0, fill=None, model="soft", stroke=OUTLINE, sw=OW, **extra):
        r = ' rx="%s"' % f(rx) if rx else ""
        self.raw('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            f(x), f(y), f(w), f(h), r, self._paint(fill, model, stroke, sw, extra)))

    def poly(self, pts, fill=None, model="soft", stroke=OUTLINE, sw=OW, **extra):
        self.path(poly_d(pts), fill, model, stroke, sw, **extra)

    def line(self, pts, stroke=OUTLINE, sw=DETAIL, **extra):
        self.path(line_d(pts), None, None, stroke, sw, **extra)

    # flat helpers (no gradient, no outline): highlights, shines, shadows
    def hi(self, d, color, opacity=None):
        extra = {"fill_opacity": f(opacity)} if opacity is not None else {}
        self.path(d, color, None, None, 0, **extra)

    def text(self):
        n = len(self.body)
        vb = " ".join(f(v) for v in self.vb)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (f(self.w), f(self.h), vb)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs[k] for k in sorted(self.defs))
            out.append("</defs>")
        out.extend(self.body[:n])
        out.append("</svg>")
        return "\n".join(out) + "\n"


def poly_d(pts):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


def line_d(pts):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)


def smooth_d(pts, closed=True, tension=0.5):
    """Closed (or open) Catmull-Rom spline through points, as cubic Beziers: rounded friendly shapes."""
    n = len(pts)
    if n < 3:
        return line_d(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    if closed:
        d += " Z"
    return d


def rot(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def star_pts(cx, cy, r_out, r_in, n=5, start=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def blob_pts(cx, cy, rx, ry, n, rng, jitter=0.12, phase=0.0):
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1 + rng.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def crescent_pts(cx, cy, r, dx, dy, r2, n=20):
    """Outline of the disc (cx, cy, r) minus the disc (cx+dx, cy+dy, r2), as points (a moon)."""
    c2 = (cx + dx, cy + dy)
    d = math.hypot(dx, dy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    hh = math.sqrt(max(0.0, r * r - a * a))
    ux, uy = dx / d, dy / d
    px, py = cx + ux * a, cy + uy * a
    i1 = (px - uy * hh, py + ux * hh)
    i2 = (px + uy * hh, py - ux * hh)

    def ang(p, c):
        return math.atan2(p[1] - c[1], p[0] - c[0])

    pts = []
    # outer arc from i1 to i2 the long way (away from the bite)
    a1, a2 = ang(i1, (cx, cy)), ang(i2, (cx, cy))
    away = math.atan2(-dy, -dx)
    span = (a2 - a1) % (2 * math.pi)
    mid = a1 + span / 2
    if math.cos(mid - away) < 0:
        span -= 2 * math.pi
    for k in range(n + 1):
        t = a1 + span * k / n
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    # inner arc back from i2 to i1 inside the outer disc
    b1, b2 = ang(i2, c2), ang(i1, c2)
    span2 = (b2 - b1) % (2 * math.pi)
    mid2 = b1 + span2 / 2
    if math.hypot(c2[0] + r2 * math.cos(mid2) - cx, c2[1] + r2 * math.sin(mid2) - cy) > r:
        span2 -= 2 * math.pi
    for k in range(1, n):
        t = b1 + span2 * k / n
        pts.append((c2[0] + r2 * math.cos(t), c2[1] + r2 * math.sin(t)))
    return pts
