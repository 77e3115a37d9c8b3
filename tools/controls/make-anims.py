#!/usr/bin/env python3
"""Writes the tutorial's control-picture animations: content/anim/tutorial/Controls.controller.json
and one clip per trigger (Idle, RightTap, LeftTap, RightHold, LeftHold, RightAndLeft, LeftAndRight).

The picture has one group per device ("Keyboard", "Gamepad", "Touch"), each with a "Left" (the
switch control) and a "Right" (the jump control); every control has a "Press" image (its glow or
fingertip: alpha shows the press) and a "Hold" bar (fill shows how long to hold). A clip drives all
three devices at once, so the group the player's device shows is always in step.

Usage: make-anims.py CONTENTDIR   (the repository's content/)"""
import json
import os
import sys

DEVICES = ("Keyboard", "Gamepad", "Touch")
TAP = [[0, 0], [0.3, 1], [0.65, 0]]  # the press peaks after the 0.25 s blend into the state


def shift(keys, dt):
    return [[t + dt, v] for t, v in keys]


def hold_press():
    return [[0, 0], [0.25, 1], [1.15, 1], [1.35, 0]]


def hold_fill():
    return [[0, 0], [0.25, 0], [1.15, 1], [1.25, 1], [1.35, 0]]


def clip(length, press=None, fill=None, loop=True, shown=True):
    """press / fill: {"Left": keys, "Right": keys}; a side left out stays at 0. The idle picture is
    hidden (the picture's group alpha 0), so it shows only while a region teaches a control."""
    press = press or {}
    fill = fill or {}
    curves = [{"path": "", "type": "CanvasGroup", "field": "alpha", "curve": {"keys": [[0, 1 if shown else 0]]}}]
    for device in DEVICES:
        for side in ("Left", "Right"):
            path = f"{device}/{side}"
            curves.append({"path": path + "/Press", "type": "UIImage", "field": "color.a",
                           "curve": {"keys": press.get(side, [[0, 0]])}})
            curves.append({"path": path + "/Hold", "type": "UIImage", "field": "fillAmount",
                           "curve": {"keys": fill.get(side, [[0, 0]])}})
    return {"length": length, "loop": loop, "curves": curves}


def mirror(side):
    return "Left" if side == "Right" else "Right"


def clips():
    c = {"Idle": clip(0.1, loop=False, shown=False)}
    for side in ("Right", "Left"):
        c[side + "Tap"] = clip(1.4, press={side: TAP + [[1.4, 0]]})
        c[side + "Hold"] = clip(1.8, press={side: hold_press() + [[1.8, 0]]}, fill={side: hold_fill() + [[1.8, 0]]})
        other = mirror(side)
        c[side + "And" + other] = clip(1.9, press={side: TAP + [[1.9, 0]], other: [[0, 0]] + shift(TAP, 0.7) + [[1.9, 0]]})
    return c


def controller(names):
    return {
        "parameters": {n: {"type": "trigger"} for n in names},
        "layers": [{
            "name": "Base",
            "defaultState": "Idle",
            "states": [{"name": n, "clip": "tutorial/" + n} for n in names],
            "anyState": [{"to": n, "duration": 0.25, "conditions": [{"parameter": n, "mode": "If"}]} for n in names],
        }],
    }


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = os.path.join(sys.argv[1], "anim", "tutorial")
    os.makedirs(out, exist_ok=True)
    c = clips()
    for name, body in c.items():
        with open(os.path.join(out, name + ".clip.json"), "w") as f:
            json.dump(body, f, indent=1)
            f.write("\n")
    with open(os.path.join(out, "Controls.controller.json"), "w") as f:
        json.dump(controller(list(c)), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
