"""World_1's second run: the steady route and every upper run on the way (the high run over the
first ledge and its crate, the island with its scarab, the run over the second ledge, the last
wolf stomped on its ledge), for three stars."""

import late

HEADER = "World_1 by its upper routes: a player who knows the level"
steady = late.steady(__file__)
stomp_from = steady.stomp_from


def plan(r):
    r.jump_at(10.6)
    r.jump_at(15.6)
    r.bump_crates(26.0, 28.0)
    r.jump_at(33.0, double_after=16)  # onto the ledge
    r.stop_at(36.4)                   # come down at its start
    f = r.grounded_from(r.frame) + 3
    r.run(1, f)
    r.jump_in(f, 16, "up to the high run over the ledge")
    r.stop_at(49.9)                   # down on the step: the crate high above it
    f = r.grounded_from(r.frame) + 3
    r.add(f, "tap Jump")
    r.run(1, r.grounded_from(f + 10) + 3)
    stomp_from(r, 59.6, "Scarab_1")
    r.jump_at(68.6)
    r.bump_crates(76.0)
    r.cast_timed("Wolf_1")
    r.jump_at(87.6)
    r.jump_at(94.6)
    r.jump_at(100.2)
    stomp_from(r, 109.5, "Scarab_2")
    stomp_from(r, 116.0, "Scarab_3")
    r.jump_at(129.6)
    r.jump_at(137.4)
    r.bump_crates(145.0)              # the crate over the far platforms
    r.stop_at(145.4)
    r.run(1, r.grounded_from(r.frame + 4) + 1)
    r.bump_crates(150.5)
    stomp_from(r, 151.5, "Scarab_4")
    steady_island(r)
    stomp_from(r, 162.8, "Scarab_6")
    r.cast_timed("Wolf_2")
    r.jump_at(182.6)
    r.jump_at(185.6)
    stomp_from(r, 188.0, "Scarab_7")  # from the last step onto the ledge's scarab
    high_stomp(r, 194.6, "Scarab_8")  # the scarab on the run over the ledge
    r.jump_at(201.0)                  # from up there over the spikes
    r.bump_crates(217.0, 218.0)
    r.jump_at(220.6)
    stomp_from(r, 223.0, "Scarab_9")
    high_stomp(r, 229.0, "Wolf_3")    # the last wolf on its ledge, from below
    r.finish()


def high_stomp(r, x, enemy):
    """Stop at x and wait, then the first double jump that comes down on the enemy above."""
    r.stop_at(x)
    start = r.grounded_from(r.frame) + 3
    f = r.first_that(lambda g: (r.run(1, g), r.add(g, "tap Jump"), r.add(g + 16, "tap Jump")),
                     lambda g: r.gone(enemy, g, start, within=120), f"the stomp on {enemy} from x={x}",
                     start=start, step=3, limit=600)
    r.frame = f + 18
    gone = r.first(lambda g: r.mover(g, enemy) is None, f"{enemy} gone")
    r.run(0, gone)
    r.run(1, r.grounded_from(gone + 5) + 2)


def steady_island(r):
    """Up onto the island while its scarab walks at the far end, then the stomp from up there."""
    r.run(-1)                         # back a few steps for the run-up
    r.run(0, r.at_x_left(152.8))
    start = r.grounded_from(r.frame) + 3
    r.first_that(lambda g: (r.run(1, g), r.add(g, "tap Jump"), r.add(g + 16, "tap Jump"), r.stop_at(157.6)),
                 lambda g: r.unhurt(g, g + 150) and r.hero_x(g + 120) < 162 and r.hero(g + 120)["position"][1] > 2.5,
                 "the double jump onto the island", start=start, step=3, limit=600)
    stomp_from(r, 157.6, "Scarab_5")
