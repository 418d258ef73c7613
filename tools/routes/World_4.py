"""World_4: break the dark crates from below, cast at the cave rats and shard lizards, stomp the
caterpillars (spells pass over them), hop the spikes in the dark (low hops under the rock
ceilings), climb the blocks and jump the pits."""
HEADER = "World_4 from start to portal: a steady player's route"


def plan(r):
    r.jump_at(10.6)                               # the first step up
    r.bump_crates(15, 16, 17)                     # the dark crates, from below
    r.cast_timed("CaveRat_1")
    r.jump_at(25.8)                               # the first spikes, on open ground, onto the block
    r.jump_at(48.6)                               # spikes under the low ceiling
    r.jump_at(54.4)                               # the first pit
    r.stomp_timed("CaveCaterpillar_1")
    r.jump_at(74.6)                               # up to the heart crate
    r.bump_crates(80)
    r.cast_timed("ShardLizard_1")
    r.jump_at(83.8)                               # over the block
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
    r.stomp_timed("CaveCaterpillar_3")
    r.finish()
