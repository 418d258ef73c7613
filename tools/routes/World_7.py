"""World_7, the flooded cave: the step to the rat's run, dropping platforms over a dry dip, the
first pool under a still platform, spikes under a ledge, dropping platforms over the fish three
times (the last two with a lizard and a beast on the far bank), two climbs, two pits."""
import late

HEADER = "World_7 from start to portal: a steady player's route along the floor"


def stomp_or_cast(r, enemy):
    """Lands on the enemy's head, or casts when no take-off does it unhurt."""
    snap = r.snapshot()
    try:
        late.stomp(r, enemy)
    except RuntimeError:
        r.restore(snap)
        late.cast(r, enemy)


def hops(r, names, bank):
    """From where the hero stands, hop onto each dropping platform in turn, then onto the bank."""
    f = r.grounded_from(r.frame)
    for name in names:
        r.hop_onto(name, f)
        f = r.frame + 3  # it drops half a second after the feet touch it: move on at once
    r.frame = f
    baseline = late.lives(r, f)

    def landed(g):
        return late.unhurt(r, baseline)(g) and r.grounded(g) and r.hero_x(g) > bank + 0.3
    late.attempt(r, range(30, 80, 5), lambda k: late.hop(r, k), landed, horizon=100)
    r.frame = r.grounded_from(r.frame)
    r.run(1, r.frame)


def over_the_fish(r, bank_x, fish_x, names, bank):
    """Waits on the bank for the pool's fish to dive, then a moment more (a player learns when to
    go so the next leap comes after the hops), then hops over the dropping platforms."""
    r.stop_at(bank_x)
    baseline = late.lives(r, r.frame)

    def go(pause):
        late.wait_until(r, lambda f: not late.fish_clear(r, fish_x, "greenfish")(f), "a leap", step=1)
        late.wait_until(r, late.fish_clear(r, fish_x, "greenfish"), "the dive", step=1)
        r.frame += pause
        hops(r, names, bank)
    late.attempt(r, range(0, 150, 6), go, lambda f: late.unhurt(r, baseline)(f) and r.grounded(f), horizon=10)


def plan(r):
    late.jump_over(r, [8.0, 8.4, 7.6], horizon=30)    # the step up
    r.bump_crates(12)
    late.cast(r, "CaveRat_1")
    r.stop_at(23.4)                                   # the dry dip: its dropping platforms
    hops(r, ["Dropper_1", "Dropper_2"], 34)
    r.bump_crates(38)                                 # the heart crate
    late.cast(r, "ShardLizard_1")
    r.stop_at(51.0)                                   # the first pool: the fish, the still platform
    late.wait_until(r, late.fish_clear(r, 54, "greenfish"), "the dive", step=1)
    late.hop_onto(r, range(48, 75, 3))                # onto the still platform
    late.wait_until(r, late.fish_clear(r, 54, "greenfish"), "the dive", step=1)
    late.hop_onto(r, range(54, 96, 4), ground=True)   # and on to the far bank
    late.jump_over(r, [64.6, 64.2, 65.0])             # the step up
    late.jump_over(r, [73.3, 72.9, 73.6, 72.5])       # the spikes under the ledge
    over_the_fish(r, 83.3, 88.75, ["Dropper_3", "Dropper_4", "Dropper_5"], 96)
    late.cast(r, "CaveCaterpillar_1")
    late.jump_over(r, [102.6, 102.2, 103.0])          # two steps up
    late.jump_over(r, [108.6, 108.2, 109.0], horizon=30)
    late.cast(r, "CaveRat_2", 9.0)
    r.bump_crates(114)
    late.jump_over(r, [122.6, 122.2, 123.0])          # the pit
    over_the_fish(r, 147.3, 152.75, ["Dropper_6", "Dropper_7", "Dropper_8"], 160)
    late.cast(r, "ShardLizard_2")
    late.jump_over(r, [166.6, 166.2, 167.0])          # the step up
    late.jump_over(r, [176.8, 176.4, 177.2])          # the spikes
    late.jump_over(r, [184.6, 184.2, 185.0])          # the pit
    r.bump_crates(191.5)
    stomp_or_cast(r, "CaveCaterpillar_2")
    over_the_fish(r, 207.3, 212.25, ["Dropper_9", "Dropper_10"], 216)
    late.cast(r, "Darkbeast_1")
    late.attempt(r, [224.6, 224.2, 225.0, 223.8],    # the last step up, and at the rat on it at once
                 lambda x: (r.jump_at(x), late.cast(r, "CaveRat_3", 9.0)))
    r.finish()
