#!/usr/bin/env python3
"""A beginner plays a level headless: holds run, jumps when an enemy, a hazard, a gap or a wall is
near, double-jumps over gaps and walls, and never waits; it turns back only for a moment when six
seconds of jumping at something don't get it further. It prints how far it got
(the share of the level's length) and what took each heart (which enemy or hazard, water, a pit,
the countdown), and whether what took the first one was in view when the jump before it began.

    python3 tools/routes/beginner.py [World_1 ...] [--binary build/brindlecove] [--json]

It plays through the real input path with route.py's machinery (each press replays the level from
the start and reads every frame from the run's trace); with no level named it plays every level of
the build order."""
import argparse
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "levels"))
from route import ROOT, Route  # noqa: E402
from facts_lib import jumps, mapread  # noqa: E402
from facts_lib.shape import SCREEN_W, CAMERA_X, Shape, Weakest  # noqa: E402

SEE = {"enemy": 2.4, "spikes": 1.3, "water": 1.1, "gap": 0.7, "wall": 1.0}  # how near (units ahead) it jumps
DOUBLE_AFTER = 36       # frames from the jump to the second press over a gap or a wall (about its top)
STUCK = 90              # frames without getting on before it jumps anyway
OUT_FOR_GOOD = 420      # frames the hero stays out before the run counts as over
BLOCKED = 360           # frames without getting further before it walks back a little
TURN_BACK = 75          # frames it walks back then
HERO_BOX = (0.35, 0.65)  # half-sizes of the hero's body, with a little room


class Beginner:
    def __init__(self, scene, path, binary, weakest):
        self.scene = scene
        self.level = mapread.Level(path)
        self.shape = Shape(self.level, weakest)
        self.r = Route(scene, binary)
        self.r.quiet = True
        self.threats = self._threats()
        self.platforms = {p.name for p in self.level.of("platforms/")}
        self.kinds = {p.name: p.kind.rsplit("/", 1)[1] for p in self.level.of("enemies/")}
        self.limit = int(float(self.level.numbers.get("maxTime", 180)) * 60) + 600
        self.jumps = []

    def _threats(self):
        """(x where it starts, x where it ends, kind, name) of what stands still in the way."""
        out = []
        for p in self.level.of("hazards/"):
            w = p.collider()[0]
            out.append((p.x - w / 2, p.x + w / 2, "spikes" if p.tag == "Spikes" else "water", p.name))
        plateaus = self.shape.floor()
        for a, b in zip(plateaus, plateaus[1:]):
            if b[0] - a[1] > 0.3:
                out.append((a[1], b[0], "gap", "pit" if self.shape.is_pit(a[1], b[0]) else "gap"))
            if b[2] - a[2] > 0.4:
                out.append((b[0], b[0] + 1, "wall", "step"))
        out += [(s.x0, s.x1, "wall", s.kind) for s in self.shape.surfaces
                if s.kind == "crate" and any(g.x0 <= s.x0 <= g.x1 and abs(s.y - 1 - g.y) < 0.1 for g in self.shape.ground)]
        return sorted(out)

    # ---- reading a frame
    def hero(self, f):
        return self.r.hero(f)

    def enemies(self, f):
        return [m for m in self.r.at(f)["movers"] if m[0] not in self.platforms and m[0] != self.hero(f)["name"]]

    def near(self, f):
        """What the beginner sees close ahead in frame f: (kind, name) or None."""
        x, y = self.hero(f)["position"][:2]
        front = x + 0.3
        for x0, x1, kind, name in self.threats:
            if x0 - SEE[kind] <= front <= x0 + 0.2 or (kind != "gap" and x0 <= front <= x1):
                return kind, name
        for m in self.enemies(f):
            if 0 <= m[1] - x <= SEE["enemy"] and abs(m[2] - y) < 1.5:
                return "enemy", m[0]
        return None

    # ---- playing
    def play(self):
        r, f, last_x, still, out, best, blocked = self.r, 2, -1e9, 0, 0, -1e9, 0
        while f < self.limit:
            state = r.at(f)
            if r.play(state)["levelComplete"]["active"]:
                return f, True
            h = self.hero(f)
            if not h["active"]:
                out += 1
                if out > OUT_FOR_GOOD:
                    return f, False
                f += 1
                continue
            if out:
                best = -1e9  # back in play after a restart: the way on starts again
            out = 0
            x = h["position"][0]
            still = still + 1 if x <= last_x + 0.01 else 0
            last_x = x
            blocked = 0 if x > best + 0.5 else blocked + 1
            best = max(best, x)
            if blocked > BLOCKED and h["isGrounded"]:
                # Jumping at it doesn't get it on (a ledge ending at a wall): walk back a little, then on.
                r.add(f, "axis Horizontal -1")
                r.add(f + TURN_BACK, "axis Horizontal 1")
                blocked, f = 0, f + TURN_BACK + 1
                continue
            seen = self.near(f) if h["isGrounded"] else None
            if seen is None and still > STUCK and h["isGrounded"]:
                seen = ("wall", "stuck")
            if seen:
                r.add(f, "tap Jump")
                if seen[0] in ("gap", "wall"):
                    r.add(f + DOUBLE_AFTER, "tap Jump")
                self.jumps.append((f, x, seen))
                still, f = 0, f + (DOUBLE_AFTER + 2 if seen[0] in ("gap", "wall") else 8)
                continue
            f += 1
        return f, False

    # ---- what it cost
    def cause(self, f):
        """What took a heart in frame f, and where it is: the countdown, the enemy or hazard
        touching the hero, the water, else the pit it fell into."""
        h = self.hero(f - 1)
        x, y = h["position"][:2]
        said = self.r.play(self.r.at(f)).get("loss", "")  # the game's own word for a run's end, where it has one
        clock = [self.r.play(self.r.at(g))["timeLeft"] for g in (max(1, f - 60), f)]
        if said == "time" or (clock[1] <= 0.05 and 0 < clock[0] < 1.1):
            return "time", x
        if said == "water":
            wet = [t for t in self.threats if t[2] == "water" and t[0] - 0.4 <= x <= t[1] + 0.4]
            return (f"water {wet[0][3]}", wet[0][0]) if wet else ("water", x)
        if said == "fell":
            return self.pit(x)
        for m in self.enemies(f - 1):
            if abs(m[1] - x) < HERO_BOX[0] + 0.7 and abs(m[2] - y) < HERO_BOX[1] + 0.6:
                kind = self.kinds.get(m[0])
                return (f"hit by {m[0]} ({kind})" if kind else f"hit by {m[0]}"), m[1]
        for x0, x1, kind, name in self.threats:
            if kind in ("spikes", "water") and x0 - 0.4 <= x <= x1 + 0.4:
                return f"{kind} {name}", x0
        return self.pit(x)

    def pit(self, x):
        gaps = [t for t in self.threats if t[2] == "gap" and t[0] - 1 <= x]
        return ("pit", max(gaps)[0]) if gaps else ("pit", x)

    def view_at(self, f):
        x = min(max(self.hero(f)["position"][0], CAMERA_X[0]), CAMERA_X[1])
        return x - SCREEN_W / 2, x + SCREEN_W / 2

    def losses(self, end):
        """(frame, x, cause) of each heart lost: each heart counted off, and the hero put out of
        play with hearts still counted (the last one: the game over puts the count back). Water
        counts them all off at once; a fall counts one off as it puts the hero out."""
        out, last, was_active, counted = [], None, True, -100
        for f in range(10, end + 1):
            p = self.r.play(self.r.at(f))
            lives, active = p["data"]["lives"], p["hero"]["active"]
            if lives == 0 and p["hero"]["position"][:2] == [0.0, 0.0]:
                continue  # the level's first frame after a restart: the count isn't read yet
            if last is not None and not p["levelComplete"]["active"]:
                if lives < last or (was_active and not active and last > 0 and f - counted > 5):
                    what, at = self.cause(f)
                    out.append((f, at, what + (" (the last heart)" if lives >= last else "")))
                    counted = f
            last, was_active = lives, active
        return out

    def report(self):
        end, finished = self.play()
        reach = max(self.hero(f)["position"][0] for f in range(2, end + 1))
        share = 1.0 if finished else max(0.0, min(1.0, (reach - self.shape.start) / self.shape.length))
        lost = self.losses(end)
        first_in_view = None
        if lost:
            f, at, _ = lost[0]
            before = [j for j in self.jumps if j[0] < f]
            start = before[-1][0] if before else f
            v0, v1 = self.view_at(start)
            first_in_view = v0 <= at <= v1
        return {"level": self.scene, "finished": finished, "share": round(share, 3), "reached": round(reach, 1),
                "frames": end, "jumps": len(self.jumps), "lost": [{"frame": f, "x": round(x, 1), "cause": c} for f, x, c in lost],
                "firstLossInView": first_in_view}


def line(rep):
    lost = "; ".join(f"{l['cause']} at x {l['x']:g}" for l in rep["lost"]) or "none"
    seen = "" if rep["firstLossInView"] is None else (" (first in view at the jump)" if rep["firstLossInView"] else
                                                      " (first OFF SCREEN at the jump)")
    return (f"{rep['level']:<9} {'finished' if rep['finished'] else 'out':<8} {rep['share'] * 100:5.1f} % of the level "
            f"(x {rep['reached']:g}), {rep['jumps']} jumps; lost: {lost}{seen}")


def play(scene, path, binary):
    return Beginner(scene, path, binary, Weakest(jumps.wizards())).report()


def goal(reps):
    """The beginner's goal line: World_1 and World_2 finished, half of every level, and no first
    lost heart from something out of view when the jump before it began."""
    done = {r["level"] for r in reps if r["finished"]}
    half = sum(1 for r in reps if r["share"] >= 0.5)
    blind = [r["level"] for r in reps if r["firstLossInView"] is False]
    return (f"beginner: finished {len(done)} of {len(reps)} ({', '.join(sorted(done)) or 'none'}), half or more of "
            f"{half} of {len(reps)}, first lost heart out of view in {', '.join(blind) or 'none'}   "
            f"[goal: finishes World_1 and World_2, half or more of every level, none out of view]")


def main():
    ap = argparse.ArgumentParser(description="A beginner bot plays levels headless and says how far it gets")
    ap.add_argument("scenes", nargs="*")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "brindlecove"))
    ap.add_argument("--json", action="store_true")
    ap.add_argument("--jobs", type=int, default=1, help="levels played at once")
    args = ap.parse_args()
    order = dict(mapread.build_order())
    scenes = args.scenes or list(order)
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        reps = list(pool.map(play, scenes, [order[s] for s in scenes], [args.binary] * len(scenes)))
    if args.json:
        print(json.dumps(reps, indent=1))
        return
    for rep in reps:
        print(line(rep))
    if len(reps) > 1:
        print(goal(reps))


if __name__ == "__main__":
    main()
