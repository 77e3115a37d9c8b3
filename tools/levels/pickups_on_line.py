#!/usr/bin/env python3
"""Finds, for every coin and crystal that a level's script does not take, a place on that script's
line: near the top of a jump the run makes within six units of where the pickup was, as high as
the run takes it. Pickups are triggers, so moving one changes nothing else in the run; each new
place is checked by replaying the script on a copy of the map with the moves so far.

Prints one PICKUP_MOVES entry per pickup (kind, x, y as in the map -> new x, y), for the world's
layout script (tools/levels/world2.py, world3.py), and "# no place for ..." where none works.

Usage: pickups_on_line.py DICHROMA LEVEL SCRIPT
  DICHROMA  the built program (build/release/app/dichroma)
  LEVEL     a level scene name (its map is content/levels/LEVEL.tmj)
  SCRIPT    the input script whose line the pickups should sit on
"""
import copy
import json
import os
import subprocess
import sys
import tempfile

PPU = 32
# Offsets (world units) from a jump's take-off to where the character's body passes soon after.
AIR_SPOTS = ((1.6, 1.0), (1.2, 0.8), (2.0, 0.9), (0.8, 0.6), (2.4, 0.7), (2.8, 0.4), (0.4, 0.4))
GROUND_SPOTS = ((1.8, 1.1), (1.2, 0.9), (2.4, 1.0), (0.6, 0.6), (3.0, 0.8))
KINDS = {"Coin": "coin", "Crystal": "crystal"}


def objects(m):
    return [o for layer in m["layers"] for o in layer.get("objects", [])]


def kind(o):
    return o.get("type") or o.get("class")


def replay(program, map_path, world, level, script):
    out = subprocess.run([program, "simulate", map_path, "--world", str(world), "--level", str(level),
                          "--inputs", script, "--json"], capture_output=True, text=True).stdout
    return json.loads(out[out.index("{"):])


def taken(run, x, what):
    return any(e["event"] == "pickup" and e["kind"] == what and abs(e["x"] - x) < 1.2 for e in run["events"])


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, level, script = sys.argv[1:4]
    content = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels")
    world, number = (int(n) for n in level.split("-")[1:3])
    m = json.load(open(os.path.join(content, level + ".tmj"), encoding="utf-8"))
    height = m["height"]
    with tempfile.TemporaryDirectory() as folder:
        trial = os.path.join(folder, level + ".tmj")
        json.dump(m, open(trial, "w"))
        run = replay(program, trial, world, number, script)
        jumps = [e for e in run["events"] if e["event"] == "jump"]
        missed = [(o, o["x"] / PPU, height - o["y"] / PPU) for o in objects(m) if kind(o) in KINDS]
        missed = [(o, x, y) for o, x, y in missed if not taken(run, x, KINDS[kind(o)])]
        for o, x, y in missed:
            spots = []
            for e in jumps:
                if abs(e["x"] - x) < 10:
                    offsets = AIR_SPOTS if e["kind"] == "air" else GROUND_SPOTS
                    spots += [(e["x"] + dx, e["y"] + dy) for dx, dy in offsets]
            spots = [s for s in spots if abs(s[0] - x) < 6] or spots
            others = [(p["x"] / PPU, height - p["y"] / PPU) for p in objects(m)
                      if kind(p) in ("Coin", "Crystal", "ExtraStar") and p["id"] != o["id"]]
            spots = [s for s in spots if all(abs(s[0] - a) > 1.5 or abs(s[1] - b) > 1.0 for a, b in others)]
            spots.sort(key=lambda s: (-round(s[1], 1), abs(s[0] - x)))
            for sx, sy in spots:
                moved = copy.deepcopy(m)
                for p in objects(moved):
                    if p["id"] == o["id"]:
                        p["x"], p["y"] = round(sx * PPU, 1), round((height - sy) * PPU, 1)
                json.dump(moved, open(trial, "w"))
                result = replay(program, trial, world, number, script)
                if result["finished"] and taken(result, sx, KINDS[kind(o)]):
                    print(f'    ("{kind(o)}", {round(x, 2)}, {round(y, 2)}, {round(sx, 2)}, {round(sy, 2)}),')
                    m = moved
                    break
            else:
                print(f"# no place for the {kind(o)} at ({round(x, 2)}, {round(y, 2)})")


if __name__ == "__main__":
    main()
