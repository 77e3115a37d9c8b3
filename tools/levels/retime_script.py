#!/usr/bin/env python3
"""Makes a level script earn what its name claims again after a small layout change, by moving its
later presses in time.

A change that costs the runner a few frames (a crack between two colours, a floor a little
longer) leaves a script's presses right but late or early: the run dies at the first spot where
the timing mattered. This replays the script as the levels tests do (NAME.inputs and
NAME.all.inputs on a fresh progress, NAME.noswitch.inputs after NAME.all.inputs, NAME.star.inputs
on tests/fixtures/levels/finished-game.json), and while it fails, tries moving every press after
one of the last four presses before the failure by -8 to +24 frames, keeping the try that gets
furthest (what the script claims first, then pickups taken, then distance), up to eight times.
Where that does not do, cut the script before the failure and let `dichroma simulate --bot
--inputs START` find the rest (docs/levels.md).

Writes the script with a header saying what was moved and a note on every press of the jump or
switch it makes.

Usage: retime_script.py DICHROMA SCRIPT [OUT]   (OUT defaults to SCRIPT)
  DICHROMA  the built program (build/release/app/dichroma)
  SCRIPT    content/levels/NAME.inputs, NAME.all.inputs, NAME.noswitch.inputs or NAME.star.inputs
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LEVELS = os.path.join(ROOT, "content", "levels")
FINISHED_GAME = os.path.join(ROOT, "tests", "fixtures", "levels", "finished-game.json")
OFFSETS = list(range(1, 25)) + list(range(-1, -9, -1))   # frames, later ones first


def read(path):
    header, entries = None, []
    for line in open(path, encoding="utf-8"):
        if header is None and line.startswith("#"):
            header = line.rstrip("\n")
        parts = line.split("#")[0].split()
        if len(parts) == 2:
            entries.append((int(parts[0]), parts[1]))
    return header, entries


class Runner:
    """Replays scripts of one level on the progress the tests give that kind of script."""

    def __init__(self, program, level, kind, folder):
        self.program, self.level, self.kind, self.folder = program, level, kind, folder

    def simulate(self, script):
        out = subprocess.run([self.program, "simulate", self.level, "--inputs", script, "--json",
                              "--data-dir", self.folder], capture_output=True, text=True).stdout
        if "{" not in out:
            sys.exit(f"{script}: no result from dichroma simulate")
        return json.loads(out[out.index("{"):])

    def run(self, entries):
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        if self.kind == "star":
            subprocess.run([self.program, "save", "write", FINISHED_GAME, os.path.join(self.folder, "GameDynamicData")],
                           check=True, capture_output=True)
        elif self.kind == "noswitch":
            before = self.simulate(os.path.join(LEVELS, self.level + ".all.inputs"))
            if not before["finished"]:
                sys.exit(f"{self.level}.all.inputs does not finish: retime it first, it opens the no-switch route")
        path = os.path.join(self.folder, "try.inputs")
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(f"{frame} {action}\n" for frame, action in entries)
        return self.simulate(path)

    def earns(self, run):
        if not run["finished"]:
            return False
        if self.kind == "all":
            return run["coins"][0] == run["coins"][1] and run["crystals"][0] == run["crystals"][1]
        if self.kind == "noswitch":
            return not run["colorSwitchUsed"]
        if self.kind == "star":
            return run["extraStar"]
        return True

    def score(self, run):
        pickups = run["coins"][0] + run["crystals"][0] + int(run["extraStar"])
        if self.kind == "noswitch" and run["colorSwitchUsed"]:
            pickups -= 100
        furthest = max([e["x"] for e in run["events"]] + [0.0])
        return (self.earns(run), run["finished"], pickups if self.kind != "finish" else 0, round(furthest, 1))


def failure_frame(run):
    deaths = [e["frame"] for e in run["events"] if e["event"] == "death"]
    return deaths[0] if deaths else run["frames"]


def notes(entries, run):
    """Each line with the jump or switch its press makes (a jump press held before a landing acts
    when the character lands, so a jump is looked for up to the release)."""
    jumps = [e for e in run["events"] if e["event"] == "jump"]
    switches = [e for e in run["events"] if e["event"] == "switch"]
    lines, used = [], set()
    for n, (frame, action) in enumerate(entries):
        event = None
        if action == "jump+":
            release = next((f for f, a in entries[n + 1:] if a == "jump-"), frame + 30)
            event = next((e for e in jumps if frame <= e["frame"] <= release + 1 and id(e) not in used), None)
        elif action == "switch":
            event = next((e for e in switches if frame <= e["frame"] <= frame + 2 and id(e) not in used), None)
        note = ""
        if event:
            used.add(id(event))
            what = f"jump ({event['kind']})" if action == "jump+" else f"switch to {event['kind']}"
            note = f"  # {what} at x {event['x']:.1f}, y {event['y']:.1f}"
        lines.append(f"{frame} {action}{note}")
    return lines


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, script = os.path.abspath(sys.argv[1]), sys.argv[2]
    out = sys.argv[3] if len(sys.argv) == 4 else script
    m = re.match(r"^([^.]+)(?:\.(all|noswitch|star))?\.inputs$", os.path.basename(script))
    if not m:
        sys.exit(f"{script}: a level script is NAME.inputs, NAME.all.inputs, NAME.noswitch.inputs or NAME.star.inputs")
    level, kind = m.group(1), m.group(2) or "finish"
    if not os.path.isfile(script):
        sys.exit(f"{script}: no such file")
    header, entries = read(script)
    with tempfile.TemporaryDirectory() as folder:
        runner = Runner(program, level, kind, os.path.join(folder, "data"))
        run = runner.run(entries)
        moved = []
        for _ in range(8):
            if runner.earns(run):
                break
            fails = failure_frame(run)
            presses = [f for f, a in entries if a in ("jump+", "switch") and f < fails]
            best = None
            for after in sorted({p - 1 for p in presses[-4:]}, reverse=True):
                for offset in OFFSETS:
                    tried = [(f + offset if f > after else f, a) for f, a in entries]
                    if tried[0][0] < 0 or any(b[0] < a[0] for a, b in zip(tried, tried[1:])):
                        continue
                    result = runner.run(tried)
                    if best is None or runner.score(result) > best[0]:
                        best = (runner.score(result), tried, result, (after, offset))
            if best is None or best[0] <= runner.score(run):
                break
            entries, run = best[1], best[2]
            moved.append(best[3])
            print(f"presses after frame {best[3][0]} moved {best[3][1]:+d}: gets to x {best[0][3]}")
        if not runner.earns(run):
            sys.exit(f"{script}: no retiming earns what the script claims (it fails at frame {failure_frame(run)}); "
                     f"cut it before that and let dichroma simulate --bot --inputs START find the rest")
    if moved:
        origin = header.split(";")[0] if header else f"# {level}: the earlier script"
        shifts = ", ".join(f"after frame {after} {offset:+d}" for after, offset in moved)
        pickups = f"coins {run['coins'][0]}/{run['coins'][1]}, crystals {run['crystals'][0]}/{run['crystals'][1]}"
        header = (f"{origin}, presses moved {shifts} frames; finishes at {run['time']:.3f} s with {pickups}"
                  + (", the extra star" if run["extraStar"] else ""))
    with open(out, "w", encoding="utf-8") as f:
        f.write((header + "\n" if header else "") + "\n".join(notes(entries, run)) + "\n")
    print(f"{out}: " + ("earns what it claims as it was" if not moved else header.lstrip("# ")))


if __name__ == "__main__":
    main()
