#!/usr/bin/env python3
"""Sets a world's medal times from its levels' shipped solutions, and prints the README table rows.

Gold is the solution time plus at least half a second, rounded up to the half second; silver is
gold plus 20 %, rounded up to the half second (the rule of every shipped world).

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
        out = subprocess.run([program, "--content-dir", content, "simulate", scene, "--inputs", script, "--json"],
                             capture_output=True, text=True, check=True).stdout
        run = json.loads(out[out.index("{"):])
        if not run["finished"]:
            sys.exit(f"{scene}: the solution does not finish")
        gold = half_up(run["time"] + 0.5)
        silver = half_up(gold * 1.2)
        level["_timeForGoldMedal"], level["_timeForSilverMedal"] = gold, silver
        print(f"| {scene} | {run['time']:.2f} s | {gold:.1f} | {silver:.1f} |")
    if "--write" in sys.argv:
        lines = ",\n".join("    " + json.dumps(level, ensure_ascii=False) for level in world["_levels"])
        head = {k: v for k, v in world.items() if k != "_levels"}
        text = "{\n" + "".join(f"  {json.dumps(k)}: {json.dumps(v)},\n" for k, v in head.items())
        text += '  "_levels": [\n' + lines + "\n  ]\n}\n"
        open(world_path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
