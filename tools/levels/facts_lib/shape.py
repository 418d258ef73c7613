"""The shape figures of one level: heights, floor, gaps, layered routes, what the hero meets per
screen, what is new against the levels before it, what can't be reached and leaps of faith."""
import math
from itertools import combinations

from .jumps import weakest
from .mapread import behaviour
from .surfaces import HERO_HALF, HERO_HEIGHT, SAME, ground_runs, mark_reachable, platform_surfaces, sweep, can_get

SCREEN_W, SCREEN_H = 17.8, 10.0
CAMERA_X = (0.0, 242.0)
START_X = 0.0
COIN_R = 0.25
ENEMY_TAGS = {"EnemyWolf", "EnemyScarab", "EnemyPorcupine", "Fish", "GreenFish", "PinkFish", "EnemyDarkBeast",
              "EnemyPurpleScarab", "EnemyBlackBear", "EnemyCaveRat", "EnemyShardLizard", "EnemyCaveCaterpillar",
              "EnemyMeatBug"}


class Weakest:
    """What every wizard can do: at each distance the lowest of their best heights, at each height
    the shortest of their longest landings (tabulated once)."""

    def __init__(self, wizards):
        self.wizards = wizards
        self.one = weakest(wizards)
        self._reach, self._land = {}, {}

    def reach(self, dx):
        k = round(max(dx, 0.0), 1)
        if k not in self._reach:
            self._reach[k] = min(w.reach(k) for w in self.wizards)
        return self._reach[k]

    def land(self, dy):
        k = round(dy, 1)
        if k not in self._land:
            self._land[k] = min(w.landing_reach(k) for w in self.wizards)
        return self._land[k]

    @property
    def apex(self):
        return min(w.apex for w in self.wizards)

    @property
    def double_apex(self):
        return min(w.double_apex for w in self.wizards)

    @property
    def range(self):
        return min(w.range for w in self.wizards)


def heights(values):
    """Distinct heights: values closer than SAME to the last one counted are the same height."""
    out = []
    for v in sorted(values):
        if not out or v - out[-1] >= SAME:
            out.append(v)
    return out


class Shape:
    def __init__(self, level, jumps):
        self.level, self.jumps = level, jumps
        end = level.of("level/level_end")
        self.start = START_X
        self.end = end[0].x if end else level.ox + level.width_px / 100
        self.length = self.end - self.start
        self.screens = self.length / SCREEN_W
        self.camera_y = float(level.numbers.get("cameraY", 1.7))
        self.ground = ground_runs(level)
        self.surfaces = self.ground + platform_surfaces(level)
        mark_reachable(self.surfaces, jumps.land, self.start)
        self.standing = [s for s in self.surfaces if s.reachable and s.resting]
        self.kill_y = [p.y + p.collider()[1] / 2 for p in level.of("level/kill_zone")]

    # ---- screens
    def windows(self):
        n = max(1, math.ceil(self.length / SCREEN_W - 1e-6))
        return [(self.start + i * SCREEN_W, min(self.end, self.start + (i + 1) * SCREEN_W)) for i in range(n)]

    def per_screen(self, count):
        return round(count / self.screens, 2) if self.screens else 0.0

    def in_level(self, s):
        return s.x1 > self.start and s.x0 < self.end

    # ---- heights
    def vertical_range(self):
        ys = [s.y for s in self.standing if self.in_level(s)]
        return round(max(ys) - min(ys), 2) if ys else 0.0

    def heights_per_screen(self):
        counts = [len(heights([s.y for s in self.standing if s.x1 > a and s.x0 < b])) for a, b in self.windows()]
        return round(sum(counts) / len(counts), 2), counts

    # ---- floor
    def floor(self):
        """The floor: along the level, the lowest reachable ground top, as plateaus (x0, x1, y)."""
        runs = [s for s in self.ground if s.reachable and self.in_level(s)]
        cuts = sorted({self.start, self.end} | {v for s in runs for v in (s.x0, s.x1) if self.start < v < self.end})
        plateaus = []
        for a, b in zip(cuts, cuts[1:]):
            m = (a + b) / 2
            under = [s.y for s in runs if s.x0 <= m <= s.x1]
            if not under:
                continue
            y = min(under)
            last = plateaus[-1] if plateaus else None
            if last and abs(last[1] - a) < 1e-6 and abs(last[2] - y) < 1e-6:
                plateaus[-1] = (last[0], b, y)
            else:
                plateaus.append((a, b, y))
        return plateaus

    def floor_figures(self):
        plateaus = self.floor()
        changes = sum(1 for p, q in zip(plateaus, plateaus[1:]) if abs(q[2] - p[2]) >= SAME)
        total = sum(b - a for a, b, _ in plateaus) or 1.0
        by_height = {}
        for a, b, y in plateaus:
            key = next((k for k in by_height if abs(k - y) < SAME), y)
            by_height[key] = by_height.get(key, 0.0) + b - a
        steps = [q[2] - p[2] for p, q in zip(plateaus, plateaus[1:])]
        gaps = []
        for p, q in zip(plateaus, plateaus[1:]):
            if q[0] - p[1] > 0.05:
                gaps.append({"x": round(p[1], 2), "width": round(q[0] - p[1], 2), "pit": self.is_pit(p[1], q[0]),
                             "water": bool(self.water_in(p[1], q[0]))})
        return {"plateaus": len(plateaus), "floorChanges": changes, "floorChangesPerScreen": self.per_screen(changes),
                "flatShare": round(max(by_height.values(), default=0) / total, 3),
                "largestStepUp": round(max([s for s in steps if s > 0], default=0.0), 2),
                "gaps": gaps, "plateauList": [[round(a, 2), round(b, 2), round(y, 2)] for a, b, y in plateaus]}

    def water_in(self, x0, x1):
        return [p for p in self.level.of("hazards/") if p.tag == "Water" and p.x + p.collider()[0] / 2 > x0
                and p.x - p.collider()[0] / 2 < x1]

    def is_pit(self, x0, x1):
        """A gap the hero falls through to the kill zone: nothing to stand on under its middle."""
        m = (x0 + x1) / 2
        below = [s for s in self.surfaces if s.x0 < m < s.x1 and s.kind in ("ground", "platform", "crate")
                 and s.resting and s.y < self.floor_near(x0)]
        return bool(self.kill_y) and not below and not self.water_in(x0, x1)

    def floor_near(self, x):
        under = [s.y for s in self.ground if s.x0 - 0.5 <= x <= s.x1 + 0.5]
        return min(under) if under else 0.0

    def open_span(self):
        """The longest way along the level with nothing to stand on (a moving platform's sweep
        counts as something)."""
        spans = [(s.x0, s.x1) for s in self.surfaces if s.reachable]
        spans += [sweep(self.level, s.piece) for s in self.surfaces if s.kind == "moving" and s.reachable]
        spans.sort()
        longest, reach = 0.0, self.start
        for a, b in spans:
            if a > reach:
                longest = max(longest, min(a, self.end) - reach)
            reach = max(reach, b)
            if reach >= self.end:
                break
        return round(max(longest, self.end - reach), 2)

    # ---- layered routes
    def upper(self, s):
        """Whether another reachable top lies under s with room for the hero between them."""
        return s.kind != "crate" and any(o is not s and o.reachable and o.x0 < s.x1 - 0.2 and o.x1 > s.x0 + 0.2
                                         and s.y - o.y >= HERO_HEIGHT + 0.3 for o in self.surfaces)

    def layered(self, min_length=3.0):
        """Upper runs: upper tops within a jump of one another, together at least min_length long."""
        ups = sorted((s for s in self.standing if self.in_level(s) and self.upper(s)), key=lambda s: s.x0)
        routes = []
        for s in ups:
            last = routes[-1] if routes else None
            if last and s.x0 - last["x1"] <= self.jumps.range:
                last["x1"] = max(last["x1"], s.x1)
                last["pieces"].append(s)
            else:
                routes.append({"x0": s.x0, "x1": s.x1, "pieces": [s]})
        routes = [r for r in routes if sum(p.width for p in r["pieces"]) >= min_length]
        share = sum(r["x1"] - r["x0"] for r in routes) / self.length if self.length else 0.0
        return [[round(r["x0"], 2), round(r["x1"], 2), round(max(p.y for p in r["pieces"]), 2)] for r in routes], round(share, 3)

    # ---- what the hero meets
    def enemies(self):
        out = []
        for p in self.level.pieces:
            if p.kind.startswith("enemies/"):
                kind = p.kind.rsplit("/", 1)[1]
                if behaviour(p.tpl, "FishSpawner"):
                    how = "jumps from the water"
                elif behaviour(p.tpl, "BeeActivator"):
                    how = "dives at the hero"
                elif behaviour(p.tpl, "BossOneAI"):
                    how = "fires"
                elif behaviour(p.tpl, "EnemyPatroll"):
                    how = "patrols"
                elif behaviour(p.tpl, "SimpleMovement"):
                    how = "turns on contact"
                elif p.tag in ENEMY_TAGS:
                    how = "stands"
                else:
                    continue
                if how in ("patrols", "turns on contact") and p.y - 0.5 > self.floor_near(p.x) + SAME:
                    how += " up high"
                out.append((p, kind, how))
        return out

    def hazards(self):
        """(first piece, kind, x) of each hazard: touching spike rows and water pieces are one."""
        out, last = [], {}
        for p in sorted(self.level.of("hazards/"), key=lambda p: p.x):
            kind, w = "spikes" if p.tag == "Spikes" else "water", p.collider()[0]
            if kind in last and p.x - w / 2 <= last[kind] + 0.2:
                last[kind] = max(last[kind], p.x + w / 2)
                continue
            last[kind] = p.x + w / 2
            out.append((p, kind, p.x))
        out += [(None, "pit", g["x"] + g["width"] / 2) for g in self.floor_figures()["gaps"] if g["pit"]]
        return out

    def mechanics(self):
        """(mechanic, x) of everything the hero meets: enemy kinds and ways, hazards, platforms,
        crates, secrets, upper routes."""
        out = [(kind, p.x) for p, kind, _ in self.enemies()] + [(how, p.x) for p, _, how in self.enemies()]
        out += [(kind, x) for _, kind, x in self.hazards()]
        for s in self.surfaces:
            if s.kind == "moving" and s.resting:
                (a, b) = [self.level.marker(s.piece.props.get(k)) or (s.piece.x, s.piece.y, "") for k in ("pos1", "pos2")]
                out.append(("moving platform (up and down)" if abs(b[1] - a[1]) > abs(b[0] - a[0]) else "moving platform", s.x0))
            elif s.kind in ("dropping", "platform", "crate"):
                out.append(({"dropping": "dropping platform", "platform": "platform", "crate": "crate"}[s.kind], s.x0))
        out += [("secret", p.x) for p in self.secrets()]
        out += [("upper route", r[0]) for r in self.layered()[0]]
        return out

    def pairs(self):
        found = set()
        ms = self.mechanics()
        for a, b in self.windows():
            here = sorted({m for m, x in ms if a <= x < b})
            found.update(combinations(here, 2))
        return found

    def secrets(self):
        return self.level.of("level/secret")

    def challenge(self):
        movers = {id(s.piece) for s in self.surfaces if s.kind in ("moving", "dropping")}
        return self.per_screen(len(self.enemies()) + len(self.hazards()) + len(movers))

    # ---- reach and sight
    def unreachable(self):
        """Coins, crates and secrets no reachable top gets the weakest wizard to."""
        misses = []
        tops = [s for s in self.surfaces if s.reachable]
        for p in self.level.pieces:
            if p.tag == "Coins":
                r = (behaviour(p.tpl, "CircleCollider") or {}).get("radius", COIN_R)
                lo, hi, half = p.y - r, p.y + r, r
            elif p.kind.startswith("crates/"):
                lo, hi, half = p.y - 0.5, p.y + 0.5, 0.5
            elif p.kind.startswith("level/secret"):
                w, h, _ = p.collider()
                lo, hi, half = p.y - h / 2, p.y + h / 2, w / 2
            else:
                continue
            buried = p.tag == "Coins" and any(a < p.x < b and bb < p.y and hi < top
                                              for a, b, _, bb, top in self.level.solid)
            if buried or not any(self.gets_to(s, p.x, lo, hi, half) for s in tops if s.piece is not p):
                misses.append(f"{p.kind} {p.name or p.id} at ({p.x:.1f}, {p.y:.1f})" + (" inside the ground" if buried else ""))
        return misses

    def gets_to(self, s, x, lo, hi, half):
        """Whether the hero's body, from top s, can touch a thing spanning lo..hi around x."""
        dx = max(0.0, s.x0 - x, x - s.x1) - half - HERO_HALF
        if hi < s.y - 0.05 and dx > 0:  # under the top's level, beside it: the fall goes on
            return self.jumps.land(lo - s.y) >= dx
        return hi >= s.y - 0.05 and s.y + self.jumps.reach(dx) + HERO_HEIGHT >= lo

    def view(self, x, feet):
        """The view (x0, x1, y0, y1) with the hero standing at x, feet at `feet`: the camera follows
        x within its bounds and leaves the level's height only to keep the head `headroom` clear of
        the top and the feet `footroom` clear of the bottom (starting `easeRoom` early)."""
        cam = self.level.camera
        head, foot, ease = cam.get("headroom", 0.0), cam.get("footroom", 0.0), cam.get("easeRoom", 0.0)
        cx = min(max(x, CAMERA_X[0]), CAMERA_X[1])
        above = feet + HERO_HEIGHT + head - SCREEN_H / 2
        below = feet - foot + SCREEN_H / 2
        cy = self.camera_y
        if above + ease > cy:
            cy = above + ease
        elif below - ease < cy:
            cy = max(below - ease, above + ease)
        return cx - SCREEN_W / 2, cx + SCREEN_W / 2, cy - SCREEN_H / 2, cy + SCREEN_H / 2

    def leaps_of_faith(self):
        """Gaps in the floor to be jumped whose landing is out of view at the take-off."""
        out = []
        plateaus = self.floor()
        for p, q in zip(plateaus, plateaus[1:]):
            if q[0] - p[1] <= 0.05:
                continue
            take_off = [s for s in self.standing if abs(s.x1 - p[1]) < 0.05 and abs(s.y - p[2]) < 0.05] or [None]
            a = take_off[0]
            if a is None:
                continue
            landings = [s for s in self.surfaces if s.reachable and s.x1 > p[1] + 0.05 and s is not a
                        and s.x0 >= p[1] - 0.05 and can_get(self.jumps.land, a, s)]
            if not landings:
                continue
            b = min(landings, key=lambda s: s.x0)
            x0, x1, y0, y1 = self.view(p[1] - HERO_HALF, p[2])
            seen = (b.x0 <= x1 and y0 <= b.y <= y1)
            if b.kind == "moving":
                seen = seen or any(o.piece is b.piece and o.x0 <= x1 and y0 <= o.y <= y1 for o in self.surfaces)
            if not seen:
                out.append(f"the jump at x={p[1]:.1f} lands on {b} out of view")
        return out
