"""Decisions for the later levels on top of route.py's: tried one after another from the same
point until the hero comes through unhurt (a stomp's take-off, a jump over spikes, the hold that
lands a hop on a moving platform), waits for what moves (fish leaping from pools, platforms
shuttling over water) and the boss fight."""
import importlib.util
import os
import sys


def steady(plan_file):
    """The steady route's plan of the level whose other plan is `plan_file` (World_N.py beside
    World_N.secret.py), loaded to call its pieces."""
    name = os.path.basename(plan_file).split(".")[0]
    spec = importlib.util.spec_from_file_location(f"route_{name}_steady", os.path.join(os.path.dirname(plan_file), name + ".py"))
    plan = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(plan)
    return plan


def fail(r, why):
    """The route tool's own error (route.py runs as the main module: its class, not an import's)."""
    raise sys.modules[type(r).__module__].RouteError(why)


def lives(r, f):
    # The play manager reads the save in its start: before that the count reads 0.
    return r.play(r.at(max(f, 10)))["data"]["lives"]


def unhurt(r, baseline):
    def ok(f):
        h = r.hero(f)
        return r.play(r.at(f))["data"]["lives"] >= baseline and h["active"] and h["position"][1] > -1.4
    return ok


def attempt(r, candidates, act, check=None, horizon=150):
    """act(c) for each candidate from the same point; keeps the first after which check(frame
    `horizon` frames on) holds (by default: no heart lost, the hero still on its way)."""
    events, frame = list(r.events), r.frame
    check = check or unhurt(r, lives(r, frame))
    for c in candidates:
        r.events, r.frame, r.rows = list(events), frame, []
        try:
            act(c)
        except RuntimeError:  # the route tool's error: this candidate leads nowhere
            continue
        if check(r.frame + horizon):
            return c
    r.events, r.frame, r.rows = events, frame, []
    fail(r, f"no way on from frame {frame} among {list(candidates)}")


def jump_over(r, xs, double_after=None, horizon=95, waits=(20, 40, 60, 90, 120, 180)):
    """A running jump from the first take-off point in xs after which no heart is lost; when none
    comes through, the hero lets go where it is and waits a little longer each time (for what is
    in the way to move on), then runs and tries the take-offs again."""
    try:
        return attempt(r, xs, lambda x: r.jump_at(x, double_after), horizon=horizon)
    except RuntimeError as none:
        frame = r.frame
        for w in waits:
            def waited(x, w=w):
                r.run(0, frame)
                r.run(1, frame + w)
                r.jump_at(x, double_after)
            try:
                return attempt(r, xs, waited, horizon=horizon)
            except RuntimeError:
                continue
        raise none


def stomp(r, enemy, leads=None):
    """Jumps when the enemy is `lead` ahead, trying leads until the landing takes its head."""
    leads = leads or [x / 4 for x in range(38, 10, -1)]
    gaps, f = [], r.frame
    while True:  # the approach is the same for every lead: read the distances once
        e = r.mover(f, enemy)
        if e is None:
            fail(r, f"{enemy} is gone before the stomp (frame {f})")
        gaps.append((f, e[0] - r.hero_x(f)))
        if gaps[-1][1] <= min(leads) or f - r.frame > 900:
            break
        f += 1

    def act(lead):
        g = next((g for g, d in gaps if d <= lead), None)
        if g is None:
            fail(r, "never that close")
        r.jump_in(g, where=f"{enemy} {lead} ahead")

    baseline = lives(r, r.frame)
    return attempt(r, leads, act, lambda g: unhurt(r, baseline)(g) and r.mover(g, enemy) is None)


def fire_from_ground(r, x):
    """Casts from the ground once past x (a spell cast in the air flies over low enemies)."""
    r.fire_in(r.grounded_from(r.at_x(x)) + 1)


def wait_until(r, test, what, step=2, limit=900):
    f = r.frame
    while not test(f):
        f += step
        if f - r.frame > limit:
            fail(r, f"waited {limit} frames from {r.frame} for {what}")
    r.frame = f
    return f


def fish_clear(r, x, kind):
    """No fish of the kind near x above the surface, and the last one falling back under it."""
    def test(f):
        fish = [m for m in r.at(f)["movers"] if m[0] == kind and abs(m[1] - x) < 3]
        return all(m[2] < -1.6 for m in fish) and len(fish) <= 1
    return test


def cross_pool(r, stand_x, fish_x, kind):
    """Stands at the pool's edge until its fish has fallen back, then jumps across."""
    r.stop_at(stand_x)
    wait_until(r, fish_clear(r, fish_x, kind), f"the {kind} at {fish_x} to dive")
    r.run(1, r.frame)
    r.jump_in(r.frame, where=f"over the {kind}'s pool")


def platform_at(r, name, x, tol=0.3):
    return lambda f: (lambda m: m is not None and abs(m[0] - x) <= tol)(r.mover(f, name))


def hop(r, k):
    """Jumps holding right for k frames, then lets go."""
    f = r.frame
    r.add(f, "tap Jump")
    r.add(f, "axis Horizontal 1")
    r.add(f + k, "axis Horizontal 0")
    r.frame = f + k + 1


def hop_onto(r, holds, ground=False):
    baseline = lives(r, r.frame)

    def on(f):
        h = r.hero(f)
        return unhurt(r, baseline)(f) and h["isGrounded"] and (ground or h["position"][1] > -0.05)
    attempt(r, holds, lambda k: hop(r, k), on, horizon=70)
    if ground:
        r.run(1, r.frame)


def ride(r, name, board_x, leave_x, tol=0.3, holds=None, leave_holds=None):
    """Waits for the platform at board_x, hops on (holding right for k frames, k tried until the
    hero stands on it), rides it still and hops off at leave_x the same way."""
    r.run(0, r.frame)
    wait_until(r, platform_at(r, name, board_x, tol), f"{name} at {board_x}", step=1)
    hop_onto(r, holds or range(6, 60, 3))
    wait_until(r, platform_at(r, name, leave_x, tol), f"{name} at {leave_x}")
    hop_onto(r, leave_holds or [84, 96, 72, 60], ground=True)


def boss_fight(r, stand_x):
    """Stands facing the boss once the fight wakes; jumps each seed that rolls close and casts
    while none is in the way."""
    r.stop_at(stand_x)
    wait_until(r, lambda f: r.mover(f, "Boss") is not None, "the boss to wake")
    for _ in range(200):
        f = r.frame
        if r.mover(f, "Boss") is None:
            break
        hx = r.hero_x(f)
        seeds = [m[1] - hx for m in r.at(f)["movers"] if m[0] == "BossSeed"]
        near = [d for d in seeds if -0.5 < d < 2.6]
        ahead = [d for d in seeds if d > 0]
        h = r.hero(f)
        if near and h["isGrounded"]:
            r.jump_in(f, where="over a seed")
            r.frame = f + 40
        elif not ahead and h["isGrounded"] and h["spells"] > 0:
            r.fire_in(f)
            r.frame = f + 20
        else:
            r.frame = f + 3
    else:
        fail(r, "the boss stands after 200 decisions")
    r.run(1, r.frame)


def cast(r, enemy, reach=7.0):
    """Casts at the enemy unless it is gone already (a landing took it)."""
    if r.mover(r.frame, enemy) is not None:
        r.cast_timed(enemy, reach)


def hops(r, names, start_x, settle=3):
    """From the ground at start_x, hop onto each dropping platform in turn, then onto the ground.
    A platform drops half a second after the feet touch it: the next hop goes `settle` frames on."""
    f = r.grounded_from(r.at_x(start_x))
    for name in names:
        r.hop_onto(name, f)
        f = r.frame + settle
    r.run(1, f)
    r.add(f, "tap Jump")
    r.frame = f + 2
