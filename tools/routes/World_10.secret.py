"""World_10's second run: the steady way, but up the shaft's lift to the coins of its high ledge
(a cast clears its porcupine first) and off its end onto the cliff; then to the boss arena, up onto
the ledge at its mouth into the rock over it (the coin trail runs in), and back down to the fight."""

import late

HEADER = "World_10 through the hidden room over the arena's ledge and the boss: three stars"

steady = late.steady(__file__)


def up_into_the_rock(r, hold):
    """From the ground right of the ledge: a jump and a double jump back to the left, holding left
    for `hold` frames."""
    f = r.frame
    r.add(f, "axis Horizontal -1")
    r.add(f, "tap Jump")
    r.add(f + 14, "tap Jump")
    r.add(f + hold, "axis Horizontal 0")
    r.frame = f + hold + 1


def up_the_shaft(r):
    """Waits beside the lift at its foot (for as many rides as it takes to meet the ledge's
    porcupine away from the top), rides it up, runs onto the ledge, casts at the porcupine, runs
    along it and off its end onto the cliff."""
    r.stop_at(68.6)

    def go(rides):
        for _ in range(rides + 1):
            late.wait_until(r, lambda f: r.mover(f, "Lift_1")[1] > 1.0, "Lift_1 away", step=1)
            late.wait_until(r, lambda f: r.mover(f, "Lift_1")[1] < 0.2, "Lift_1 down", step=1)
        late.hop_onto(r, range(6, 30, 3))
        late.wait_until(r, lambda f: r.mover(f, "Lift_1")[1] > 5.5, "Lift_1 up", step=1)
        r.run(1, r.frame)
        r.frame += 12
        late.cast(r, "Porcupine_2", 9.0)
        r.run(1, r.frame)
        r.frame = r.grounded_from(r.at_x(81.0))
    late.attempt(r, range(4), go, horizon=30)


def plan(r):
    steady.to_the_shaft(r)
    up_the_shaft(r)
    steady.past_the_cliff(r)
    r.stop_at(steady.ARENA_ENTRY)
    baseline = late.lives(r, r.frame)

    def inside(f):
        return late.unhurt(r, baseline)(f) and r.secrets(f)[0] >= 1 and r.hero(f)["isGrounded"]
    late.attempt(r, range(14, 60, 3), lambda k: up_into_the_rock(r, k), inside, horizon=60)
    r.frame += 60
    r.run(1, r.frame)  # off the ledge's right end, back to the fight's place
    late.boss_fight(r, steady.ARENA_ENTRY)
    r.finish()
