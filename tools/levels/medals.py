#!/usr/bin/env python3
"""Sets a world's medal times from its levels' shipped scripts, and prints the README table rows.

The level's time is the fastest finish among its scripts that start from a fresh progress
(NAME.inputs and NAME.all.inputs). Gold is that time plus at least half a second, rounded up to the
half second; silver is gold plus 20 %, rounded up to the half second (the rule of every world).

Usage: medals.py DICHROMA WORLD_JSON [--write]
  DICHROMA    the built program (build/release/app/dichroma)
  WORLD_JSON  content/worlds/NAME.json; each level's solution is content/levels/SCENE.inputs
  --write     store the times in WORLD_JSON (otherwise only print them)"""
import json
import math
import os
import subprocess
import sys


def half_up(t):
    return math.ceil(t * 2 - 1e-9) / 2


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, world_path = sys.argv[1], sys.argv[2]
    content = os.path.dirname(os.path.dirname(os.path.abspath(world_path)))
    world = json.load(open(world_path, encoding="utf-8"))
    for level in world["_levels"]:
        scene = level["_sceneName"]
        script = os.path.join(content, "levels", scene + ".inputs")
        if not os.path.exists(script):
            print(f"{scene}: no solution yet")
            continue
        times = []
        for path in (script, os.path.join(content, "levels", scene + ".all.inputs")):
            if not os.path.exists(path):
                continue
            out = subprocess.run([program, "--content-dir", content, "simulate", scene, "--inputs", path, "--json"],
                                 capture_output=True, text=True, check=True).stdout
            run = json.loads(out[out.index("{"):])
            if not run["finished"]:
                sys.exit(f"{path}: the script does not finish")
            times.append(run["time"])
        best = min(times)
        gold = half_up(best + 0.5)
        silver = half_up(gold * 1.2)
        level["_timeForGoldMedal"], level["_timeForSilverMedal"] = gold, silver
        print(f"| {scene} | {best:.2f} s | {gold:.1f} | {silver:.1f} |")
    if "--write" in sys.argv:
        lines = ",\n".join("    " + json.dumps(level, ensure_ascii=False) for level in world["_levels"])
        head = {k: v for k, v in world.items() if k != "_levels"}
        text = "{\n" + "".join(f"  {json.dumps(k)}: {json.dumps(v)},\n" for k, v in head.items())
        text += '  "_levels": [\n' + lines + "\n  ]\n}\n"
        open(world_path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
