"""The places the hero can stand: the tops of solid ground tiles (merged into runs), platforms at
their resting places (a moving platform at both ends of its sweep, and along it for getting
across), dropping platforms where they hang, and crates; and which of them the hero can get to
from the start with a wizard's jumps."""
from collections import defaultdict

from .mapread import behaviour

HERO_HEIGHT = 1.2
HERO_HALF = 0.3
SAME = 0.3    # two heights closer than this are one height
EPS = 0.02


class Surface:
    """A walkable top from x0 to x1 at height y; `kind` is ground, platform, moving, dropping or
    crate; `piece` the map object it comes from (None for ground)."""

    def __init__(self, x0, x1, y, kind, piece=None, resting=True):
        self.x0, self.x1, self.y, self.kind, self.piece, self.resting = x0, x1, y, kind, piece, resting
        self.reachable = False

    @property
    def width(self):
        return self.x1 - self.x0

    def gap_to(self, other):
        """The horizontal distance between the two tops (0 when they overlap)."""
        return max(0.0, other.x0 - self.x1, self.x0 - other.x1)

    def __repr__(self):
        return f"{self.kind}({self.x0:.2f}..{self.x1:.2f} @ {self.y:.2f})"


def wet(level):
    """The boxes (x0, x1, y0, y1) of the water: a top inside one is no place to stand."""
    out = []
    for p in level.pieces:
        if p.tag == "Water":
            w, h, off = p.collider()
            out.append((p.x - w / 2, p.x + w / 2, p.y + off - h / 2, p.y + off + h / 2))
    return out


def ground_runs(level):
    """The tops of solid tiles with room over them and out of the water, merged into runs of one
    height."""
    cells = defaultdict(list)
    water = wet(level)
    for t in level.solid:
        cells[int(t[0] // 1)].append(t)

    def free(x0, x1, tile_top, surface):
        """The parts of a tile's top with no other solid tile over them lower than the hero is tall."""
        parts = [(x0, x1)]
        for c in (int(x0 // 1) - 1, int(x0 // 1), int(x0 // 1) + 1):
            for (a, b, tt, bb, _) in cells.get(c, ()):
                if a < x1 - EPS and b > x0 + EPS and tile_top - 0.5 <= bb < surface + HERO_HEIGHT - 0.1:
                    parts = [q for (u, v) in parts for q in ((u, min(v, a)), (max(u, b), v)) if q[1] - q[0] > EPS]
        for (a, b, lo, hi) in water:
            if lo <= surface <= hi:
                parts = [q for (u, v) in parts for q in ((u, min(v, a)), (max(u, b), v)) if q[1] - q[0] > EPS]
        return parts

    tops = [(t[4], u, v) for t in level.solid for u, v in free(t[0], t[1], t[2], t[4])]
    runs = []
    for y, x0, x1 in sorted(tops, key=lambda t: (round(t[0], 2), t[1])):
        last = runs[-1] if runs else None
        if last and abs(last.y - y) < EPS and abs(last.x1 - x0) < EPS:
            last.x1 = x1
        else:
            runs.append(Surface(x0, x1, y, "ground"))
    return sorted(runs, key=lambda s: (s.x0, s.y))


def _top(piece):
    w, h, off = piece.collider()
    return piece.x - w / 2, piece.x + w / 2, piece.y + off + h / 2


def platform_surfaces(level):
    """Platforms and crates; a moving platform gives its two ends (resting places) and points
    along its sweep every unit (places to get across by, not counted as heights)."""
    out = []
    for p in level.of("platforms/", "crates/", "level/boss_gate"):
        x0, x1, y = _top(p)
        if p.kind.startswith("crates/"):
            out.append(Surface(x0, x1, y, "crate", p))
        elif p.kind.startswith("level/"):
            continue
        elif behaviour(p.tpl, "MovingPlatform"):
            ends = [level.marker(p.props.get(k)) for k in ("pos1", "pos2")]
            ends = [e for e in ends if e] or [(p.x, p.y, "")]
            dy = y - p.y
            for ex, ey, _ in ends:
                out.append(Surface(ex - (x1 - x0) / 2, ex + (x1 - x0) / 2, ey + dy, "moving", p))
            if len(ends) == 2:
                (ax, ay, _), (bx, by, _) = ends
                n = int(max(abs(bx - ax), abs(by - ay))) + 1
                for i in range(1, n):
                    cx, cy = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
                    out.append(Surface(cx - (x1 - x0) / 2, cx + (x1 - x0) / 2, cy + dy, "moving", p, resting=False))
        elif behaviour(p.tpl, "DroppingPlatform"):
            out.append(Surface(x0, x1, y, "dropping", p))
        else:
            out.append(Surface(x0, x1, y, "platform", p))
    return out


def sweep(level, piece):
    """The x extent a moving platform's top covers over its whole sweep."""
    x0, x1, _ = _top(piece)
    half = (x1 - x0) / 2
    xs = [piece.x] + [level.marker(piece.props.get(k))[0] for k in ("pos1", "pos2") if level.marker(piece.props.get(k))]
    return min(xs) - half, max(xs) + half


def can_get(jump, a, b):
    """Whether the hero standing on a can get onto b: walking across or off an edge, or a jump
    (the horizontal way between the tops against how far a jump lands at that height)."""
    dy = b.y - a.y
    if a.gap_to(b) == 0 and (b.x0 < a.x0 - EPS or b.x1 > a.x1 + EPS or dy < 0):
        # overlapping tops: b sticks out past a (or lies under it): step off or jump round its edge
        dx = 0.0 if dy <= 0 else HERO_HALF * 2
        if dy > 0 and b.x0 <= a.x0 + EPS and b.x1 >= a.x1 - EPS:
            return False  # b roofs a over all its length
        return jump(dy) >= dx
    return jump(dy) >= a.gap_to(b) + HERO_HALF


def mark_reachable(surfaces, jump, start_x):
    """Marks what the hero gets to from the surface it lands on at the start (x = start_x)."""
    under = [s for s in surfaces if s.x0 - EPS <= start_x <= s.x1 + EPS and s.y <= 1.0]
    if not under:
        return
    first = max(under, key=lambda s: s.y)
    first.reachable = True
    todo = [first]
    while todo:
        a = todo.pop()
        for b in surfaces:
            if not b.reachable and can_get(jump, a, b):
                b.reachable = True
                todo.append(b)
