#!/usr/bin/env python3
"""World 0, "Ocean": gives the hand-drawn maps the objectives the later worlds have.

World 0's maps were drawn in Tiled, not laid out by a script; this tool only adds to them, in
place, what every level needs for its four objectives, and leaves everything else as drawn:
- the no-switch route: every platform of the colour the character does not start in becomes a
  locked key (`locked`, `lockedSurface` that colour, `surface` "neutral"), so it looks and kills
  as before until the level was finished with its coins and crystals, and a run in the start
  colour can then finish without a switch (as in worlds 1 to 3);
- pickups that no run could reach moved onto a line a run takes (MOVES);
- an extra star where the map has none: three units above the last floor before the finish, a
  double jump's reach, a few units past where that floor begins.
Running it again changes nothing.

Usage: world0.py [FOLDER]   (default content/levels) updates Level-0-2 .. Level-0-9.
"""
import json
import os
import sys

PPU = 32
# Extra star positions (world units, y up) for the maps drawn without one.
STARS = {
    "Level-0-3": (75.5, 5.0),
    "Level-0-4": (82.0, 5.0),
    "Level-0-6": (92.0, 5.0),
    "Level-0-7": (157.0, 5.0),
    "Level-0-8": (110.0, 5.0),
    "Level-0-9": (100.0, 5.0),
}
# Pickups moved to where a run can take them (kind, x, y as drawn -> x, y): Level-0-6's crystal
# on the post goes to the top of the double jump off the red floor (the line that takes the
# other pickups), Level-0-9's coin over the first falling block was out of reach once the block
# drops under the character.
MOVES = {
    "Level-0-6": [("Crystal", 36.5, 4.5, 39.81, 4.08)],
    "Level-0-9": [("Coin", 28.0, 4.4, 25.0, 4.7)],
}
LEVELS = [f"Level-0-{n}" for n in range(2, 10)]


def prop(obj, name, default=None):
    for p in obj.get("properties", []):
        if p["name"] == name:
            return p["value"]
    return default


def set_prop(obj, name, kind, value):
    props = obj.setdefault("properties", [])
    for p in props:
        if p["name"] == name:
            p["type"], p["value"] = kind, value
            return
    props.append({"name": name, "type": kind, "value": value})


def kind(obj):
    return obj.get("type") or obj.get("class")


def update(path, name):
    m = json.load(open(path, encoding="utf-8"))
    start = next((p["value"] for p in m.get("properties", []) if p["name"] == "playerStartColor"), "Blue")
    other = "blue" if start == "Red" else "red"
    objects = [o for layer in m["layers"] for o in layer.get("objects", [])]
    keyed = 0
    for o in objects:
        if kind(o) == "Platform" and prop(o, "surface") == other and not prop(o, "locked", False):
            set_prop(o, "surface", "string", "neutral")
            set_prop(o, "locked", "bool", True)
            set_prop(o, "lockedSurface", "string", other)
            keyed += 1
    for what, x, y, nx, ny in MOVES.get(name, []):
        for o in objects:
            if kind(o) == what and abs(o["x"] - x * PPU) < 1 and abs(o["y"] - (m["height"] - y) * PPU) < 1:
                o["x"], o["y"] = round(nx * PPU, 1), round((m["height"] - ny) * PPU, 1)
    added = False
    if name in STARS and not any(kind(o) == "ExtraStar" for o in objects):
        x, y = STARS[name]
        layer = next(layer for layer in m["layers"] if layer.get("type") == "objectgroup")
        layer["objects"].append({"id": m["nextobjectid"], "name": "", "type": "ExtraStar",
                                 "x": round(x * PPU, 1), "y": round((m["height"] - y) * PPU, 1),
                                 "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True})
        m["nextobjectid"] += 1
        added = True
    with open(path, "w", encoding="utf-8") as f:
        json.dump(m, f, indent=1)
        f.write("\n")
    print(f"{name}: {keyed} {other} platforms keyed{', extra star added' if added else ''}")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/levels"
    for name in LEVELS:
        update(os.path.join(folder, name + ".tmj"), name)


if __name__ == "__main__":
    main()
