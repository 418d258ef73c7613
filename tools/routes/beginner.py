#!/usr/bin/env python3
"""A beginner plays a level headless: holds run, jumps when an enemy, a hazard, a gap or a wall is
near, double-jumps over gaps (a pool is one) and walls, and never waits; it turns back only for a
moment when six seconds of jumping at something don't get it further. As a person does, it jumps
from the ground once it stands (not in the very frame its feet touch down), and presses jump again
in the air when it sees itself coming down on spikes, into water or into a pit. It prints how far it got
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
from facts_lib.surfaces import HERO_HALF, HERO_HEIGHT, _top, sweep  # noqa: E402

SEE = {"enemy": 2.4, "spikes": 1.3, "water": 1.1, "gap": 0.7, "wall": 1.0}  # how near (units ahead) it jumps
HIGH_STEP = 2.1         # a step up higher than this takes the double jump (a single clears 2.4)
DOUBLE_AFTER = 36       # frames from the jump to the second press over a gap or a wall (about its top)
STUCK = 90              # frames without getting on before it jumps anyway
OUT_FOR_GOOD = 420      # frames the hero stays out before the run counts as over
BLOCKED = 360           # frames without getting further before it walks back a little
TURN_BACK = 75          # frames it walks back then
HERO_BOX = (0.35, 0.65)  # half-sizes of the hero's body, with a little room
LOOK_DOWN = 120         # frames of a fall it looks ahead for where it comes down
AGAIN = 6               # frames between presses in the air while nothing happens
SETTLE = 3              # frames on the ground before a press from it (a person's is later still)
HOP = 3.0               # how near a moving platform must come to the bank to jump for it
HOP_OFF = 5.0           # how near the next place to stand must come to jump for it from one
NO_ROOM = 0.6           # a landing this close before spikes leaves no room to jump them


class Beginner:
    def __init__(self, scene, path, binary, weakest):
        self.scene = scene
        self.level = mapread.Level(path)
        self.shape = Shape(self.level, weakest)
        self.r = Route(scene, binary)
        self.r.quiet = True
        self.rise = {}  # how high each step up is, by where it starts
        self.threats = self._threats()
        self.falls = self._falls()
        self.platforms = {p.name for p in self.level.of("platforms/")}
        self.kinds = {p.name: p.kind.rsplit("/", 1)[1] for p in self.level.of("enemies/")}
        self.limit = int(float(self.level.numbers.get("maxTime", 180)) * 60) + 600
        self.jumps = []
        self.wizards = {w.name: w for w in weakest.wizards}
        self.standing = [s for s in self.shape.surfaces if s.kind != "moving"]
        self.boards = {}  # a moving platform's half width and its top over its centre
        for p in self.level.of("platforms/"):
            x0, x1, top = _top(p)
            self.boards[p.name] = ((x1 - x0) / 2, top - p.y)
        self.sweeps = {p.name: sweep(self.level, p) for p in self.level.of("platforms/")
                       if p.props.get("pos1") and p.props.get("pos2")}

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
                self.rise[b[0]] = b[2] - a[2]
        out += [(s.x0, s.x1, "wall", s.kind) for s in self.shape.surfaces
                if s.kind == "crate" and any(g.x0 <= s.x0 <= g.x1 and abs(s.y - 1 - g.y) < 0.1 for g in self.shape.ground)]
        return sorted(out)

    def _falls(self):
        """(x0, x1, kind, name, top) of what the hero must not come down on: the spikes' tops, the
        pools' surfaces, and the pits under their lower edge."""
        out = []
        for p in self.level.of("hazards/"):
            w, hgt, off = p.collider()
            out.append((p.x - w / 2, p.x + w / 2, "spikes" if p.tag == "Spikes" else "water", p.name, p.y + off + hgt / 2))
        plateaus = self.shape.floor()
        for a, b in zip(plateaus, plateaus[1:]):
            if b[0] - a[1] > 0.3 and self.shape.is_pit(a[1], b[0]):
                out.append((a[1], b[0], "gap", "pit", min(a[2], b[2])))
        return out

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
                return kind, name, x0
        for m in self.enemies(f):
            if 0 <= m[1] - x <= SEE["enemy"] and abs(m[2] - y) < 1.5:
                return "enemy", m[0]
        return None

    def board(self, f, name):
        """(left edge, right edge, top) of the moving platform `name` in frame f."""
        m = self.r.mover(f, name)
        half, top = self.boards[name]
        return m[0] - half, m[0] + half, m[1] + top

    def riding(self, f):
        """The moving platform the hero stands on in frame f, or None."""
        x, y = self.hero(f)["position"][:2]
        for name in self.sweeps:
            if self.r.mover(f, name) is None:
                continue
            x0, x1, top = self.board(f, name)
            if x0 - HERO_HALF <= x <= x1 + HERO_HALF and -0.1 <= y - HERO_HEIGHT / 2 - top < 0.3:
                return name
        return None

    def ferry(self, seen, x):
        """The moving platform that crosses the pool or pit `seen` (kind, name) just ahead of x,
        or None."""
        if seen[0] not in ("water", "gap"):
            return None
        spans = [(t[0], t[1]) for t in self.threats if t[2] == seen[0] and t[3] == seen[1] and t[0] - 2 <= x <= t[1]]
        for name, (a, b) in self.sweeps.items():
            if any(a < x1 and b > x0 for x0, x1 in spans):
                return name
        return None

    def next_place(self, f, name):
        """How far ahead of the hero (riding `name`) the next place to stand begins, and the
        moving platform it is (None for ground or a platform that stays)."""
        x = self.hero(f)["position"][0]
        x0, x1, top = self.board(f, name)
        starts = [(s.x0, None) for s in self.standing if s.x0 > x1 - 0.1 and top - 3 <= s.y <= top + 2]
        for other in self.sweeps:
            if other != name and self.r.mover(f, other) is not None:
                o0, o1, otop = self.board(f, other)
                if o0 > x1 - 0.1 and top - 3 <= otop <= top + 2:
                    starts.append((o0, other))
        x0, other = min(starts, default=(1e9, None), key=lambda s: s[0])
        return x0 - x, other

    def running_into(self, f):
        """An enemy close ahead at the hero's own height, in frame f: (kind, name) or None."""
        x, y = self.hero(f)["position"][:2]
        for m in self.enemies(f):
            if 0 <= m[1] - x <= SEE["enemy"] and abs(m[2] - y) < 0.6:
                return "enemy", m[0]
        return None

    def comes_down_in(self, f):
        """Where the hero, in the air in frame f, comes down if it goes on as it goes (no press):
        the spikes, water or pit it falls into as (kind, name), or None for somewhere to
        stand. The fall is stepped as the game steps it; moving platforms move on as they move."""
        h = self.hero(f)
        w = self.wizards.get(h["name"]) or next(iter(self.wizards.values()))
        (x, y), (vx, vy) = h["position"][:2], h["velocity"]
        feet = y - HERO_HEIGHT / 2
        boards = [(m[1], m[2] + self.boards[m[0]][1], m[3], m[4], self.boards[m[0]][0])
                  for m in self.r.at(f)["movers"] if m[0] in self.boards]
        dt, damp = w.step, 1.0 / (1.0 + w.step * w.drag)
        for i in range(1, LOOK_DOWN):
            vy = (vy + dt * w.gravity) * damp
            nx, nfeet = x + dt * vx * damp, feet + dt * vy
            if vy < 0:
                tops = [s.y for s in self.standing if s.x0 - HERO_HALF <= nx <= s.x1 + HERO_HALF]
                tops += [by + bvy * dt * i for bx, by, bvx, bvy, half in boards
                         if abs(bx + bvx * dt * i - nx) <= half + HERO_HALF]
                for x0, x1, kind, name, top in self.falls:
                    inside = (x0 - HERO_HALF - (NO_ROOM if kind == "spikes" else 0) <= nx <= x1 + HERO_HALF if kind != "gap"
                              else x0 + HERO_HALF < nx < x1 - HERO_HALF)
                    if inside and nfeet <= top < feet + 0.01 and not any(nfeet <= t < feet + 0.01 and t > top - 0.05 for t in tops):
                        return kind, name
                if any(nfeet <= t < feet + 0.01 for t in tops):
                    return None
            x, feet = nx, nfeet
        return None

    # ---- playing
    def play(self):
        r, f, last_x, still, out, best, blocked = self.r, 2, -1e9, 0, 0, -1e9, 0
        doubled, pressed = True, -1e9  # the air's second jump is used up; the last press in the air
        rest = 0  # no press from the ground before this frame (the last one is still lifting it)
        holding = True  # run held (it lets go only to wait for a moving platform or to ride one)
        aim = None  # the moving platform a jump is for: it lets go of run once over it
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
            if x > best + 0.5:  # half a unit further than the last mark: getting on
                best, blocked = x, 0
            else:
                blocked += 1
            if not h["isGrounded"]:
                vy = h["velocity"][1]
                if aim and holding and vy < 0 and self.r.mover(f, aim) is not None:
                    x0, x1, _ = self.board(f, aim)
                    if x >= (x0 + x1) / 2 - 0.2:  # over its middle
                        r.add(f, "axis Horizontal 0")
                        holding, aim, f = False, None, f + 1
                        continue
                if f - pressed <= AGAIN and vy > self.hero(f - 1)["velocity"][1] + 1:
                    doubled = True  # the press made the double jump
                # Coming down on spikes, into water or a pit, or about to run into an enemy at its
                # own height: jump again, and again a moment later if nothing happened (the double
                # jump comes a moment after a jump from the ground, and a walk off a ledge or a
                # bounce may still have the one an earlier jump left).
                if not doubled and vy < 0.5 and f - pressed > AGAIN:
                    danger = self.running_into(f) or (self.comes_down_in(f) if vy < 0 else None)
                    if danger:
                        r.add(f, "tap Jump")
                        self.jumps.append((f, x, ("again",) + danger))
                        pressed = f
                f += 1
                continue
            doubled, aim = False, None
            if blocked > BLOCKED:
                # Jumping at it doesn't get it on (a ledge ending at a wall): walk back a little, then on.
                r.add(f, "axis Horizontal -1")
                r.add(f + TURN_BACK, "axis Horizontal 1")
                blocked, holding, f = 0, True, f + TURN_BACK + 1
                continue
            if f < rest or not all(self.hero(g)["isGrounded"] for g in range(max(1, f - SETTLE), f)):
                f += 1  # just touched down: a press comes once it stands (the landing eats one before)
                continue
            # A moving platform over the water or the pit: wait for it at the bank, ride it (standing
            # at its front) until the next place to stand is a hop away, as any player does.
            on = self.riding(f)
            if on:
                front = x >= self.board(f, on)[1] - 0.6  # it walks to the platform's front, then stands
                if holding == front:
                    r.add(f, f"axis Horizontal {0 if front else 1}")
                    holding = not front
                ahead, nxt = self.next_place(f, on)
                if ahead <= HOP_OFF:
                    r.add(f, "axis Horizontal 1")
                    r.add(f, "tap Jump")
                    self.jumps.append((f, x, ("off", on)))
                    holding, doubled, rest, still, aim, f = True, False, f + 8, 0, nxt, f + 1
                else:
                    still, blocked, f = 0, 0, f + 1  # waiting is not being stuck
                continue
            seen = self.near(f)
            ferry = seen and self.ferry(seen, x)
            if ferry and self.r.mover(f, ferry) is not None:
                if self.board(f, ferry)[0] - x > HOP or self.board(f, ferry)[1] < x + 0.5:
                    if holding:
                        r.add(f, "axis Horizontal 0")
                        holding = False
                    still, blocked, f = 0, 0, f + 1
                    continue
                if not holding:
                    r.add(f, "axis Horizontal 1")
                    holding = True
                aim = ferry
            elif not holding:
                r.add(f, "axis Horizontal 1")
                holding = True
            if seen is None and still > STUCK:
                seen = ("wall", "stuck")
            if seen:
                r.add(f, "tap Jump")
                # The second press over a step a single jump doesn't clear (a crate is one unit); over
                # a gap or a pool it comes if the hero falls short.
                two = seen[0] == "wall" and (seen[1] == "stuck" or self.rise.get(seen[-1], 1.0) > HIGH_STEP)
                if two:
                    r.add(f + DOUBLE_AFTER, "tap Jump")
                self.jumps.append((f, x, seen))
                doubled, rest = two, f + 8
                still, f = 0, f + (DOUBLE_AFTER + 2 if two else 1)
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
