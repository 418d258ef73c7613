"""World_10, the finale, each earlier idea once and then the boss: a wolf on the snow, the ice
cliff, spikes a run on under a scarab's ledge, a porcupine, the pit onto a bear's cliff, the
shaft's lift (walked under, its crates bumped), the cliff, the dropping platforms over the pit, a
wolf, spikes on the low ground, a darkbeast past a meatbug's island, the pit with a moving
platform, a bear under a wolf's ledge, the first hornet, the fish pool, a porcupine under the
second hornet, the fish under the dropping platforms, a bear under the third hornet, the pink
fish's pool, spikes, the last hornet over the charges for the fight, the cover at the arena's
mouth, the boss."""
import late

HEADER = "World_10 from start to portal through the boss: a steady player's route"
ARENA_ENTRY = 228.5  # just inside the arena's trigger: the fight wakes here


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


def over_the_fish(r, bank_x, fish_x, kind, names, bank):
    """Waits on the bank for the pool's fish to dive, then a moment more, then hops over the
    dropping platforms."""
    r.stop_at(bank_x)
    baseline = late.lives(r, r.frame)

    def go(pause):
        late.wait_until(r, lambda f: not late.fish_clear(r, fish_x, kind)(f), "a leap", step=1)
        late.wait_until(r, late.fish_clear(r, fish_x, kind), "the dive", step=1)
        r.frame += pause
        hops(r, names, bank)
    late.attempt(r, range(0, 150, 6), go, lambda f: late.unhurt(r, baseline)(f) and r.grounded(f), horizon=10)


def to_the_shaft(r):
    late.cast(r, "Wolf_1")
    late.jump_over(r, [14.4, 14.0, 14.8])             # the ice cliff
    late.jump_over(r, [29.5, 29.1, 29.9, 28.7])       # the spikes a run on
    late.cast(r, "Porcupine_1")
    late.jump_over(r, [48.0, 47.6, 48.4, 47.2])       # the pit onto the bear's cliff
    late.cast(r, "Blackbear_1")


def past_the_cliff(r):
    r.stop_at(96.0)
    hops(r, ["Dropper_1", "Dropper_2", "Dropper_3"], 104)  # the dropping platforms over the pit
    late.cast(r, "Wolf_2")
    late.jump_over(r, [121.6, 121.2, 122.0, 120.8])   # the spikes on the low ground
    late.jump_over(r, [126.4, 126.0, 126.8], horizon=30)  # the step up
    late.cast(r, "Darkbeast_1")
    late.jump_over(r, [141.0, 140.6, 141.4])          # the pit, its platform shuttling below
    late.cast(r, "Blackbear_2")
    late.attempt(r, [0], lambda _: r.run(1, r.frame), horizon=100)  # under the first hornet
    late.cross_pool(r, 164.6, 168.0, "fish")
    late.cast(r, "Porcupine_3")                       # under the second hornet
    over_the_fish(r, 177.3, 181.5, "greenfish", ["Dropper_5", "Dropper_6"], 185)
    late.cast(r, "Blackbear_3")
    late.cross_pool(r, 196.6, 199.5, "pinkfish")
    late.jump_over(r, [205.4, 205.0, 205.8, 204.6])   # the spikes of the run-in
    late.attempt(r, [0], lambda _: r.run(1, r.frame), horizon=90)  # under the last hornet
    r.jump_at(221.4)                                  # over the low cover at the arena's mouth


def to_arena(r):
    to_the_shaft(r)
    r.bump_crates(75, 76)                             # under the shaft's ledge
    late.jump_over(r, [80.4, 80.0, 80.8])             # up the cliff
    past_the_cliff(r)


def plan(r):
    to_arena(r)
    late.boss_fight(r, ARENA_ENTRY)
    r.finish()
