#!/usr/bin/env python3
"""Plays World_1 headless, one decision at a time, and writes the input that does it to
tests/replays/World_1.input: a steady player's route (hold right, jump steps and gaps, break the
crates, double-jump the ledges, stomp the scarab, cast at the wolves, take the pickups).

    python3 tools/scenes/route_world_1.py [build/brindlecove]

Each decision runs the game up to the frame it is about to act in and reads the hero (and enemy)
positions from the report, so the route follows the level as it is."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "brindlecove")


class Route:
    def __init__(self):
        self.events = [(1, "axis Horizontal 1")]
        self.frame = 1
        self.tmp = tempfile.mkdtemp(prefix="bc-route-")

    def text(self):
        return "".join(f"{f} {e}\n" for f, e in sorted(self.events, key=lambda x: x[0]))

    def state(self, frames):
        path = os.path.join(self.tmp, "route.input")
        with open(path, "w") as f:
            f.write(self.text())
        env = dict(os.environ, BRINDLECOVE_DATA_DIR=os.path.join(self.tmp, "data"))
        os.makedirs(env["BRINDLECOVE_DATA_DIR"], exist_ok=True)
        for name in os.listdir(env["BRINDLECOVE_DATA_DIR"]):
            os.remove(os.path.join(env["BRINDLECOVE_DATA_DIR"], name))
        out = subprocess.run([BINARY, "--headless", "--start-at", "World_1", "--input", path, "--frames",
                              str(frames), "--report"], capture_output=True, text=True, env=env, check=True)
        return json.loads(out.stdout)

    def hero_x(self, frames):
        return self.state(frames)["play"]["hero"]["position"][0]

    def at_x(self, x):
        """The first frame (from the current one) in which the hero is at or past x."""
        f = self.frame
        lo, hi = f, f + 1
        while self.hero_x(hi) < x:
            lo, hi = hi, hi + max(6, int((x - self.hero_x(hi)) * 12) + 1)
            if hi - self.frame > 3000:
                raise RuntimeError(f"the hero never reaches x={x} (stuck at {self.hero_x(hi):.2f})")
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.hero_x(mid) >= x:
                hi = mid
            else:
                lo = mid
        return hi

    def add(self, frame, event):
        self.events.append((frame, event))
        self.frame = max(self.frame, frame)

    def grounded(self, f):
        return self.state(f)["play"]["hero"]["isGrounded"]

    def grounded_from(self, f):
        """The first frame from f in which the hero stands (checked 4 frames apart, then refined)."""
        for g in range(f, f + 120, 4):
            if self.grounded(g):
                for back in range(max(f, g - 3), g):
                    if self.grounded(back):
                        return back
                return g
        raise RuntimeError(f"the hero is not on the ground after frame {f}")

    def jump_at(self, x, double_after=None, grounded=True):
        f = self.at_x(x)
        if grounded:
            f = self.grounded_from(f) + 3  # settled, not just touching
        print(f"jump at x={x} in frame {f}", flush=True)
        self.add(f, "tap Jump")
        if double_after:
            self.add(f + double_after, "tap Jump")
        self.frame = f + (double_after or 0) + 2

    def fire_at(self, x):
        f = self.at_x(x)
        self.add(f, "tap Fire1")
        self.frame = f + 2

    def stomp(self, enemy, lead=1.9):
        """Jump when the enemy is `lead` units ahead, so the fall lands on its head."""
        f = self.frame
        while True:
            s = self.state(f)
            hx = s["play"]["hero"]["position"][0]
            e = [o for o in s["objects"] if o["name"] == enemy]
            if not e:
                raise RuntimeError(f"{enemy} is gone before the stomp")
            if e[0]["position"][0] - hx <= lead:
                break
            f += 1
        self.add(f, "tap Jump")
        self.frame = f + 2

    def finish(self):
        """Runs on until the level-complete screen is up."""
        for f in range(self.frame, self.frame + 1200, 30):
            if self.state(f)["play"]["levelComplete"]["active"]:
                self.frame = f
                return
        raise RuntimeError("the level-complete screen never came")


def main():
    r = Route()
    try:
        plan(r)
    except RuntimeError:
        with open(os.path.join(r.tmp, "partial.input"), "w") as f:
            f.write(r.text())
        print("partial route in", os.path.join(r.tmp, "partial.input"))
        raise
    s = r.state(r.frame + 240)
    p = s["play"]
    print("level complete:", p["levelComplete"], "score", p["data"]["score"], "coins", p["data"]["coinCount"],
          "time left", round(p["timeLeft"], 1))
    header = ("# World_1 from start to portal: a steady player's route (written by tools/scenes/route_world_1.py)\n")
    os.makedirs(os.path.join(ROOT, "tests", "replays"), exist_ok=True)
    with open(os.path.join(ROOT, "tests", "replays", "World_1.input"), "w") as f:
        f.write(header + r.text() + f"{r.frame + 240} axis Horizontal 0\n")


def plan(r):
    r.jump_at(10.3)                 # onto the step
    r.jump_at(17.6)                 # off it through the coin arc
    r.jump_at(24.7)                 # the first coin crate from below
    r.jump_at(26.6)                 # the second one
    r.jump_at(33.0, double_after=16)  # the double jump onto the ledge
    r.stomp("Scarab_1")
    r.fire_at(77.0)                 # a spell at the wolf
    r.jump_at(88.3)                 # spikes
    r.jump_at(94.6)                 # spikes again
    r.jump_at(100.2)                # the heart on its platform
    r.jump_at(103.0)                # the pit
    r.jump_at(128.1)                # first platform
    r.jump_at(134.4)                # second platform
    r.jump_at(141.0)                # back to ground
    r.jump_at(151.6)                # the heart crate
    r.fire_at(166.0)                # a spell at the second wolf
    r.jump_at(186.6, double_after=16)  # the second ledge
    r.jump_at(203.6)                # off it over the spikes
    r.jump_at(215.6)                # the last crates
    r.finish()


if __name__ == "__main__":
    main()
