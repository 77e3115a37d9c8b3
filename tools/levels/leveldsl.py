"""A small vocabulary for laying out Dichroma levels in world units and writing them as Tiled maps.

Levels are drawn in Tiled; this module is how the first version of a map is laid out from a short
description, so a designer can read the level's rhythm in a few lines and then refine the map in
the editor. Units are world units (one 32-pixel tile each), y up, x to the right; the floor's top
sits at y = 2 and anything below y = 0 kills, as in every shipped map.

    lv = Level("Level-1-1", length=110, environment="Green")
    lv.start(1)
    lv.floor(0, 12)                       # neutral ground from x 0 to 12, top at y 2
    lv.plat(15, 22, top=2, surface="red") # a red platform
    lv.coin(18, 3)
    lv.finish(105)
    lv.save("content/levels")             # content/levels/Level-1-1.tmj

Map height is fixed at 14 tiles (y 0..14), as in the shipped maps.
"""
import json
import os

PPU = 32          # pixels per world unit
MAP_HEIGHT = 14   # tiles
CRACK = 0.8       # world units between two floors of different tags (Level.open_colour_seams)


def _props(obj):
    """A map object's custom properties as a dict of name to value."""
    return {p["name"]: p["value"] for p in obj.get("properties", [])}


def _px(v):
    """World units to map pixels, kept short in the file (at most 0.1 px precision)."""
    p = round(v * PPU, 1)
    return int(p) if p == int(p) else p


class Level:
    def __init__(self, name, length, environment="Ocean", start_color=None, **map_props):
        self.name = name
        self.length = length
        self.objects = []
        self.props = [{"name": "environment", "type": "string", "value": environment}]
        if start_color:
            self.props.append({"name": "playerStartColor", "type": "string", "value": start_color})
        for key, value in map_props.items():
            kind = "bool" if isinstance(value, bool) else "float" if isinstance(value, float) else "string"
            self.props.append({"name": key, "type": kind, "value": value})

    # -- objects -------------------------------------------------------------------------------
    def _add(self, kind, x, y_top, w=0, h=0, props=None, point=False):
        obj = {"id": len(self.objects) + 1, "name": "", "type": kind,
               "x": _px(x), "y": _px(MAP_HEIGHT - y_top), "width": _px(w), "height": _px(h),
               "rotation": 0, "visible": True}
        if point:
            obj["point"] = True
        if props:
            obj["properties"] = [_prop(k, v) for k, v in props.items()]
        self.objects.append(obj)
        return obj

    def start(self, x, y=2):
        self._add("PlayerStart", x, y, point=True)

    def plat(self, x0, x1, top=2, thick=1.0, surface=None, **props):
        """A solid platform from x0 to x1 whose top is at `top`; surface red, blue, neutral or a
        deadly name. Extra properties (locked, lockedSurface, falling, mover...) pass through."""
        if surface and surface != "neutral":
            props = {"surface": surface, **props}
        self._add("Platform", x0, top, x1 - x0, thick, props)

    def floor(self, x0, x1, top=2, surface=None, **props):
        """Ground reaching down to the bottom of the map, as a platform from y 1 to its top."""
        self.plat(x0, x1, top, top - 1, surface, **props)

    def spikes(self, x0, x1, top=0.6):
        """The deadly strip along the bottom of a pit (a miss is seen to kill)."""
        self.plat(x0, x1, top, 0.4, "spikes")

    def wall(self, x, bottom, top, width=1.0, surface=None):
        self.plat(x, x + width, top, top - bottom, surface)

    def lift(self, x0, x1, top, offset_y, speed=0.125, timing=1.575, surface=None, thick=0.5):
        """A platform that swings up and down in step with the character (BodySinMove): its centre
        goes between top + offset_y and top - offset_y as the character runs; `timing` sets where it
        is when the character reaches it (half cycles). Keep offset_y x (2 pi speed 4.5)^2 below the
        character's gravity of 14.7, or the character floats off it on the way down."""
        self.plat(x0, x1, top, thick, surface, mover="BodySinMove", moverOffsetY=float(offset_y),
                  moverSpeed=float(speed), moverTimingOffset=float(timing))

    def coin(self, x, y):
        self._add("Coin", x, y, point=True)

    def crystal(self, x, y):
        self._add("Crystal", x, y, point=True)

    def star(self, x, y):
        self._add("ExtraStar", x, y, point=True)

    def boost(self, kind, x, y, objectives=0):
        self._add("SpeedUpPickup", x, y, props={"pickupType": kind, "objectivesToUnlock": int(objectives)}, point=True)

    def checkpoint(self, x, ground=2, color="blue"):
        """A checkpoint gate one unit wide standing on the ground at x; the respawn is its centre."""
        self._add("Checkpoint", x, ground + 3, 1, 3, {"color": color})

    def area(self, x0, x1, y0, y1, **flags):
        self._add("Area", x0, y1, x1 - x0, y1 - y0, flags)

    def tutorial_region(self, x0, x1, region_id, time_scale=1.0, key=None, ground=2):
        """A tutorial region over the track from x0 to x1: while the character is strictly between
        them the game eases to `time_scale` and shows the text of `key`. Only the x span counts;
        it is drawn five units tall above the ground so it is easy to see in the editor. The map
        needs its `tutorial` property to say who teaches it."""
        props = {"_ID": region_id, "_timeScale": float(time_scale)}
        if key:
            props["_key"] = key
        self._add("TutorialRegion", x0, ground + 5, x1 - x0, 5, props)

    def finish(self, x, ground=2):
        self._add("LevelFinish", x, ground + 6, 2, 6)

    def move(self, kind, x, y, nx, ny):
        """Moves the object of class `kind` standing at (x, y) to (nx, ny), all in world units."""
        for obj in self.objects:
            if obj["type"] == kind and abs(obj["x"] - _px(x)) < 2 and abs(obj["y"] - _px(MAP_HEIGHT - y)) < 2:
                obj["x"], obj["y"] = _px(nx), _px(MAP_HEIGHT - ny)
                return
        raise ValueError(f"{self.name}: no {kind} at ({x}, {y}) to move")

    # -- output --------------------------------------------------------------------------------
    def to_map(self):
        width_tiles = int(self.length) + 2
        return {
            "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": width_tiles, "height": MAP_HEIGHT, "tilewidth": PPU, "tileheight": PPU,
            "nextlayerid": 2, "nextobjectid": len(self.objects) + 1,
            "properties": self.props, "tilesets": [],
            "layers": [{"id": 1, "name": "Gameplay", "type": "objectgroup", "draworder": "topdown",
                        "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": self.objects}],
        }

    def check_checkpoints(self):
        """A respawn does not put fallen blocks back: a checkpoint with a falling platform anywhere
        after it would respawn a player who died on that platform before a gap nobody can cross."""
        falling = [obj["x"] for obj in self.objects if obj["type"] == "Platform" and _props(obj).get("falling")]
        for obj in self.objects:
            if obj["type"] == "Checkpoint" and falling and obj["x"] < max(falling):
                raise ValueError(f"{self.name}: the checkpoint at x {obj['x'] / PPU:.1f} stands before a "
                                 f"falling platform (the last at x {max(falling) / PPU:.1f})")

    def open_colour_seams(self):
        """Two floors of different tags that meet flush at the same height kill a character running
        across the seam (it touches both at once). Wherever they do, each gives up half of CRACK
        at the seam: a crack the runner rolls over at any speed (skating included) without falling
        in or touching both. A locked platform counts with its locked and its unlocked tag, as it
        has either in some run. Moving and falling platforms are left as they are."""
        def tags(obj):
            p = _props(obj)
            open_tag = p.get("surface", "neutral")
            return {p.get("lockedSurface", "neutral"), open_tag} if p.get("locked") else {open_tag}

        fixed = [obj for obj in self.objects if obj["type"] == "Platform" and not obj.get("rotation")
                 and not any(k in _props(obj) for k in ("falling", "mover"))]
        half = _px(CRACK / 2)
        for left in fixed:
            for right in fixed:
                if (left is not right and left["x"] + left["width"] == right["x"] and left["y"] == right["y"]
                        and tags(left) | tags(right) != tags(left) & tags(right)):
                    left["width"] -= half
                    right["x"] += half
                    right["width"] -= half
                    if left["width"] <= 0 or right["width"] <= 0:
                        raise ValueError(f"{self.name}: a platform at x {right['x'] / PPU:.1f} is too narrow "
                                         f"for the crack between two colours")

    def save(self, folder):
        self.open_colour_seams()
        self.check_checkpoints()
        path = os.path.join(folder, self.name + ".tmj")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.to_map(), f, indent=1)
            f.write("\n")
        return path


def _prop(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int" if name == "objectivesToUnlock" else "float"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
    return {"name": name, "type": kind, "value": value}
