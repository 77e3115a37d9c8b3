#!/usr/bin/env python3
"""World 3, "Halloween": locked and falling platforms, long combinations and precision.

The last world asks for everything at once and leaves less room: bridges of blocks that fall
once the character comes close (checkpoints only after them, since a respawn does not put them
back), locked deadly grates that open a shorter route only once the level was finished with its
coins and crystals, narrow islands of colour, and long runs that string world 1's switching and
world 2's boosts, areas and lifts together. As in worlds 1 and 2, every red surface of the normal
route is a locked key that turns neutral for the no-switch run.

Usage: world3.py [OUT_FOLDER]   (default content/levels) writes Level-3-0 .. Level-3-11.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from leveldsl import Level  # noqa: E402
from world1 import ending, pit, strips  # noqa: E402
from world2 import colour_floor, swinging_lifts  # noqa: E402

ENV = "Halloween"


# A red stretch of the route must be longer than a double jump carries the character (about 6.5
# units from take-off to landing, more with a side wall's jumps back), or the bot and the player
# hop over it and never switch: colour bridges change colour every RUN blocks, red islands are at
# least RED_ISLAND long and strips (of either colour) STRIP long, so that each spans more than
# eight units from the last safe surface to the next.
RUN = 3
RED_ISLAND = 5.0
STRIP = 6.4


def falling_bridge(lv, x, count, width=2.0, gap=0.6, top=2.0, colours=("neutral",), trigger=1.0, coin_every=0, run=1):
    """Blocks over a pit that start to fall when the character comes within `trigger` units:
    cross without stopping. The colour changes every `run` blocks. Returns the x after the bridge."""
    pit(lv, x, x + count * (width + gap) + gap)
    for i in range(count):
        x += gap
        colour = colours[(i // run) % len(colours)]
        props = dict(falling=True, triggerDistance=float(trigger))
        if colour == "red":
            lv.plat(x, x + width, top, 0.5, "neutral", locked=True, lockedSurface="red", **props)
        else:
            lv.plat(x, x + width, top, 0.5, None if colour == "neutral" else colour, **props)
        if coin_every and i % coin_every == 0:
            lv.coin(x + width / 2, top + 1.0)
        x += width
    return x + gap


def islands(lv, x, colours, width=3.0, gap=2.4, top=2.6):
    """Thin islands over one pit; blue and neutral ones `width` long, red ones at least RED_ISLAND
    (a red island must be landed on, not hopped over from blue to blue)."""
    widths = [max(width, RED_ISLAND) if c == "red" else width for c in colours]
    pit(lv, x, x + sum(widths) + len(colours) * gap + gap)
    for c, w in zip(colours, widths):
        x += gap
        colour_floor(lv, x, x + w, c, top=top, thick=0.5)
        x += w
    return x + gap


def night_strips(lv, x, count, length, gap, red_first=True, coin_every=0):
    """World 1's quick strips (thin slabs of alternating colour over one long pit), each at least
    STRIP long so that no double jump clears one (a character in either colour would hop over the
    other colour's strips). Returns the x after the last strip."""
    return strips(lv, x, count, max(length, STRIP), gap, red_first, coin_every)

def grate_shortcut(lv, x, length, top=4.2):
    """A locked grate: deadly while locked, it opens (disappears) once the level was finished with
    its coins and crystals, and the route under it is then free."""
    lv.plat(x, x + length, top, 0.6, "neutral", locked=True, hideOnUnlock=True)


def rest(lv, x, length=8, checkpoint=True, colour="blue"):
    """Neutral ground `length` long, with a checkpoint in its middle when asked: a respawn does not
    put fallen blocks back, so a checkpoint stands only where no falling bridge follows anywhere
    later in the level (Level.save refuses one that does)."""
    lv.floor(x, x + length)
    if checkpoint:
        lv.checkpoint(x + length / 2, color=colour)
    return x + length


def finish(lv, x):
    ending(lv, x, 22, 12)


def level(n, length):
    lv = Level(f"Level-3-{n}", length, ENV)
    lv.start(1)
    lv.floor(0, 12)
    return lv


def level_3_0():
    # Falling bridges: blocks that drop as you come; keep running.
    lv = level(0, 140)
    x = falling_bridge(lv, 12, 6, coin_every=2)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 8, width=1.8, gap=0.8, coin_every=3)
    lv.crystal(x - 8, 4.4)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 6, colours=("blue", "red"), gap=1.0, run=RUN)
    finish(lv, x)
    return lv


def level_3_1():
    # Falling colour: bridges of alternating colour, a switch on every block.
    lv = level(1, 150)
    x = falling_bridge(lv, 12, 6, colours=("red", "blue"), width=2.6, gap=1.0, coin_every=2, run=RUN)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 9, colours=("blue", "red"), width=2.2, gap=1.0, trigger=2.0, run=RUN)
    lv.crystal(x - 10, 4.5)
    x = rest(lv, x)
    x = islands(lv, x, ["red", "blue", "red"])
    finish(lv, x)
    return lv


def level_3_2():
    # Grates: a deadly grate low over the floor; duck under with no jump, later it opens.
    lv = level(2, 150)
    x = 12
    for i in range(3):
        lv.floor(x, x + 10, surface="blue" if i % 2 else None)
        grate_shortcut(lv, x + 3, 5, top=3.6)
        lv.coin(x + 5.5, 2.5)
        x += 10
        pit(lv, x, x + 3)
        x += 3
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 6, colours=("red", "neutral"), coin_every=2, run=RUN)
    lv.crystal(x - 6, 4.4)
    x = rest(lv, x)
    x = night_strips(lv, x, 6, 4.4, 1.0) + 1.0
    finish(lv, x)
    return lv


def level_3_3():
    # Narrow islands: short platforms of colour with wide pits, precision jumps.
    lv = level(3, 160)
    x = islands(lv, 12, ["blue", "red", "blue", "red"], width=2.0, gap=2.8)
    x = rest(lv, x, checkpoint=False)
    x = islands(lv, x, ["red", "red", "blue", "blue", "red"], width=1.8, gap=3.0, top=3.0)
    lv.crystal(x - 14, 5.4)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 6, colours=("blue", "red"), width=2.0, gap=1.2, coin_every=2, run=RUN)
    finish(lv, x)
    return lv


def level_3_4():
    # Falling stairs: falling blocks that rise and drop, colours alternating.
    lv = level(4, 160)
    x = 12
    pit(lv, x, x + 36)
    for i, (t, c) in enumerate([(2.6, "blue"), (3.2, "red"), (3.8, "blue"), (3.2, "red"), (2.6, "blue"), (3.2, "red")]):
        x += 2.0
        props = dict(falling=True, triggerDistance=1.5)
        if c == "red":
            lv.plat(x, x + 3, t, 0.5, "neutral", locked=True, lockedSurface="red", **props)
        else:
            lv.plat(x, x + 3, t, 0.5, c, **props)
        lv.coin(x + 1.5, t + 1.0) if i % 2 == 0 else None
        x += 3
    x += 2.0
    x = rest(lv, x, checkpoint=False)
    x = islands(lv, x, ["red", "blue", "red", "blue"], width=2.4, gap=2.6)
    lv.crystal(x - 8, 4.8)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 6, colours=("red", "blue"), run=RUN)
    finish(lv, x)
    return lv


def level_3_5():
    # Lifts and falls: swinging lifts between falling bridges.
    lv = level(5, 170)
    x = 12
    pit(lv, x, x + 26)
    x = swinging_lifts(lv, x, 4)
    x += 1.5
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 9, colours=("blue", "red"), coin_every=2, run=RUN)
    lv.crystal(x - 8, 4.4)
    x = rest(lv, x)
    x = islands(lv, x, ["red", "blue", "red"], width=2.4, gap=2.6)
    finish(lv, x)
    return lv


def level_3_6():
    # Glides over falling floors: the floor drops away under a glide.
    lv = level(6, 170)
    x = 12
    lv.area(x, x + 14, 2.6, 4.4, noGravity=True)
    x = falling_bridge(lv, x, 5, colours=("red",), width=2.2, gap=0.6, trigger=3.0)
    x = rest(lv, x, checkpoint=False)
    lv.boost("Bolt", x - 3, 2.4)
    x = falling_bridge(lv, x, 6, colours=("blue", "neutral"), width=2.4, gap=1.2, coin_every=2)
    lv.crystal(x - 9, 4.6)
    x = rest(lv, x)
    x = night_strips(lv, x, 6, 4.4, 1.0, coin_every=3) + 1.0
    finish(lv, x)
    return lv


def level_3_7():
    # Slow time and falling colour: slow motion for a long run of falling hops.
    lv = level(7, 180)
    lv.boost("SlowTime", 10, 2.4)
    x = falling_bridge(lv, 12, 9, colours=("red", "blue"), width=2.2, gap=1.0, trigger=0.5, coin_every=3, run=RUN)
    x = rest(lv, x, checkpoint=False)
    x = islands(lv, x, ["blue", "red", "blue", "red", "blue"], width=2.2, gap=2.6)
    lv.crystal(x - 12, 4.8)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 6, colours=("red", "blue"), width=2.2, gap=1.0, run=RUN)
    finish(lv, x)
    return lv


def level_3_8():
    # Grates and skates: a skate run under deadly grates, then falling hops.
    lv = level(8, 190)
    lv.boost("Skate", 9, 2.4)
    x = 12
    lv.floor(x, x + 20)
    grate_shortcut(lv, x + 6, 8, top=3.4)
    lv.coin(x + 10, 2.5)
    x += 20
    pit(lv, x, x + 7)
    x += 7
    colour_floor(lv, x, x + 20, "red")
    x += 20
    pit(lv, x, x + 7)
    x += 7
    # A long rest: the skate's speed is spent before the falling bridge, which it would fly over.
    x = rest(lv, x, length=28, checkpoint=False)
    x = falling_bridge(lv, x, 9, colours=("blue", "red"), coin_every=2, run=RUN)
    lv.crystal(x - 8, 4.4)
    x = rest(lv, x)
    x = islands(lv, x, ["red", "blue", "red", "blue"], width=2.2, gap=2.6)
    finish(lv, x)
    return lv


def level_3_9():
    # Updrafts to falling ledges: lifted onto blocks that drop under you.
    lv = level(9, 190)
    x = 12
    for h in (4.5, 5.5):
        lv.floor(x, x + 6)
        lv.area(x + 3, x + 6, 2, h + 2, forceY=2.5)
        x += 6
        pit(lv, x, x + 10)
        lv.plat(x, x + 4, h, 0.5, "blue", falling=True, triggerDistance=1.0)
        lv.coin(x + 2, h + 1.0)
        x += 10
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 9, colours=("red", "blue"), coin_every=3, run=RUN)
    lv.crystal(x - 10, 4.4)
    x = rest(lv, x)
    x = night_strips(lv, x, 6, 4.4, 1.0) + 1.0
    finish(lv, x)
    return lv


def level_3_10():
    # The long night: everything of the game in one long run, with no checkpoint (falling bridges
    # come to the very end, and a checkpoint before a falling bridge would respawn before a gap).
    lv = level(10, 230)
    x = islands(lv, 12, ["red", "blue", "red"])
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 6, colours=("blue", "red"), coin_every=2, run=RUN)
    x = rest(lv, x, checkpoint=False)
    pit(lv, x, x + 22)
    x = swinging_lifts(lv, x, 3)
    x += 1.5
    x = rest(lv, x, checkpoint=False)
    x = night_strips(lv, x, 6, 4.4, 1.0, coin_every=3) + 1.0
    lv.crystal(x - 12, 4.2)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 9, colours=("red", "blue"), width=2.2, gap=1.0, run=RUN)
    finish(lv, x)
    return lv


def level_3_11():
    # The finale of the game: the longest run, the narrowest islands, falling colour to the end.
    lv = level(11, 260)
    x = night_strips(lv, 12, 6, 4.4, 1.0) + 1.0
    x = rest(lv, x, checkpoint=False)
    x = islands(lv, x, ["blue", "red", "blue", "red"], width=2.0, gap=2.8)
    x = rest(lv, x, checkpoint=False)
    lv.boost("SlowTime", x - 3, 2.4)
    x = falling_bridge(lv, x, 12, colours=("red", "blue"), width=2.0, gap=1.0, coin_every=3, run=RUN)
    x = rest(lv, x, checkpoint=False)
    pit(lv, x, x + 22)
    x = swinging_lifts(lv, x, 3)
    x += 1.5
    lv.crystal(x - 8, 4.4)
    x = rest(lv, x, checkpoint=False)
    x = falling_bridge(lv, x, 9, colours=("blue", "red"), width=2.2, gap=1.0, trigger=2.0, run=RUN)
    finish(lv, x)
    return lv


# Pickups moved onto the line a finishing run takes, after the layout left them where no run
# reached them (kind, x, y as laid out) -> (x, y); later entries may move a moved one again.
# Coins and crystals go near the top of a jump the run makes, so the line still asks for it.
PICKUP_MOVES = {
    "Level-3-0": [("Crystal", 49.8, 4.4, 50.28, 2.59), ("Coin", 24.0, 3.0, 20.87, 3.92), ("Coin", 45.7, 3.0, 39.95, 4.04), ("Crystal", 50.28, 2.59, 50.93, 3.8)],
    "Level-3-1": [("Coin", 28.7, 3.0, 28.29, 3.89), ("Crystal", 62.4, 4.5, 61.66, 3.17)],
    "Level-3-2": [("Crystal", 69.2, 4.4, 63.33, 3.78)],
    "Level-3-3": [("Crystal", 70.6, 5.4, 68.86, 4.28)],
    "Level-3-4": [("Coin", 25.5, 4.8, 26.29, 1.93), ("Coin", 35.5, 3.6, 35.44, 1.59), ("Coin", 15.5, 3.6, 13.51, 3.1), ("Crystal", 71.8, 4.8, 76.78, 4.2)],
    "Level-3-5": [("Crystal", 59.5, 4.4, 53.78, 3.87)],
    "Level-3-6": [("Crystal", 48.4, 4.6, 50.14, 2.56), ("Coin", 51.4, 3.0, 56.72, 4.08), ("Crystal", 50.14, 2.56, 51.12, 3.85)],
    "Level-3-7": [("Coin", 14.1, 3.0, 14.75, 3.76), ("Coin", 23.7, 3.0, 26.63, 3.51), ("Crystal", 70.0, 4.8, 67.41, 3.98)],
    "Level-3-8": [("Coin", 95.6, 3.0, 104.57, 5.17), ("Coin", 106.0, 3.0, 102.96, 4.19), ("Crystal", 110.0, 4.4, 112.75, 3.4)],
    "Level-3-9": [("Coin", 20.0, 5.5, 25.8, 1.87), ("Coin", 36.0, 6.5, 38.4, 1.53), ("Coin", 61.4, 3.0, 60.15, 3.21), ("Coin", 25.8, 1.87, 27.22, 9.04), ("Coin", 69.2, 3.0, 69.7, 3.91), ("Crystal", 66.0, 4.4, 61.93, 3.87)],
    "Level-3-11": [("Coin", 112.4, 3.0, 109.24, 3.24), ("Coin", 130.4, 3.0, 130.23, 3.88), ("Crystal", 156.4, 4.4, 154.06, 4.04)],
}


def move_pickups(lv):
    for kind, x, y, nx, ny in PICKUP_MOVES.get(lv.name, []):
        lv.move(kind, x, y, nx, ny)
    return lv


LEVELS = [level_3_0, level_3_1, level_3_2, level_3_3, level_3_4, level_3_5, level_3_6, level_3_7,
          level_3_8, level_3_9, level_3_10, level_3_11]

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels")
    for make in LEVELS:
        print(move_pickups(make()).save(out))
