"""World_4: break the dark crates from below, cast at the cave rats, caterpillars and shard
lizards, hop the spikes in the dark (low hops under the rock ceilings), jump the pits."""
HEADER = "World_4 from start to portal: a steady player's route"


def plan(r):
    r.bump_crates(14, 15, 16)                     # the dark crates, from below
    r.cast_timed("CaveRat_1")
    r.jump_at(28.6)                               # spikes in the dark
    r.jump_at(39.0)                               # the first pit, through the coin arc
    r.jump_at(56.5)                               # spikes under the low ceiling
    r.stomp_timed("CaveCaterpillar_1")
    r.jump_at(94.6)                               # the second pit
    r.bump_crates(104)                            # the heart crate
    r.cast_timed("ShardLizard_1")
    r.cast_timed("CaveRat_2")                     # under the second ceiling
    r.jump_at(150.6)                              # the third pit
    r.stomp_timed("CaveCaterpillar_2")
    r.cast_timed("CaveRat_3")
    r.jump_at(181.6)                              # the spikes, the single one in the same hop
    r.cast_timed("ShardLizard_2")
    r.jump_at(206.6)                              # the last pit
    r.bump_crates(224, 225)                       # the last dark crates
    r.finish()
