"""World_4: break the dark crates from below, cast at the cave rats and shard lizards, stomp the
caterpillars (spells pass over them), hop the spikes in the dark (low hops under the rock
ceilings), climb the blocks and jump the pits."""
import late

HEADER = "World_4 from start to portal: a steady player's route"


def hollow(r, a, b, pit=None):
    """Over a walker's hollow (x a..b) with a running jump, or with a double jump over it and the
    pit right after it (its far edge x pit); the hero must stay unhurt and in play all the way to a landing past b."""
    xs = [a - 0.8, a - 0.5, a - 1.1, a - 1.4, a - 1.7]
    tries = [(x, d) for d in ((30, 24, 36, 18) if pit else (None,)) for x in xs]
    baseline = late.lives(r, r.frame)

    def landed(f):
        try:
            g = r.grounded_from(r.frame + 10)
        except RuntimeError:
            return False
        return r.hero_x(g) > (pit or b) and all(late.unhurt(r, baseline)(h) for h in range(r.frame, g + 4))
    late.attempt(r, tries, lambda t: r.jump_at(t[0], t[1]), landed, horizon=0)


def plan(r):
    r.jump_at(10.6)                               # the first step up
    r.bump_crates(15, 16, 17)                     # the dark crates, from below
    hollow(r, 18, 22)                             # the rat walks in its hollow
    r.jump_at(25.8)                               # the first spikes, on open ground, onto the block
    r.jump_at(48.6)                               # spikes under the low ceiling
    r.jump_at(54.4)                               # the first pit
    hollow(r, 69, 74)
    r.jump_at(74.6)                               # up to the heart crate
    r.bump_crates(80)
    late.jump_over(r, [80.3, 80.0, 80.6, 79.8])   # over the lizard's hollow onto the block
    r.jump_at(91.6)                               # spikes under the second ceiling
    r.jump_at(98.6)                               # the step under the ceiling
    r.cast_timed("CaveRat_2")
    r.jump_at(109.4)                              # the second pit, out from under the ceiling
    r.cast_timed("CaveRat_3")
    r.jump_at(133.6)                              # spikes in the low dip
    r.jump_at(140.6)                              # out of the dip
    r.cast_timed("ShardLizard_2")
    r.jump_at(152.6)                              # the third pit
    r.cast_timed("CaveRat_4")
    r.jump_at(177.6)                              # the long spikes
    r.jump_at(186.6)                              # over the block
    r.cast_timed("ShardLizard_3")
    r.jump_at(202.6)                              # the last pit
    r.cast_timed("CaveRat_5")
    r.bump_crates(215, 216)                       # the last dark crates
    r.frame = r.at_x(221.0)                       # down the last step first
    hollow(r, 228, 233)
    hollow(r, 236, 241)
    r.finish()
