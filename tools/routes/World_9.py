"""World_9, everything together at speed: the step and a fast scarab, the pink fish's pool, spikes
and a step up to a porcupine under a hornet, the cracked platforms over the first pit, a scarab and
spikes under the wolf's ledge, a bear before the fish pool, the stairs and the island over the long
pool (the moving platform under it), a scarab and spikes, a porcupine under the second hornet, the green fish's pool,
spikes and a porcupine on the high ground, a wolf, two pits of cracked platforms, a bear by the
portal."""
import late

HEADER = "World_9 from start to portal: a steady player's route along the floor"


def plan(r):
    late.jump_over(r, [6.4, 6.0, 6.8])                # the step
    late.stomp(r, "Purplescarab_1")
    late.cross_pool(r, 24.8, 28.0, "pinkfish")
    late.jump_over(r, [36.6, 36.2, 37.0, 35.8])       # the spikes and the step up
    late.cast(r, "Porcupine_1")
    late.hops(r, ["Dropper_1", "Dropper_2"], 53.0)         # the first pit
    late.cast(r, "Purplescarab_2")
    late.jump_over(r, [73.0, 72.6, 73.4, 72.2])       # spikes under the wolf's ledge
    late.attempt(r, [78.4, 78.0, 78.8, 77.6],         # the step, and at the bear at once
                 lambda x: (r.jump_at(x), late.cast(r, "Blackbear_1", 9.0)))
    on_from_the_fish_pool(r)


def on_from_the_fish_pool(r):
    """From the bear's fish pool to the portal, along the floor (the upper-routes run joins here)."""
    late.cross_pool(r, 90.8, 94.0, "fish")
    late.attempt(r, [(s, a, b, d) for s in (102.4, 102.0, 102.8) for a in (113.0, 112.6, 113.4)
                     for b, d in ((123.2, None), (122.8, None), (123.2, 16))],
                 lambda c: (r.jump_at(c[0]), r.jump_at(c[1]), r.jump_at(c[2], c[3])))  # up the stairs, onto the island over the long pool and off it
    late.cast(r, "Purplescarab_3")
    late.jump_over(r, [139.6, 139.2, 140.0])          # spikes
    late.jump_over(r, [144.6, 144.2, 145.0])          # the steps up
    late.jump_over(r, [148.4, 148.0, 148.8])
    r.stop_at(151.6)
    late.cast(r, "Porcupine_2", 9.0)
    r.run(1, r.frame)
    late.cross_pool(r, 162.8, 166.0, "greenfish")
    late.jump_over(r, [174.4, 174.0, 174.8])          # up to the high ground
    late.attempt(r, [178.4, 178.0, 178.8], lambda x: (r.jump_at(x), r.stop_at(183.4)))  # and stop short of the spikes
    late.cast(r, "Porcupine_3", 10.0)
    r.run(1, r.frame)
    late.jump_over(r, [184.6, 184.4, 184.8, 184.2])          # the spikes past the high ledge
    r.stop_at(193.0)
    r.frame = r.grounded_from(r.frame)
    late.cast(r, "Wolf_2", 8.0)
    r.run(1, r.frame)
    late.hops(r, ["Dropper_3", "Dropper_4"], 199.0)
    late.hops(r, ["Dropper_5", "Dropper_6"], 216.6)
    late.cast(r, "Blackbear_2")
    late.jump_over(r, [241.0, 240.6, 241.4])          # the last spikes
    r.finish()
