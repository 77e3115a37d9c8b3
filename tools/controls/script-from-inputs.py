#!/usr/bin/env python3
"""Turns a level's input script (NAME.inputs: FRAME jump+ / jump- / switch) into a whole-program
run script (docs/script.md) that plays the level with one kind of device only:

  touch   the on-screen buttons: a finger held on the right half of the screen jumps, a tap on
          the left half switches (the on-screen jump and switch buttons)
  pad     a controller: button A held jumps, the right shoulder button switches

Usage: script-from-inputs.py LEVEL INPUTS touch|pad [OFFSET] > OUT.script
The run script waits for the level scene LEVEL, then plays each press OFFSET frames (default 1)
later than the input script's frame, counted from the frame the level scene became active, and
waits for the level complete screen."""
import sys

TOUCH = {"jump+": "touch 0.80 0.60 down", "jump-": "touch 0.80 0.60 up", "switch": "touch 0.20 0.60 tap"}
PAD = {"jump+": "pad a down", "jump-": "pad a up", "switch": "pad rightshoulder tap"}


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[3] not in ("touch", "pad"):
        sys.exit(__doc__)
    level, inputs, device = sys.argv[1], sys.argv[2], sys.argv[3]
    offset = int(sys.argv[4]) if len(sys.argv) == 5 else 1
    commands = TOUCH if device == "touch" else PAD
    out = [f"# {level} played by {'touch alone (the on-screen buttons)' if device == 'touch' else 'a controller alone'};",
           f"# made by tools/controls/script-from-inputs.py from {inputs.split('/')[-1]}",
           f"0 wait scene {level} 20"]
    last = 0
    for line in open(inputs):
        line = line.split("#")[0].strip()
        if not line:
            continue
        frame, action = line.split()[:2]
        if action not in commands:
            sys.exit(f"{inputs}: action {action!r} has no {device} form")
        frame = int(frame) + offset
        out.append(f"+{frame - last} {commands[action]}")
        last = frame
    out.append(f"+1 wait scene LevelCompleteNarrow 30")
    print("\n".join(out))


if __name__ == "__main__":
    main()
