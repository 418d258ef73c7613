"""World_6, the cave's shafts: spikes at the start, a meatbug on the step, the first lift beside
the cliff (over the floor), spikes on the cliff, a scarab, the fish pool, the lift in the pit up to
the darkbeast's high ground, the crates, spikes, the lift out of the fish pool, a darkbeast and a
scarab under the ledge, the platform over the wide pit, a meatbug and spikes, the heart crate, the
last fish pool, the lift out of the last pit onto a scarab's ledge, a darkbeast and spikes, a rat,
the last crates and spikes before the portal."""
import late

HEADER = "World_6 from start to portal: a steady player's route along the floor"


def cast(r, enemy, reach=7.0):
    """Casts at the enemy unless it is gone already (a landing took it) or behind the hero (the
    hero came down past it: it walks on away)."""
    e = r.mover(r.frame, enemy)
    if e is not None and e[0] > r.hero_x(r.frame):
        r.cast_timed(enemy, reach)


def lift(r, name, stand_x, low, high):
    """Waits beside the lift for it at its foot, hops on, rides it up and runs off at the top."""
    r.stop_at(stand_x)
    late.wait_until(r, lambda f: r.mover(f, name)[1] < low + 0.1, f"{name} down", step=1)
    late.hop_onto(r, range(6, 30, 3))
    late.wait_until(r, lambda f: r.mover(f, name)[1] > high - 0.1, f"{name} up", step=1)
    late.hop_onto(r, range(12, 48, 4), ground=True)


def fish_under(r, x, bank):
    """No pinkfish near x above the pool's bottom (bank - 1.5), and at most one waiting there."""
    def test(f):
        fish = [m for m in r.at(f)["movers"] if m[0] == "pinkfish" and abs(m[1] - x) < 3]
        return all(m[2] < bank - 1.5 for m in fish) and len(fish) <= 1
    return test


def cross_pool(r, stand_x, fish_x, bank):
    """Stands at the pool's edge until its fish has fallen back, then jumps across."""
    r.stop_at(stand_x)
    late.wait_until(r, fish_under(r, fish_x, bank), f"the pinkfish at {fish_x} to dive")
    r.run(1, r.frame)
    r.jump_in(r.frame, where="over the pinkfish's pool")


def pool_lift(r, name, stand_x, low, high, fish_x):
    """As lift(), but boards only when the pool's fish has fallen back."""
    r.stop_at(stand_x)
    late.wait_until(r, lambda f: r.mover(f, name)[1] > low + 0.5, f"{name} away", step=1)
    late.wait_until(r, lambda f: r.mover(f, name)[1] < low + 0.1 and fish_under(r, fish_x, 0.3)(f),
                    f"{name} down and the fish under", step=1)
    late.hop_onto(r, range(6, 30, 3))
    late.wait_until(r, lambda f: r.mover(f, name)[1] > high - 0.1, f"{name} up", step=1)
    late.hop_onto(r, range(12, 48, 4), ground=True)


def plan(r):
    late.jump_over(r, [7.4, 7.0, 7.8])                # the first spikes
    late.jump_over(r, [12.6, 12.2, 13.0])             # the step
    cast(r, "Meatbug_1")
    lift(r, "Lift_1", 29.3, 1.1, 4.1)                 # the first lift, over the floor
    late.jump_over(r, [41.4, 41.0, 41.8])             # spikes on the cliff
    cast(r, "Purplescarab_1")
    late.jump_over(r, [54.2, 54.0, 54.4], horizon=40)  # the step, short of the pool
    cross_pool(r, 59.2, 62.0, 0.3)
    lift(r, "Lift_2", 67.6, 1.1, 4.1)                 # the lift in the pit
    cast(r, "Darkbeast_1")
    r.bump_crates(89.5, 90.5)
    late.jump_over(r, [96.4, 96.8, 96.0])             # spikes
    late.jump_over(r, [108.8, 108.4, 109.2], horizon=40)  # the step, short of the pool
    pool_lift(r, "Lift_3", 112.3, 1.1, 3.1, 116.0)
    cast(r, "Darkbeast_2")
    r.frame = r.grounded_from(r.at_x(134.5))          # down on the scarab's ground first
    cast(r, "Purplescarab_2")
    r.stop_at(149.4)
    late.ride(r, "Mover_1", 151.2, 158.8)
    cast(r, "Meatbug_3")
    late.jump_over(r, [169.4, 169.0, 169.8])          # spikes
    r.bump_crates(178.5)                              # the heart crate
    cross_pool(r, 181.2, 184.0, -0.7)
    lift(r, "Lift_4", 191.6, 0.1, 4.1)                # the last lift, out of the pit
    cast(r, "Purplescarab_3")
    cast(r, "Darkbeast_3")
    late.jump_over(r, [220.9, 220.5, 221.3])          # spikes
    cast(r, "CaveRat_1")
    late.jump_over(r, [234.6, 234.2, 235.0])          # the step
    r.bump_crates(239.5, 240.5)
    late.jump_over(r, [241.4, 241.0, 241.8])          # the last spikes
    r.finish()
