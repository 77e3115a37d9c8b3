#!/usr/bin/env python3
"""World 1, "Green": switching under pressure, and checkpoints.

World 0 taught one thing per level. World 1 asks for the colour switch at speed: colours that
change under the character's feet, landings on the other colour, colour walls and ceilings, fast
alternations, and long runs broken up by checkpoints. Coins sit on the bolder line, crystals on
the line that needs the double jump or a late switch, and the extra star where only a careful
player goes. Every red surface that the normal route crosses is also the no-switch route's key:
it is a locked platform that is red while locked and turns neutral once the level was finished
with its coins and crystals, so a blue run without a switch becomes possible.

Usage: world1.py [OUT_FOLDER]   (default content/levels) writes LevelT-1-0 and Level-1-1..9.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from leveldsl import Level  # noqa: E402

ENV = "Green"


def red_key(lv, x0, x1, top=2, thick=1.0):
    """A red surface on the normal route that opens into neutral ground for the no-switch run."""
    lv.plat(x0, x1, top, thick, "neutral", locked=True, lockedSurface="red")


def pit(lv, x0, x1):
    lv.spikes(x0, x1)


# The extra star hangs over the last stretch, STAR_RISE above its floor: the top of a double jump
# (the character's head reaches about 3 units above the take-off), so a run gets it only with a
# full double jump at the right moment, STAR_DX units in, after the landing from what came before.
STAR_DX = 6.0
STAR_RISE = 3.0


def ending(lv, x, run, finish_dx):
    """The last stretch of a level: neutral ground `run` units long from x, the extra star above
    it, the finish gate `finish_dx` in; the map ends with it."""
    lv.floor(x, x + run)
    lv.star(x + STAR_DX, 2 + STAR_RISE)
    lv.finish(x + finish_dx)
    lv.length = x + run


def strips(lv, x, count, length, gap, red_first=True, coin_every=0):
    """Thin floors of alternating colour over one long pit, with narrow gaps between them: a blue
    floor that runs straight into a red one would kill at the seam, so every change of colour is a
    hop with a switch in the air. The floors are thin slabs, so a miss falls to the spikes rather
    than along a wall. Returns the x after the last strip."""
    pit(lv, x, x + count * (length + gap) + gap)
    for i in range(count):
        if coin_every and i % coin_every == 1:
            lv.coin(x + gap / 2, 3.0)
        x += gap
        if (i % 2 == 0) == red_first:
            red_key(lv, x, x + length, thick=0.5)
        else:
            lv.plat(x, x + length, top=2, thick=0.5, surface="blue")
        x += length
    return x


def tutorial_1_0():
    # Land in time: the ground changes colour under the running character, then after jumps.
    # World 1's tutorial teaches with slow motion and text, without the intro's control pictures.
    lv = Level("LevelT-1-0", 60, ENV, tutorial="Tutorial1")
    lv.start(1)
    lv.floor(0, 10)
    # Red half a unit below: touching the neutral and the red ground at once kills, so the colour
    # changes across a small drop (switch on the neutral before it, or in the drop), and the red
    # runs on to the pit rather than meeting neutral ground at the same height.
    lv.floor(10, 22, top=1.5, surface="red")
    pit(lv, 22, 25)
    lv.floor(25, 31, surface="blue")       # now red: switch back in the air before landing
    # Slow motion where the switch is due: on the neutral before the drop onto the red (the
    # character is clear of the neutral at about x 10.3), and from the take-off before the pit
    # into the jump over it.
    lv.tutorial_region(7, 10.5, "TapToSwitch", 0.35, "Tutorial.TapToSwitch")
    lv.tutorial_region(20.5, 23.5, "JumpAndSwitch", 0.35, "Tutorial.JumpAndSwitch")
    lv.coin(23.5, 3.2)
    lv.floor(31, 36, top=1.5)              # a drop again, not a seam of two colours
    lv.checkpoint(33, ground=1.5)
    pit(lv, 36, 38)
    lv.floor(38, 44, surface="red")
    lv.coin(37, 3.0)
    pit(lv, 44, 46)
    lv.floor(46, 52, surface="blue")
    lv.coin(45, 3.0)
    lv.star(41, 4.3)                       # over the red: only a double jump from the lower rest reaches it
    lv.floor(52, 62, top=1.5)
    lv.finish(56, ground=1.5)
    return lv


def level_1_1():
    # Alternation: red and blue platforms in a row, one tap jump over each pit.
    lv = Level("Level-1-1", 112, ENV)
    lv.start(1)
    lv.floor(0, 9)
    x = 9
    colours = ["red", "blue", "red", "blue", "red", "blue"]
    coins = []
    for i, c in enumerate(colours):
        pit(lv, x, x + 2)
        coins.append((x + 1, 3.1))
        x += 2
        if c == "red":
            red_key(lv, x, x + 6)
        else:
            lv.floor(x, x + 6, surface="blue")
        x += 6
    lv.floor(x, x + 8)                     # a rest, and the checkpoint
    lv.checkpoint(x + 4)
    x += 8
    for i, c in enumerate(["red", "blue", "red", "blue", "red"]):
        gap = 2.5
        pit(lv, x, x + gap)
        coins.append((x + gap / 2, 3.3))
        x += gap
        if c == "red":
            red_key(lv, x, x + 5)
        else:
            lv.floor(x, x + 5, surface="blue")
        x += 5
    pit(lv, x, x + 2)
    x += 2
    lv.floor(x, x + 12)
    lv.finish(x + 6)
    for cx, cy in coins[::2]:
        lv.coin(cx, cy)
    lv.crystal(44, 4.5)                    # above the middle of the first run: a double jump
    lv.star(100, 5.0)
    lv.length = x + 14
    return lv


def level_1_2():
    # Colour in the air: a low ceiling and colour walls change the colour you may touch mid-jump.
    lv = Level("Level-1-2", 125, ENV)
    lv.start(1)
    lv.floor(0, 12)
    # A red canopy over blue ground: run under it in blue, and do not jump into it.
    lv.floor(12, 26, surface="blue")
    lv.plat(15, 24, top=4.4, thick=0.6, surface="red")
    lv.coin(19, 2.5)
    lv.coin(22, 2.5)
    lv.floor(26, 32)
    pit(lv, 32, 35)
    # Land red, then a blue step up: switch on the way up.
    red_key(lv, 35, 41)
    lv.floor(41, 47, top=2.8, surface="blue")
    lv.coin(44, 3.8)
    lv.floor(47, 56)
    lv.checkpoint(51)
    pit(lv, 56, 59)
    lv.floor(59, 64, surface="blue")
    pit(lv, 64, 67)
    red_key(lv, 67, 72, top=2.6)
    lv.crystal(65.5, 4.6)
    pit(lv, 72, 75)
    lv.floor(75, 80, surface="blue")
    lv.floor(80, 92)
    lv.checkpoint(84)
    # A blue canopy over red ground.
    red_key(lv, 92, 104)
    lv.plat(95, 102, top=4.4, thick=0.6, surface="blue")
    lv.coin(98, 2.5)
    lv.floor(104, 125)
    lv.star(103.4, 5.0)                    # just past the canopy: a double jump as soon as it ends
    lv.finish(116)
    return lv


def level_1_3():
    # Stairs of colour: steps up and down alternate colours, so every held jump is a switch.
    lv = Level("Level-1-3", 138, ENV)
    lv.start(1)
    lv.floor(0, 10)
    x, top = 10, 2
    steps = [("blue", 2.8), ("red", 3.6), ("blue", 4.4), ("red", 3.6), ("blue", 2.8)]
    for c, t in steps:
        if c == "red":
            red_key(lv, x, x + 4, top=t, thick=t - 1)
        else:
            lv.floor(x, x + 4, top=t, surface=c)
        lv.coin(x + 2, t + 1)
        x += 4
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    # Floating steps over a pit.
    pit(lv, x, x + 30)
    plats = [(2.5, "red"), (3.3, "blue"), (4.1, "red"), (3.3, "blue"), (2.5, "red")]
    for t, c in plats:
        x += 2
        if c == "red":
            red_key(lv, x, x + 4, top=t, thick=0.6)
        else:
            lv.plat(x, x + 4, top=t, thick=0.6, surface=c)
        x += 4
    lv.crystal(x - 15, 6.0)
    lv.floor(x, x + 10)
    lv.checkpoint(x + 5)
    x += 10
    steps = [("red", 2.8), ("blue", 3.6), ("red", 4.4), ("blue", 5.2)]
    for c, t in steps:
        if c == "red":
            red_key(lv, x, x + 4, top=t, thick=t - 1)
        else:
            lv.floor(x, x + 4, top=t, surface=c)
        x += 4
    pit(lv, x, x + 3)
    lv.coin(x + 1.5, 6.2)
    x += 3
    lv.floor(x, x + 20, top=2)
    lv.star(x - 1.5, 8.2)
    lv.finish(x + 10)
    lv.length = x + 20
    return lv


def level_1_4():
    # Over the top: double jumps over colour pillars, landing on the other colour.
    lv = Level("Level-1-4", 140, ENV)
    lv.start(1)
    lv.floor(0, 10)
    x = 10
    for i, (h, c) in enumerate([(3.2, "red"), (3.6, "blue"), (4.0, "red")]):
        lv.floor(x, x + 6, surface="blue" if c == "red" else "neutral")
        x += 6
        # the pillar: its top is colour c, its sides neutral rock
        lv.plat(x, x + 1.2, top=h, thick=h - 2, surface=None)
        if c == "red":
            red_key(lv, x, x + 1.2, top=h + 0.4, thick=0.4)
        else:
            lv.plat(x, x + 1.2, top=h + 0.4, thick=0.4, surface=c)
        lv.coin(x + 0.6, h + 1.6)
        x += 1.2
    lv.floor(x, x + 6, surface="blue")
    x += 6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    # Pits bridged by short colour islands.
    pit(lv, x, x + 40)
    for c in ["red", "blue", "red", "blue", "red", "blue"]:
        x += 3.2
        if c == "red":
            red_key(lv, x, x + 3, top=2.4, thick=0.6)
        else:
            lv.plat(x, x + 3, top=2.4, thick=0.6, surface=c)
        x += 3
    lv.crystal(x - 16, 5.4)
    x += 3
    lv.floor(x, x + 10)
    lv.checkpoint(x + 5)
    x += 10
    for h in [3.0, 4.0]:
        red_key(lv, x, x + 6)
        x += 6
        lv.plat(x, x + 1.2, top=h, thick=h - 1, surface=None)
        x += 1.2
    ending(lv, x, 20, 10)
    return lv


def level_1_5():
    # Two switches in one jump: take off on one colour, touch a wall of the other, land on the first.
    lv = Level("Level-1-5", 152, ENV)
    lv.start(1)
    lv.floor(0, 10)
    x = 10
    for i in range(3):
        lv.floor(x, x + 7, surface="blue")
        # a red block to hop onto and off: its top is red
        red_key(lv, x + 7, x + 9, top=3.0, thick=2.0)
        lv.coin(x + 8, 4.2)
        x += 9
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 30)
    pairs = [("red", "blue"), ("blue", "red"), ("red", "blue")]
    for a, b in pairs:
        x += 2.4
        for c in (a, b):
            if c == "red":
                red_key(lv, x, x + 2.4, top=2.6, thick=0.6)
            else:
                lv.plat(x, x + 2.4, top=2.6, thick=0.6, surface=c)
            x += 2.4
    lv.crystal(x - 8, 4.3)
    x += 2.4
    lv.floor(x, x + 10)
    lv.checkpoint(x + 5)
    x += 10
    for i in range(3):
        red_key(lv, x, x + 6)
        lv.plat(x + 6, x + 8, top=3.0, thick=2.0, surface="blue")
        lv.coin(x + 7, 4.2)
        x += 8
    ending(lv, x, 22, 12)
    return lv


def level_1_6():
    # Checkpoint chain: long pits with islands, a checkpoint on every safe rest.
    lv = Level("Level-1-6", 156, ENV)
    lv.start(1)
    lv.floor(0, 10)
    x = 10
    for block in range(4):
        pit(lv, x, x + 24)
        for c in ["blue", "red", "blue"]:
            x += 3.0
            if c == "red":
                red_key(lv, x, x + 4, top=2.6 + 0.3 * block, thick=0.6)
            else:
                lv.plat(x, x + 4, top=2.6 + 0.3 * block, thick=0.6, surface=c)
            lv.coin(x - 1.5, 3.8 + 0.3 * block)
            x += 4
        x += 3.0
        lv.floor(x, x + 6)
        lv.checkpoint(x + 3)
        if block == 1:
            lv.crystal(x - 12, 5.4)
        x += 6
    ending(lv, x, 16, 8)
    return lv


def level_1_7():
    # Quick colours: short strips of alternating colour over narrow pits, a switch on every hop.
    lv = Level("Level-1-7", 170, ENV)
    lv.start(1)
    lv.floor(0, 10)
    # strips longer than a double jump can clear with both pits: no way round the switch
    x = strips(lv, 10, 8, 5.0, 1.2) + 1.2
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    lv.coin(x + 2, 3.0)
    x += 8
    x = strips(lv, x, 10, 4.4, 1.0, coin_every=3) + 1.0
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 26)
    for c in ["red", "blue", "red", "blue"]:
        x += 2.2
        if c == "red":
            red_key(lv, x, x + 4.2, top=2.4, thick=0.6)
        else:
            lv.plat(x, x + 4.2, top=2.4, thick=0.6, surface=c)
        x += 4.2
    lv.crystal(x - 10, 4.8)
    x += 2.2
    ending(lv, x, 20, 12)
    return lv


def level_1_8():
    # Canopies and stairs together: colour above, colour below, and pits between.
    lv = Level("Level-1-8", 185, ENV)
    lv.start(1)
    lv.floor(0, 10)
    x = 10
    for c_ground, c_roof in [("blue", "red"), ("red", "blue")]:
        if c_ground == "red":
            red_key(lv, x, x + 12)
        else:
            lv.floor(x, x + 12, surface=c_ground)
        lv.plat(x + 2, x + 10, top=4.4, thick=0.6, surface=c_roof)
        lv.coin(x + 6, 2.5)
        x += 12
        pit(lv, x, x + 3)
        x += 3
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    for c, t in [("red", 2.8), ("blue", 3.6), ("red", 4.4)]:
        if c == "red":
            red_key(lv, x, x + 4, top=t, thick=t - 1)
        else:
            lv.floor(x, x + 4, top=t, surface=c)
        x += 4
    pit(lv, x, x + 3.5)
    x += 3.5
    lv.floor(x, x + 6, top=3.2, surface="blue")
    lv.crystal(x - 1.8, 6.6)
    x += 6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 36)
    for c in ["blue", "red", "blue", "red", "blue"]:
        x += 2.6
        if c == "red":
            red_key(lv, x, x + 4, top=2.6, thick=0.6)
        else:
            lv.plat(x, x + 4, top=2.6, thick=0.6, surface=c)
        lv.coin(x + 2, 3.6)
        x += 4
    x += 2.6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    x = strips(lv, x, 6, 3.0, 1.2) + 1.2
    ending(lv, x, 20, 12)
    return lv


def level_1_9():
    # The finale: every idea of the world in one long run, with checkpoints at each rest.
    lv = Level("Level-1-9", 190, ENV)
    lv.start(1)
    lv.floor(0, 10)
    x = 10
    # alternation over pits
    for c in ["red", "blue", "red", "blue"]:
        pit(lv, x, x + 2.4)
        lv.coin(x + 1.2, 3.2)
        x += 2.4
        if c == "red":
            red_key(lv, x, x + 4)
        else:
            lv.floor(x, x + 4, surface="blue")
        x += 4
    lv.floor(x, x + 6)
    lv.checkpoint(x + 3)
    x += 6
    # a canopy
    red_key(lv, x, x + 10)
    lv.plat(x + 2, x + 8, top=4.4, thick=0.6, surface="blue")
    x += 10
    # stairs of colour
    for c, t in [("blue", 2.8), ("red", 3.6), ("blue", 4.4)]:
        if c == "red":
            red_key(lv, x, x + 4, top=t, thick=t - 1)
        else:
            lv.floor(x, x + 4, top=t, surface=c)
        lv.coin(x + 2, t + 1)
        x += 4
    pit(lv, x, x + 3)
    x += 3
    lv.floor(x, x + 6)
    lv.checkpoint(x + 3)
    x += 6
    # quick strips
    x = strips(lv, x, 8, 2.8, 1.0, coin_every=4) + 1.0
    lv.floor(x, x + 6)
    lv.checkpoint(x + 3)
    x += 6
    # islands
    pit(lv, x, x + 30)
    for c in ["red", "blue", "red", "blue"]:
        x += 2.8
        if c == "red":
            red_key(lv, x, x + 3.6, top=2.8, thick=0.6)
        else:
            lv.plat(x, x + 3.6, top=2.8, thick=0.6, surface=c)
        x += 3.6
    lv.crystal(x - 7, 4.6)
    x += 2.8
    lv.floor(x, x + 6)
    lv.checkpoint(x + 3)
    x += 6
    # two switches per hop
    for i in range(3):
        lv.floor(x, x + 6, surface="blue")
        red_key(lv, x + 6, x + 8, top=3.0, thick=2.0)
        lv.coin(x + 7, 4.2)
        x += 8
    ending(lv, x, 22, 12)
    return lv


LEVELS = [tutorial_1_0, level_1_1, level_1_2, level_1_3, level_1_4, level_1_5, level_1_6,
          level_1_7, level_1_8, level_1_9]

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels")
    for make in LEVELS:
        print(make().save(out))
