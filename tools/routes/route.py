#!/usr/bin/env python3
"""Finds a steady player's way through a level and writes it as recorded input.

    python3 tools/routes/route.py World_2 [--secret] [--binary build/brindlecove]

The plan for a level is tools/routes/<Scene>.py, a function `plan(r)` that makes one decision
after another (run, stop, jump here, double-jump there, cast at that wolf, wait for the platform).
Each decision looks at the game as it is at that moment: the tool plays the level headless through
the real input path with the presses decided so far and reads the state of every frame from the
run's --trace (the hero, the score, every moving body), so the route follows the level as it is.
Nothing is scripted around the game: the file it writes, tests/replays/<Scene>.input, is what a
player's keys would have sent. Run it again after changing the level; a plan that no longer fits
stops with the reason and leaves the route so far in a partial file. With --secret the plan is
tools/routes/<Scene>.secret.py (the upper routes and the secrets, for three stars) and the input
tests/replays/<Scene>.secret.input."""
import argparse
import importlib.util
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
HORIZON = 900  # frames run past the last press each time (15 s of play)


class RouteError(RuntimeError):
    pass


class Route:
    def __init__(self, scene, binary, first=((1, "axis Horizontal 1"),)):
        self.scene = scene
        self.binary = binary
        self.events = list(first)
        self.frame = 1  # decisions are made from this frame on
        self.tmp = tempfile.mkdtemp(prefix="bc-route-")
        self.rows = []  # rows[i] is the state after frame i + 1, valid for the presses so far
        self.runs = 0
        self.quiet = False  # True: the game's own log lines are not shown

    # ---- running the game
    def text(self):
        return "".join(f"{f} {e}\n" for f, e in sorted(self.events, key=lambda x: x[0]))

    def _play(self, frames):
        path = os.path.join(self.tmp, "route.input")
        trace = os.path.join(self.tmp, "route.trace")
        with open(path, "w") as f:
            f.write(self.text())
        data = os.path.join(self.tmp, "data")  # a fresh save every run: a first-time player
        os.makedirs(data, exist_ok=True)
        for name in os.listdir(data):
            os.remove(os.path.join(data, name))
        env = dict(os.environ, BRINDLECOVE_DATA_DIR=data)
        subprocess.run([self.binary, "--headless", "--start-at", self.scene, "--input", path, "--frames", str(frames),
                        "--trace", trace], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL if self.quiet else None)
        self.runs += 1
        with open(trace) as f:
            self.rows = [json.loads(line) for line in f]

    def at(self, f):
        """The state after frame f (frames count from 1) with the presses decided so far."""
        if f < 1:
            raise RouteError(f"no frame {f}")
        if f > len(self.rows):
            self._play(f + HORIZON)
        return self.rows[f - 1]

    def add(self, frame, event):
        """A press (or axis change) in `frame`; what the game did from that frame on is replayed."""
        if frame < self.frame:
            raise RouteError(f"'{event}' in frame {frame} comes before a decision already made (frame {self.frame})")
        self.events.append((frame, event))
        del self.rows[frame - 1:]
        self.frame = frame

    # ---- reading a state
    @staticmethod
    def play(s):
        return s["sections"]["play"]

    def hero(self, f):
        return self.play(self.at(f))["hero"]

    def hero_x(self, f):
        return self.hero(f)["position"][0]

    def secrets(self, f):
        """(found, total) of the level's secrets in frame f."""
        s = self.play(self.at(f)).get("secrets") or {"found": 0, "total": 0}
        return s["found"], s["total"]

    def mover(self, f, name):
        """[x, y, vx, vy] of the first active moving body called `name` in frame f, or None."""
        for m in self.at(f)["movers"]:
            if m[0] == name:
                return m[1:]
        return None

    # ---- finding frames
    def first(self, test, what, start=None, limit=3000):
        """The first frame from `start` (the current one) in which test(frame) holds."""
        f = self.frame if start is None else start
        for g in range(f, f + limit):
            if test(g):
                return g
            if not self.hero(g)["active"]:
                raise RouteError(f"the hero is out (frame {g}, x={self.hero_x(g):.2f}) waiting for {what}")
        raise RouteError(f"{what} never happens after frame {f} (hero at x={self.hero_x(f + limit - 1):.2f})")

    def at_x(self, x):
        """The first frame (from the current one) in which the hero is at or past x."""
        return self.first(lambda g: self.hero_x(g) >= x, f"the hero reaching x={x}")

    def at_x_left(self, x):
        """The first frame in which the hero is at or left of x (walking back)."""
        return self.first(lambda g: self.hero_x(g) <= x, f"the hero reaching x={x} going left")

    def grounded(self, f):
        return self.hero(f)["isGrounded"]

    def grounded_from(self, f):
        """The first frame from f in which the hero stands."""
        return self.first(lambda g: self.grounded(g), "the hero landing", start=f, limit=240)

    # ---- decisions
    def jump_at(self, x, double_after=None, grounded=True):
        """Jump once the hero is at x (settled on the ground first); `double_after` frames later
        jump again in the air."""
        f = self.at_x(x)
        if grounded:
            f = self.grounded_from(f) + 3  # settled, not just touching
        self.jump_in(f, double_after, f"x={x}")

    def jump_in(self, f, double_after=None, where=""):
        print(f"jump {where} in frame {f}" + (f" (+{double_after})" if double_after else ""), flush=True)
        self.add(f, "tap Jump")
        if double_after:
            self.add(f + double_after, "tap Jump")
        self.frame = f + (double_after or 0) + 2

    def jump_when(self, test, what, double_after=None):
        self.jump_in(self.first(test, what), double_after, what)

    def fire_at(self, x):
        f = self.at_x(x)
        self.add(f, "tap Fire1")
        self.frame = f + 2

    def fire_in(self, f):
        self.add(f, "tap Fire1")
        self.frame = f + 2

    def run(self, direction=1, f=None):
        """Hold right (1), left (-1) or let go (0) from frame f (the current one)."""
        f = self.frame if f is None else f
        self.add(f, f"axis Horizontal {direction}")

    def stop_at(self, x):
        self.run(0, self.at_x(x))

    def stomp(self, enemy, lead=1.9):
        """Jump when the enemy is `lead` units ahead, so the fall lands on its head."""
        def near(g):
            e = self.mover(g, enemy)
            if e is None:
                raise RouteError(f"{enemy} is gone before the stomp (frame {g})")
            return e[0] - self.hero_x(g) <= lead
        self.jump_when(near, f"{enemy} {lead} units ahead")

    def finish(self):
        """Runs on until the level-complete screen is up (looked at twice a second)."""
        for f in range(self.frame, self.frame + 1200, 30):
            if self.play(self.at(f))["levelComplete"]["active"]:
                self.frame = f
                return
        raise RouteError(f"the level-complete screen never came (hero at x={self.hero_x(self.frame + 1199):.2f})")

    def on(self, f, name, reach=1.0):
        """Whether the hero stands on the moving body `name` in frame f."""
        m = self.mover(f, name)
        h = self.hero(f)
        return (m is not None and h["isGrounded"] and h["position"][1] > m[1] and h["active"] and
                abs(h["position"][0] - m[0]) <= reach)

    def hop_onto(self, name, f, direction=1):
        """From frame f, jump towards the moving platform `name` and steer in the air (right, let
        go, left) to come down on it, as a player does; returns once the hero stands on it."""
        self.add(f, f"axis Horizontal {direction}")
        self.add(f, "tap Jump")
        axis, g = direction, f + 1
        while not self.on(g, name):
            if g > f + 180 or not self.hero(g)["active"]:
                raise RouteError(f"the hero misses {name} (frame {g}, x={self.hero_x(g):.2f})")
            gap = self.mover(g, name)[0] - self.hero_x(g)
            # Let go once over the middle; press again only when drifting well off it.
            want = axis if 0.2 <= abs(gap) < 0.6 else (0 if abs(gap) < 0.2 else (1 if gap > 0 else -1))
            if want != axis:
                self.add(g, f"axis Horizontal {want}")
                axis = want
            g += 1
        if axis:
            self.add(g, "axis Horizontal 0")
        self.frame = g
        print(f"on {name} in frame {g}", flush=True)

    # ---- trying a decision out
    def snapshot(self):
        return list(self.events), self.frame

    def restore(self, snap):
        events, frame = snap
        changed = min([f for f, _ in set(self.events) ^ set(events)], default=None)
        self.events, self.frame = list(events), frame
        if changed is not None:
            del self.rows[changed - 1:]

    def unhurt(self, start, end):
        """Whether the hero keeps every heart and stays in play from frame start to end."""
        lives = self.play(self.at(start))["data"]["lives"]
        return all(self.play(self.at(g))["data"]["lives"] >= lives and self.hero(g)["active"]
                   for g in range(start, end + 1))

    def first_safe(self, act, what, start=None, step=4, lookahead=90, limit=360):
        """The first frame from `start` (every `step` frames) where act(frame) leaves the hero
        unhurt for `lookahead` frames, as a player who waits for the gap; act's presses are kept."""
        f0 = self.frame if start is None else start
        snap = self.snapshot()
        for f in range(f0, f0 + limit, step):
            try:
                act(f)
            except RouteError:
                self.restore(snap)
                continue
            if self.unhurt(f, max(f, self.frame) + lookahead):
                print(f"{what}: frame {f}", flush=True)
                return f
            self.restore(snap)
        raise RouteError(f"no safe moment for {what} in frames {f0}-{f0 + limit}")

    def first_that(self, act, test, what, start=None, step=2, limit=240):
        """The first frame from `start` (every `step` frames) where act(frame) makes test(frame) hold
        and leaves the hero unhurt until then, as a player who times the move; act's presses are kept."""
        f0 = self.frame if start is None else start
        snap = self.snapshot()
        for f in range(f0, f0 + limit, step):
            try:
                act(f)
                if test(f):
                    print(f"{what}: frame {f}", flush=True)
                    return f
            except RouteError:
                pass
            self.restore(snap)
        raise RouteError(f"no moment for {what} in frames {f0}-{f0 + limit}")

    def gone(self, name, f, since, within=90):
        """Whether the moving body `name` is gone within `within` frames of f, the hero unhurt
        from frame `since` until a moment after."""
        for g in range(f, f + within):
            if self.mover(g, name) is None:
                return self.unhurt(since, g + 20)
        return False

    def stomp_timed(self, enemy, reach=12.0):
        """Once the hero stands and the enemy is within `reach` ahead, the first jump that lands
        on its head (a jump is long: start looking well before)."""
        def near(g):
            e = self.mover(g, enemy)
            if e is None:
                raise RouteError(f"{enemy} is gone before the stomp (frame {g})")
            return e[0] - self.hero_x(g) <= reach
        start = self.first(near, f"{enemy} {reach} units ahead", start=self.grounded_from(self.frame) + 3)
        f = self.first_that(lambda g: self.add(g, "tap Jump"), lambda g: self.gone(enemy, g, start),
                            f"the stomp on {enemy}", start=start)
        self.frame = f + 2

    def cast_timed(self, enemy, reach=7.0):
        """Once the enemy is within `reach` ahead, the first cast that kills it, the hero unhurt."""
        def near(g):
            e = self.mover(g, enemy)
            if e is None:
                raise RouteError(f"{enemy} is gone before the cast (frame {g})")
            return e[0] - self.hero_x(g) <= reach
        start = self.first(near, f"{enemy} {reach} units ahead")
        f = self.first_that(lambda g: self.add(g, "tap Fire1"), lambda g: self.gone(enemy, g, start),
                            f"the cast at {enemy}", start=start)
        self.frame = f + 2

    def bump_crates(self, *xs):
        """Stop under each crate (its centre x) and jump straight up into it, then walk on."""
        for x in xs:
            f = self.at_x(x - 0.1)
            self.run(0, f)
            f = self.grounded_from(f) + 3
            self.add(f, "tap Jump")
            self.frame = f + 2
            f = self.grounded_from(f + 10) + 3
            self.run(1, f)
            self.frame = f + 1

    # ---- what the route cost
    def hits(self):
        """Frames in which the hero lost a heart, from the start to the current frame."""
        out, last = [], None
        for f in range(1, self.frame + 1):
            lives = self.play(self.at(f))["data"]["lives"]
            if last is not None and lives < last:
                out.append((f, round(self.hero_x(f), 1)))
            last = lives
        return out


def load_plan(scene, suffix=""):
    path = os.path.join(ROOT, "tools", "routes", f"{scene}{suffix}.py")
    if not os.path.exists(path):
        raise SystemExit(f"no plan for {scene}: write {os.path.relpath(path, ROOT)} with a plan(r) function")
    spec = importlib.util.spec_from_file_location(f"route_{scene}{suffix.replace('.', '_')}", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main():
    ap = argparse.ArgumentParser(description="Finds a route through a level and writes tests/replays/<Scene>.input")
    ap.add_argument("scene", help="a level's scene name (World_1, World_2, ...)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "brindlecove"))
    ap.add_argument("--out", help="where to write the input (default tests/replays/<Scene>.input)")
    ap.add_argument("--secret", action="store_true",
                    help="the level's second run: plan <Scene>.secret.py, input <Scene>.secret.input")
    ap.add_argument("--plan", help="another plan of the level: <Scene>.<PLAN>.py, input <Scene>.<PLAN>.input")
    args = ap.parse_args()
    suffix = ".secret" if args.secret else f".{args.plan}" if args.plan else ""
    module = load_plan(args.scene, suffix)
    r = Route(args.scene, args.binary)
    try:
        module.plan(r)
    except RouteError as e:
        partial = os.path.join(r.tmp, "partial.input")
        with open(partial, "w") as f:
            f.write(r.text())
        print(f"the plan stops: {e}\npartial route in {partial}", file=sys.stderr)
        sys.exit(1)
    end = r.frame + 240
    p = Route.play(r.at(end))
    hits = r.hits()
    print(f"{args.scene}: level complete {p['levelComplete']}, score {p['data']['score']}, "
          f"coins {p['data']['coinCount']}, time left {p['timeLeft']:.1f}, hearts lost {len(hits)} {hits}, "
          f"secrets {'%d/%d' % r.secrets(end)}, {r.runs} runs")
    out = args.out or os.path.join(ROOT, "tests", "replays", f"{args.scene}{suffix}.input")
    header = getattr(module, "HEADER", f"{args.scene} from start to portal")
    with open(out, "w") as f:
        f.write(f"# {header} (written by tools/routes/route.py)\n" + r.text() + f"{end} axis Horizontal 0\n")


if __name__ == "__main__":
    main()
