#!/usr/bin/env python3
"""Makes a level's extra-star script (NAME.star.inputs) from its no-switch solution.

The star is offered only once the game's last level is finished, so every run here starts from
the finished game's progress (tests/fixtures/levels/finished-game.json, written into a scratch
data folder before each run): the level's locks are open and its coins and crystals hidden, as
when the star scripts are replayed in the tests. Two ways, the first that works:
1. the no-switch solution up to the last stretch, then one double jump at each frame before the
   run passes under the star (holds of 16, 24 and 8 frames: in slow motion a jump needs a longer
   hold for the same height), keeping the solution's later presses;
2. the no-switch solution cut 150, 300 or 450 frames before the star, finished by
   `dichroma simulate --bot --collect` (which goes for the star as a pickup).

Usage: star_script.py DICHROMA LEVEL [OUT]   (OUT defaults to content/levels/LEVEL.star.inputs)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROGRESS = os.path.join(ROOT, "tests", "fixtures", "levels", "finished-game.json")
PPU = 32


class Runner:
    def __init__(self, program, level, folder):
        self.program, self.level, self.folder = program, level, folder

    def fresh(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        subprocess.run([self.program, "save", "write", PROGRESS, os.path.join(self.folder, "GameDynamicData")],
                       check=True, capture_output=True)

    def run(self, entries):
        self.fresh()
        path = os.path.join(self.folder, "try.inputs")
        write(path, entries)
        out = subprocess.run([self.program, "simulate", self.level, "--inputs", path, "--json",
                              "--data-dir", self.folder], capture_output=True, text=True).stdout
        return json.loads(out[out.index("{"):])


def read(path):
    entries = []
    for line in open(path, encoding="utf-8"):
        parts = line.split("#")[0].split()
        if len(parts) == 2:
            entries.append((int(parts[0]), parts[1]))
    return entries


def write(path, entries, header=None):
    with open(path, "w", encoding="utf-8") as f:
        if header:
            f.write(header + "\n")
        f.writelines(f"{frame} {action}\n" for frame, action in entries)


def before(entries, frame):
    """The presses before `frame`, without a press whose release would be cut off."""
    kept = [e for e in entries if e[0] < frame]
    while kept and kept[-1][1] == "jump+":
        kept.pop()
    return kept


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, level = sys.argv[1:3]
    levels = os.path.join(ROOT, "content", "levels")
    out = sys.argv[3] if len(sys.argv) == 4 else os.path.join(levels, level + ".star.inputs")
    base = os.path.join(levels, level + ".noswitch.inputs")
    if not os.path.exists(base):
        base = os.path.join(levels, level + ".inputs")
    m = json.load(open(os.path.join(levels, level + ".tmj"), encoding="utf-8"))
    stars = [o for layer in m["layers"] for o in layer.get("objects", []) if (o.get("type") or o.get("class")) == "ExtraStar"]
    if not stars:
        sys.exit(f"{level}: the map has no extra star")
    star_x = stars[0]["x"] / PPU
    entries = read(base)
    with tempfile.TemporaryDirectory() as folder:
        runner = Runner(program, level, folder)
        events = runner.run(entries)["events"]
        # The frame in which the solution passes the star's x (between two of its events).
        passes = events[-1]["frame"]
        for a, b in zip(events, events[1:]):
            if a["x"] <= star_x <= b["x"] and b["x"] > a["x"]:
                passes = int(a["frame"] + (star_x - a["x"]) / (b["x"] - a["x"]) * (b["frame"] - a["frame"]))
                break
        last_press = max([f for f, _ in entries if f < passes] or [0])
        for frame in range(max(last_press + 12, passes - 160), passes + 10, 3):
            for hold, gap in ((16, 44), (24, 60), (8, 24)):
                tried = before(entries, frame) + [(frame, "jump+"), (frame + hold, "jump-"), (frame + gap, "jump+"),
                                                  (frame + gap + hold, "jump-")]
                tried += [e for e in entries if e[0] > frame + gap + hold + 60]
                result = runner.run(tried)
                if result["finished"] and result["extraStar"]:
                    write(out, tried, f"# {level}: the no-switch solution with a double jump for the extra star; "
                                      f"finishes at {result['time']:.3f} s with the star")
                    print(f"{out}: finishes at {result['time']:.3f} s with the star")
                    return
        for back in (150, 300, 450):
            start = os.path.join(folder, "start.inputs")
            runner.fresh()
            write(start, before(entries, passes - back))
            subprocess.run([program, "simulate", level, "--bot", "--collect", "--inputs", start, "--data-dir", folder,
                            "--budget", "90", "--out", out], capture_output=True, text=True)
            result = runner.run(read(out))
            if result["finished"] and result["extraStar"]:
                print(f"{out}: finishes at {result['time']:.3f} s with the star (bot)")
                return
    sys.exit(f"{level}: no script found that finishes with the extra star")


if __name__ == "__main__":
    main()
