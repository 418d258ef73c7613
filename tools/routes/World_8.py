"""World_8, the first winter level: a wolf on the snow, the first ice cliff, a hornet over the flat
cliff top, a pit onto a porcupine's cliff, spikes, the fish pool, a bear under a hornet, the wide
pit, a wolf under a hornet, spikes under a ledge, the pool with its platform, the hill, a bear
under a hornet, the dropping platforms over the long pit, spikes, the last pool, a
porcupine under a ledge, the crates under the last hornet, the portal."""
import late

HEADER = "World_8 from start to portal: a steady player's route along the floor"

def drop_and_cast(r, edge_x, enemy):
    """Stops at a high edge, steps off it and casts at the enemy below once the feet are down."""
    r.stop_at(edge_x)
    r.run(1, r.grounded_from(r.frame) + 10)
    r.frame = r.grounded_from(r.at_x(edge_x + 1.0))
    late.cast(r, enemy, 9.0)

def plan(r):
    late.cast(r, "Wolf_1")
    late.jump_over(r, [12.4, 12.0, 12.8])             # the first ice cliff
    late.attempt(r, [0], lambda _: r.run(1, r.frame), horizon=150)  # under the first hornet
    r.bump_crates(23)
    late.jump_over(r, [24.6, 25.0, 24.2])             # the first pit, up onto the next cliff
    late.cast(r, "Porcupine_1")
    r.run(1, r.grounded_from(r.at_x(44.5)))
    late.jump_over(r, [47.0, 46.6, 47.4])             # spikes at the cliff's foot
    late.cross_pool(r, 59.2, 62.0, "fish")
    late.attempt(r, [70.4, 70.0, 70.8, 69.6],      # up the cliff, and at the bear on it at once
                 lambda x: (r.jump_at(x), late.cast(r, "Blackbear_1", 9.0)))
    late.jump_over(r, [82.8, 82.4, 83.2], double_after=16)  # the wide pit
    late.cast(r, "Wolf_2")
    late.jump_over(r, [106.6, 106.2, 107.0])          # the pit down
    late.jump_over(r, [115.6, 115.2, 116.0])          # spikes under the ledge
    late.cross_pool(r, 125.3, 129.0, "fish")
    late.cast(r, "Porcupine_2")
    late.jump_over(r, [138.6, 138.2, 139.0])          # up the step
    late.jump_over(r, [146.2, 145.8, 146.6], double_after=16)  # onto the hill
    drop_and_cast(r, 157.2, "Blackbear_2")
    late.jump_over(r, [171.0, 170.6, 171.4], double_after=16)  # the long pit
    late.jump_over(r, [185.6, 185.2, 186.0])          # spikes
    late.cross_pool(r, 195.3, 198.0, "fish")
    late.cast(r, "Porcupine_3")
    late.jump_over(r, [212.6, 212.2, 213.0])          # the last pit
    r.bump_crates(222, 223, 224)
    late.jump_over(r, [225.6, 225.2, 226.0])          # spikes under the last hornet
    r.finish()
