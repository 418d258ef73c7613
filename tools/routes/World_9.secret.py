"""World_9's upper routes: the ledge over the scarab's step, the island over the first pit (instead
of its cracked platforms) and on over the scarab to the wolf's ledge over the spikes, the wolf
cast at on it; then the floor route on."""
import late

HEADER = "World_9 over the upper routes, for three stars"
steady = late.steady(__file__)


def onto(r, xs, top, doubles=(16, 22, 12, 28)):
    """A running double jump from the first take-off point in xs (and the first second jump's
    delay) that lands the hero, unhurt, on the surface at height `top`."""
    baseline = late.lives(r, r.frame)
    late.attempt(r, [(x, d) for d in doubles for x in xs], lambda c: r.jump_at(c[0], c[1]),
                 lambda f: late.unhurt(r, baseline)(f) and r.grounded(f) and r.hero(f)["position"][1] > top,
                 horizon=70)


def leap(r, x, top):
    """From x, a double jump that lets go of run in the air so as to come down on the surface at
    height `top` ahead, unhurt (the second press and the let-go tried until it does)."""
    baseline = late.lives(r, r.frame)

    def act(c):
        d, k = c
        r.jump_at(x, d)
        f = r.frame
        r.add(f + k, "axis Horizontal 0")
        r.add(f + k + 30, "axis Horizontal 1")
    late.attempt(r, [(d, k) for k in (70, 60, 80, 50, 90, 40) for d in (16, 24, 32)], act,
                 lambda f: late.unhurt(r, baseline)(f) and r.grounded(f) and r.hero(f)["position"][1] > top,
                 horizon=10)


def back_to(r, x):
    """Once standing, walks back left to x and turns to run on (the run-up to a ledge)."""
    r.run(-1, r.grounded_from(r.frame) + 2)
    f = r.at_x_left(x)
    r.run(1, f)
    r.frame = f + 1


def off_the_end(r, edge_x):
    """Runs off the end of an upper surface and stands on what is under it, unhurt."""
    r.run(1, r.frame)
    f = r.first(lambda g: r.hero_x(g) > edge_x and not r.grounded(g), "the hero off the end")
    r.frame = r.grounded_from(f)


def plan(r):
    late.jump_over(r, [6.4, 6.0, 6.8])                # the step
    late.stomp(r, "Purplescarab_1")
    back_to(r, 9.6)
    onto(r, [10.4, 10.0, 10.8, 11.2], 3.2)            # the ledge over the scarab's step
    off_the_end(r, 19.0)
    late.cross_pool(r, 24.8, 28.0, "pinkfish")
    late.attempt(r, [36.6, 36.2, 37.0, 35.8],         # the spikes and the step up, and at the porcupine at once
                 lambda x: (r.jump_at(x), late.cast(r, "Porcupine_1", 9.0)))
    onto(r, [52.6, 52.2, 53.0, 53.4], 3.2)            # the island over the first pit
    leap(r, 62.4, 3.2)                                # on over the scarab to the wolf's ledge
    snap = r.snapshot()                               # the wolf, unless the landing took it or left it behind
    try:
        late.cast(r, "Wolf_1")
    except RuntimeError:
        r.restore(snap)
    r.stop_at(78.3)                                   # the ledge's end: down, and a cast at the bear as the feet touch

    def down_and_cast(pause):
        r.frame = r.grounded_from(r.frame) + pause
        off_the_end(r, 79.0)
        late.cast(r, "Blackbear_1", 9.0)
        r.stop_at(90.8)
    late.attempt(r, range(0, 120, 6), down_and_cast)
    steady.on_from_the_fish_pool(r)
