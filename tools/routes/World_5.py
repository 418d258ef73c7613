"""World_5: the step and the dark crates, a cave rat under the first ledge, the moving platform
over the fish pool, the lizard's run under the hornet, spikes under the caterpillar's ledge, the
pit, the low ceiling, the hill, the spikes under the long ledge, the tunnel, the pair of rats,
the dropping platforms, the lift up the cliff, the caterpillar on top, the fish pool, a lizard,
the last crates under a hornet, a rat by the portal."""
import late

HEADER = "World_5 from start to portal: a steady player's route along the floor"


def ride_past_the_fish(r):
    """Waits at the bank for a trip of the platform that the pool's fish leaves alone (a player
    watches one leap, then goes), rides it over and steps off."""
    r.stop_at(35.2)

    def trip(skip):
        for _ in range(skip + 1):
            late.wait_until(r, lambda f: not late.platform_at(r, "Mover_1", 37.2)(f), "Mover_1 away", step=1)
            late.wait_until(r, late.platform_at(r, "Mover_1", 37.2), "Mover_1 at the bank", step=1)
        late.hop_onto(r, range(6, 40, 3))
        late.wait_until(r, late.platform_at(r, "Mover_1", 46.8), "Mover_1 at the far bank")
        late.hop_onto(r, [30, 40, 50, 60], ground=True)
    late.attempt(r, range(10), trip, horizon=60)


def lift(r):
    """Waits on the step for the lift at its foot, hops on, rides it up and steps onto the cliff."""
    r.stop_at(186.4)
    late.wait_until(r, lambda f: r.mover(f, "Lift_1")[1] < 1.2, "the lift down", step=1)
    late.hop_onto(r, range(6, 30, 3))
    late.wait_until(r, lambda f: r.mover(f, "Lift_1")[1] > 4.0, "the lift up", step=1)
    r.run(1, r.frame)


def plan(r):
    late.jump_over(r, [7.4, 7.0, 7.8])                # the step
    r.bump_crates(13.5, 15.5)                         # the dark crates, from below
    r.cast_timed("CaveRat_1")
    ride_past_the_fish(r)
    late.jump_over(r, [54.0, 54.5, 53.5])             # up to the lizard's run
    late.cast(r, "ShardLizard_1", 8.0)
    late.jump_over(r, [70.2, 70.6, 69.8])             # spikes under the ledge
    late.jump_over(r, [77.4, 77.8, 77.0])             # the pit
    r.bump_crates(87.5)                               # the heart crate
    late.jump_over(r, [88.4, 88.8, 88.0])             # the step
    late.cast(r, "CaveRat_3")
    late.jump_over(r, [101.2, 101.6, 100.8])          # spikes under the low ceiling
    late.jump_over(r, [110.0, 110.4, 109.6])          # onto the hill
    late.cast(r, "CaveRat_4")
    late.jump_over(r, [128.6, 129.0, 128.2])          # spikes under the long ledge
    late.jump_over(r, [134.2, 134.6, 133.8], horizon=30)  # the step, the spikes just after it
    late.jump_over(r, [142.6, 143.0, 142.2])          # spikes
    late.cast(r, "CaveRat_5")
    late.cast(r, "CaveRat_6")
    late.hops(r, ["Dropper_1", "Dropper_2", "Dropper_3"], 166.5)
    lift(r)
    late.stomp(r, "CaveCaterpillar_2")
    late.cross_pool(r, 211.0, 214.0, "fish")          # the fish pool: wait for its fish to dive
    late.cast(r, "ShardLizard_3")
    late.jump_over(r, [225.0, 225.4, 224.6])          # the step
    r.bump_crates(234.5, 235.5)                       # the last crates, the hornet over them
    r.finish()
