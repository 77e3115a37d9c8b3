#!/usr/bin/env python3
"""World 2, "Jungle": boosts, areas and moving platforms.

The jungle is where the run changes speed and weight: bolts stretch a jump, skates turn a runway
into a launch, slow time buys room for a run of switches, strips without friction carry the
speed, glides without gravity float over colour, updrafts lift up walls, and lifts swing in step
with the character. Every level combines its idea with the switching of world 1, and the red
surfaces of the normal route are the same locked keys that open the no-switch route once coins
and crystals are done (see world1.py). Boosts that need earned objectives show only on later runs.

Usage: world2.py [OUT_FOLDER]   (default content/levels) writes Level-2-0 .. Level-2-10.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from leveldsl import Level  # noqa: E402
from world1 import ending, pit, red_key  # noqa: E402

ENV = "Jungle"


def colour_floor(lv, x0, x1, colour, top=2, thick=None):
    thick = top - 1 if thick is None else thick
    if colour == "red":
        red_key(lv, x0, x1, top, thick)
    else:
        lv.plat(x0, x1, top, thick, None if colour == "neutral" else colour)


def swinging_lifts(lv, x, count, coin_y=None):
    """Lifts four units long, 1.5 apart over a pit, swinging in opposite phase, every other one blue
    (with a coin above each at coin_y). Returns the x after the last lift."""
    for i in range(count):
        x += 1.5
        lv.lift(x, x + 4, top=2.0, offset_y=1.05, timing=1.575 if i % 2 == 0 else 0.575,
                surface="blue" if i % 2 else None)
        if coin_y is not None:
            lv.coin(x + 2, coin_y)
        x += 4
    return x


def level_2_0():
    # Bolts: a bolt before each long pit stretches the jump that follows it.
    lv = Level("Level-2-0", 150, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    for i, (gap, colour) in enumerate([(4.2, "blue"), (4.6, "red"), (5.0, "blue"), (4.6, "red")]):
        lv.boost("Bolt", x - 3, 2.4)
        pit(lv, x, x + gap)
        lv.coin(x + gap / 2, 3.6)
        x += gap
        colour_floor(lv, x, x + 8, colour)
        x += 8
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    for gap, colour in [(5.4, "red"), (5.8, "blue"), (6.2, "neutral")]:
        lv.boost("Bolt", x - 2.5, 2.4)
        pit(lv, x, x + gap)
        x += gap
        colour_floor(lv, x, x + 7, colour)
        x += 7
    lv.crystal(x - 10, 5.0)
    lv.boost("Bolt", x - 4, 2.4, objectives=2)
    ending(lv, x, 22, 12)
    return lv


def level_2_1():
    # Skates: a skate turns the runway into a launch over the widest pits of the game so far.
    lv = Level("Level-2-1", 170, ENV)
    lv.start(1)
    lv.floor(0, 10)
    lv.boost("Skate", 8, 2.4)
    x = 10
    lv.floor(x, x + 14)
    x += 14
    for gap, colour in [(7, "blue"), (8, "red"), (9, "blue")]:
        pit(lv, x, x + gap)
        lv.coin(x + gap / 2, 3.4)
        x += gap
        colour_floor(lv, x, x + 10, colour)
        x += 10
    lv.floor(x, x + 10)
    lv.checkpoint(x + 5)
    lv.boost("Skate", x + 7, 2.4)
    x += 10
    for i, (gap, colour) in enumerate([(7, "red"), (8, "blue"), (7, "red")]):
        pit(lv, x, x + gap)
        x += gap
        colour_floor(lv, x, x + 9, colour)
        lv.coin(x + 4.5, 2.5)
        if i == 1:
            lv.boost("Skate", x + 6, 2.4)  # a second skate for the last pit
        x += 9
    lv.crystal(x - 16, 5.2)
    ending(lv, x, 24, 14)
    return lv


def level_2_2():
    # Slow time: a slow-motion pickup before each run of quick colour changes.
    lv = Level("Level-2-2", 150, ENV)
    lv.start(1)
    lv.floor(0, 12)
    lv.boost("SlowTime", 9, 2.4)
    x = 12
    for i in range(10):
        pit(lv, x, x + 1.6)
        x += 1.6
        colour_floor(lv, x, x + 2.6, "red" if i % 2 == 0 else "blue", thick=0.5)
        if i % 3 == 1:
            lv.coin(x + 1.3, 2.5)
        x += 2.6
    pit(lv, x, x + 1.6)
    x += 1.6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    for i, t in enumerate([2.6, 3.2, 3.8, 3.2, 2.6, 3.2, 3.8]):
        pit(lv, x, x + 2.2)
        x += 2.2
        colour_floor(lv, x, x + 3, "blue" if i % 2 == 0 else "red", top=t, thick=0.5)
        x += 3
    lv.crystal(x - 12, 5.6)
    pit(lv, x, x + 2.2)
    x += 2.2
    ending(lv, x, 22, 12)
    return lv


def level_2_3():
    # Slides: strips without friction carry the speed over gaps and onto colour.
    lv = Level("Level-2-3", 160, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    for gap, colour in [(4.5, "blue"), (5.0, "red"), (5.5, "blue")]:
        lv.floor(x, x + 9)
        lv.area(x, x + 9, 2, 4.5, noFriction=True)
        lv.boost("Bolt", x + 1, 2.4)
        x += 9
        pit(lv, x, x + gap)
        lv.coin(x + gap / 2, 3.6)
        x += gap
        colour_floor(lv, x, x + 6, colour)
        x += 6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    colour_floor(lv, x, x + 14, "red")
    lv.area(x, x + 14, 2, 4.5, noFriction=True)
    x += 14
    pit(lv, x, x + 5)
    x += 5
    colour_floor(lv, x, x + 14, "blue")
    lv.area(x, x + 14, 2, 4.5, noFriction=True)
    lv.crystal(x - 2.5, 4.2)
    x += 14
    pit(lv, x, x + 5)
    x += 5
    ending(lv, x, 22, 12)
    return lv


def level_2_4():
    # Glides: areas without gravity float the character over the other colour.
    lv = Level("Level-2-4", 160, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    for i, colour in enumerate(["red", "blue", "red"]):
        pit(lv, x, x + 12)
        lv.area(x, x + 12, 2.6, 4.4, noGravity=True)
        lv.plat(x + 4, x + 8, top=2.0, thick=0.5, surface=colour)  # floor of the glide: do not drop
        lv.coin(x + 6, 3.4)
        x += 12
        colour_floor(lv, x, x + 6, "blue" if colour == "red" else "red")
        x += 6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    # a long glide under a colour ceiling
    pit(lv, x, x + 20)
    lv.area(x, x + 20, 2.4, 4.2, noGravity=True)
    lv.plat(x + 3, x + 17, top=5.4, thick=0.5, surface="red")
    lv.crystal(x + 10, 4.4)
    x += 20
    colour_floor(lv, x, x + 8, "blue")
    x += 8
    pit(lv, x, x + 4)
    x += 4
    ending(lv, x, 22, 12)
    return lv


def level_2_5():
    # Updrafts: forces up walls onto high ledges of colour, then drops back down.
    lv = Level("Level-2-5", 160, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    for i, (h, colour) in enumerate([(5.0, "blue"), (6.0, "red"), (7.0, "blue")]):
        lv.floor(x, x + 6)
        lv.area(x + 3, x + 6, 2, h + 2, forceY=2.5)
        x += 6
        colour_floor(lv, x, x + 6, colour, top=h)
        lv.coin(x + 3, h + 0.5)
        x += 6
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 24)
    for i, colour in enumerate(["red", "blue", "red"]):
        lv.area(x, x + 3, 1.5, 7.5, forceY=3.0)
        x += 3
        colour_floor(lv, x, x + 5, colour, top=5.0, thick=0.5)
        x += 5
    lv.crystal(x - 6, 7.4)
    ending(lv, x, 22, 12)
    return lv


def level_2_6():
    # Lifts: platforms that swing up and down in step with the run, over spikes.
    lv = Level("Level-2-6", 160, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    pit(lv, x, x + 40)
    x = swinging_lifts(lv, x, 5, coin_y=3.3)
    x += 1.5
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 30)
    for i in range(4):
        x += 2.0
        lv.lift(x, x + 4, top=3.0, offset_y=1.0, timing=0.425 + i * 0.5, surface="blue" if i % 2 == 0 else None)
        x += 4
    lv.crystal(x - 9, 5.2)
    x += 2
    ending(lv, x, 22, 12)
    return lv


def level_2_7():
    # Lifts and colours: swinging platforms of alternating colour between colour ledges.
    lv = Level("Level-2-7", 170, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    pit(lv, x, x + 50)
    for i in range(6):
        x += 2.0
        colour = "red" if i % 2 == 0 else "blue"
        if colour == "red":
            lv.plat(x, x + 4, 2.5, 0.5, "neutral", locked=True, lockedSurface="red", mover="BodySinMove",
                    moverOffsetY=0.9, moverSpeed=0.125, moverTimingOffset=1.575)
        else:
            lv.lift(x, x + 4, top=2.5, offset_y=0.9, surface="blue")
        if i % 2 == 1:
            lv.coin(x + 2, 4.4)
        x += 4
    x += 2
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    lv.boost("Bolt", x - 3, 2.4)
    pit(lv, x, x + 26)
    for i in range(3):
        x += 3.0
        lv.lift(x, x + 4, top=3.0, offset_y=1.0, timing=0.5 * i, surface="blue" if i != 1 else None)
        x += 4
    lv.crystal(x - 6, 6.0)
    x += 3
    ending(lv, x, 22, 12)
    return lv


def level_2_8():
    # Boosts and areas together: a skate into a frictionless run, bolts into glides.
    lv = Level("Level-2-8", 190, ENV)
    lv.start(1)
    lv.floor(0, 10)
    lv.boost("Skate", 7, 2.4)
    x = 10
    colour_floor(lv, x, x + 20, "blue")
    x += 20
    pit(lv, x, x + 8)
    x += 8
    colour_floor(lv, x, x + 16, "red")
    lv.area(x, x + 16, 2, 4.5, noFriction=True)
    lv.coin(x + 8, 2.5)
    x += 16
    pit(lv, x, x + 8)
    x += 8
    lv.floor(x, x + 10)
    lv.checkpoint(x + 6)
    x += 10
    lv.boost("Bolt", x - 3, 2.4)
    pit(lv, x, x + 14)
    lv.area(x, x + 14, 2.6, 4.4, noGravity=True)
    lv.coin(x + 7, 3.4)
    x += 14
    colour_floor(lv, x, x + 8, "blue")
    x += 8
    lv.floor(x, x + 6)
    lv.area(x + 3, x + 6, 2, 8, forceY=2.5)
    x += 6
    colour_floor(lv, x, x + 8, "red", top=6.0)
    lv.crystal(x + 4, 7.6)
    x += 8
    pit(lv, x, x + 4)
    x += 4
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    lv.boost("SlowTime", x - 3, 2.4)
    for i in range(8):
        pit(lv, x, x + 1.6)
        x += 1.6
        colour_floor(lv, x, x + 2.4, "red" if i % 2 == 0 else "blue", thick=0.5)
        x += 2.4
    pit(lv, x, x + 1.6)
    x += 1.6
    ending(lv, x, 22, 12)
    return lv


def level_2_9():
    # Lifts over glides, updrafts onto lifts: the areas and the movers together.
    lv = Level("Level-2-9", 200, ENV)
    lv.start(1)
    lv.floor(0, 12)
    x = 12
    pit(lv, x, x + 30)
    x = swinging_lifts(lv, x, 4)
    lv.area(x, x + 8, 2.6, 4.4, noGravity=True)
    x += 8
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    lv.coin(x - 4, 3.4)
    x += 8
    for h, colour in [(5.0, "red"), (6.0, "blue")]:
        lv.floor(x, x + 6)
        lv.area(x + 3, x + 6, 2, h + 2, forceY=2.5)
        x += 6
        colour_floor(lv, x, x + 6, colour, top=h)
        lv.coin(x + 3, h + 0.5)
        x += 6
    pit(lv, x, x + 4)
    x += 4
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    lv.boost("Bolt", x - 3, 2.4)
    for gap, colour in [(5.0, "red"), (5.4, "blue"), (5.0, "red")]:
        pit(lv, x, x + gap)
        x += gap
        colour_floor(lv, x, x + 5, colour)
        lv.boost("Bolt", x + 3, 2.4)
        x += 5
    lv.crystal(x - 7, 5.0)
    ending(lv, x, 22, 12)
    return lv


def level_2_10():
    # The finale: skate, slides, glides, updrafts, lifts and bolts, with checkpoints at each rest.
    lv = Level("Level-2-10", 230, ENV)
    lv.start(1)
    lv.floor(0, 10)
    lv.boost("Skate", 7, 2.4)
    x = 10
    lv.floor(x, x + 12)
    x += 12
    for gap, colour in [(7, "blue"), (8, "red")]:
        pit(lv, x, x + gap)
        x += gap
        colour_floor(lv, x, x + 10, colour)
        lv.coin(x + 5, 3.2)
        x += 10
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 14)
    lv.area(x, x + 14, 2.6, 4.4, noGravity=True)
    lv.plat(x + 4, x + 10, top=2.0, thick=0.5, surface="red")
    x += 14
    colour_floor(lv, x, x + 6, "blue")
    x += 6
    lv.floor(x, x + 6)
    lv.area(x + 3, x + 6, 2, 8, forceY=2.5)
    x += 6
    colour_floor(lv, x, x + 8, "red", top=6.0)
    lv.coin(x + 4, 7.0)
    x += 8
    pit(lv, x, x + 4)
    x += 4
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    pit(lv, x, x + 30)
    x = swinging_lifts(lv, x, 4)
    lv.crystal(x - 8, 4.6)
    x += 1.5
    lv.floor(x, x + 8)
    lv.checkpoint(x + 4)
    x += 8
    lv.boost("SlowTime", x - 3, 2.4)
    for i in range(8):
        pit(lv, x, x + 1.6)
        x += 1.6
        colour_floor(lv, x, x + 2.4, "red" if i % 2 == 0 else "blue", thick=0.5)
        x += 2.4
    pit(lv, x, x + 1.6)
    x += 1.6
    ending(lv, x, 24, 14)
    return lv


# Pickups moved onto the line a finishing run takes, after the first layout left them where no
# run reached them (kind, x, y as laid out) -> (x, y).
PICKUP_MOVES = {
    "Level-2-1": [("Crystal", 121.0, 5.2, 121.49, 2.3), ("Coin", 45.0, 3.4, 45.6, 5.0)],
    "Level-2-5": [("Coin", 21.0, 5.5, 25.71, 3.82), ("Coin", 33.0, 6.5, 35.43, 8.39)],
    "Level-2-6": [("Coin", 21.0, 3.3, 19.27, 4.42), ("Coin", 32.0, 3.3, 30.36, 4.41)],
    "Level-2-9": [("Coin", 59.0, 5.5, 62.18, 7.92)],
    "Level-2-10": [("Coin", 34.0, 3.2, 28.67, 3.37), ("Crystal", 125.0, 4.6, 129.75, 4.28)],
}


def move_pickups(lv):
    for kind, x, y, nx, ny in PICKUP_MOVES.get(lv.name, []):
        lv.move(kind, x, y, nx, ny)
    return lv


LEVELS = [level_2_0, level_2_1, level_2_2, level_2_3, level_2_4, level_2_5, level_2_6, level_2_7,
          level_2_8, level_2_9, level_2_10]

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels")
    for make in LEVELS:
        print(move_pickups(make()).save(out))
