"""World_4 for three stars: the steady route's casts and stomps, and the passages over the rock
ceilings: onto each from the block before it, along its coins, and at the second passage's end
through the rock the coin trail runs into, the hidden room; the ledge over the rat's floor."""
import late

HEADER = "World_4 over the ceilings and into the hidden room: a player who knows the level"
hollow = late.steady(__file__).hollow


def over_from(r, x):
    """Wait at x (up on a ledge) for the moment a run and a jump from there clears the walker below."""
    r.stop_at(x)
    start = r.grounded_from(r.frame) + 3

    def act(g):
        r.run(1, g)
        r.add(g, "tap Jump")
    f = r.first_safe(act, "the jump over the walker", start=start, limit=400)
    r.frame = f + 2


def onto_block(r, x, glide=14):
    """Jump at x and let go of run in the air, so the hero comes down on the short block ahead."""
    r.jump_at(x)
    r.run(0, r.frame + glide)
    r.run(1, r.grounded_from(r.frame + 4) + 3)


def plan(r):
    r.jump_at(10.6)                               # the first step up
    r.bump_crates(15, 16, 17)
    hollow(r, 18, 22)                             # the rat walks in its hollow
    r.jump_at(25.8)                               # the first spikes, onto the block
    r.jump_at(33.3)                               # up onto the first passage
    r.bump_crates(47)                             # its crate, under the passage's rock
    r.jump_at(55.3)                               # off the passage's end, over the pit
    over_from(r, 66.0)                            # from the ledge past the pit, over the caterpillar
    r.jump_at(74.6)
    r.bump_crates(80)                             # the heart crate
    base = late.lives(r, r.frame)                 # over the lizard's hollow onto the block
    late.attempt(r, [44, 48, 40, 52, 36, 56, 60, 32], lambda g: onto_block(r, 80.3, glide=g),
                 lambda f: r.hero_x(f) > 84.9 and late.unhurt(r, base)(f), horizon=10)
    r.jump_at(87.3)                               # up onto the second passage
    r.jump_at(99.4)                               # over the hole in its floor
    r.stop_at(107.2)                              # the trail runs into the wall: through it
    r.jump_in(r.grounded_from(r.frame) + 3)       # the crate in the hidden room
    r.run(-1, r.grounded_from(r.frame + 10) + 3)  # back out of the room and down the hole
    r.frame = r.at_x_left(101.2)
    r.run(1, r.grounded_from(r.frame))
    r.cast_timed("CaveRat_2")
    r.jump_at(109.4)                              # the second pit, out from under the ceiling
    r.cast_timed("CaveRat_3")
    r.jump_at(133.6)
    r.stop_at(140.0)                              # in the dip, until the lizard walks off
    lizard = lambda f: r.mover(f, "ShardLizard_2")
    late.wait_until(r, lambda f: lizard(f) is not None and lizard(f)[0] > 150.5 and lizard(f)[2] > 0,
                    "the lizard walking away")
    r.run(1, r.frame)
    r.jump_at(140.6)
    r.cast_timed("ShardLizard_2")
    r.jump_at(152.6)                              # the third pit
    r.cast_timed("CaveRat_4")
    r.jump_at(163.4, double_after=18)             # up onto the ledge over the rat's floor
    r.bump_crates(171)
    r.jump_at(177.6)                              # the long spikes
    onto_block(r, 185.3, glide=34)                # onto the block
    r.jump_at(190.3)                              # up onto the last passage
    r.jump_at(200.5)                              # off its end, over the last pit
    r.cast_timed("CaveRat_5")
    r.bump_crates(215, 216)
    r.frame = r.at_x(221.0)                       # down the last step first
    hollow(r, 228, 233)
    hollow(r, 236, 241)
    r.finish()
