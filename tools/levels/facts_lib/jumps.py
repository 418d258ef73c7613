"""The wizards' jumps, stepped frame by frame as the game steps them.

A frame is one physics step followed by the behaviours' updates. A jump press in a frame's update
adds the force (0, jumpSpeed) that the next step applies once: the vertical velocity grows by
jumpSpeed / mass x step, gravity takes its share in the same step, and the position moves by the new
velocity x step. The mid-air jump first sets the velocity to (0, 0) (so the run stops for that one
step), then adds the same force; it can be pressed once the delayed call scheduled by the ground
jump (delayFourDoubleJump seconds) has run, i.e. from the frame after it falls due."""
import glob
import math
import os

from .mapread import ASSETS, behaviour, load_json, physics_step

FRAME_LIMIT = 600


class Wizard:
    def __init__(self, path, step, gravity):
        tpl = load_json(path)
        hc, rb = behaviour(tpl, "HeroesController"), behaviour(tpl, "Rigidbody")
        box = behaviour(tpl, "BoxCollider")["size"]
        self.name = tpl["name"]
        self.speed = float(hc["speedBoost"])
        self.force = float(hc["jumpSpeed"])
        self.mass = float(rb.get("mass", 1.0))
        self.gravity = gravity * float(rb.get("gravityScale", 1.0))
        self.drag = float(rb.get("linearDrag", 0.0))
        self.delay = float(hc["delayFourDoubleJump"])
        self.height = float(box[1])
        self.step = step
        self.single = self.flight(None)
        self.doubles = [self.flight(k) for k in range(self.first_double(), len(self.single))]

    def first_double(self):
        """The first frame after the ground press whose update may make the mid-air jump."""
        return math.ceil(self.delay / self.step - 1e-6) + 1

    def flight(self, double_at):
        """Feet positions (x, y) after each frame of a jump from (0, 0) held to the right, the
        mid-air jump pressed `double_at` frames after the ground press (None: never); the last one
        is back at or under the take-off height."""
        dt, x, y, vy, pushed, out = self.step, 0.0, 0.0, 0.0, True, []
        damp = 1.0 / (1.0 + dt * self.drag)
        for frame in range(1, FRAME_LIMIT):
            vx = 0.0 if double_at is not None and frame == double_at + 1 else self.speed
            vy = (vy + dt * (self.gravity + (self.force / self.mass if pushed else 0.0))) * damp
            pushed = False
            x, y = x + dt * vx * damp, y + dt * vy
            out.append((x, y))
            if y <= 0 and frame > 1:
                break
            if double_at is not None and frame == double_at:
                vy, pushed = 0.0, True
        return out

    @staticmethod
    def apex_of(path):
        return max(y for _, y in path)

    @property
    def apex(self):
        return self.apex_of(self.single)

    @property
    def range(self):
        return self.single[-1][0]

    @property
    def double_apex(self):
        return max(self.apex_of(p) for p in self.doubles)

    @property
    def double_range(self):
        return max(p[-1][0] for p in self.doubles)

    def reach(self, dx, double=True):
        """The highest the feet can be at a horizontal distance dx from the take-off (the run can
        be slowed or stopped in the air, so any point under a path's later part is reachable)."""
        best = -math.inf
        for path in (self.doubles if double else []) + [self.single]:
            for i, (x, y) in enumerate(path):
                if (i + 1) * self.step * self.speed >= dx:
                    best = max(best, max(yy for _, yy in path[i:]))
                    break
        return best

    def landing_reach(self, dy, double=True):
        """How far the hero can land from the take-off on a surface dy higher (negative: lower,
        where the fall goes on past the take-off height at the run's speed)."""
        best = -math.inf
        for path in (self.doubles if double else []) + [self.single]:
            if self.apex_of(path) < dy:
                continue
            frames = len(path)
            if dy < 0:  # falls on under the take-off height: v grows by g each step
                y, vy, t = path[-1][1], (path[-1][1] - path[-2][1]) / self.step, frames
                while y > dy and t < FRAME_LIMIT * 4:
                    vy += self.step * self.gravity
                    y += self.step * vy
                    t += 1
                best = max(best, t * self.step * self.speed)
            else:
                last = max(i for i, (_, y) in enumerate(path) if y >= dy)
                best = max(best, (last + 1) * self.step * self.speed)
        return best

    def summary(self):
        return {"wizard": self.name, "apex": round(self.apex, 2), "range": round(self.range, 2),
                "doubleApex": round(self.double_apex, 2), "doubleRange": round(self.double_range, 2),
                "speed": self.speed}


def wizards(project=None):
    step, gravity = physics_step(project)
    paths = sorted(glob.glob(os.path.join(ASSETS, "templates", "wizards", "*.json")))
    return [Wizard(p, step, gravity) for p in paths]


def weakest(all_wizards):
    """The wizard with the lowest double-jump apex (the shortest double range on a tie)."""
    return min(all_wizards, key=lambda w: (round(w.double_apex, 3), w.double_range))
