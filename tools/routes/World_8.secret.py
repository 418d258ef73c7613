"""World_8's secret: the coins that run into the hill's face and the hidden room behind it, its
coins and spell charge, then back out and over the hill."""

import late

HEADER = "World_8 over the upper routes, through the hidden room, for three stars"
main = late.steady(__file__)


def onto(r, xs, top, double_after=16):
    """A running double jump from the first take-off point in xs that lands the hero, unhurt, on
    the surface at height `top` (it stands there a second later)."""
    baseline = late.lives(r, r.frame)
    late.attempt(r, xs, lambda x: r.jump_at(x, double_after),
                 lambda f: late.unhurt(r, baseline)(f) and r.grounded(f) and r.hero(f)["position"][1] > top,
                 horizon=60)


def plan(r):
    late.cast(r, "Wolf_1")
    late.jump_over(r, [12.4, 12.0, 12.8])
    late.attempt(r, [0], lambda _: r.run(1, r.frame), horizon=150)
    r.bump_crates(23)
    late.jump_over(r, [24.6, 25.0, 24.2])
    late.cast(r, "Porcupine_1")
    r.run(1, r.grounded_from(r.at_x(44.5)))
    late.jump_over(r, [47.0, 46.6, 47.4])
    late.cross_pool(r, 59.2, 62.0, "fish")
    late.attempt(r, [70.4, 70.0, 70.8, 69.6],      # up the cliff, and at the bear on it at once
                 lambda x: (r.jump_at(x), late.cast(r, "Blackbear_1", 9.0)))
    late.jump_over(r, [82.8, 82.4, 83.2], double_after=16)
    late.cast(r, "Wolf_2")
    late.jump_over(r, [106.6, 106.2, 107.0])
    late.jump_over(r, [115.6, 115.2, 116.0])
    r.run(1, r.frame)
    late.cross_pool(r, 125.3, 129.0, "fish")
    late.cast(r, "Porcupine_2")
    late.jump_over(r, [138.6, 138.2, 139.0])
    r.run(1, r.frame)                                 # along the coins into the hill: the room
    r.stop_at(154.0)
    late.wait_until(r, lambda f: r.secrets(f)[0] >= 1, "the hidden room", step=2)
    r.run(-1, r.frame)
    r.run(0, r.at_x_left(144.0))
    r.run(1, r.grounded_from(r.frame) + 2)
    late.jump_over(r, [146.2, 145.8, 146.6], double_after=16)
    main.drop_and_cast(r, 157.2, "Blackbear_2")
    late.jump_over(r, [171.0, 170.6, 171.4], double_after=16)
    late.jump_over(r, [185.6, 185.2, 186.0])
    late.cross_pool(r, 195.3, 198.0, "fish")
    late.cast(r, "Porcupine_3")
    late.jump_over(r, [212.6, 212.2, 213.0])
    r.bump_crates(222, 223, 224)
    late.jump_over(r, [225.6, 225.2, 226.0])
    r.finish()
